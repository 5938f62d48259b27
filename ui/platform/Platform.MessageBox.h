#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TMessageText;
class TMessageTextArea;

// A modal message box: caption, main icon, heading, content, technical details
// the user opens on demand, custom buttons with their modal results, a check box
// and a footer note with a small icon.
//
// Every text is shown as plain text: messages come from servers and exceptions,
// and none of them may turn into markup or links. Only the box's own buttons
// close it; Escape and the window's close request are refused.
//
// The box fits its screen whatever the texts' length: heading and content
// scroll inside it when they would not fit, so the buttons always show; the
// technical details keep their own scrolling.
class TMessageBox final : public QDialog
{
    Q_OBJECT

public:
    // Modal results, as the callers of message boxes know them.
    static constexpr int mrNone = 0;
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;
    static constexpr int mrYes = 6;
    static constexpr int mrNo = 7;

    // The toolkit's stock pictures, for boxes without pictures of their own.
    enum class TStandardIcon
    {
        Information,
        Warning,
        Error
    };

    static constexpr int MainIconSize = 32;
    static constexpr int FooterIconSize = 16;

    explicit TMessageBox(QWidget* AParent = nullptr);

    void SetCaption(const QString& ACaption);
    // AName says in words what the picture shows (the message's kind).
    void SetMainIcon(const QPixmap& AIcon, const QString& AName = QString());
    void SetMainIcon(TStandardIcon AIcon);
    // The emphasised line above the content; hidden while empty.
    void SetTitle(const QString& ATitle);
    void SetContent(const QString& AContent);
    // An empty caption removes the details section.
    void SetDetails(const QString& ACaption, const QString& AText);
    void SetDetailsExpanded(bool AExpanded);
    // A check box at the foot of the box; hidden while its text is empty.
    void SetConfirmation(const QString& AText);
    void SetFooter(const QPixmap& AIcon, const QString& AText,
                   const QString& AIconName = QString());
    void SetFooter(TStandardIcon AIcon, const QString& AText);
    // Buttons appear left to right in the order added; the first is the default.
    QPushButton* AddButton(const QString& ACaption, int AModalResult);

    // What the box shows, for presenters and tests that read it without showing it.
    QString Caption() const;
    QString Title() const;
    QString Content() const;
    QString DetailsCaption() const;
    QString Details() const;
    bool HasDetails() const;
    bool DetailsExpanded() const;
    QString Confirmation() const;
    bool IsConfirmed() const;
    QString FooterNote() const;
    QPixmap MainIcon() const;
    QPixmap FooterIcon() const;
    const QList<QPushButton*>& Buttons() const { return FButtons; }

    static QPixmap StandardPixmap(TStandardIcon AIcon, int ASize);
    // What a stock picture says: "Informação", "Aviso" or "Erro".
    static QString StandardIconName(TStandardIcon AIcon);

    // Shown at its size for the screen it is on.
    void setVisible(bool AVisible) override;

public slots:
    // Escape and the close box end here: only a button closes the box.
    void reject() override;

private:
    // Lets heading and content take what the screen leaves them beside the
    // rest of the box, and keeps a shown box on its screen.
    void FitToScreen();

    QLabel* FMainIcon;
    TMessageText* FTitle;
    TMessageText* FContent;
    TMessageTextArea* FTextArea;
    QPlainTextEdit* FDetails;
    QToolButton* FDetailsToggle;
    QCheckBox* FConfirmation;
    QHBoxLayout* FButtonsLayout;
    QWidget* FFooter;
    QLabel* FFooterIcon;
    TMessageText* FFooterNote;
    QList<QPushButton*> FButtons;
    bool FDetailsExpanded = false;
};
