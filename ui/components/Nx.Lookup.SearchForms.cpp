#include "Nx.Lookup.SearchForms.h"

#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.Model.h"
#include "ui/platform/Platform.DataSetModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

constexpr int TouchHeight = 40;

// A Boolean cell is its check box alone (the model gives checked or
// unchecked, a null unchecked), without the value's text beside it.
class TCheckBoxDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        AOption->text.clear();
        AOption->features &= ~QStyleOptionViewItem::HasDisplay;
    }
};

QPushButton* NewNavigatorButton(const QString& AName, const QString& ACaption)
{
    auto* button = new QPushButton(ACaption);
    button->setObjectName(AName);
    button->setMinimumHeight(TouchHeight);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// --- the base form ----------------------------------------------------------------

TBaseLookupSearchForm::TBaseLookupSearchForm(QWidget* AParent)
    : TBaseDialogForm(AParent), FodsRecords(new TObjectDataSet(this)),
      FdscRecords(new TDataSetModel(*FodsRecords, this))
{
    FodsRecords->setObjectName(QStringLiteral("odsRecords"));
    FdscRecords->setObjectName(QStringLiteral("dscRecords"));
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

std::unique_ptr<QObject> TBaseLookupSearchForm::Execute()
{
    LoadRecords();
    SetupView();
    Initialize();
    if (exec() != QDialog::Accepted)
        return nullptr;
    return FodsRecords->GetObject();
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
    if (!FOriginDataSet || !FLookupInfo || !FObjectList)
        throw Exception(QStringLiteral("Lookup error: search form without its lookup!"));
    const TLookupInfoItem& info = *FLookupInfo;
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
    TFieldDefs& defs = FodsRecords->FieldDefs();
    for (const auto& [pairs, visible] : groups) {
        for (const TLookupInfoMappingItem& pair : *pairs) {
            const TField* local = FOriginDataSet->FindField(pair.LocalFieldName);
            if (local && !defs.Find(pair.RemoteFieldName))
                defs.Add(pair.RemoteFieldName, local->DataType(), local->Size(), false);
        }
    }
    FodsRecords->SetLookupEnabled(false);
    FodsRecords->SetObjectClass(info.ObjectClass);
    FodsRecords->CreateDataSet();
    FodsRecords->SetIndexFieldNames(info.KeyFieldNames.GetItem(0).RemoteFieldName);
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

    FodsRecords->DisableControls();
    try {
        for (int i = 0; i < FObjectList->Count(); ++i)
            FodsRecords->SetObject(FObjectList->ItemAt(i), false);
    } catch (...) {
        FodsRecords->EnableControls();
        throw;
    }
    FodsRecords->EnableControls();
    FodsRecords->First();
    FodsRecords->SetReadOnly(true);
}

// --- the grid form ------------------------------------------------------------------

TBaseLookupGridSearchForm::TBaseLookupGridSearchForm(QWidget* AParent)
    : TBaseLookupSearchForm(AParent), FedFind(new QLineEdit), FgrdRecords(new QTableView),
      FlbNavigatorInfo(new QLabel)
{
    FedFind->setObjectName(QStringLiteral("edFind"));
    FedFind->setPlaceholderText(QStringLiteral("Pesquisar..."));
    FedFind->setAccessibleName(QStringLiteral("Pesquisar"));
    FedFind->setClearButtonEnabled(true);
    FedFind->setMinimumHeight(TouchHeight);
    connect(FedFind, &QLineEdit::textChanged, this, &TBaseLookupGridSearchForm::ApplyFind);

    FgrdRecords->setObjectName(QStringLiteral("grdRecords"));
    FgrdRecords->setAccessibleName(windowTitle());
    FgrdRecords->setModel(&dscRecords());
    dscRecords().BindSelection(FgrdRecords->selectionModel());
    FgrdRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FgrdRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    FgrdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    FgrdRecords->verticalHeader()->setVisible(true); // the row indicator
    FgrdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FgrdRecords->verticalHeader()->setDefaultSectionSize(TouchHeight);
    // A double click activates the row as Return does.
    connect(FgrdRecords, &QTableView::activated, this,
            &TBaseLookupGridSearchForm::grdRecordsDBTableViewCellDblClick);
    connect(&dscRecords(), &TDataSetModel::CurrentRowChanged, this,
            &TBaseLookupGridSearchForm::UpdateNavigatorInfo);
    connect(&dscRecords(), &QAbstractItemModel::modelReset, this,
            &TBaseLookupGridSearchForm::UpdateNavigatorInfo);

    auto* navigator = new QWidget;
    navigator->setObjectName(QStringLiteral("grdRecordsNavigator"));
    auto* navigatorLayout = new QHBoxLayout(navigator);
    navigatorLayout->setContentsMargins(0, 0, 0, 0);
    navigatorLayout->setSpacing(4);
    const struct
    {
        const char* Name;
        const char* Caption;
        int Direction;
        bool ToEnd;
    } buttons[] = {{"btFirst", "Primeiro", -1, true},
                   {"btPrior", "Anterior", -1, false},
                   {"btNext", "Próximo", 1, false},
                   {"btLast", "Último", 1, true}};
    for (const auto& b : buttons) {
        QPushButton* button =
            NewNavigatorButton(QString::fromLatin1(b.Name), QString::fromUtf8(b.Caption));
        connect(button, &QPushButton::clicked, this, [this, b] { MoveTo(b.Direction, b.ToEnd); });
        navigatorLayout->addWidget(button);
    }
    FlbNavigatorInfo->setObjectName(QStringLiteral("lbNavigatorInfo"));
    navigatorLayout->addWidget(FlbNavigatorInfo);
    navigatorLayout->addStretch(1);

    auto* dxLayoutItem1 = new QWidget;
    dxLayoutItem1->setObjectName(QStringLiteral("dxLayoutItem1"));
    auto* gridLayout = new QVBoxLayout(dxLayoutItem1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(8);
    gridLayout->addWidget(FedFind);
    gridLayout->addWidget(FgrdRecords, 1);
    gridLayout->addWidget(navigator);
    ContentLayout()->setContentsMargins(12, 12, 12, 12);
    ContentLayout()->addWidget(dxLayoutItem1, 1);
    resize(620, 441);
}

// The records go after this part of the form: their last notices must not
// reach it.
TBaseLookupGridSearchForm::~TBaseLookupGridSearchForm()
{
    disconnect(&dscRecords(), nullptr, this, nullptr);
}

void TBaseLookupGridSearchForm::SetupView()
{
    TBaseLookupSearchForm::SetupView();
    FgrdRecords->resizeColumnsToContents();
    const TObjectDataSet& records = odsRecords();
    for (int column = 0; column < records.FieldCount(); ++column) {
        const TField& field = records.Fields(column);
        if (IsSameText(field.FieldName(), TModelConsts::InactiveFieldName()) || !field.Visible())
            FgrdRecords->setColumnHidden(column, true);
        else if (field.FieldName().endsWith(QStringLiteral("Id"), Qt::CaseInsensitive))
            FgrdRecords->setColumnWidth(
                column, std::min(FgrdRecords->columnWidth(column), IdColumnMaxWidth));
        else if (field.DataType() == ftBoolean)
            FgrdRecords->setItemDelegateForColumn(column, new TCheckBoxDelegate(FgrdRecords));
    }
    UpdateNavigatorInfo();
}

void TBaseLookupGridSearchForm::grdRecordsDBTableViewCellDblClick()
{
    acOk()->Execute();
}

// Rows that show the text in none of their visible cells are hidden.
void TBaseLookupGridSearchForm::ApplyFind(const QString& AText)
{
    const QString text = Trim(AText);
    const TDataSetModel& model = dscRecords();
    for (int row = 0; row < model.rowCount(); ++row) {
        bool found = text.isEmpty();
        for (int column = 0; !found && column < model.columnCount(); ++column)
            found =
                !FgrdRecords->isColumnHidden(column) &&
                model.data(model.index(row, column)).toString().contains(text, Qt::CaseInsensitive);
        FgrdRecords->setRowHidden(row, !found);
    }
    if (model.CurrentRow() < 0 || FgrdRecords->isRowHidden(model.CurrentRow()))
        MoveTo(-1, true);
    UpdateNavigatorInfo();
}

// Moves among the rows the find box leaves: one step, or to the first or last.
void TBaseLookupGridSearchForm::MoveTo(int ADirection, bool AToEnd)
{
    const int count = dscRecords().rowCount();
    int row = AToEnd ? (ADirection < 0 ? 0 : count - 1) : dscRecords().CurrentRow() + ADirection;
    const int step = AToEnd ? -ADirection : ADirection;
    while (row >= 0 && row < count && FgrdRecords->isRowHidden(row))
        row += step;
    if (row < 0 || row >= count)
        return;
    FgrdRecords->setCurrentIndex(
        dscRecords().index(row, std::max(FgrdRecords->currentIndex().column(), 0)));
}

// "n de m" over the rows the find box leaves.
void TBaseLookupGridSearchForm::UpdateNavigatorInfo()
{
    const int current = dscRecords().CurrentRow();
    int shown = 0;
    int position = 0;
    for (int row = 0; row < dscRecords().rowCount(); ++row) {
        if (FgrdRecords->isRowHidden(row))
            continue;
        ++shown;
        if (row == current)
            position = shown;
    }
    FlbNavigatorInfo->setText(QStringLiteral("%1 de %2").arg(position).arg(shown));
}

void RegisterLookupSearchForms()
{
    TLookupSearchForms::Register(
        QString::fromLatin1(TBaseLookupSearchForm::staticMetaObject.className()),
        [] { return TBaseForm::New<TBaseLookupSearchForm>(); });
    TLookupSearchForms::Register(
        QString::fromLatin1(TBaseLookupGridSearchForm::staticMetaObject.className()),
        [] { return TBaseForm::New<TBaseLookupGridSearchForm>(); });
}
