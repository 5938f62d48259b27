/*
 * TRequiredLineEdit checks its trimmed text against a required message and an optional value
 * check. It shows any error through a trailing icon action, tool tips, an accessible description
 * and an "invalid" property the style sheet reads. Once an error shows, each user edit validates
 * again, so the error clears as soon as the text is valid. AddPasswordReveal adds a checkable
 * action that switches the echo mode, icon and caption together.
 */
#include "Platform.Edits.h"

#include "framework/Nx.Functions.h"
#include "framework/Nx.ResourceUtils.h"
#include "ui/platform/Platform.Picture.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QToolTip>

namespace {

QIcon ErrorIcon()
{
    QPixmap picture;
    // Without the resource the pixmap stays null and the action gets an empty icon.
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
    // Edits made while the field is valid do not validate, so no error shows until ValidateEdit is
    // first called.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (HasError())
            ValidateEdit();
    });
}

bool TRequiredLineEdit::ValidateEdit()
{
    QString error;
    // A blank field with an empty required message gives an empty error, so a field that is not
    // required passes, and the value check never runs on blank text.
    if (Trim(text()).isEmpty())
        error = FRequiredMessage;
    else if (FValueCheck)
        error = FValueCheck(text());
    SetError(error);
    return error.isEmpty();
}

void TRequiredLineEdit::SetError(const QString& AHint)
{
    // An unchanged hint returns early and skips the re-polish below on every keystroke.
    if (FErrorHint == AHint)
        return;
    FErrorHint = AHint;
    FErrorIcon->setVisible(HasError());
    // Its text names the icon's button for assistive technology.
    FErrorIcon->setText(FErrorHint);
    FErrorIcon->setToolTip(FErrorHint);
    setToolTip(FErrorHint);
    setAccessibleDescription(FErrorHint);
    // The style sheet draws an invalid field's border in the error colour.
    setProperty("invalid", HasError());
    // The style reads the dynamic property again only when the widget is polished again.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void TRequiredLineEdit::ShowErrorHint()
{
    if (!HasError())
        return;
    // The hint shows bold under the field's bottom-left corner, with its text escaped so it is
    // never read as markup.
    QToolTip::showText(mapToGlobal(rect().bottomLeft()),
                       QStringLiteral("<b>%1</b>").arg(FErrorHint.toHtmlEscaped()), this, {},
                       HintTimeoutMs);
}

QAction* AddPasswordReveal(QLineEdit* AEdit)
{
    AEdit->setEchoMode(QLineEdit::Password);
    auto* reveal =
        AEdit->addAction(GlyphIcon(QStringLiteral("IM_GLYPH_EYE_40")), QLineEdit::TrailingPosition);
    reveal->setObjectName(QStringLiteral("acRevealPassword"));
    reveal->setCheckable(true);
    const auto follow = [AEdit, reveal](bool AShown) {
        AEdit->setEchoMode(AShown ? QLineEdit::Normal : QLineEdit::Password);
        reveal->setIcon(GlyphIcon(AShown ? QStringLiteral("IM_GLYPH_EYE_OFF_40")
                                         : QStringLiteral("IM_GLYPH_EYE_40")));
        // The caption names the button for assistive technology too.
        const QString caption =
            AShown ? QStringLiteral("Ocultar senha") : QStringLiteral("Mostrar senha");
        reveal->setText(caption);
        reveal->setToolTip(caption);
    };
    // Sets the masked icon and caption before any toggle happens.
    follow(false);
    QObject::connect(reveal, &QAction::toggled, AEdit, follow);
    return reveal;
}
