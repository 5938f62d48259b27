#pragma once

#include "ui/base/Base.Form.h"

#include <QColor>

class TAction;
class TClientDataSet;
class TDataSetGrid;
class TEmployeeDto;
class TFormattedLabel;
class TGridCardView;
class QLabel;

// Chooses which job resources an employee is linked to: every job resource the
// server offers for the employee as a card, ticked when linked; a double-click
// (or Return) ticks or clears a card; OK sends the ticked ones and closes only
// when the server accepted them.
class TEmployeeJobResourceSelectDialog final : public TBaseDialogForm
{
    Q_OBJECT

public:
    static QString Caption()
    {
        return QStringLiteral("Seleção dos recursos de trabalho do colaborador");
    }
    static QString TitleFormat()
    {
        return QStringLiteral("Selecione abaixo quais os recursos de trabalho que serão "
                              "vinculados ao colaborador: [B]%s (%s)[/B]");
    }
    static QString DescriptionText()
    {
        return QStringLiteral("Duplo clique para selecionar o recurso de trabalho");
    }

    // AEmployee stays the caller's and must outlive the dialog. The list starts
    // loading when the dialog is initialised (TBaseForm::New).
    explicit TEmployeeJobResourceSelectDialog(const TEmployeeDto& AEmployee,
                                              QWidget* AParent = nullptr);
    ~TEmployeeJobResourceSelectDialog() override;

    TClientDataSet& cdsJobResource() const { return *FcdsJobResource; }
    TDataSetGrid* grdJobResource() const { return FgrdJobResource; }
    TAction* acSelectAll() const { return FacSelectAll; }
    TAction* acUnselectAll() const { return FacUnselectAll; }
    TAction* acRefresh() const { return FacRefresh; }
    // The background of a ticked card: the skin's selection colour when the
    // dialog was made.
    const QColor& stySelected() const { return FstySelected; }

protected:
    void InitializeForm() override;

private:
    void acRefreshExecute();
    void acOkExecute();
    void SetAllSelected(bool AValue);
    void ToggleCurrent();
    void SetLoaded(bool ALoaded);

    const TEmployeeDto& FEmployee;
    std::unique_ptr<TClientDataSet> FcdsJobResource;
    QColor FstySelected;
    TFormattedLabel* FctTitle;
    TGridCardView* FgrdJobResourceDBLayoutView;
    TDataSetGrid* FgrdJobResource;
    QLabel* FdtDescription;
    TAction* FacSelectAll;
    TAction* FacUnselectAll;
    TAction* FacRefresh;
};
