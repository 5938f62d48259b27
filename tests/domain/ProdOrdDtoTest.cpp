/*
 * Checks the production-order transfer classes against server JSON. A full order with nested
 * items, costs and operations is read, inspected and written back. A second reading replaces the
 * order's lists. The search and counting views round-trip while TotalCount is computed locally and
 * never written. QualifiedCode and QualifiedTitle are derived from ProdOrdId, Code and Title.
 * Every production class is found by name and derives from the expected base.
 */
#include "domain/dto/Business.ProdOrd.Dto.h"
#include "tests/support/TestSupport.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An order as the server sends it: two items, the first with two costs and
// two operations, the second with none of either. Calculated members carry
// values that differ from ours, so reading them would show.
const char* const OrderAnswer =
    R"({"Id":12,"Slug":"op-12","Version":3,"Inactive":false,"Title":"Pedido A",)"
    R"("PartnerId":4,"PartnerName":"Metal\u00FArgica Souza","Quantity":10,)"
    R"("DeliveryDate":"2024-06-03T00:00:00.000Z","DraftDate":"2024-05-02T09:15:00.000Z",)"
    R"("ApprovalDate":"2024-05-06T14:00:00.000Z","ApprovalCost":15230.75,"CompletionDate":"",)"
    R"("CancelDate":"","Status":"Approved","CompletionPercent":42.5,"HourCostTableId":2,)"
    R"("ProfitMarginPercent":20,"FixedExpensePercent":7.5,"RegisteredHourCost":6480.1,)"
    R"("VariableExpensePercent":3.25,"Items":[)"
    R"({"Id":120,"Slug":"item-120","Version":1,"Inactive":false,"ProdOrdId":12,"Code":5,)"
    R"("Title":"Eixo","Quantity":2,"DrawingNumber":"DES-0042 rev. B","CurrentStep":"Usinagem",)"
    R"("FinishedDateTime":"","CompletionPercent":93.33,"QualifiedCode":"12/5",)"
    R"("QualifiedTitle":"Outro","Costs":[)"
    R"({"Id":1201,"Slug":"custo-1201","Version":1,"Inactive":false,"ProdOrdItemId":120,)"
    R"("Description":"A\u00E7o SAE 1045","TotalCost":812.4},)"
    R"({"Id":1202,"Slug":"custo-1202","Version":1,"Inactive":false,"ProdOrdItemId":120,)"
    R"("Description":"Tratamento t\u00E9rmico","TotalCost":300}],"Operations":[)"
    R"({"Id":3001,"Slug":"opr-3001","Version":2,"Inactive":false,"ProdOrdItemId":120,)"
    R"("Sequence":10,"JobTypeId":2,"JobTypeName":"Torneamento","JobTypeInactive":false,)"
    R"("JobResourceId":3,"JobResourceName":"Torno CNC 01","JobResourceInactive":false,)"
    R"("SetupTimeInSeconds":1800,"UnitaryTimeInSeconds":90,"Commentary":"Desbaste \/ acabamento",)"
    R"("BatchTransfer":true,"Finished":true},)"
    R"({"Id":3002,"Slug":"opr-3002","Version":1,"Inactive":false,"ProdOrdItemId":120,)"
    R"("Sequence":20,"JobTypeId":5,"JobTypeName":"Fresamento","JobTypeInactive":true,)"
    R"("JobResourceId":0,"JobResourceName":"","JobResourceInactive":false,)"
    R"("SetupTimeInSeconds":600,"UnitaryTimeInSeconds":45,"Commentary":"",)"
    R"("BatchTransfer":false,"Finished":false}]},)"
    R"({"Id":121,"Slug":"item-121","Version":1,"Inactive":false,"ProdOrdId":12,"Code":6,)"
    R"("Title":"","Quantity":1,"DrawingNumber":"","CurrentStep":"",)"
    R"("FinishedDateTime":"2024-05-20T16:45:30.000Z","CompletionPercent":100,)"
    R"("Costs":[],"Operations":null}]})";

// Builds the text the order should write back. The first item's calculated members are dropped
// because they are not written, and "Operations":null becomes [] because reading null leaves an
// empty list, which is written as an empty array.
QString WithoutCalculatedMembers(QString AText)
{
    return AText.remove(QStringLiteral(R"("QualifiedCode":"12/5","QualifiedTitle":"Outro",)"))
        .replace(QStringLiteral(R"("Costs":[],"Operations":null)"),
                 QStringLiteral(R"("Costs":[],"Operations":[])"));
}

} // namespace

TEST(ProdOrdDto, OrderTravelsWithItsItemsCostsAndOperations)
{
    // The order is created and read straight from the server answer.
    const auto order = TJsonObject::CreateFromString<TProdOrdDto>(OrderAnswer);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->PartnerName(), QString::fromUtf8("Metalúrgica Souza"));
    EXPECT_EQ(order->Status(), TProdOrdStatusEnum::Approved);
    EXPECT_EQ(order->DraftDate(), TDateTime::EncodeDateTime(2024, 5, 2, 9, 15));
    // An empty date string reads as a default TDateTime.
    EXPECT_EQ(order->CompletionDate(), TDateTime());
    EXPECT_DOUBLE_EQ(order->ApprovalCost(), 15230.75);

    ASSERT_EQ(order->Items()->Count(), 2);
    const TProdOrdItemDto* first = order->Items()->ItemAt(0);
    // The text's "12/5" is ignored; the code is computed from ProdOrdId 12 and Code 5, padded to
    // three digits.
    EXPECT_EQ(first->QualifiedCode(), "12/005");
    EXPECT_EQ(first->QualifiedTitle(), "12/005 - Eixo");
    ASSERT_EQ(first->Costs()->Count(), 2);
    EXPECT_EQ(first->Costs()->ItemAt(0)->Description(), QString::fromUtf8("Aço SAE 1045"));
    EXPECT_DOUBLE_EQ(first->Costs()->ItemAt(1)->TotalCost(), 300);
    ASSERT_EQ(first->Operations()->Count(), 2);
    EXPECT_EQ(first->Operations()->ItemAt(0)->Commentary(), "Desbaste / acabamento");
    EXPECT_TRUE(first->Operations()->ItemAt(0)->BatchTransfer());
    EXPECT_TRUE(first->Operations()->ItemAt(1)->JobTypeInactive());
    EXPECT_EQ(first->Operations()->ItemAt(1)->Sequence(), 20);

    const TProdOrdItemDto* second = order->Items()->ItemAt(1);
    // The second item's title is empty, so its qualified title is empty too.
    EXPECT_EQ(second->QualifiedTitle(), ""); // no title, no qualified title
    EXPECT_EQ(second->FinishedDateTime(), TDateTime::EncodeDateTime(2024, 5, 20, 16, 45, 30));
    EXPECT_EQ(second->Costs()->Count(), 0);
    // A null Operations member reads as an empty list.
    EXPECT_EQ(second->Operations()->Count(), 0);

    // Written back it is the same text without the calculated members; read
    // into a fresh order and written again it stays so.
    const QString written = order->SaveToString();
    EXPECT_EQ(written, WithoutCalculatedMembers(OrderAnswer));
    // A second round trip through a fresh order must give the identical text, so the writing is
    // stable.
    EXPECT_EQ(TJsonObject::CreateFromString<TProdOrdDto>(written)->SaveToString(), written);
}

TEST(ProdOrdDto, ReadingAnOrderAgainReplacesItsItems)
{
    const auto order = TJsonObject::CreateFromString<TProdOrdDto>(OrderAnswer);
    // The new Items array replaces both items. Costs, absent from the item's text, stay empty,
    // while the nested Operations array is read into the new item.
    order->LoadFromString(R"({"Items":[{"Id":130,"Code":1,"Operations":[{"Sequence":10}]}]})");
    ASSERT_EQ(order->Items()->Count(), 1);
    EXPECT_EQ(order->Items()->ItemAt(0)->Id(), 130);
    EXPECT_EQ(order->Items()->ItemAt(0)->Costs()->Count(), 0);
    EXPECT_EQ(order->Items()->ItemAt(0)->Operations()->Count(), 1);
    // Members absent from the text keep their earlier values.
    EXPECT_EQ(order->Title(), "Pedido A"); // members absent from the text stay
}

TEST(ProdOrdDto, SearchAndCountingViewsTravelWithoutTheirTotal)
{
    const QString search =
        R"({"Id":12,"Slug":"op-12","Title":"Pedido A","PartnerId":4,"PartnerName":"Souza",)"
        R"("Quantity":10,"DeliveryDate":"2024-06-03T00:00:00.000Z",)"
        R"("DraftDate":"2024-05-02T09:15:00.000Z","ApprovalDate":"","CompletionDate":"",)"
        R"("CancelDate":"2024-05-04T10:00:00.000Z","Status":"Canceled"})";
    const auto found = TJsonObject::CreateFromString<TProdOrdSearchDto>(search);
    EXPECT_EQ(found->Status(), TProdOrdStatusEnum::Canceled);
    // The search view writes back exactly the text it read, empty dates included.
    EXPECT_EQ(found->SaveToString(), search);

    const auto counts = TJsonObject::CreateFromString<TProdOrdQuantifierDto>(
        R"({"DraftCount":2,"ApprovedCount":3,"CanceledCount":1,"CompletedCount":4,)"
        R"("DelayedCount":5,"TotalCount":99})");
    // The text's 99 is ignored: the total is 2+3+1+4 = 10, and DelayedCount is not added.
    EXPECT_EQ(counts->TotalCount(), 10);
    // TotalCount is left out of the written text.
    EXPECT_EQ(counts->SaveToString(), R"({"DraftCount":2,"ApprovedCount":3,"CanceledCount":1,)"
                                      R"("CompletedCount":4,"DelayedCount":5})");
}

TEST(ProdOrdDto, CalculatedMembers)
{
    // Each case gives inputs and the expected derived strings.
    struct TItemCase
    {
        int ProdOrdId;
        int Code;
        const char* Title;
        const char* QualifiedCode;
        const char* QualifiedTitle;
    } items[] = {
        {12, 5, "Eixo", "12/005", "12/005 - Eixo"},
        {12, 5, "", "12/005", ""},
        {12, 5, " ", "12/005", "12/005 -  "}, // blanks are a title
        {0, 0, "Eixo", "0/000", "0/000 - Eixo"},
        {7, 1234, "Flange", "7/1234", "7/1234 - Flange"},
        {7, -5, "Flange", "7/-005", "7/-005 - Flange"},
    };
    // The code has at least three digits, zero-padded: 5 becomes "005" and 1234 stays as is, while
    // -5 becomes "-005". An empty title gives an empty qualified title, but a blank one counts as
    // a title.
    for (const auto& c : items) {
        SCOPED_TRACE(c.QualifiedTitle);
        TProdOrdItemDto item;
        item.SetProdOrdId(c.ProdOrdId);
        item.SetCode(c.Code);
        item.SetTitle(c.Title);
        EXPECT_EQ(item.QualifiedCode(), c.QualifiedCode);
        EXPECT_EQ(item.QualifiedTitle(), c.QualifiedTitle);
        // Generic readers (lists, data sets) see the same through the properties.
        EXPECT_EQ(item.property("QualifiedTitle").toString(), c.QualifiedTitle);
    }

    struct TCountCase
    {
        int Draft, Approved, Canceled, Completed, Delayed;
        // The total is 64-bit because four counts at INT_MAX overflow int. The expected values
        // show Delayed is left out: 2+3+1+4 = 10, and a lone Delayed of 7 gives 0.
        qint64 Total;
    } counts[] = {
        {2, 3, 1, 4, 5, 10},
        {0, 0, 0, 0, 7, 0},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 4LL * INT_MAX},
    };
    for (const auto& c : counts) {
        TProdOrdQuantifierDto quantifier;
        quantifier.SetDraftCount(c.Draft);
        quantifier.SetApprovedCount(c.Approved);
        quantifier.SetCanceledCount(c.Canceled);
        quantifier.SetCompletedCount(c.Completed);
        quantifier.SetDelayedCount(c.Delayed);
        EXPECT_EQ(quantifier.TotalCount(), c.Total);
        // Generic readers see the same total through the property, read as a 64-bit value.
        EXPECT_EQ(quantifier.property("TotalCount").toLongLong(), c.Total);
    }
}

// The production and management classes are found by name and created empty.
TEST(ProdOrdDto, EveryProductionClassIsRegisteredByName)
{
    // Each class is paired with the base it must derive from.
    struct TCase
    {
        const char* ClassName;
        const char* Base;
    } cases[] = {
        {"TProdOrdDto", "TMainDto"},          {"TProdOrdItemDto", "TMainDto"},
        {"TProdOrdItemCostDto", "TMainDto"},  {"TProdOrdItemOperationDto", "TMainDto"},
        {"TProdOrdSearchDto", "TDto"},        {"TProdOrdQuantifierDto", "TDto"},
        {"TProductionManagementDto", "TDto"}, {"TProdOrdItemManagementDto", "TDto"},
        {"TTimesheetManagementDto", "TDto"},  {"TTimesheetManagementEditDto", "TDto"},
        {"TMachineLoadItemDto", "TDto"},      {"TMachineLoadDto", "TDto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ClassName);
        const QMetaObject* found = TModel::FindClass(c.ClassName);
        ASSERT_NE(found, nullptr);
        std::unique_ptr<QObject> dto(found->newInstance());
        ASSERT_NE(dto, nullptr);
        // inherits() checks the base by class name through the meta-object chain.
        EXPECT_TRUE(dto->inherits(c.Base));
        // The created object must be of the named class itself, not another class registered under
        // the same name.
        EXPECT_STREQ(dto->metaObject()->className(), c.ClassName);
    }
}
