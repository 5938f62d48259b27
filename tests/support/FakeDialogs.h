#pragma once

#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/platform/Platform.MessageBox.h"

#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

// What a message box showed when it was presented.
struct TShownDialog
{
    TDialogsKindEnum Kind;
    QString Caption;
    QString Title;
    QString Content;
    QString Details;
    QString Confirmation;
    QString FooterNote;
    QStringList Buttons;
};

// Answers message boxes without a modal loop: records what each one showed and
// presses its button with the chosen caption (the first button when none is chosen).
class TFakeDialogsPresenter final : public IDialogsPresenter
{
public:
    void AnswerWith(const QString& AButtonCaption) { FAnswer = AButtonCaption; }
    const QList<TShownDialog>& Shown() const { return FShown; }

    int Present(TDialogsKindEnum AKind, TMessageBox& ABox) override
    {
        QStringList buttons;
        for (const QPushButton* button : ABox.Buttons())
            buttons << button->text();
        FShown << TShownDialog{
            AKind,          ABox.Caption(),      ABox.Title(),      ABox.Content(),
            ABox.Details(), ABox.Confirmation(), ABox.FooterNote(), buttons};
        const qsizetype index = FAnswer.isEmpty() ? 0 : buttons.indexOf(FAnswer);
        if (index < 0 || index >= buttons.size()) {
            ADD_FAILURE() << "The dialog has no button " << FAnswer.toStdString();
            return TMessageBox::mrNone;
        }
        ABox.Buttons()[index]->click();
        return ABox.result();
    }

private:
    QString FAnswer;
    QList<TShownDialog> FShown;
};

// Puts a fake presenter into the built dialogs container for its lifetime and
// then restores the presenter it found.
class TFakeDialogsScope final
{
public:
    TFakeDialogsScope()
        : FPresenter(std::make_shared<TFakeDialogsPresenter>()),
          FPrevious(TDialogsContainerSingleton::Instance()->GetPresenter())
    {
        TDialogsContainerSingleton::Instance()->SetPresenter(FPresenter);
    }
    ~TFakeDialogsScope()
    {
        if (TDialogsContainerSingleton::Instantiated())
            TDialogsContainerSingleton::Instance()->SetPresenter(FPrevious);
    }
    TFakeDialogsScope(const TFakeDialogsScope&) = delete;
    TFakeDialogsScope& operator=(const TFakeDialogsScope&) = delete;

    TFakeDialogsPresenter& Presenter() { return *FPresenter; }

private:
    std::shared_ptr<TFakeDialogsPresenter> FPresenter;
    std::shared_ptr<IDialogsPresenter> FPrevious;
};
