/*
 * Tests the querying builder and its URL parameter encoding. TQuerying::New makes a query owning a
 * condition tree, a sort, a pagination part and an options part; each is handed out as a shared
 * pointer whose End methods lead back to its owner. Criterion adders return the same group by
 * reference, while sub-group adders and a bare AddItem return the new part. ToParams writes each
 * part that has content as a JSON document, Base64- and then percent-encoded, under its key.
 * FromParams and the parameterised New decode these, raising EQueryingInvalidParamStringException
 * for bad encodings and EInvalidCast for bad criterion texts.
 */
#include "framework/Nx.Hash.h"
#include "framework/Nx.Querying.h"
#include "framework/Nx.QueryingParams.h"
#include "framework/Nx.Types.h"
#include "tests/support/TestSupport.h"

#include <QByteArray>
#include <QUrl>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// The expected options value of a query left at its default options, compared as encoded text.
// Being percent-encoded already, it is appended to "options=" as it stands.
const QString DefaultOptionsValue =
    QStringLiteral("eyJMb2FkQmxvYnMiOnRydWUsIkxvYWREZXRhaWxzIjpmYWxzZX0%3D");

// The JSON document inside a once-encoded parameter value.
QString DocumentOf(const QString& AValue)
{
    // Undoes one encoding: percent-decodes the Latin-1 text back into Base64, then Base64-decodes
    // that into the JSON text.
    return THashBase64::Decode(QUrl::fromPercentEncoding(AValue.toLatin1()));
}

QString EncodedValueOf(const QString& ADocument)
{
    // Encodes a document the way the query does: Base64, then percent-encoding of the UTF-8 bytes.
    // The result is plain ASCII, so Latin-1 holds it unchanged, and the decoding tests use it to
    // hand-write params.
    return QString::fromLatin1(THashBase64::Encode(ADocument).toUtf8().toPercentEncoding());
}

// Runs with the process's local time zone set to AZone.
class TScopedTimeZone
{
public:
    explicit TScopedTimeZone(const char* AZone)
    {
        // Keeps the previous TZ, if any, so the destructor can tell a variable that was unset from
        // one that was set.
        if (const char* old = std::getenv("TZ"))
            FOld = old;
        setenv("TZ", AZone, 1);
        // tzset makes the C library read TZ again. Without it, the new zone would not reach
        // local-time conversions.
        tzset();
    }
    ~TScopedTimeZone()
    {
        // Puts TZ back as it was, or unsets it if it had no value before. The second tzset lets
        // later tests see the original zone.
        if (FOld)
            setenv("TZ", FOld->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> FOld;
};

} // namespace

// Building

TEST(QueryingTest, NewQueryHasFreshParts)
{
    const auto query = TQuerying::New();
    const auto condition = query->GetCondition();
    // A new query starts with an empty top-level AND group. That group has no parent group, yet
    // leads back to the query, as do the sort, pagination and options parts.
    EXPECT_EQ(condition->GetLogic(), TQueryingLogicEnum::IsAnd);
    EXPECT_TRUE(condition->GetItems().isEmpty());
    EXPECT_TRUE(condition->GetConditions().isEmpty());
    EXPECT_EQ(condition->EndConditionToCondition(), nullptr);
    EXPECT_EQ(condition->EndConditionToQuerying(), query);
    EXPECT_TRUE(query->GetSort()->GetItems().isEmpty());
    EXPECT_EQ(query->GetPagination()->GetLimit(), 0);
    EXPECT_EQ(query->GetPagination()->GetOffset(), 0);
    EXPECT_TRUE(query->GetOptions()->GetLoadBlobs());
    EXPECT_FALSE(query->GetOptions()->GetLoadDetails());
    EXPECT_EQ(query->GetSort()->EndSort(), query);
    EXPECT_EQ(query->GetPagination()->EndPagination(), query);
    EXPECT_EQ(query->GetOptions()->EndOptions(), query);
}

TEST(QueryingTest, CriteriaChainOnTheGroupTheyAreAddedTo)
{
    const auto query = TQuerying::New();
    const auto top = query->GetCondition();

    // Every criterion adder returns the group it was called on, so the whole chain lands on the
    // top group. Relations are stored in call order, and IsNull and IsNotNull, which take no
    // value, keep an invalid QVariant.
    IQueryingCondition& same = top->AddEqualCriteria("Inactive", false)
                                   .AddDifferentCriteria("A", 1)
                                   .AddLessThanCriteria("B", 2)
                                   .AddLessThanOrEqualCriteria("C", 3)
                                   .AddGreatherThanCriteria("D", 4)
                                   .AddGreatherThanOrEqualCriteria("E", 5)
                                   .AddStartsWithCriteria("F", "x")
                                   .AddEndsWithCriteria("G", "y")
                                   .AddContainsCriteria("H", "z")
                                   .AddIsNullCriteria("I")
                                   .AddIsNotNullCriteria("J");
    EXPECT_EQ(&same, top.get());

    const TQueryingRelationEnum relations[] = {
        TQueryingRelationEnum::Equal,        TQueryingRelationEnum::Different,
        TQueryingRelationEnum::LessThan,     TQueryingRelationEnum::LessThanOrEqual,
        TQueryingRelationEnum::GreatherThan, TQueryingRelationEnum::GreatherThanOrEqual,
        TQueryingRelationEnum::StartsWith,   TQueryingRelationEnum::EndsWith,
        TQueryingRelationEnum::Contains,     TQueryingRelationEnum::IsNull,
        TQueryingRelationEnum::IsNotNull};
    const auto& items = top->GetItems();
    ASSERT_EQ(items.size(), 11);
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->GetRelation(), relations[i]) << i;
    EXPECT_EQ(items[0]->GetField(), "Inactive");
    EXPECT_EQ(items[0]->GetValue(), QVariant(false));
    EXPECT_EQ(items[6]->GetValue(), QVariant("x"));
    EXPECT_FALSE(items[9]->GetValue().isValid());
    EXPECT_FALSE(items[10]->GetValue().isValid());
}

TEST(QueryingTest, SubGroupsCollectTheirOwnCriteriaAndLeadBack)
{
    const auto query = TQuerying::New();
    const auto top = query->GetCondition();

    // AddOrCondition returns the new sub-group, not the parent, so its criteria stay out of the
    // top group's items. AddAndCondition and the plain AddCondition both make AND groups.
    const auto orGroup = top->AddOrCondition();
    orGroup->AddEqualCriteria("A", 1).AddEqualCriteria("B", 2);
    EXPECT_EQ(orGroup->GetLogic(), TQueryingLogicEnum::IsOr);
    EXPECT_EQ(top->AddAndCondition()->GetLogic(), TQueryingLogicEnum::IsAnd);
    EXPECT_EQ(top->AddCondition()->GetLogic(), TQueryingLogicEnum::IsAnd);

    EXPECT_TRUE(top->GetItems().isEmpty());
    EXPECT_EQ(orGroup->GetItems().size(), 2);
    ASSERT_EQ(top->GetConditions().size(), 3);
    EXPECT_EQ(top->GetConditions()[0], orGroup);
    // A sub-group leads back to its parent group, and even a group two levels down still reaches
    // the query itself.
    EXPECT_EQ(orGroup->EndConditionToCondition(), top);
    EXPECT_EQ(orGroup->AddCondition()->EndConditionToQuerying(), query);
}

TEST(QueryingTest, SortAndItsItemsChain)
{
    const auto query = TQuerying::New();
    const auto sort = query->GetSort();
    // AddItem with a field and an order returns the sort for chaining. AddItem with no arguments
    // returns the new item instead, which starts with an empty field and ascending order.
    IQueryingSort& same =
        sort->AddItem("Id", TQueryingSortEnum::Asc).AddItem("Name", TQueryingSortEnum::Desc);
    EXPECT_EQ(&same, sort.get());
    ASSERT_EQ(sort->GetItems().size(), 2);
    EXPECT_EQ(sort->GetItems()[1]->GetField(), "Name");
    EXPECT_EQ(sort->GetItems()[1]->GetOrder(), TQueryingSortEnum::Desc);
    EXPECT_EQ(sort->GetItems()[0]->EndItem(), sort);

    const auto added = sort->AddItem();
    EXPECT_EQ(added->GetField(), "");
    EXPECT_EQ(added->GetOrder(), TQueryingSortEnum::Asc);
}

TEST(QueryingTest, PartsOutliveTheirQueryWithEmptyBackLinks)
{
    auto query = TQuerying::New();
    const auto condition = query->GetCondition();
    const auto subGroup = condition->AddOrCondition();
    const auto sort = query->GetSort();
    const auto sortItem = sort->AddItem();
    const auto pagination = query->GetPagination();
    const auto options = query->GetOptions();
    std::weak_ptr<IQuerying> watched = query;

    // Releasing the only outside pointer destroys the query although its parts are still held.
    // Their back links to the query do not keep it alive and now yield nullptr, while links
    // between parts still work because the test holds the parent condition and sort.
    query.reset();

    EXPECT_TRUE(watched.expired()) << "a part keeps its query alive";
    EXPECT_EQ(condition->EndConditionToQuerying(), nullptr);
    EXPECT_EQ(subGroup->EndConditionToQuerying(), nullptr);
    EXPECT_EQ(subGroup->EndConditionToCondition(), condition);
    EXPECT_EQ(sort->EndSort(), nullptr);
    EXPECT_EQ(sortItem->EndItem(), sort);
    EXPECT_EQ(pagination->EndPagination(), nullptr);
    EXPECT_EQ(options->EndOptions(), nullptr);
}

TEST(QueryingTest, AddConditionsCopiesATreeDeeply)
{
    const auto query = TQuerying::New();
    const auto target = query->GetCondition();
    target->AddEqualCriteria("Kept", 1);

    // A null source is ignored: nothing is added, and the query is still returned for chaining.
    EXPECT_EQ(target->AddConditions(nullptr), query);
    EXPECT_EQ(target->GetItems().size(), 1);

    const auto source = TQuerying::New()->GetCondition();
    source->SetLogic(TQueryingLogicEnum::IsOr);
    source->AddEqualCriteria("A", 1).AddContainsCriteria("B", "b");
    source->AddAndCondition()->AddEqualCriteria("C", 3);

    // Copying an OR source replaces the target's logic and appends the source's items after the
    // existing one (Kept, A, B gives 3). It also adds a new copy of each sub-group, linked to the
    // target and the query.
    EXPECT_EQ(target->AddConditions(source), query);
    // Edits made to the source after the copy, even to a copied item, must not show in the target,
    // which proves the copy is deep.
    source->AddEqualCriteria("Later", 4);
    source->GetConditions()[0]->AddEqualCriteria("Later", 5);
    source->GetItems()[0]->SetField("Changed");

    EXPECT_EQ(target->GetLogic(), TQueryingLogicEnum::IsOr);
    ASSERT_EQ(target->GetItems().size(), 3);
    EXPECT_EQ(target->GetItems()[1]->GetField(), "A");
    EXPECT_EQ(target->GetItems()[2]->GetRelation(), TQueryingRelationEnum::Contains);
    ASSERT_EQ(target->GetConditions().size(), 1);
    const auto copied = target->GetConditions()[0];
    EXPECT_EQ(copied->GetItems().size(), 1);
    EXPECT_EQ(copied->EndConditionToCondition(), target);
    EXPECT_EQ(copied->EndConditionToQuerying(), query);

    // A group copied into its own sub-group copies what it held before.
    const auto inner = target->GetConditions()[0];
    // Before this call, the target holds 3 items and one sub-group, inner itself, which holds one
    // item. Inner gains the 3 items (1 + 3 = 4) and one copy of itself as it was, rather than a
    // copy that keeps nesting.
    inner->AddConditions(target);
    EXPECT_EQ(inner->GetItems().size(), 4);
    EXPECT_EQ(inner->GetConditions().size(), 1);
}

// Encoding

TEST(QueryingParamsTest, NewQuerySendsOnlyTheDefaultOptions)
{
    const auto query = TQuerying::New();
    // With nothing added, the condition, sort and pagination parts send nothing, and ToParams
    // holds only the options piece as key=value.
    EXPECT_EQ(query->BuildConditionParamValue(), "");
    EXPECT_EQ(query->BuildSortParamValue(), "");
    EXPECT_EQ(query->BuildPaginationParamValue(), "");
    EXPECT_EQ(query->BuildOptionsParamValue(), DefaultOptionsValue);
    EXPECT_EQ(query->ToParams(), "options=" + DefaultOptionsValue);

    // With LoadBlobs off and LoadDetails still false, the options piece is dropped too, leaving no
    // params at all.
    query->GetOptions()->SetLoadBlobs(false);
    EXPECT_TRUE(query->ToParams().isEmpty());
}

TEST(QueryingParamsTest, ConditionDocumentSpansTwoBase64Lines)
{
    const auto query = TQuerying::New();
    query->GetCondition()->AddEqualCriteria("Id", 42);
    // The criterion on 42 is written as the text "42", with its field type beside it.
    const QString value = query->BuildConditionParamValue();
    const QString document = DocumentOf(value);

    EXPECT_EQ(document, R"({"Logic":"IsAnd","Items":[{"Field":"Id","Value":"42",)"
                        R"("FieldType":"ftInteger","Relation":"Equal"}],"Conditions":[]})");
    // The 114-byte document encodes to 152 Base64 characters. The value carries two
    // percent-encoded CR LF pairs, one of them at the very end.
    EXPECT_EQ(document.size(), 114);
    EXPECT_EQ(value.count("%0D%0A"), 2);
    EXPECT_TRUE(value.endsWith("%0D%0A"));
    // EncodedValueOf adds no line breaks of its own, so this match shows that the breaks come from
    // THashBase64::Encode.
    EXPECT_EQ(value, EncodedValueOf(document));
}

TEST(QueryingParamsTest, EachPartSendsItsDocumentOnlyWhenItHasSomething)
{
    struct TCase
    {
        const char* Name;
        std::function<void(IQuerying&)> Build;
        std::function<QString(const IQuerying&)> Value;
        QString Document; // empty: nothing is sent
    };
    const auto condition = [](const IQuerying& q) { return q.BuildConditionParamValue(); };
    const auto sort = [](const IQuerying& q) { return q.BuildSortParamValue(); };
    const auto pagination = [](const IQuerying& q) { return q.BuildPaginationParamValue(); };
    const auto options = [](const IQuerying& q) { return q.BuildOptionsParamValue(); };
    // In these cases, pagination is sent only when limit and offset are both set. A condition is
    // sent only when the top group has criteria of its own, and it then carries its empty
    // sub-groups too. A valueless criterion is written as "(variant)" typed ftString.
    const std::vector<TCase> cases = {
        {"sort by Id", [](IQuerying& q) { q.GetSort()->AddItem("Id", TQueryingSortEnum::Asc); },
         sort, R"({"Items":[{"Field":"Id","Order":"Asc"}]})"},
        {"page 20 from 40", [](IQuerying& q) { q.GetPagination()->SetLimit(20).SetOffset(40); },
         pagination, R"({"Limit":20,"Offset":40})"},
        {"first page of 20", [](IQuerying& q) { q.GetPagination()->SetLimit(20); }, pagination, ""},
        {"offset without limit", [](IQuerying& q) { q.GetPagination()->SetOffset(40); }, pagination,
         ""},
        {"details only",
         [](IQuerying& q) { q.GetOptions()->SetLoadBlobs(false).SetLoadDetails(true); }, options,
         R"({"LoadBlobs":false,"LoadDetails":true})"},
        {"empty sub-groups only", [](IQuerying& q) { q.GetCondition()->AddOrCondition(); },
         condition, ""},
        {"criteria only in a sub-group",
         [](IQuerying& q) {
             q.GetCondition()->AddOrCondition()->AddEqualCriteria("A", "a").AddEqualCriteria("B",
                                                                                             "b");
         },
         condition, ""},
        {"empty sub-group beside a criterion",
         [](IQuerying& q) { q.GetCondition()->AddIsNullCriteria("X").AddCondition(); }, condition,
         R"j({"Logic":"IsAnd","Items":[{"Field":"X","Value":"(variant)","FieldType":"ftString",)j"
         R"("Relation":"IsNull"}],"Conditions":[{"Logic":"IsAnd","Items":[],"Conditions":[]}]})"},
    };
    for (const auto& c : cases) {
        const auto query = TQuerying::New();
        c.Build(*query);
        const QString value = c.Value(*query);
        // An empty expected document means the value itself must be an empty string, not an
        // encoding of an empty document.
        if (c.Document.isEmpty())
            EXPECT_EQ(value, "") << c.Name;
        else
            EXPECT_EQ(DocumentOf(value), c.Document) << c.Name;
    }
}

TEST(QueryingParamsTest, UrlEncodingEscapesBase64Signs)
{
    // The document's Base64 holds "+", "/" and "=" padding.
    const auto query = TQuerying::New();
    // The field text makes the Base64 hold "+" and "/". Percent-encoding escapes them and the
    // padding, so a form decoder does not read "+" as a space.
    query->GetSort()->AddItem(">>>?", TQueryingSortEnum::Desc);
    EXPECT_EQ(query->BuildSortParamValue(),
              "eyJJdGVtcyI6W3siRmllbGQiOiI%2BPj4%2FIiwiT3JkZXIiOiJEZXNjIn1dfQ%3D%3D");
}

TEST(QueryingParamsTest, CriterionValuesAreWrittenByKind)
{
    struct TCase
    {
        QVariant Value;
        QString Text;
        QString FieldType;
        QVariant ReadBack;
    };
    // Integers read back as int when they fit, so -7LL returns as an int while 5000000000 stays a
    // 64-bit integer. A null QString and an invalid QVariant both return as strings. Date-times
    // are written with milliseconds and a Z suffix.
    const std::vector<TCase> cases = {
        {QString("abc & 'x'"), "abc & 'x'", "ftString", QString("abc & 'x'")},
        {QString(), "", "ftString", QString("")},
        {42, "42", "ftInteger", 42},
        {-7LL, "-7", "ftInteger", -7},
        {5000000000LL, "5000000000", "ftInteger", 5000000000LL},
        {false, "False", "ftBoolean", false},
        {true, "True", "ftBoolean", true},
        {1.5, "1.5", "ftFloat", 1.5},
        {QVariant(), "(variant)", "ftString", QString("(variant)")},
        {QVariant::fromValue(TDateTime::EncodeDateTime(2024, 5, 17, 8, 30)),
         "2024-05-17T08:30:00.000Z", "ftDateTime",
         QVariant::fromValue(TDateTime::EncodeDateTime(2024, 5, 17, 8, 30))},
        {QVariant::fromValue(TDateTime::EncodeDateTime(2024, 12, 31, 23, 59, 59, 999)),
         "2024-12-31T23:59:59.999Z", "ftDateTime",
         QVariant::fromValue(TDateTime::EncodeDateTime(2024, 12, 31, 23, 59, 59, 999))},
    };
    // Written as held and read back unchanged, whatever the local time zone.
    const TScopedTimeZone zone("America/Sao_Paulo");
    // The zone set above is three hours behind UTC, so any pass through local time would shift the
    // hour and fail the check.
    for (const auto& c : cases) {
        const auto query = TQuerying::New();
        query->GetCondition()->AddEqualCriteria("F", c.Value);
        const QString params = query->ToParams();
        // ASSERT ends the whole test at once, since the checks below would have nothing to read.
        ASSERT_TRUE(params.startsWith("condition=")) << params.toStdString();

        // Parses the bare document to check the raw text and field type, apart from how TQuerying
        // reads them.
        const auto obj = TJsonObject::CreateFromString<TQueryingConditionObj>(
            DocumentOf(query->BuildConditionParamValue()));
        ASSERT_EQ(obj->Items()->Count(), 1);
        EXPECT_EQ(obj->Items()->First()->Value, c.Text);
        EXPECT_EQ(obj->Items()->First()->FieldType, c.FieldType) << c.Text.toStdString();

        // Decodes the whole params string into a new query. The meta type check catches a value
        // read back as the wrong kind, such as a 64-bit integer for 42.
        const auto back = TQuerying::New(params);
        ASSERT_EQ(back->GetCondition()->GetItems().size(), 1);
        const QVariant value = back->GetCondition()->GetItems()[0]->GetValue();
        EXPECT_EQ(value.metaType(), c.ReadBack.metaType()) << c.Text.toStdString();
        // TDateTime values are compared through value<TDateTime>() rather than as QVariants.
        if (c.ReadBack.metaType() == QMetaType::fromType<TDateTime>())
            EXPECT_EQ(value.value<TDateTime>(), c.ReadBack.value<TDateTime>())
                << c.Text.toStdString();
        else
            EXPECT_EQ(value, c.ReadBack) << c.Text.toStdString();
    }
}

TEST(QueryingParamsTest, ValueWithoutTextFormIsRaisedAsItsOwnError)
{
    const auto query = TQuerying::New();
    // A list has no single text form, so building the condition raises EInvalidCast directly.
    query->GetCondition()->AddEqualCriteria("Ids", QVariantList{1, 2});
    EXPECT_THROW(query->BuildConditionParamValue(), EInvalidCast);
}

// Decoding

TEST(QueryingParamsTest, FromParamsRebuildsEveryPart)
{
    const auto query = TQuerying::New();
    // SetLogic returns the group by reference, but AddOrCondition returns the new sub-group. So
    // the Name criterion lands in that sub-group, while Inactive and Qty stay on top.
    query->GetCondition()
        ->SetLogic(TQueryingLogicEnum::IsOr)
        .AddEqualCriteria("Inactive", false)
        .AddGreatherThanCriteria("Qty", 3)
        .AddOrCondition()
        ->AddStartsWithCriteria("Name", "Ab");
    query->GetSort()
        ->AddItem("Id", TQueryingSortEnum::Desc)
        .AddItem("Name", TQueryingSortEnum::Asc);
    query->GetPagination()->SetLimit(20).SetOffset(40);
    query->GetOptions()->SetLoadDetails(true);
    const QString text = query->ToParams();

    const auto back = TQuerying::New(text);

    // Re-encoding the decoded query gives the same params. Every rebuilt part leads back to the
    // new query, not the source.
    EXPECT_EQ(back->ToParams(), text);
    const auto condition = back->GetCondition();
    EXPECT_EQ(condition->GetLogic(), TQueryingLogicEnum::IsOr);
    EXPECT_EQ(condition->EndConditionToQuerying(), back);
    ASSERT_EQ(condition->GetItems().size(), 2);
    EXPECT_EQ(condition->GetItems()[1]->GetRelation(), TQueryingRelationEnum::GreatherThan);
    ASSERT_EQ(condition->GetConditions().size(), 1);
    EXPECT_EQ(condition->GetConditions()[0]->GetItems()[0]->GetValue(), QVariant("Ab"));
    EXPECT_EQ(condition->GetConditions()[0]->EndConditionToCondition(), condition);
    EXPECT_EQ(back->GetSort()->GetItems()[0]->GetOrder(), TQueryingSortEnum::Desc);
    EXPECT_EQ(back->GetSort()->EndSort(), back);
    EXPECT_EQ(back->GetPagination()->GetOffset(), 40);
    EXPECT_EQ(back->GetPagination()->EndPagination(), back);
    EXPECT_TRUE(back->GetOptions()->GetLoadDetails());
    EXPECT_EQ(back->GetOptions()->EndOptions(), back);
}

TEST(QueryingParamsTest, FromParamsMatchesKeysByTheirBeginning)
{
    const QString sortById = EncodedValueOf(R"({"Items":[{"Field":"Id","Order":"Desc"}]})");
    const QString sortByTwo = EncodedValueOf(R"({"Items":[{"Field":"A"},{"Field":"B"}]})");
    const QString onlyDetails = EncodedValueOf(R"({"LoadDetails":true})");
    const QString page = EncodedValueOf(R"({"Limit":5,"Offset":10})");

    const auto query = TQuerying::New();
    // Pieces are split on "&". The padded "  PAGINATIONx" key still sets the pagination, and
    // neither "other=1" nor the empty pieces raise an error.
    query->FromParams("Sort=" + sortById + "&Options=" + onlyDetails + "&  PAGINATIONx=" + page +
                      "&other=1&&");
    EXPECT_EQ(query->GetSort()->GetItems().size(), 1) << "the key ignores case";
    EXPECT_TRUE(query->GetOptions()->GetLoadBlobs()) << "Options is no options key";
    EXPECT_EQ(query->GetPagination()->GetLimit(), 5);

    // Both "sort" and "sorting" feed the sort, and the later piece replaces the earlier one,
    // giving two items. A decoded options document sets a missing LoadBlobs to false rather than
    // keeping true.
    query->FromParams("sort=" + sortById + "&sorting=" + sortByTwo + "&options=" + onlyDetails);
    EXPECT_EQ(query->GetSort()->GetItems().size(), 2) << "the last piece of a key wins";
    EXPECT_FALSE(query->GetOptions()->GetLoadBlobs()) << "a missing member reads as false";
    EXPECT_TRUE(query->GetOptions()->GetLoadDetails());

    // An empty sort value resets the sort to an empty one still linked to the query. An empty
    // params string changes nothing, so the limit stays 5.
    query->FromParams("sort=");
    EXPECT_TRUE(query->GetSort()->GetItems().isEmpty());
    EXPECT_EQ(query->GetSort()->EndSort(), query);
    query->FromParams("");
    EXPECT_EQ(query->GetPagination()->GetLimit(), 5);
}

TEST(QueryingParamsTest, UndecodableValuesRaiseTheQueryingError)
{
    struct TCase
    {
        QString Params;
        QString Message; // its beginning
    };
    // Each input must raise EQueryingInvalidParamStringException with a message starting with the
    // given text. A key with no "=" gives the Base64 error. Text that is not JSON, an unknown
    // order name, raw non-ASCII bytes, and an array where an object is due all give the general
    // decoding prefix.
    const std::vector<TCase> cases = {
        {"condition", "Querying params error: Decoding, Error decoding base64 string: "},
        {"sort=" + EncodedValueOf("not json"), "Querying params error: Decoding, "},
        {"sort=" + EncodedValueOf(R"({"Items":[{"Order":"Sideways"}]})"),
         "Querying params error: Decoding, "},
        {"pagination=%FF%FE", "Querying params error: Decoding, "},
        {"options=" + EncodedValueOf("[1]"), "Querying params error: Decoding, "},
    };
    for (const auto& c : cases) {
        const auto query = TQuerying::New();
        try {
            query->FromParams(c.Params);
            // Reached only when FromParams returns normally, which counts as a failure of this
            // case.
            ADD_FAILURE() << "no error for " << c.Params.toStdString();
        } catch (const EQueryingInvalidParamStringException& e) {
            // Only the beginning of the message is compared; the rest is not pinned here.
            EXPECT_TRUE(e.Message().startsWith(c.Message)) << e.Message().toStdString();
        }
    }
}

TEST(QueryingParamsTest, FailedFromParamsKeepsThePartsAlreadyReplaced)
{
    const auto query = TQuerying::New();
    const auto oldSort = query->GetSort();
    const QString page = EncodedValueOf(R"({"Limit":5,"Offset":10})");
    // Pieces are applied in order. The pagination piece is taken before the malformed sort throws,
    // and it stays. The sort is still the same object, so a part that fails to decode is not
    // replaced.
    EXPECT_THROW(query->FromParams("pagination=" + page + "&sort=" + EncodedValueOf("{")),
                 EQueryingInvalidParamStringException);
    EXPECT_EQ(query->GetPagination()->GetLimit(), 5);
    EXPECT_EQ(query->GetSort(), oldSort);
}

TEST(QueryingParamsTest, BadCriterionTextsRaiseTheirConversionError)
{
    // Each text fails its field type: letters inside an integer, a comma and a letter in a float,
    // a word for a date, a year that is not digits, and a date whose +01:00 offset moves it before
    // year 1 in UTC.
    const char* documents[] = {
        R"({"Items":[{"Field":"Id","Value":"4x2","FieldType":"ftInteger"}]})",
        R"({"Items":[{"Field":"Qty","Value":"1,5x","FieldType":"ftFloat"}]})",
        R"({"Items":[{"Field":"At","Value":"yesterday","FieldType":"ftDateTime"}]})",
        R"({"Items":[{"Field":"At","Value":"abcd-05-17T08:30:00","FieldType":"ftDateTime"}]})",
        R"({"Items":[{"Field":"At","Value":"0001-01-01T00:00+01:00","FieldType":"ftDateTime"}]})",
    };
    for (const char* document : documents)
        EXPECT_THROW(TQuerying::New("condition=" + EncodedValueOf(document)), EInvalidCast)
            << document;
}

TEST(QueryingParamsTest, DateTimesWithAnOffsetReadBackAsUtc)
{
    // The first value carries a -03:00 offset, so 08:30 there is 11:30 in UTC. The second has no
    // offset and reads back as 08:30 unchanged, although the local zone is also three hours behind
    // UTC.
    const QString document =
        R"({"Items":[{"Field":"At","Value":"2024-05-17T08:30:00.000-03:00","FieldType":"ftDateTime"},)"
        R"({"Field":"At","Value":"2024-05-17T08:30:00","FieldType":"ftDateTime"}]})";
    const TScopedTimeZone zone("America/Sao_Paulo");
    const auto query = TQuerying::New("condition=" + EncodedValueOf(document));
    const auto& items = query->GetCondition()->GetItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->GetValue().value<TDateTime>(),
              TDateTime::EncodeDateTime(2024, 5, 17, 11, 30));
    EXPECT_EQ(items[1]->GetValue().value<TDateTime>(),
              TDateTime::EncodeDateTime(2024, 5, 17, 8, 30));
}

TEST(QueryingParamsTest, FourValueNewDecodesEachPart)
{
    const auto source = TQuerying::New();
    source->GetCondition()->AddEqualCriteria("Id", 42);
    source->GetSort()->AddItem("Id", TQueryingSortEnum::Asc);

    // This New takes the four encoded values for condition, sort, pagination and options in that
    // order, with no keys. A blank or empty value leaves its part at the defaults, as the limit
    // and LoadBlobs checks show.
    const auto query =
        TQuerying::New(source->BuildConditionParamValue(), source->BuildSortParamValue(), " ", "");
    EXPECT_EQ(query->GetCondition()->GetItems()[0]->GetValue(), QVariant(42));
    EXPECT_EQ(query->GetSort()->GetItems().size(), 1);
    EXPECT_EQ(query->GetPagination()->GetLimit(), 0);
    EXPECT_TRUE(query->GetOptions()->GetLoadBlobs());
    EXPECT_EQ(query->GetCondition()->EndConditionToQuerying(), query);
}
