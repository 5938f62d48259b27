#pragma once

#include <QLineEdit>
#include <QString>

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

    // A non-empty message makes the field required.
    void SetRequiredMessage(const QString& AMessage) { FRequiredMessage = AMessage; }
    const QString& RequiredMessage() const { return FRequiredMessage; }

    bool ValidateEdit() override;
    bool IsReadOnlyEdit() const override { return isReadOnly(); }

    bool HasError() const { return !FErrorHint.isEmpty(); }
    // The shown error's message; empty while valid.
    const QString& ErrorHint() const { return FErrorHint; }
    void ShowErrorHint();

private:
    void SetError(const QString& AHint);

    QString FRequiredMessage;
    QString FErrorHint;
    QAction* FErrorIcon;
};
