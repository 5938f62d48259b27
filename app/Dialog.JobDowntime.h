#pragma once

#include "ui/base/Base.Form.h"

class QLabel;
class TClientDataSet;
class TDataSetGrid;

// Asks why a downtime starts: lists the active downtime reasons from the
// server and returns the one chosen.
class TJobDowntimeDialogForm final : public TBaseDialogForm
{
    Q_OBJECT

public:
    static QString Caption() { return QStringLiteral("Escolha o motivo de parada"); }

    explicit TJobDowntimeDialogForm(QWidget* AParent = nullptr);
    ~TJobDowntimeDialogForm() override;

    // Shows the dialog modally over AParent; true when a reason was confirmed,
    // whose Id is then in AJobDowntimeId (0 otherwise).
    static bool SelectJobDowntimeId(int& AJobDowntimeId, QWidget* AParent = nullptr);

    TClientDataSet& cdsJobDowntime() const { return *FcdsJobDowntime; }
    TDataSetGrid* grdJobDowntime() const { return FgrdJobDowntime; }

protected:
    // Each showing loads the reasons anew.
    void showEvent(QShowEvent* AEvent) override;

private:
    void LoadJobDowntimeList();
    void acOkExecute();

    std::unique_ptr<TClientDataSet> FcdsJobDowntime;
    QLabel* FlbTitle;
    TDataSetGrid* FgrdJobDowntime;
};
