#pragma once

// The search forms a lookup offers when several records match: the base form
// loads the candidates into an object data set, the grid form shows them in a
// table with a find box and a navigator.

#include "Nx.Lookup.SearchForm.h"
#include "Nx.ObjectDataSet.h"
#include "ui/base/Base.Form.h"

class TDataSetGrid;
class TDataSetModel;
class TGridTableView;

// Shows the candidates modally and hands back a copy of the chosen one. The
// candidate fields are the remote properties of the lookup's pairs, typed
// and captioned like the screen's fields they map to; relationship fields
// stay hidden. The rows are ordered by the first key pair.
class TBaseLookupSearchForm : public TBaseDialogForm, public ILookupSearchForm
{
    Q_OBJECT

public:
    explicit TBaseLookupSearchForm(QWidget* AParent = nullptr);
    ~TBaseLookupSearchForm() override;

    ILookupSearchForm& SetOriginDataSet(TClientDataSet& ADataSet) override;
    ILookupSearchForm& SetLookupInfo(const TLookupInfoItem& ALookupInfo) override;
    ILookupSearchForm& SetObjectList(const TObjectListBase& AObjectList) override;
    // A lookup without key pairs is refused before anything shows: the first
    // one orders the candidates.
    std::unique_ptr<QObject> Execute() override;
    // What Execute does before it shows the form, once: loads the candidates
    // and sets the view up. Lets the form be shown without its modal loop.
    void Prepare();

    TObjectDataSet& odsRecords() const { return *FodsRecords; }
    TDataSetModel& dscRecords() const { return *FdscRecords; }

protected:
    virtual void SetupView();
    void LoadRecords();

    void acOkExecute();
    void acCancelExecute();

private:
    TClientDataSet* FOriginDataSet = nullptr;
    const TLookupInfoItem* FLookupInfo = nullptr;
    const TObjectListBase* FObjectList = nullptr;
    TObjectDataSet* FodsRecords;
    TDataSetModel* FdscRecords;
    bool FPrepared = false;
};

// The candidates in a read-only grid: a find box above the table filters the
// rows, a navigator below moves through them and tells "n de m"; a double
// click or Return on a row chooses it. Inactive is never shown, Id columns
// are narrow, Boolean fields show as check boxes.
class TBaseLookupGridSearchForm final : public TBaseLookupSearchForm
{
    Q_OBJECT

public:
    explicit TBaseLookupGridSearchForm(QWidget* AParent = nullptr);
    ~TBaseLookupGridSearchForm() override;

    TDataSetGrid* grdRecords() const { return FgrdRecords; }
    TGridTableView* grdRecordsDBTableView() const { return FgrdRecordsDBTableView; }

    static constexpr int IdColumnMaxWidth = 35;

protected:
    void SetupView() override;

private:
    void grdRecordsDBTableViewCellDblClick();

    TGridTableView* FgrdRecordsDBTableView;
    TDataSetGrid* FgrdRecords;
};

// Both forms are in the search-form registry under their class names for as
// long as this lives: around the main routine in the program, around a test
// in the tests.
class TLookupSearchFormsRegistration final
{
public:
    TLookupSearchFormsRegistration();
    ~TLookupSearchFormsRegistration();
    TLookupSearchFormsRegistration(const TLookupSearchFormsRegistration&) = delete;
    TLookupSearchFormsRegistration& operator=(const TLookupSearchFormsRegistration&) = delete;
};
