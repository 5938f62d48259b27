#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

class QAction;

// An editor that can check its own value: a screen validates all of them in
// one call and each invalid one shows its error.
class IValidatedEdit
{
public:
    virtual ~IValidatedEdit() = default;
    // Checks the value and shows or clears the error; true when valid.
    virtual bool ValidateEdit() = 0;
    // Read-only editors are never validated.
    virtual bool IsReadOnlyEdit() const = 0;
};

// A text field that may be required: blank after trimming is then invalid,
// and the field shows an error icon whose hint is its message. The error
// stays until the field is validated again or the user types a value.
class TRequiredLineEdit final : public QLineEdit, public IValidatedEdit
{
    Q_OBJECT

public:
    // How long the hint stays when the icon is touched.
    static constexpr int HintTimeoutMs = 10000;

    explicit TRequiredLineEdit(QWidget* AParent = nullptr);

    // The message for a value the field refuses; empty when the value is valid.
    using TValueCheck = std::function<QString(const QString& AText)>;

    // A non-empty message makes the field required.
    void SetRequiredMessage(const QString& AMessage) { FRequiredMessage = AMessage; }
    const QString& RequiredMessage() const { return FRequiredMessage; }
    // A further check of a value that is not blank, run after the required one.
    void SetValueCheck(TValueCheck ACheck) { FValueCheck = std::move(ACheck); }

    bool ValidateEdit() override;
    bool IsReadOnlyEdit() const override { return isReadOnly(); }

    bool HasError() const { return !FErrorHint.isEmpty(); }
    // The shown error's message; empty while valid.
    const QString& ErrorHint() const { return FErrorHint; }
    void ShowErrorHint();

private:
    void SetError(const QString& AHint);

    QString FRequiredMessage;
    TValueCheck FValueCheck;
    QString FErrorHint;
    QAction* FErrorIcon;
};

// Adds the button that shows and hides AEdit's text to a masked field; the
// field starts masked.
QAction* AddPasswordReveal(QLineEdit* AEdit);
