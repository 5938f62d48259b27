/*
 * Builds the two search forms a lookup can offer and registers them by class name. The three
 * setters only store pointers to the origin data set, the lookup definition and the candidate
 * list, so all three must stay alive until Execute has run. Execute calls Prepare, which fills the
 * form's object data set once through LoadRecords and then lets the virtual SetupView shape the
 * view. After an accepted modal loop, the row left current is turned back into a new object. The
 * grid form overrides SetupView to build columns from the fields LoadRecords left visible, and a
 * registration object adds both factories and later removes them.
 */
#include "Nx.Lookup.SearchForms.h"

#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.Model.h"
#include "ui/platform/Platform.DataSetModel.h"
#include "ui/platform/Platform.GridKit.h"

#include <algorithm>

namespace {

// Row height the grid view gives every row.
constexpr int TouchHeight = 40;

} // namespace

// --- the base form ----------------------------------------------------------------

TBaseLookupSearchForm::TBaseLookupSearchForm(QWidget* AParent)
    : TBaseDialogForm(AParent), FodsRecords(new TObjectDataSet(this)),
      FdscRecords(new TDataSetModel(*FodsRecords, this))
{
    FodsRecords->setObjectName(QStringLiteral("odsRecords"));
    FdscRecords->setObjectName(QStringLiteral("dscRecords"));
    // Both actions end the modal loop; Execute reads the result code to tell a choice from a
    // cancel.
    acOk()->SetOnExecute([this] { acOkExecute(); });
    acCancel()->SetOnExecute([this] { acCancelExecute(); });
    setWindowTitle(QStringLiteral("Pesquisa de registros"));
    resize(612, height());
}

TBaseLookupSearchForm::~TBaseLookupSearchForm() = default;

ILookupSearchForm& TBaseLookupSearchForm::SetOriginDataSet(TClientDataSet& ADataSet)
{
    FOriginDataSet = &ADataSet;
    return *this;
}

ILookupSearchForm& TBaseLookupSearchForm::SetLookupInfo(const TLookupInfoItem& ALookupInfo)
{
    FLookupInfo = &ALookupInfo;
    return *this;
}

ILookupSearchForm& TBaseLookupSearchForm::SetObjectList(const TObjectListBase& AObjectList)
{
    FObjectList = &AObjectList;
    return *this;
}

// Prepare runs before the loop so the rows exist when the form shows. Any result other than
// Accepted gives nullptr, and GetObject also gives nullptr when the data set has no rows.
std::unique_ptr<QObject> TBaseLookupSearchForm::Execute()
{
    Prepare();
    if (exec() != QDialog::Accepted)
        return nullptr;
    return FodsRecords->GetObject();
}

// A second Execute on the same form reuses the rows loaded the first time. If LoadRecords throws,
// the flag stays false, so the next call tries again.
void TBaseLookupSearchForm::Prepare()
{
    if (FPrepared)
        return;
    LoadRecords();
    SetupView();
    Initialize();
    FPrepared = true;
}

void TBaseLookupSearchForm::acOkExecute()
{
    done(QDialog::Accepted);
}

void TBaseLookupSearchForm::acCancelExecute()
{
    done(QDialog::Rejected);
}

void TBaseLookupSearchForm::SetupView()
{
    setWindowTitle(QStringLiteral("Pesquisa de registros"));
}

void TBaseLookupSearchForm::LoadRecords()
{
    // All three setters must have run before the first Execute.
    if (!FOriginDataSet || !FLookupInfo || !FObjectList)
        throw Exception(QStringLiteral("Lookup error: search form without its lookup!"));
    const TLookupInfoItem& info = *FLookupInfo;
    // A lookup without key pairs is refused here because the rows are indexed on the first key
    // pair's remote name below.
    if (info.KeyFieldNames.Count() == 0)
        throw Exception(
            Format(QStringLiteral("Lookup error: no key field defined for class \"%s\"!"),
                   info.ObjectClass));

    // Key fields, then result fields, then relationship fields; only the
    // relationship fields are hidden.
    const std::pair<const TLookupInfoMappingCollection*, bool> groups[] = {
        {&info.KeyFieldNames, true},
        {&info.ResultFieldNames, true},
        {&info.RelationshipFieldNames, false}};
    // Defines one field per remote name, typed and sized like its local field. A pair whose local
    // field is missing on the origin data set gets no field, and a remote name already defined by
    // an earlier group is skipped, so the first group that names it sets the type.
    TFieldDefs& defs = FodsRecords->FieldDefs();
    for (const auto& [pairs, visible] : groups) {
        for (const TLookupInfoMappingItem& pair : *pairs) {
            const TField* local = FOriginDataSet->FindField(pair.LocalFieldName);
            if (local && !defs.Find(pair.RemoteFieldName))
                defs.Add(pair.RemoteFieldName, local->DataType(), local->Size(), false);
        }
    }
    // The records' own lookups are turned off, so a field change in this data set never starts
    // one.
    FodsRecords->SetLookupEnabled(false);
    FodsRecords->SetObjectClass(info.ObjectClass);
    FodsRecords->CreateDataSet();
    FodsRecords->SetIndexFieldNames(info.KeyFieldNames.GetItem(0).RemoteFieldName);
    // This second pass needs the fields CreateDataSet made. A remote name that appears in two
    // groups ends with the caption and visibility of the last one, so a key or result name that is
    // also a relationship pair stays hidden.
    for (const auto& [pairs, visible] : groups) {
        for (const TLookupInfoMappingItem& pair : *pairs) {
            const TField* local = FOriginDataSet->FindField(pair.LocalFieldName);
            if (!local)
                continue;
            TField& field = FodsRecords->FieldByName(pair.RemoteFieldName);
            field.SetDisplayLabel(local->DisplayLabel());
            field.SetVisible(visible);
        }
    }

    // Controls stay off while rows load. The catch turns them back on before rethrowing, so a
    // failing object does not leave the grid frozen.
    FodsRecords->DisableControls();
    try {
        // Each candidate is inserted and posted as a loaded row. An object whose class name
        // differs from ObjectClass adds no row, because LoadObject skips it.
        for (int i = 0; i < FObjectList->Count(); ++i)
            FodsRecords->SetObject(FObjectList->ItemAt(i), false);
    } catch (...) {
        FodsRecords->EnableControls();
        throw;
    }
    FodsRecords->EnableControls();
    // The first row in key order becomes current, so pressing Ok without moving returns it. The
    // data set is read-only from then on.
    FodsRecords->First();
    FodsRecords->SetReadOnly(true);
}

// --- the grid form ------------------------------------------------------------------

TBaseLookupGridSearchForm::TBaseLookupGridSearchForm(QWidget* AParent)
    : TBaseLookupSearchForm(AParent), FgrdRecordsDBTableView(new TGridTableView),
      FgrdRecords(new TDataSetGrid(dscRecords(), FgrdRecordsDBTableView))
{
    FgrdRecords->setObjectName(QStringLiteral("grdRecords"));
    FgrdRecordsDBTableView->setObjectName(QStringLiteral("grdRecordsDBTableView"));
    FgrdRecordsDBTableView->setAccessibleName(windowTitle());
    FgrdRecordsDBTableView->SetRowHeight(TouchHeight);
    FgrdRecordsDBTableView->SetRowIndicator(true);
    // Return and a double click choose the row.
    connect(FgrdRecords, &TDataSetGrid::RecordActivated, this,
            &TBaseLookupGridSearchForm::grdRecordsDBTableViewCellDblClick);
    // The grid fills the dialog's content area and takes all spare height (stretch factor 1).
    ContentLayout()->setContentsMargins(12, 12, 12, 12);
    ContentLayout()->addWidget(FgrdRecords, 1);
    resize(620, 441);
}

// The grid goes first: the records it shows are the base form's, which go
// after this part of the form, and their last notices must not reach it.
TBaseLookupGridSearchForm::~TBaseLookupGridSearchForm()
{
    delete FgrdRecords;
}

// One column per field shown, as wide as its texts; Inactive and the hidden
// fields have none, Id columns stay narrow, and the first other column that
// is not a tick box takes the width left over. The find box searches the
// columns shown only.
void TBaseLookupGridSearchForm::SetupView()
{
    // The base part runs first and sets the title.
    TBaseLookupSearchForm::SetupView();
    QList<TGridColumn> columns;
    QStringList shown;
    const TObjectDataSet& records = odsRecords();
    for (int index = 0; index < records.FieldCount(); ++index) {
        const TField& field = records.Fields(index);
        if (IsSameText(field.FieldName(), TModelConsts::InactiveFieldName()) || !field.Visible())
            continue;
        TGridColumn column{.FieldName = field.FieldName()};
        // Worked example: with fields Id, Name, Active (Boolean) and City, Id is capped at
        // IdColumnMaxWidth, Name stretches as the first other non-Boolean column, Active gets no
        // stretch, and City gets Stretch false because a stretched column already exists. Any name
        // ending in Id, in either case, is capped.
        if (field.FieldName().endsWith(QStringLiteral("Id"), Qt::CaseInsensitive))
            column.MaxWidth = IdColumnMaxWidth;
        else if (field.DataType() != ftBoolean)
            column.Stretch =
                !std::any_of(columns.cbegin(), columns.cend(),
                             [](const TGridColumn& AColumn) { return AColumn.Stretch; });
        columns << column;
        shown << field.FieldName();
    }
    FgrdRecordsDBTableView->SetColumns(columns);
    // Only the names of the columns built above are searched, so hidden relationship fields and
    // Inactive never match a search.
    FgrdRecords->FilterModel()->SetSearchFields(shown);
}

void TBaseLookupGridSearchForm::grdRecordsDBTableViewCellDblClick()
{
    // A double click or Return goes through the Ok action, the same path as the Ok button.
    acOk()->Execute();
}

TLookupSearchFormsRegistration::TLookupSearchFormsRegistration()
{
    // Each name is the class's Qt class name; the registry compares names trimmed and without
    // regard to letter case.
    TLookupSearchForms::Register(
        QString::fromLatin1(TBaseLookupSearchForm::staticMetaObject.className()),
        [] { return TBaseForm::New<TBaseLookupSearchForm>(); });
    TLookupSearchForms::Register(
        QString::fromLatin1(TBaseLookupGridSearchForm::staticMetaObject.className()),
        [] { return TBaseForm::New<TBaseLookupGridSearchForm>(); });
}

TLookupSearchFormsRegistration::~TLookupSearchFormsRegistration()
{
    // Removal uses the same names Register used, so a form registered later under either name is
    // removed as well.
    TLookupSearchForms::Unregister(
        QString::fromLatin1(TBaseLookupSearchForm::staticMetaObject.className()));
    TLookupSearchForms::Unregister(
        QString::fromLatin1(TBaseLookupGridSearchForm::staticMetaObject.className()));
}
