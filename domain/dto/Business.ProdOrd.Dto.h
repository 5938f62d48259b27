/*
 * Declares the production-order objects with hand-written getters and setters over private fields.
 * An order holds its item list through a unique_ptr created at construction, and each item holds
 * its cost and operation lists the same way. The Items, Costs and Operations accessors therefore
 * hand out non-owning pointers that are never null. Children point back to their parent through
 * ProdOrdId or ProdOrdItemId. The search row repeats an order's header fields without its items,
 * and the quantifier holds per-state counts from which TotalCount is computed.
 */
#pragma once

// Production orders as the server stores them (order, items, item costs and
// operations, owned two levels deep), and the search and counting views of
// orders.
//
// Read-only properties are calculated from the others on every read and never
// travel.

#include "Business.ProdOrd.Enums.h"
#include "framework/Nx.Model.h"
#include "framework/Nx.ObjectList.h"
#include "framework/Nx.Types.h"

#include <QString>
#include <memory>

// One cost of a production-order item.
class TProdOrdItemCostDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int ProdOrdItemId READ ProdOrdItemId WRITE SetProdOrdItemId)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(double TotalCost READ TotalCost WRITE SetTotalCost)
public:
    // Q_INVOKABLE lets the Qt meta-object system create an empty instance by type, and the same
    // holds for every type in this file.
    Q_INVOKABLE TProdOrdItemCostDto() = default;

    int ProdOrdItemId() const { return FProdOrdItemId; }
    void SetProdOrdItemId(int AValue) { FProdOrdItemId = AValue; }
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& AValue) { FDescription = AValue; }
    // TotalCost is one double for each cost line; this type keeps no quantity or unit price from
    // which it could be derived.
    double TotalCost() const { return FTotalCost; }
    void SetTotalCost(double AValue) { FTotalCost = AValue; }

private:
    // ProdOrdItemId points back to the owning item; nothing here checks that it matches the item
    // whose Costs list holds this entry.
    int FProdOrdItemId = 0;
    QString FDescription;
    double FTotalCost = 0;
};

// One operation of a production-order item: where it runs and how long it takes.
class TProdOrdItemOperationDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int ProdOrdItemId READ ProdOrdItemId WRITE SetProdOrdItemId)
    Q_PROPERTY(int Sequence READ Sequence WRITE SetSequence)
    Q_PROPERTY(int JobTypeId READ JobTypeId WRITE SetJobTypeId)
    Q_PROPERTY(QString JobTypeName READ JobTypeName WRITE SetJobTypeName)
    Q_PROPERTY(bool JobTypeInactive READ JobTypeInactive WRITE SetJobTypeInactive)
    Q_PROPERTY(int JobResourceId READ JobResourceId WRITE SetJobResourceId)
    Q_PROPERTY(QString JobResourceName READ JobResourceName WRITE SetJobResourceName)
    Q_PROPERTY(bool JobResourceInactive READ JobResourceInactive WRITE SetJobResourceInactive)
    Q_PROPERTY(int SetupTimeInSeconds READ SetupTimeInSeconds WRITE SetSetupTimeInSeconds)
    Q_PROPERTY(int UnitaryTimeInSeconds READ UnitaryTimeInSeconds WRITE SetUnitaryTimeInSeconds)
    Q_PROPERTY(QString Commentary READ Commentary WRITE SetCommentary)
    Q_PROPERTY(bool BatchTransfer READ BatchTransfer WRITE SetBatchTransfer)
    Q_PROPERTY(bool Finished READ Finished WRITE SetFinished)
public:
    Q_INVOKABLE TProdOrdItemOperationDto() = default;

    int ProdOrdItemId() const { return FProdOrdItemId; }
    void SetProdOrdItemId(int AValue) { FProdOrdItemId = AValue; }
    // Sequence orders the operations of one item; nothing here checks that its values are unique
    // or have no gaps.
    int Sequence() const { return FSequence; }
    void SetSequence(int AValue) { FSequence = AValue; }
    int JobTypeId() const { return FJobTypeId; }
    void SetJobTypeId(int AValue) { FJobTypeId = AValue; }
    const QString& JobTypeName() const { return FJobTypeName; }
    void SetJobTypeName(const QString& AValue) { FJobTypeName = AValue; }
    bool JobTypeInactive() const { return FJobTypeInactive; }
    void SetJobTypeInactive(bool AValue) { FJobTypeInactive = AValue; }
    int JobResourceId() const { return FJobResourceId; }
    void SetJobResourceId(int AValue) { FJobResourceId = AValue; }
    const QString& JobResourceName() const { return FJobResourceName; }
    void SetJobResourceName(const QString& AValue) { FJobResourceName = AValue; }
    bool JobResourceInactive() const { return FJobResourceInactive; }
    void SetJobResourceInactive(bool AValue) { FJobResourceInactive = AValue; }
    // Setup and unit times are whole seconds in 32-bit ints, so a product with the item's Quantity
    // has to be widened first: 50,000 pieces times 50,000 s is 2,500,000,000 s, above the int
    // limit of 2,147,483,647.
    int SetupTimeInSeconds() const { return FSetupTimeInSeconds; }
    void SetSetupTimeInSeconds(int AValue) { FSetupTimeInSeconds = AValue; }
    int UnitaryTimeInSeconds() const { return FUnitaryTimeInSeconds; }
    void SetUnitaryTimeInSeconds(int AValue) { FUnitaryTimeInSeconds = AValue; }
    const QString& Commentary() const { return FCommentary; }
    void SetCommentary(const QString& AValue) { FCommentary = AValue; }
    bool BatchTransfer() const { return FBatchTransfer; }
    void SetBatchTransfer(bool AValue) { FBatchTransfer = AValue; }
    // Finished is stored for each operation on its own; nothing in this type ties it to the item's
    // FinishedDateTime or CompletionPercent.
    bool Finished() const { return FFinished; }
    void SetFinished(bool AValue) { FFinished = AValue; }

private:
    // Every number and flag starts at zero or false, so a freshly built operation reads as
    // unfinished with zero times.
    int FProdOrdItemId = 0;
    int FSequence = 0;
    int FJobTypeId = 0;
    QString FJobTypeName;
    bool FJobTypeInactive = false;
    int FJobResourceId = 0;
    QString FJobResourceName;
    bool FJobResourceInactive = false;
    int FSetupTimeInSeconds = 0;
    int FUnitaryTimeInSeconds = 0;
    QString FCommentary;
    bool FBatchTransfer = false;
    bool FFinished = false;
};

// One item of a production order with its costs and operations.
class TProdOrdItemDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int ProdOrdId READ ProdOrdId WRITE SetProdOrdId)
    Q_PROPERTY(int Code READ Code WRITE SetCode)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(int Quantity READ Quantity WRITE SetQuantity)
    Q_PROPERTY(QString DrawingNumber READ DrawingNumber WRITE SetDrawingNumber)
    Q_PROPERTY(QString CurrentStep READ CurrentStep WRITE SetCurrentStep)
    Q_PROPERTY(TDateTime FinishedDateTime READ FinishedDateTime WRITE SetFinishedDateTime)
    Q_PROPERTY(double CompletionPercent READ CompletionPercent WRITE SetCompletionPercent)
    Q_PROPERTY(QString QualifiedCode READ QualifiedCode)
    Q_PROPERTY(QString QualifiedTitle READ QualifiedTitle)
    Q_PROPERTY(TObjectListBase* Costs READ Costs)
    Q_PROPERTY(TObjectListBase* Operations READ Operations)
public:
    Q_INVOKABLE TProdOrdItemDto() = default;

    int ProdOrdId() const { return FProdOrdId; }
    void SetProdOrdId(int AValue) { FProdOrdId = AValue; }
    int Code() const { return FCode; }
    void SetCode(int AValue) { FCode = AValue; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& AValue) { FTitle = AValue; }
    int Quantity() const { return FQuantity; }
    void SetQuantity(int AValue) { FQuantity = AValue; }
    const QString& DrawingNumber() const { return FDrawingNumber; }
    void SetDrawingNumber(const QString& AValue) { FDrawingNumber = AValue; }
    const QString& CurrentStep() const { return FCurrentStep; }
    void SetCurrentStep(const QString& AValue) { FCurrentStep = AValue; }
    TDateTime FinishedDateTime() const { return FFinishedDateTime; }
    void SetFinishedDateTime(TDateTime AValue) { FFinishedDateTime = AValue; }
    // Stored as set, with no clamp to 0–100 and no derivation from the operations' Finished flags.
    double CompletionPercent() const { return FCompletionPercent; }
    void SetCompletionPercent(double AValue) { FCompletionPercent = AValue; }
    // ProdOrdId and Code are the inputs of QualifiedCode, and QualifiedTitle combines
    // QualifiedCode with Title, so all three fields must be set before these read-only values make
    // sense.
    QString QualifiedCode() const;
    QString QualifiedTitle() const;
    // Both accessors are const yet return mutable lists, because the unique_ptr is const but its
    // target is not; the costs and operations of a const item can still be edited.
    TObjectList<TProdOrdItemCostDto>* Costs() const { return FCosts.get(); }
    TObjectList<TProdOrdItemOperationDto>* Operations() const { return FOperations.get(); }

private:
    int FProdOrdId = 0;
    int FCode = 0;
    QString FTitle;
    int FQuantity = 0;
    QString FDrawingNumber;
    QString FCurrentStep;
    TDateTime FFinishedDateTime;
    double FCompletionPercent = 0;
    // Allocated for each item, so every item gets its own pair of lists even when both stay empty.
    std::unique_ptr<TObjectList<TProdOrdItemCostDto>> FCosts =
        std::make_unique<TObjectList<TProdOrdItemCostDto>>();
    std::unique_ptr<TObjectList<TProdOrdItemOperationDto>> FOperations =
        std::make_unique<TObjectList<TProdOrdItemOperationDto>>();
};

// A production order with its items.
class TProdOrdDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(int PartnerId READ PartnerId WRITE SetPartnerId)
    Q_PROPERTY(QString PartnerName READ PartnerName WRITE SetPartnerName)
    Q_PROPERTY(int Quantity READ Quantity WRITE SetQuantity)
    Q_PROPERTY(TDateTime DeliveryDate READ DeliveryDate WRITE SetDeliveryDate)
    Q_PROPERTY(TDateTime DraftDate READ DraftDate WRITE SetDraftDate)
    Q_PROPERTY(TDateTime ApprovalDate READ ApprovalDate WRITE SetApprovalDate)
    Q_PROPERTY(double ApprovalCost READ ApprovalCost WRITE SetApprovalCost)
    Q_PROPERTY(TDateTime CompletionDate READ CompletionDate WRITE SetCompletionDate)
    Q_PROPERTY(TDateTime CancelDate READ CancelDate WRITE SetCancelDate)
    Q_PROPERTY(TProdOrdEnums::TProdOrdStatusEnum Status READ Status WRITE SetStatus)
    Q_PROPERTY(double CompletionPercent READ CompletionPercent WRITE SetCompletionPercent)
    Q_PROPERTY(int HourCostTableId READ HourCostTableId WRITE SetHourCostTableId)
    Q_PROPERTY(double ProfitMarginPercent READ ProfitMarginPercent WRITE SetProfitMarginPercent)
    Q_PROPERTY(double FixedExpensePercent READ FixedExpensePercent WRITE SetFixedExpensePercent)
    Q_PROPERTY(double RegisteredHourCost READ RegisteredHourCost WRITE SetRegisteredHourCost)
    Q_PROPERTY(
        double VariableExpensePercent READ VariableExpensePercent WRITE SetVariableExpensePercent)
    Q_PROPERTY(TObjectListBase* Items READ Items)
public:
    Q_INVOKABLE TProdOrdDto() = default;

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& AValue) { FTitle = AValue; }
    // PartnerName is its own stored field; changing PartnerId does not update it.
    int PartnerId() const { return FPartnerId; }
    void SetPartnerId(int AValue) { FPartnerId = AValue; }
    const QString& PartnerName() const { return FPartnerName; }
    void SetPartnerName(const QString& AValue) { FPartnerName = AValue; }
    int Quantity() const { return FQuantity; }
    void SetQuantity(int AValue) { FQuantity = AValue; }
    TDateTime DeliveryDate() const { return FDeliveryDate; }
    void SetDeliveryDate(TDateTime AValue) { FDeliveryDate = AValue; }
    // One date for each lifecycle step, held as independent fields: setting Status stamps none of
    // them, and any combination of dates can coexist with any status.
    TDateTime DraftDate() const { return FDraftDate; }
    void SetDraftDate(TDateTime AValue) { FDraftDate = AValue; }
    TDateTime ApprovalDate() const { return FApprovalDate; }
    void SetApprovalDate(TDateTime AValue) { FApprovalDate = AValue; }
    // ApprovalCost is stored as set, not recomputed from the items' costs or from the percentages
    // below.
    double ApprovalCost() const { return FApprovalCost; }
    void SetApprovalCost(double AValue) { FApprovalCost = AValue; }
    TDateTime CompletionDate() const { return FCompletionDate; }
    void SetCompletionDate(TDateTime AValue) { FCompletionDate = AValue; }
    TDateTime CancelDate() const { return FCancelDate; }
    void SetCancelDate(TDateTime AValue) { FCancelDate = AValue; }
    TProdOrdStatusEnum Status() const { return FStatus; }
    void SetStatus(TProdOrdStatusEnum AValue) { FStatus = AValue; }
    double CompletionPercent() const { return FCompletionPercent; }
    void SetCompletionPercent(double AValue) { FCompletionPercent = AValue; }
    // HourCostTableId refers to a table by id; RegisteredHourCost is a separate stored figure and
    // is not read from that table here.
    int HourCostTableId() const { return FHourCostTableId; }
    void SetHourCostTableId(int AValue) { FHourCostTableId = AValue; }
    // ProfitMarginPercent, FixedExpensePercent and VariableExpensePercent are plain doubles stored
    // as set, with no range check and no effect on ApprovalCost inside this type.
    double ProfitMarginPercent() const { return FProfitMarginPercent; }
    void SetProfitMarginPercent(double AValue) { FProfitMarginPercent = AValue; }
    double FixedExpensePercent() const { return FFixedExpensePercent; }
    void SetFixedExpensePercent(double AValue) { FFixedExpensePercent = AValue; }
    double RegisteredHourCost() const { return FRegisteredHourCost; }
    void SetRegisteredHourCost(double AValue) { FRegisteredHourCost = AValue; }
    double VariableExpensePercent() const { return FVariableExpensePercent; }
    void SetVariableExpensePercent(double AValue) { FVariableExpensePercent = AValue; }
    TObjectList<TProdOrdItemDto>* Items() const { return FItems.get(); }

private:
    QString FTitle;
    int FPartnerId = 0;
    QString FPartnerName;
    int FQuantity = 0;
    TDateTime FDeliveryDate;
    TDateTime FDraftDate;
    TDateTime FApprovalDate;
    double FApprovalCost = 0;
    TDateTime FCompletionDate;
    TDateTime FCancelDate;
    // A new order starts as Draft, the same default the search row uses.
    TProdOrdStatusEnum FStatus = TProdOrdStatusEnum::Draft;
    double FCompletionPercent = 0;
    int FHourCostTableId = 0;
    double FProfitMarginPercent = 0;
    double FFixedExpensePercent = 0;
    double FRegisteredHourCost = 0;
    double FVariableExpensePercent = 0;
    // Created with the order, so Items() is never null and an order without items simply has an
    // empty list.
    std::unique_ptr<TObjectList<TProdOrdItemDto>> FItems =
        std::make_unique<TObjectList<TProdOrdItemDto>>();
};

// One production order as the searches list it, without its items.
class TProdOrdSearchDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int Id READ Id WRITE SetId)
    Q_PROPERTY(QString Slug READ Slug WRITE SetSlug)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(int PartnerId READ PartnerId WRITE SetPartnerId)
    Q_PROPERTY(QString PartnerName READ PartnerName WRITE SetPartnerName)
    Q_PROPERTY(int Quantity READ Quantity WRITE SetQuantity)
    Q_PROPERTY(TDateTime DeliveryDate READ DeliveryDate WRITE SetDeliveryDate)
    Q_PROPERTY(TDateTime DraftDate READ DraftDate WRITE SetDraftDate)
    Q_PROPERTY(TDateTime ApprovalDate READ ApprovalDate WRITE SetApprovalDate)
    Q_PROPERTY(TDateTime CompletionDate READ CompletionDate WRITE SetCompletionDate)
    Q_PROPERTY(TDateTime CancelDate READ CancelDate WRITE SetCancelDate)
    Q_PROPERTY(TProdOrdEnums::TProdOrdStatusEnum Status READ Status WRITE SetStatus)
public:
    Q_INVOKABLE TProdOrdSearchDto() = default;

    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    // Slug is plain text with no format enforced here; Id and Slug are both set independently of
    // each other.
    const QString& Slug() const { return FSlug; }
    void SetSlug(const QString& AValue) { FSlug = AValue; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& AValue) { FTitle = AValue; }
    int PartnerId() const { return FPartnerId; }
    void SetPartnerId(int AValue) { FPartnerId = AValue; }
    const QString& PartnerName() const { return FPartnerName; }
    void SetPartnerName(const QString& AValue) { FPartnerName = AValue; }
    int Quantity() const { return FQuantity; }
    void SetQuantity(int AValue) { FQuantity = AValue; }
    // Carries the same lifecycle dates as the full order, but not ApprovalCost, the percentages or
    // the items.
    TDateTime DeliveryDate() const { return FDeliveryDate; }
    void SetDeliveryDate(TDateTime AValue) { FDeliveryDate = AValue; }
    TDateTime DraftDate() const { return FDraftDate; }
    void SetDraftDate(TDateTime AValue) { FDraftDate = AValue; }
    TDateTime ApprovalDate() const { return FApprovalDate; }
    void SetApprovalDate(TDateTime AValue) { FApprovalDate = AValue; }
    TDateTime CompletionDate() const { return FCompletionDate; }
    void SetCompletionDate(TDateTime AValue) { FCompletionDate = AValue; }
    TDateTime CancelDate() const { return FCancelDate; }
    void SetCancelDate(TDateTime AValue) { FCancelDate = AValue; }
    TProdOrdStatusEnum Status() const { return FStatus; }
    void SetStatus(TProdOrdStatusEnum AValue) { FStatus = AValue; }

private:
    int FId = 0;
    QString FSlug;
    QString FTitle;
    int FPartnerId = 0;
    QString FPartnerName;
    int FQuantity = 0;
    TDateTime FDeliveryDate;
    TDateTime FDraftDate;
    TDateTime FApprovalDate;
    TDateTime FCompletionDate;
    TDateTime FCancelDate;
    // Defaults to Draft, so a row whose status was never set reads as a draft.
    TProdOrdStatusEnum FStatus = TProdOrdStatusEnum::Draft;
};

// How many production orders there are in each state.
class TProdOrdQuantifierDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int DraftCount READ DraftCount WRITE SetDraftCount)
    Q_PROPERTY(int ApprovedCount READ ApprovedCount WRITE SetApprovedCount)
    Q_PROPERTY(int CanceledCount READ CanceledCount WRITE SetCanceledCount)
    Q_PROPERTY(int CompletedCount READ CompletedCount WRITE SetCompletedCount)
    Q_PROPERTY(int DelayedCount READ DelayedCount WRITE SetDelayedCount)
    Q_PROPERTY(qint64 TotalCount READ TotalCount)
public:
    Q_INVOKABLE TProdOrdQuantifierDto() = default;

    int DraftCount() const { return FDraftCount; }
    void SetDraftCount(int AValue) { FDraftCount = AValue; }
    int ApprovedCount() const { return FApprovedCount; }
    void SetApprovedCount(int AValue) { FApprovedCount = AValue; }
    int CanceledCount() const { return FCanceledCount; }
    void SetCanceledCount(int AValue) { FCanceledCount = AValue; }
    int CompletedCount() const { return FCompletedCount; }
    void SetCompletedCount(int AValue) { FCompletedCount = AValue; }
    int DelayedCount() const { return FDelayedCount; }
    void SetDelayedCount(int AValue) { FDelayedCount = AValue; }
    // Returns qint64 because the first count is cast before the additions, so four counts near the
    // int limit still sum exactly: four counts of 2,000,000,000 give 8,000,000,000.
    qint64 TotalCount() const;

private:
    // All counts start at 0, so a fresh quantifier totals 0.
    int FDraftCount = 0;
    int FApprovedCount = 0;
    int FCanceledCount = 0;
    int FCompletedCount = 0;
    int FDelayedCount = 0;
};
