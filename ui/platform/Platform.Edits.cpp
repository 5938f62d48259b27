#include "Platform.Edits.h"

#include "framework/Nx.Functions.h"
#include "framework/Nx.ResourceUtils.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QToolTip>

namespace {

QIcon ErrorIcon()
{
    QPixmap picture;
    if (TResourceUtils::ResourceExists(QStringLiteral("IM_DLG_ERROR_16")))
        picture.loadFromData(
            TResourceUtils::SaveResourceToStream(QStringLiteral("IM_DLG_ERROR_16")));
    return picture.isNull() ? QIcon() : QIcon(picture);
}

} // namespace

TRequiredLineEdit::TRequiredLineEdit(QWidget* AParent) : QLineEdit(AParent)
{
    FErrorIcon = addAction(ErrorIcon(), QLineEdit::TrailingPosition);
    FErrorIcon->setObjectName(QStringLiteral("acErrorIcon"));
    FErrorIcon->setVisible(false);
    connect(FErrorIcon, &QAction::triggered, this, &TRequiredLineEdit::ShowErrorHint);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (HasError())
            ValidateEdit();
    });
}

bool TRequiredLineEdit::ValidateEdit()
{
    const bool valid = FRequiredMessage.isEmpty() || !Trim(text()).isEmpty();
    SetError(valid ? QString() : FRequiredMessage);
    return valid;
}

void TRequiredLineEdit::SetError(const QString& AHint)
{
    if (FErrorHint == AHint)
        return;
    FErrorHint = AHint;
    FErrorIcon->setVisible(HasError());
    FErrorIcon->setToolTip(FErrorHint);
    setToolTip(FErrorHint);
    setAccessibleDescription(FErrorHint);
    // The style sheet draws an invalid field's border in the error colour.
    setProperty("invalid", HasError());
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void TRequiredLineEdit::ShowErrorHint()
{
    if (!HasError())
        return;
    QToolTip::showText(mapToGlobal(rect().bottomLeft()),
                       QStringLiteral("<b>%1</b>").arg(FErrorHint.toHtmlEscaped()), this, {},
                       HintTimeoutMs);
}
