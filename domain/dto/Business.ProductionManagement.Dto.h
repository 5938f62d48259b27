/*
 * Declares two Qt data-transfer objects, each carrying one production-order item: one shaped for
 * production management and one for item management. Stored fields are read and written through
 * Q_PROPERTY getters and setters, so anything working through the meta-object can fill a
 * default-constructed instance by property name. Properties without WRITE are answered by getters
 * that compute from those fields. Both views hold the order and item quantities, the expected and
 * realized unitary and setup times, and the order status, and derive the same totals, balance and
 * percent from them. They differ in naming and extras: the production view adds order dates,
 * registered time and two realized costs, while the item view has a single realized cost.
 */
#pragma once

// The management views of production: one row per production-order item,
// comparing the expected with the realized times and costs.
//
// Read-only properties are calculated from the others on every read and never
// travel. Totals are 64-bit: order quantity x item quantity x unitary time
// easily leaves 32 bits.

#include "Business.ProdOrd.Enums.h"
#include "framework/Nx.Model.h"
#include "framework/Nx.Types.h"

#include <QString>

// One production-order item as production management sees it: expected against
// realized times and costs. The order title is spelled "Tilte" on the wire.
class TProductionManagementDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int ProdOrdId READ ProdOrdId WRITE SetProdOrdId)
    Q_PROPERTY(QString ProdOrdSlug READ ProdOrdSlug WRITE SetProdOrdSlug)
    Q_PROPERTY(QString ProdOrdTilte READ ProdOrdTilte WRITE SetProdOrdTilte)
    Q_PROPERTY(int ProdOrdQuantity READ ProdOrdQuantity WRITE SetProdOrdQuantity)
    Q_PROPERTY(
        TProdOrdEnums::TProdOrdStatusEnum ProdOrdStatus READ ProdOrdStatus WRITE SetProdOrdStatus)
    Q_PROPERTY(TDateTime ProdOrdDeliveryDate READ ProdOrdDeliveryDate WRITE SetProdOrdDeliveryDate)
    Q_PROPERTY(TDateTime ProdOrdDraftDate READ ProdOrdDraftDate WRITE SetProdOrdDraftDate)
    Q_PROPERTY(TDateTime ProdOrdApprovalDate READ ProdOrdApprovalDate WRITE SetProdOrdApprovalDate)
    Q_PROPERTY(
        TDateTime ProdOrdCompletionDate READ ProdOrdCompletionDate WRITE SetProdOrdCompletionDate)
    Q_PROPERTY(TDateTime ProdOrdCancelDate READ ProdOrdCancelDate WRITE SetProdOrdCancelDate)
    Q_PROPERTY(int PartnerId READ PartnerId WRITE SetPartnerId)
    Q_PROPERTY(QString PartnerName READ PartnerName WRITE SetPartnerName)
    Q_PROPERTY(int ProdOrdItemId READ ProdOrdItemId WRITE SetProdOrdItemId)
    Q_PROPERTY(int ProdOrdItemCode READ ProdOrdItemCode WRITE SetProdOrdItemCode)
    Q_PROPERTY(QString ProdOrdItemQualifiedCode READ ProdOrdItemQualifiedCode)
    Q_PROPERTY(QString ProdOrdItemTitle READ ProdOrdItemTitle WRITE SetProdOrdItemTitle)
    Q_PROPERTY(int ProdOrdItemQuantity READ ProdOrdItemQuantity WRITE SetProdOrdItemQuantity)
    Q_PROPERTY(qint64 ProdOrdItemTotalQuantity READ ProdOrdItemTotalQuantity)
    Q_PROPERTY(QString ProdOrdItemDrawingNumber READ ProdOrdItemDrawingNumber WRITE
                   SetProdOrdItemDrawingNumber)
    Q_PROPERTY(bool ProdOrdItemIsFinished READ ProdOrdItemIsFinished WRITE SetProdOrdItemIsFinished)
    Q_PROPERTY(TDateTime ProdOrdItemFinishedDateTime READ ProdOrdItemFinishedDateTime WRITE
                   SetProdOrdItemFinishedDateTime)
    Q_PROPERTY(TDateTime ProdOrdItemFirstTimesheetDateTime READ ProdOrdItemFirstTimesheetDateTime
                   WRITE SetProdOrdItemFirstTimesheetDateTime)
    Q_PROPERTY(double ProdOrdItemCompletionPercent READ ProdOrdItemCompletionPercent)
    Q_PROPERTY(
        QString ProdOrdItemCurrentStep READ ProdOrdItemCurrentStep WRITE SetProdOrdItemCurrentStep)
    Q_PROPERTY(int ExpectedUnitarySetupTimeInSeconds READ ExpectedUnitarySetupTimeInSeconds WRITE
                   SetExpectedUnitarySetupTimeInSeconds)
    Q_PROPERTY(QString ExpectedUnitarySetupTimeFormatted READ ExpectedUnitarySetupTimeFormatted)
    Q_PROPERTY(int ExpectedUnitaryTimeInSeconds READ ExpectedUnitaryTimeInSeconds WRITE
                   SetExpectedUnitaryTimeInSeconds)
    Q_PROPERTY(QString ExpectedUnitaryTimeFormatted READ ExpectedUnitaryTimeFormatted)
    Q_PROPERTY(int RealizedUnitarySetupTimeInSeconds READ RealizedUnitarySetupTimeInSeconds WRITE
                   SetRealizedUnitarySetupTimeInSeconds)
    Q_PROPERTY(QString RealizedUnitarySetupTimeFormatted READ RealizedUnitarySetupTimeFormatted)
    Q_PROPERTY(int RealizedUnitaryTimeInSeconds READ RealizedUnitaryTimeInSeconds WRITE
                   SetRealizedUnitaryTimeInSeconds)
    Q_PROPERTY(QString RealizedUnitaryTimeFormatted READ RealizedUnitaryTimeFormatted)
    Q_PROPERTY(qint64 ExpectedTotalTimeWithSetupInSeconds READ ExpectedTotalTimeWithSetupInSeconds)
    Q_PROPERTY(QString ExpectedTotalTimeWithSetupFormatted READ ExpectedTotalTimeWithSetupFormatted)
    Q_PROPERTY(qint64 RealizedTotalTimeWithSetupInSeconds READ RealizedTotalTimeWithSetupInSeconds)
    Q_PROPERTY(QString RealizedTotalTimeWithSetupFormatted READ RealizedTotalTimeWithSetupFormatted)
    Q_PROPERTY(int RealizedRegisteredTimeInSeconds READ RealizedRegisteredTimeInSeconds WRITE
                   SetRealizedRegisteredTimeInSeconds)
    Q_PROPERTY(QString RealizedRegisteredTimeFormatted READ RealizedRegisteredTimeFormatted)
    Q_PROPERTY(qint64 BalanceTimeInSeconds READ BalanceTimeInSeconds)
    Q_PROPERTY(QString BalanceTimeFormatted READ BalanceTimeFormatted)
    Q_PROPERTY(double ExpectedCost READ ExpectedCost WRITE SetExpectedCost)
    Q_PROPERTY(
        double RealizedProjectedCost READ RealizedProjectedCost WRITE SetRealizedProjectedCost)
    Q_PROPERTY(
        double RealizedRegisteredCost READ RealizedRegisteredCost WRITE SetRealizedRegisteredCost)
public:
    // Q_INVOKABLE lets the meta-object system build an instance through QMetaObject::newInstance.
    // Each field then starts from its default member initializer, so a fresh object is a Draft
    // with zero ids, quantities, times and costs.
    Q_INVOKABLE TProductionManagementDto() = default;

    // ProdOrdId together with ProdOrdItemCode forms the qualified code; the item's own id is kept
    // apart in ProdOrdItemId.
    int ProdOrdId() const { return FProdOrdId; }
    void SetProdOrdId(int AValue) { FProdOrdId = AValue; }
    // Getters returning const QString& hand out a reference into this object, valid only while it
    // lives and until the matching setter replaces the string.
    const QString& ProdOrdSlug() const { return FProdOrdSlug; }
    void SetProdOrdSlug(const QString& AValue) { FProdOrdSlug = AValue; }
    const QString& ProdOrdTilte() const { return FProdOrdTilte; }
    void SetProdOrdTilte(const QString& AValue) { FProdOrdTilte = AValue; }
    // This setter and those below store any value given, zero or negative included, without
    // checking it.
    int ProdOrdQuantity() const { return FProdOrdQuantity; }
    void SetProdOrdQuantity(int AValue) { FProdOrdQuantity = AValue; }
    // Status stays Draft unless set. Nothing here ties it to the draft, approval, completion or
    // cancel dates, which are each set on their own.
    TProdOrdStatusEnum ProdOrdStatus() const { return FProdOrdStatus; }
    void SetProdOrdStatus(TProdOrdStatusEnum AValue) { FProdOrdStatus = AValue; }
    TDateTime ProdOrdDeliveryDate() const { return FProdOrdDeliveryDate; }
    void SetProdOrdDeliveryDate(TDateTime AValue) { FProdOrdDeliveryDate = AValue; }
    TDateTime ProdOrdDraftDate() const { return FProdOrdDraftDate; }
    void SetProdOrdDraftDate(TDateTime AValue) { FProdOrdDraftDate = AValue; }
    TDateTime ProdOrdApprovalDate() const { return FProdOrdApprovalDate; }
    void SetProdOrdApprovalDate(TDateTime AValue) { FProdOrdApprovalDate = AValue; }
    TDateTime ProdOrdCompletionDate() const { return FProdOrdCompletionDate; }
    void SetProdOrdCompletionDate(TDateTime AValue) { FProdOrdCompletionDate = AValue; }
    TDateTime ProdOrdCancelDate() const { return FProdOrdCancelDate; }
    void SetProdOrdCancelDate(TDateTime AValue) { FProdOrdCancelDate = AValue; }
    int PartnerId() const { return FPartnerId; }
    void SetPartnerId(int AValue) { FPartnerId = AValue; }
    const QString& PartnerName() const { return FPartnerName; }
    void SetPartnerName(const QString& AValue) { FPartnerName = AValue; }
    // The item's own id is unrelated to ProdOrdItemCode; only the code enters the qualified code.
    int ProdOrdItemId() const { return FProdOrdItemId; }
    void SetProdOrdItemId(int AValue) { FProdOrdItemId = AValue; }
    int ProdOrdItemCode() const { return FProdOrdItemCode; }
    void SetProdOrdItemCode(int AValue) { FProdOrdItemCode = AValue; }
    // Read-only, computed from FProdOrdId and FProdOrdItemCode on every read.
    QString ProdOrdItemQualifiedCode() const;
    const QString& ProdOrdItemTitle() const { return FProdOrdItemTitle; }
    void SetProdOrdItemTitle(const QString& AValue) { FProdOrdItemTitle = AValue; }
    int ProdOrdItemQuantity() const { return FProdOrdItemQuantity; }
    void SetProdOrdItemQuantity(int AValue) { FProdOrdItemQuantity = AValue; }
    // Returned as qint64 because it is a product of two ints: two quantities of 50,000 give
    // 2,500,000,000, beyond int's maximum of 2,147,483,647.
    qint64 ProdOrdItemTotalQuantity() const;
    const QString& ProdOrdItemDrawingNumber() const { return FProdOrdItemDrawingNumber; }
    void SetProdOrdItemDrawingNumber(const QString& AValue) { FProdOrdItemDrawingNumber = AValue; }
    // The finished flag and the finished date and time are separate setters; neither updates the
    // other.
    bool ProdOrdItemIsFinished() const { return FProdOrdItemIsFinished; }
    void SetProdOrdItemIsFinished(bool AValue) { FProdOrdItemIsFinished = AValue; }
    TDateTime ProdOrdItemFinishedDateTime() const { return FProdOrdItemFinishedDateTime; }
    void SetProdOrdItemFinishedDateTime(TDateTime AValue) { FProdOrdItemFinishedDateTime = AValue; }
    // Stored as given; nothing in this class derives it from the realized times.
    TDateTime ProdOrdItemFirstTimesheetDateTime() const
    {
        return FProdOrdItemFirstTimesheetDateTime;
    }
    void SetProdOrdItemFirstTimesheetDateTime(TDateTime AValue)
    {
        FProdOrdItemFirstTimesheetDateTime = AValue;
    }
    // Derived from the two total times, not from ProdOrdItemIsFinished, so the finished flag does
    // not force its value.
    double ProdOrdItemCompletionPercent() const;
    // Free text stored as given; nothing here derives the current step from the times or the
    // status.
    const QString& ProdOrdItemCurrentStep() const { return FProdOrdItemCurrentStep; }
    void SetProdOrdItemCurrentStep(const QString& AValue) { FProdOrdItemCurrentStep = AValue; }
    // Unitary and setup times are held as int seconds; only the totals derived from them widen to
    // qint64.
    int ExpectedUnitarySetupTimeInSeconds() const { return FExpectedUnitarySetupTimeInSeconds; }
    void SetExpectedUnitarySetupTimeInSeconds(int AValue)
    {
        FExpectedUnitarySetupTimeInSeconds = AValue;
    }
    QString ExpectedUnitarySetupTimeFormatted() const;
    int ExpectedUnitaryTimeInSeconds() const { return FExpectedUnitaryTimeInSeconds; }
    void SetExpectedUnitaryTimeInSeconds(int AValue) { FExpectedUnitaryTimeInSeconds = AValue; }
    QString ExpectedUnitaryTimeFormatted() const;
    int RealizedUnitarySetupTimeInSeconds() const { return FRealizedUnitarySetupTimeInSeconds; }
    void SetRealizedUnitarySetupTimeInSeconds(int AValue)
    {
        FRealizedUnitarySetupTimeInSeconds = AValue;
    }
    QString RealizedUnitarySetupTimeFormatted() const;
    int RealizedUnitaryTimeInSeconds() const { return FRealizedUnitaryTimeInSeconds; }
    void SetRealizedUnitaryTimeInSeconds(int AValue) { FRealizedUnitaryTimeInSeconds = AValue; }
    QString RealizedUnitaryTimeFormatted() const;
    // Each total, and everything built on it, recomputes on every read, so reading several derived
    // properties in a row repeats the same calculation.
    qint64 ExpectedTotalTimeWithSetupInSeconds() const;
    QString ExpectedTotalTimeWithSetupFormatted() const;
    qint64 RealizedTotalTimeWithSetupInSeconds() const;
    QString RealizedTotalTimeWithSetupFormatted() const;
    // Stored rather than derived, and used only by RealizedRegisteredTimeFormatted; the balance
    // and the percent ignore it.
    int RealizedRegisteredTimeInSeconds() const { return FRealizedRegisteredTimeInSeconds; }
    void SetRealizedRegisteredTimeInSeconds(int AValue)
    {
        FRealizedRegisteredTimeInSeconds = AValue;
    }
    QString RealizedRegisteredTimeFormatted() const;
    // Signed qint64, so BalanceTimeFormatted passes a possibly negative value to
    // SecondsToTimeString.
    qint64 BalanceTimeInSeconds() const;
    QString BalanceTimeFormatted() const;
    // Costs are plain stored doubles. None is recomputed from the times here, so each stays
    // whatever value was set.
    double ExpectedCost() const { return FExpectedCost; }
    void SetExpectedCost(double AValue) { FExpectedCost = AValue; }
    // This view keeps two realized costs, projected and registered, where the item view keeps one
    // RealizedCost.
    double RealizedProjectedCost() const { return FRealizedProjectedCost; }
    void SetRealizedProjectedCost(double AValue) { FRealizedProjectedCost = AValue; }
    double RealizedRegisteredCost() const { return FRealizedRegisteredCost; }
    void SetRealizedRegisteredCost(double AValue) { FRealizedRegisteredCost = AValue; }

private:
    // Ids and codes default to 0 until set.
    int FProdOrdId = 0;
    QString FProdOrdSlug;
    QString FProdOrdTilte;
    int FProdOrdQuantity = 0;
    TProdOrdStatusEnum FProdOrdStatus = TProdOrdStatusEnum::Draft;
    TDateTime FProdOrdDeliveryDate;
    TDateTime FProdOrdDraftDate;
    TDateTime FProdOrdApprovalDate;
    TDateTime FProdOrdCompletionDate;
    TDateTime FProdOrdCancelDate;
    int FPartnerId = 0;
    QString FPartnerName;
    int FProdOrdItemId = 0;
    int FProdOrdItemCode = 0;
    QString FProdOrdItemTitle;
    int FProdOrdItemQuantity = 0;
    QString FProdOrdItemDrawingNumber;
    bool FProdOrdItemIsFinished = false;
    TDateTime FProdOrdItemFinishedDateTime;
    TDateTime FProdOrdItemFirstTimesheetDateTime;
    QString FProdOrdItemCurrentStep;
    // The five time fields hold whole seconds as int; widening to 64 bits happens only in the
    // derived totals.
    int FExpectedUnitarySetupTimeInSeconds = 0;
    int FExpectedUnitaryTimeInSeconds = 0;
    int FRealizedUnitarySetupTimeInSeconds = 0;
    int FRealizedUnitaryTimeInSeconds = 0;
    int FRealizedRegisteredTimeInSeconds = 0;
    // Costs carry no rounding or currency handling in this class.
    double FExpectedCost = 0;
    double FRealizedProjectedCost = 0;
    double FRealizedRegisteredCost = 0;
};

// One production-order item as item management sees it. The order title is
// spelled "Tilte" on the wire.
class TProdOrdItemManagementDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int Id READ Id WRITE SetId)
    Q_PROPERTY(int Code READ Code WRITE SetCode)
    Q_PROPERTY(QString QualifiedCode READ QualifiedCode)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(int Quantity READ Quantity WRITE SetQuantity)
    Q_PROPERTY(qint64 TotalQuantity READ TotalQuantity)
    Q_PROPERTY(QString DrawingNumber READ DrawingNumber WRITE SetDrawingNumber)
    Q_PROPERTY(bool IsFinished READ IsFinished WRITE SetIsFinished)
    Q_PROPERTY(TDateTime FinishedDateTime READ FinishedDateTime WRITE SetFinishedDateTime)
    Q_PROPERTY(TDateTime FirstTimesheetDateTime READ FirstTimesheetDateTime WRITE
                   SetFirstTimesheetDateTime)
    Q_PROPERTY(int PartnerId READ PartnerId WRITE SetPartnerId)
    Q_PROPERTY(QString PartnerName READ PartnerName WRITE SetPartnerName)
    Q_PROPERTY(int ProdOrdId READ ProdOrdId WRITE SetProdOrdId)
    Q_PROPERTY(QString ProdOrdTilte READ ProdOrdTilte WRITE SetProdOrdTilte)
    Q_PROPERTY(int ProdOrdQuantity READ ProdOrdQuantity WRITE SetProdOrdQuantity)
    Q_PROPERTY(
        TProdOrdEnums::TProdOrdStatusEnum ProdOrdStatus READ ProdOrdStatus WRITE SetProdOrdStatus)
    Q_PROPERTY(int ExpectedUnitarySetupTimeInSeconds READ ExpectedUnitarySetupTimeInSeconds WRITE
                   SetExpectedUnitarySetupTimeInSeconds)
    Q_PROPERTY(QString ExpectedUnitarySetupTimeFormatted READ ExpectedUnitarySetupTimeFormatted)
    Q_PROPERTY(int ExpectedUnitaryTimeInSeconds READ ExpectedUnitaryTimeInSeconds WRITE
                   SetExpectedUnitaryTimeInSeconds)
    Q_PROPERTY(QString ExpectedUnitaryTimeFormatted READ ExpectedUnitaryTimeFormatted)
    Q_PROPERTY(int RealizedUnitarySetupTimeInSeconds READ RealizedUnitarySetupTimeInSeconds WRITE
                   SetRealizedUnitarySetupTimeInSeconds)
    Q_PROPERTY(QString RealizedUnitarySetupTimeFormatted READ RealizedUnitarySetupTimeFormatted)
    Q_PROPERTY(int RealizedUnitaryTimeInSeconds READ RealizedUnitaryTimeInSeconds WRITE
                   SetRealizedUnitaryTimeInSeconds)
    Q_PROPERTY(QString RealizedUnitaryTimeFormatted READ RealizedUnitaryTimeFormatted)
    Q_PROPERTY(qint64 ExpectedTotalTimeWithSetupInSeconds READ ExpectedTotalTimeWithSetupInSeconds)
    Q_PROPERTY(QString ExpectedTotalTimeWithSetupFormatted READ ExpectedTotalTimeWithSetupFormatted)
    Q_PROPERTY(qint64 RealizedTotalTimeWithSetupInSeconds READ RealizedTotalTimeWithSetupInSeconds)
    Q_PROPERTY(QString RealizedTotalTimeWithSetupFormatted READ RealizedTotalTimeWithSetupFormatted)
    Q_PROPERTY(qint64 BalanceTimeInSeconds READ BalanceTimeInSeconds)
    Q_PROPERTY(QString BalanceTimeFormatted READ BalanceTimeFormatted)
    Q_PROPERTY(double CompletionPercent READ CompletionPercent)
    Q_PROPERTY(QString CurrentStep READ CurrentStep WRITE SetCurrentStep)
    Q_PROPERTY(double ExpectedCost READ ExpectedCost WRITE SetExpectedCost)
    Q_PROPERTY(double RealizedCost READ RealizedCost WRITE SetRealizedCost)
public:
    // Built the same way as the production view; the defaults give Draft and zero everywhere.
    Q_INVOKABLE TProdOrdItemManagementDto() = default;

    // FId is the item's own id; QualifiedCode uses FCode instead.
    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    int Code() const { return FCode; }
    void SetCode(int AValue) { FCode = AValue; }
    // Read-only, computed from FProdOrdId and FCode on every read.
    QString QualifiedCode() const;
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& AValue) { FTitle = AValue; }
    int Quantity() const { return FQuantity; }
    void SetQuantity(int AValue) { FQuantity = AValue; }
    // Widened to 64 bits for the same reason as the production view's total, and it needs both
    // FProdOrdQuantity and FQuantity to be set first.
    qint64 TotalQuantity() const;
    const QString& DrawingNumber() const { return FDrawingNumber; }
    void SetDrawingNumber(const QString& AValue) { FDrawingNumber = AValue; }
    // IsFinished and FinishedDateTime are independent; setting one leaves the other untouched.
    bool IsFinished() const { return FIsFinished; }
    void SetIsFinished(bool AValue) { FIsFinished = AValue; }
    TDateTime FinishedDateTime() const { return FFinishedDateTime; }
    void SetFinishedDateTime(TDateTime AValue) { FFinishedDateTime = AValue; }
    // Stored as given, like the matching field in the production view.
    TDateTime FirstTimesheetDateTime() const { return FFirstTimesheetDateTime; }
    void SetFirstTimesheetDateTime(TDateTime AValue) { FFirstTimesheetDateTime = AValue; }
    int PartnerId() const { return FPartnerId; }
    void SetPartnerId(int AValue) { FPartnerId = AValue; }
    const QString& PartnerName() const { return FPartnerName; }
    void SetPartnerName(const QString& AValue) { FPartnerName = AValue; }
    // Together with Code, this forms QualifiedCode.
    int ProdOrdId() const { return FProdOrdId; }
    void SetProdOrdId(int AValue) { FProdOrdId = AValue; }
    const QString& ProdOrdTilte() const { return FProdOrdTilte; }
    void SetProdOrdTilte(const QString& AValue) { FProdOrdTilte = AValue; }
    // Enters TotalQuantity, and through it every total time, the balance and the completion
    // percent.
    int ProdOrdQuantity() const { return FProdOrdQuantity; }
    void SetProdOrdQuantity(int AValue) { FProdOrdQuantity = AValue; }
    // Defaults to Draft, and no date field in this view records a status change.
    TProdOrdStatusEnum ProdOrdStatus() const { return FProdOrdStatus; }
    void SetProdOrdStatus(TProdOrdStatusEnum AValue) { FProdOrdStatus = AValue; }
    // The same four unitary and setup fields as in the production view, with the same int seconds
    // and no checks.
    int ExpectedUnitarySetupTimeInSeconds() const { return FExpectedUnitarySetupTimeInSeconds; }
    void SetExpectedUnitarySetupTimeInSeconds(int AValue)
    {
        FExpectedUnitarySetupTimeInSeconds = AValue;
    }
    QString ExpectedUnitarySetupTimeFormatted() const;
    int ExpectedUnitaryTimeInSeconds() const { return FExpectedUnitaryTimeInSeconds; }
    void SetExpectedUnitaryTimeInSeconds(int AValue) { FExpectedUnitaryTimeInSeconds = AValue; }
    QString ExpectedUnitaryTimeFormatted() const;
    int RealizedUnitarySetupTimeInSeconds() const { return FRealizedUnitarySetupTimeInSeconds; }
    void SetRealizedUnitarySetupTimeInSeconds(int AValue)
    {
        FRealizedUnitarySetupTimeInSeconds = AValue;
    }
    QString RealizedUnitarySetupTimeFormatted() const;
    int RealizedUnitaryTimeInSeconds() const { return FRealizedUnitaryTimeInSeconds; }
    void SetRealizedUnitaryTimeInSeconds(int AValue) { FRealizedUnitaryTimeInSeconds = AValue; }
    QString RealizedUnitaryTimeFormatted() const;
    // Both totals recompute on every read from TotalQuantity and the matching pair of unitary
    // fields.
    qint64 ExpectedTotalTimeWithSetupInSeconds() const;
    QString ExpectedTotalTimeWithSetupFormatted() const;
    qint64 RealizedTotalTimeWithSetupInSeconds() const;
    QString RealizedTotalTimeWithSetupFormatted() const;
    // Signed: it is negative when the realized total exceeds the expected one, and that value is
    // formatted as it is.
    qint64 BalanceTimeInSeconds() const;
    QString BalanceTimeFormatted() const;
    // Derived from the expected and realized totals only; IsFinished has no part in it.
    double CompletionPercent() const;
    // Stored text, set by whoever fills the object.
    const QString& CurrentStep() const { return FCurrentStep; }
    void SetCurrentStep(const QString& AValue) { FCurrentStep = AValue; }
    // Stored doubles, never derived from the times in this class.
    double ExpectedCost() const { return FExpectedCost; }
    void SetExpectedCost(double AValue) { FExpectedCost = AValue; }
    // This view stores neither a registered time nor a second realized cost.
    double RealizedCost() const { return FRealizedCost; }
    void SetRealizedCost(double AValue) { FRealizedCost = AValue; }

private:
    // Zero until set, like every other id and code here.
    int FId = 0;
    int FCode = 0;
    QString FTitle;
    int FQuantity = 0;
    QString FDrawingNumber;
    bool FIsFinished = false;
    TDateTime FFinishedDateTime;
    TDateTime FFirstTimesheetDateTime;
    int FPartnerId = 0;
    QString FPartnerName;
    int FProdOrdId = 0;
    QString FProdOrdTilte;
    int FProdOrdQuantity = 0;
    // Default Draft, the same starting status as in the production view.
    TProdOrdStatusEnum FProdOrdStatus = TProdOrdStatusEnum::Draft;
    // Whole seconds as int; multiplied only inside the derived totals.
    int FExpectedUnitarySetupTimeInSeconds = 0;
    int FExpectedUnitaryTimeInSeconds = 0;
    int FRealizedUnitarySetupTimeInSeconds = 0;
    int FRealizedUnitaryTimeInSeconds = 0;
    QString FCurrentStep;
    // Both costs start at zero and stay as set.
    double FExpectedCost = 0;
    double FRealizedCost = 0;
};
