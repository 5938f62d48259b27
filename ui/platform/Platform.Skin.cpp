#include "Platform.Skin.h"

#include "framework/Nx.Functions.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace {

QString Key(const QString& AName)
{
    return Trim(AName).toLower();
}

struct TSkinInfo
{
    const char* Name;
    bool Dark;
};

// The engine's two skins: one light, one dark.
constexpr TSkinInfo Skins[] = {{"Office2019White", false}, {"Office2019Black", true}};

// One accent scheme: the strong accent and the soft tint behind selected
// items, for the light and for the dark skin. Accents on the light skin carry
// white text, those on the dark skin dark text; both pairs stay readable
// (contrast of 4.5:1 or more).
struct TPaletteInfo
{
    const char* Name;
    const char* LightAccent;
    const char* LightTint;
    const char* DarkAccent;
    const char* DarkTint;
};

constexpr TPaletteInfo Palettes[] = {
    {"Default", "#1f62b5", "#dbe7f6", "#6ea6ec", "#22354d"},
    {"Amber", "#a35c00", "#fbe8c8", "#f2aa3c", "#4a3718"},
    {"Fire Brick", "#b22222", "#f7dcdc", "#ec7a74", "#4c2423"},
    {"Forest", "#2e7d32", "#dcefdd", "#6cc070", "#203d23"},
    {"Pine", "#00695f", "#d2ece9", "#4dbdb0", "#163b37"},
    {"Plum", "#7b3f8c", "#eedff2", "#c39ad0", "#3a2a41"},
    {"Yale", "#0f4d92", "#dae4f1", "#6b9be0", "#1d2f4a"},
};

const TPaletteInfo& PaletteNamed(const QString& AName)
{
    for (const TPaletteInfo& palette : Palettes)
        if (IsSameText(AName, QString::fromLatin1(palette.Name)))
            return palette;
    return Palettes[0];
}

QColor Mix(const QColor& A, const QColor& B, double AShareOfB)
{
    const auto channel = [&](int AFrom, int ATo) {
        return int(AFrom + (ATo - AFrom) * AShareOfB + 0.5);
    };
    return QColor(channel(A.red(), B.red()), channel(A.green(), B.green()),
                  channel(A.blue(), B.blue()));
}

QString Css(const QColor& AColor)
{
    return AColor.name(QColor::HexRgb);
}

// How the skin draws scroll bars where Fusion's own look fails it.
struct TScrollBarLook
{
    QColor Groove;
    QColor Thumb;
    QColor HoveredThumb;
    QColor PressedThumb;
    QColor DisabledThumb;
    bool Wide = false;
};

TScrollBarLook ScrollBarLookOf(const TSkinData& AData, bool ATouchMode)
{
    // Fusion's thumb is a shade of the button colour, lighter than its groove:
    // a list at its top then shows the groove as the block that stands out.
    // Here the groove and the arrow buttons take the window's colour, so the
    // bar sits back, and the thumb a neutral that stands out of it (3:1 or
    // more), stronger still under the finger.
    const QColor window = AData.Q("LayoutControlColor");
    const QColor text = AData.Q("ContentTextColor");
    const QColor thumb = Mix(AData.Q("SecondaryTextColor"), window, 0.1);
    return {.Groove = window,
            .Thumb = thumb,
            .HoveredThumb = Mix(thumb, text, 0.3),
            .PressedThumb = Mix(thumb, text, 0.55),
            .DisabledThumb = Mix(thumb, window, 0.6),
            .Wide = ATouchMode};
}

// Fusion, with the scroll bar drawn in the skin's colours: Fusion draws its
// groove and arrow buttons from the groove colour, the thumb is drawn here. The
// bar's geometry stays Fusion's.
class TSkinStyle final : public QProxyStyle
{
public:
    TSkinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void SetScrollBarLook(const TScrollBarLook& ALook) { FScrollBarLook = ALook; }

    int pixelMetric(PixelMetric AMetric, const QStyleOption* AOption,
                    const QWidget* AWidget) const override
    {
        const int value = QProxyStyle::pixelMetric(AMetric, AOption, AWidget);
        // In touch mode a gloved finger must be able to hold the thumb: 24
        // pixels where Fusion gives 14, scaled with the screen as Fusion's.
        if (AMetric == PM_ScrollBarExtent && FScrollBarLook.Wide)
            return value * 24 / 14;
        return value;
    }

    void drawComplexControl(ComplexControl AControl, const QStyleOptionComplex* AOption,
                            QPainter* APainter, const QWidget* AWidget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(AOption);
        if (AControl != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider)) {
            QProxyStyle::drawComplexControl(AControl, AOption, APainter, AWidget);
            return;
        }
        QStyleOptionSlider withoutThumb(*bar);
        withoutThumb.subControls &= ~SC_ScrollBarSlider;
        withoutThumb.palette.setColor(QPalette::Button, FScrollBarLook.Groove);
        QProxyStyle::drawComplexControl(AControl, &withoutThumb, APainter, AWidget);
        DrawThumb(*bar, APainter, AWidget);
    }

private:
    void DrawThumb(const QStyleOptionSlider& ABar, QPainter* APainter, const QWidget* AWidget) const
    {
        QRect thumb = proxy()->subControlRect(CC_ScrollBar, &ABar, SC_ScrollBarSlider, AWidget);
        if (thumb.isEmpty())
            return;
        // Set in from the sides so the groove frames it; the whole width still grabs it.
        const bool horizontal = ABar.orientation == Qt::Horizontal;
        const int inset = 3;
        thumb = horizontal ? thumb.adjusted(1, inset, -1, -inset)
                           : thumb.adjusted(inset, 1, -inset, -1);
        const bool active = ABar.activeSubControls & SC_ScrollBarSlider;
        QColor colour = FScrollBarLook.Thumb;
        if (!(ABar.state & State_Enabled))
            colour = FScrollBarLook.DisabledThumb;
        else if (active && (ABar.state & State_Sunken))
            colour = FScrollBarLook.PressedThumb;
        else if (active && (ABar.state & State_MouseOver))
            colour = FScrollBarLook.HoveredThumb;
        const qreal radius = std::min(horizontal ? thumb.height() : thumb.width(), 8) / 2.0;

        APainter->save();
        APainter->setRenderHint(QPainter::Antialiasing);
        APainter->setPen(Qt::NoPen);
        APainter->setBrush(colour);
        APainter->drawRoundedRect(QRectF(thumb), radius, radius);
        APainter->restore();
    }

    TScrollBarLook FScrollBarLook;
};

// The painter's state: what the application is drawn with now.
struct TPainterState
{
    std::shared_ptr<TSkinData> Data;
    bool TouchMode = false;
    // Owned by the application once set; gone when the application is.
    QPointer<TSkinStyle> Style;
    std::optional<TColor> FocusedEditorBorder;
    std::optional<TColor> FocusedEditorBackground;
};

TPainterState& Painter()
{
    static TPainterState state;
    return state;
}

} // namespace

QColor ToQColor(TColor AColor)
{
    return QColor(int(AColor & 0xFF), int((AColor >> 8) & 0xFF), int((AColor >> 16) & 0xFF));
}

TColor ToColor(const QColor& AColor)
{
    const QColor rgb = AColor.toRgb();
    return TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16);
}

TSkinData::TSkinData(QString ASkinName, QString APaletteName, bool ADark)
    : FSkinName(std::move(ASkinName)), FPaletteName(std::move(APaletteName)), FDark(ADark)
{}

bool TSkinData::IsKnownSkin(const QString& ASkinName)
{
    for (const TSkinInfo& skin : Skins)
        if (IsSameText(ASkinName, QString::fromLatin1(skin.Name)))
            return true;
    return false;
}

std::shared_ptr<TSkinData> TSkinData::New(const QString& ASkinName, const QString& APaletteName)
{
    const TSkinInfo* skin = nullptr;
    for (const TSkinInfo& candidate : Skins)
        if (IsSameText(ASkinName, QString::fromLatin1(candidate.Name)))
            skin = &candidate;
    if (!skin)
        return nullptr;
    const TPaletteInfo& palette = PaletteNamed(APaletteName);
    std::shared_ptr<TSkinData> data(new TSkinData(QString::fromLatin1(skin->Name),
                                                  QString::fromLatin1(palette.Name), skin->Dark));

    // Neutrals of the skin: a calm window colour, content areas a step apart
    // from it, and text with strong contrast on both.
    const bool dark = skin->Dark;
    const QColor window(dark ? "#1f2124" : "#f3f4f6");
    const QColor content(dark ? "#2a2d31" : "#ffffff");
    const QColor text(dark ? "#e8eaed" : "#1d2125");
    const QColor secondaryText(dark ? "#a9afb7" : "#5b626b");
    const QColor border(dark ? "#4a4f56" : "#c9ced5");
    const QColor accent(dark ? palette.DarkAccent : palette.LightAccent);
    const QColor tint(dark ? palette.DarkTint : palette.LightTint);
    const QColor accentText(dark ? "#111315" : "#ffffff");

    data->Put("LayoutControlColor", window);
    data->Put("ContentColor", content);
    data->Put("ContentTextColor", text);
    data->Put("SecondaryTextColor", secondaryText);
    data->Put("DisabledTextColor", Mix(secondaryText, window, 0.45));
    data->Put("ContainerBorderColor", border);
    data->Put("ContainerHighlightBorderColor", accent);
    data->Put("SelectionColor", tint);
    data->Put("SelectionTextColor", text);
    data->Put("InactiveColor", dark ? QColor("#373b40") : QColor("#e4e7eb"));
    data->Put("HeaderBackgroundColor", dark ? QColor("#303338") : QColor("#eceef1"));
    data->Put("HeaderTextColor", text);
    data->Put("GridLikeControlContentEvenColor", dark ? QColor("#26292d") : QColor("#f8f9fa"));
    data->Put("SpreadSheetSelectionColor", accent);
    data->Put("HyperLinkTextColor", accent);
    data->Put("AccentColor", accent);
    data->Put("AccentTextColor", accentText);
    data->Put("ButtonColor", dark ? QColor("#34383d") : content);
    data->Put("ButtonTextColor", text);
    data->Put("ErrorColor", dark ? QColor("#f28b82") : QColor("#c62828"));
    data->Put("ToolTipColor", dark ? QColor("#3a3e44") : QColor("#2b3035"));
    data->Put("ToolTipTextColor", QColor("#f3f4f6"));

    // The title bar and side menus carry the accent on the light skin and a
    // deep shade of it on the dark one.
    const QColor bar = dark ? Mix(window, accent, 0.28) : accent;
    data->PutElement("HamburgerMenu", "Background", bar);
    data->PutElement("HamburgerMenu", "Text", dark ? text : accentText);
    data->PutProperty("Editor", "BorderColor", border);
    data->PutProperty("Editor", "FocusedBorderColor", accent);
    data->PutProperty("Editor", "BackgroundColor", content);
    data->PutProperty("Editor", "TextColor", text);
    data->PutProperty("Button", "BackgroundColor", data->Q("ButtonColor"));
    data->PutProperty("Button", "TextColor", text);
    return data;
}

void TSkinData::Put(const QString& AName, const QColor& AColor)
{
    FColors.insert(Key(AName), ToColor(AColor));
}

void TSkinData::PutProperty(const QString& AGroupName, const QString& APropName,
                            const QColor& AColor)
{
    FGroups[Key(AGroupName)].Properties.insert(Key(APropName), ToColor(AColor));
}

void TSkinData::PutElement(const QString& AGroupName, const QString& AElementName,
                           const QColor& AColor)
{
    FGroups[Key(AGroupName)].Elements.insert(Key(AElementName), ToColor(AColor));
}

std::optional<TColor> TSkinData::Color(const QString& AName) const
{
    const auto found = FColors.constFind(Key(AName));
    if (found == FColors.cend())
        return std::nullopt;
    return *found;
}

std::optional<TColor> TSkinData::Property(const QString& AGroupName, const QString& APropName) const
{
    const auto group = FGroups.constFind(Key(AGroupName));
    if (group == FGroups.cend())
        return std::nullopt;
    const auto found = group->Properties.constFind(Key(APropName));
    if (found == group->Properties.cend())
        return std::nullopt;
    return *found;
}

std::optional<TColor> TSkinData::Element(const QString& AGroupName,
                                         const QString& AElementName) const
{
    const auto group = FGroups.constFind(Key(AGroupName));
    if (group == FGroups.cend())
        return std::nullopt;
    const auto found = group->Elements.constFind(Key(AElementName));
    if (found == group->Elements.cend())
        return std::nullopt;
    return *found;
}

bool TSkinData::SetColor(const QString& AName, TColor AColor)
{
    const auto found = FColors.find(Key(AName));
    if (found == FColors.end())
        return false;
    *found = AColor & 0x00FFFFFF;
    return true;
}

QColor TSkinData::Q(const QString& AName) const
{
    return ToQColor(Color(AName).value_or(0));
}

std::shared_ptr<TSkinData> TSkinPainter::Current()
{
    return Painter().Data;
}

bool TSkinPainter::TouchMode()
{
    return Painter().TouchMode;
}

QPalette TSkinPainter::PaletteOf(const TSkinData& AData)
{
    const QColor window = AData.Q("LayoutControlColor");
    const QColor content = AData.Q("ContentColor");
    const QColor text = AData.Q("ContentTextColor");
    const QColor border = AData.Q("ContainerBorderColor");
    const QColor disabledText = AData.Q("DisabledTextColor");

    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, content);
    palette.setColor(QPalette::AlternateBase, AData.Q("GridLikeControlContentEvenColor"));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, AData.Q("ButtonColor"));
    palette.setColor(QPalette::ButtonText, AData.Q("ButtonTextColor"));
    palette.setColor(QPalette::BrightText, AData.Q("ErrorColor"));
    palette.setColor(QPalette::Highlight, AData.Q("SelectionColor"));
    palette.setColor(QPalette::HighlightedText, AData.Q("SelectionTextColor"));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, AData.Q("InactiveColor"));
    palette.setColor(QPalette::Link, AData.Q("HyperLinkTextColor"));
    palette.setColor(QPalette::LinkVisited, AData.Q("HyperLinkTextColor"));
    palette.setColor(QPalette::PlaceholderText, AData.Q("SecondaryTextColor"));
    palette.setColor(QPalette::ToolTipBase, AData.Q("ToolTipColor"));
    palette.setColor(QPalette::ToolTipText, AData.Q("ToolTipTextColor"));
    // Fusion draws frames and rules from these.
    palette.setColor(QPalette::Light, AData.IsDark() ? Mix(window, text, 0.12) : content);
    palette.setColor(QPalette::Midlight, Mix(window, border, 0.5));
    palette.setColor(QPalette::Mid, border);
    palette.setColor(QPalette::Dark,
                     AData.IsDark() ? Mix(border, window, 0.4) : border.darker(125));
    palette.setColor(QPalette::Shadow, AData.IsDark() ? QColor("#000000") : QColor("#8a9099"));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Button, window);
    return palette;
}

QString TSkinPainter::StyleSheetOf(const TSkinData& AData, bool ATouchMode)
{
    const QColor window = AData.Q("LayoutControlColor");
    const QColor content = AData.Q("ContentColor");
    const QColor text = AData.Q("ContentTextColor");
    const QColor border = AData.Q("ContainerBorderColor");
    const QColor accent = AData.Q("AccentColor");
    const QColor button = AData.Q("ButtonColor");
    const QColor hover = Mix(button, accent, AData.IsDark() ? 0.18 : 0.08);
    const QColor pressed = Mix(button, accent, AData.IsDark() ? 0.30 : 0.16);
    const QColor accentHover = AData.IsDark() ? accent.lighter(112) : accent.darker(112);
    const int height = ControlHeight(ATouchMode);
    const QColor focusedBorder =
        Painter().FocusedEditorBorder ? ToQColor(*Painter().FocusedEditorBorder) : accent;
    const QColor focusedBackground =
        Painter().FocusedEditorBackground ? ToQColor(*Painter().FocusedEditorBackground) : content;

    // Only what the palette cannot say: touch-sized controls, rounded frames,
    // the accent on the default button and a thick accent border on the
    // focused button or editor (a focused tool button shows it too, or Space
    // would press a button nobody sees chosen).
    return QStringLiteral(R"(
QPushButton, QToolButton[touch="true"] {
    min-height: %1px; padding: 0px 16px; border: 1px solid %2; border-radius: 4px;
    background: %3; color: %4;
}
QPushButton:hover { background: %5; border-color: %6; }
QPushButton:pressed { background: %7; }
QPushButton:focus { border: 2px solid %6; padding: 0px 15px; }
QToolButton[touch="true"]:focus { border: 2px solid %6; }
QPushButton:default { background: %6; border-color: %6; color: %8; font-weight: bold; }
QPushButton:default:hover { background: %9; border-color: %9; }
QPushButton:default:focus { border: 2px solid %4; padding: 0px 15px; }
QPushButton:disabled { background: %10; border-color: %2; color: %11; font-weight: normal; }
QLineEdit {
    min-height: %12px; padding: 0px 8px; border: 1px solid %2; border-radius: 4px;
    background: %13; color: %4;
}
QLineEdit:focus { border: 2px solid %16; padding: 0px 7px; min-height: %15px; background: %17; }
QLineEdit:disabled { background: %10; color: %11; }
QLineEdit[invalid="true"] { border: 2px solid %14; padding: 0px 7px; min-height: %15px; }
QCheckBox { min-height: %1px; spacing: 8px; }
QToolTip { border: 1px solid %2; padding: 4px 8px; }
)")
        .arg(height)
        .arg(Css(border), Css(button), Css(text), Css(hover), Css(accent), Css(pressed),
             Css(AData.Q("AccentTextColor")), Css(accentHover))
        .arg(Css(window), Css(AData.Q("DisabledTextColor")))
        .arg(height - 2) // the editor's frame adds to it
        .arg(Css(content), Css(AData.Q("ErrorColor")))
        .arg(height - 4) // a thicker frame takes its room from the text, so nothing moves
        .arg(Css(focusedBorder), Css(focusedBackground));
}

void TSkinPainter::SetFocusedEditorStyle(std::optional<TColor> ABorderColor,
                                         std::optional<TColor> ABackgroundColor)
{
    Painter().FocusedEditorBorder = ABorderColor;
    Painter().FocusedEditorBackground = ABackgroundColor;
    Refresh();
}

void TSkinPainter::Apply(std::shared_ptr<TSkinData> AData, bool ATouchMode)
{
    Painter().Data = std::move(AData);
    Painter().TouchMode = ATouchMode;
    Refresh();
}

void TSkinPainter::Refresh()
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    const auto& data = Painter().Data;
    if (!application || !data)
        return;
    // The same look on every desktop: Qt's own style, its own font choice.
    auto& style = Painter().Style;
    if (!style) {
        style = new TSkinStyle;
        QApplication::setStyle(style);
    }
    style->SetScrollBarLook(ScrollBarLookOf(*data, Painter().TouchMode));
    QFont font;
    font.setFamilies(
        {QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(10);
    QApplication::setFont(font);
    QApplication::setPalette(PaletteOf(*data));
    application->setStyleSheet(StyleSheetOf(*data, Painter().TouchMode));
}

void TSkinController::SetSkinName(const QString& AName)
{
    FSkinName = AName;
    Paint();
}

void TSkinController::SetPaletteName(const QString& AName)
{
    FPaletteName = AName;
    Paint();
}

void TSkinController::SetTouchMode(bool AActive)
{
    if (FTouchMode == AActive)
        return;
    FTouchMode = AActive;
    Paint();
}

void TSkinController::Paint()
{
    // A skin the engine does not know leaves the look as it is.
    if (auto data = TSkinData::New(FSkinName, FPaletteName))
        TSkinPainter::Apply(std::move(data), FTouchMode);
}
