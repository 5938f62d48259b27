/*
 * Tests the skin subsystem through its static facade: mapping names and titles to enums, the error
 * raised before any container is built, the order in which listeners hear skin and palette
 * changes, colour lookup and override, each skin/palette data set's completeness and text
 * contrast, and how a live scroll bar is drawn. Fixture tests start with no container, build one
 * with TSkinBuilder::Build, and then reach it through TSkin. Registered listeners all write into
 * one shared log. Expectations compare that whole ordered log against lists built with Entry.
 */
#include "framework/Nx.Exception.h"
#include "tests/support/TestSupport.h"
#include "ui/skin/Nx.Skin.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Writes down every notification as "<name>:skin=<n>" or "<name>:palette=<n>".
class TRecordingListener final : public ISkinListener
{
public:
    // ALog is held by reference, so the list must outlive the listener; both the fixture's Log and
    // the tests' local lists do.
    TRecordingListener(QString AName, QStringList& ALog) : FName(std::move(AName)), FLog(ALog) {}

    // Optional hooks run after the entry is logged, letting a test act from inside a notification,
    // for example by adding or removing listeners or by querying the facade.
    std::function<void()> OnSkin;
    std::function<void()> OnPalette;

    void OnSkinChanged(TSkinNameEnum ASkin) override
    {
        FLog << QStringLiteral("%1:skin=%2").arg(FName).arg(int(ASkin));
        if (OnSkin)
            OnSkin();
    }
    void OnPaletteChanged(TSkinPaletteEnum APalette) override
    {
        FLog << QStringLiteral("%1:palette=%2").arg(FName).arg(int(APalette));
        if (OnPalette)
            OnPalette();
    }

private:
    QString FName;
    QStringList& FLog;
};

// Enum values as plain ints, the form that Entry and the listener write into the log.
constexpr int White = int(TSkinNameEnum::White);
constexpr int Dark = int(TSkinNameEnum::Dark);
constexpr int Default = int(TSkinPaletteEnum::Default);
constexpr int Forest = int(TSkinPaletteEnum::Forest);

// Builds an expected entry in the same format the listener writes, so Entry("a", "skin", Dark)
// matches what listener "a" logs when told of the Dark skin.
QString Entry(const char* AName, const char* AWhat, int AValue)
{
    return QStringLiteral("%1:%2=%3").arg(AName, AWhat).arg(AValue);
}

// Every test starts and ends without a skin container; its listeners leave
// with it. The look outlives the container, so a test that built one leaves
// the look as the program starts, also when it stopped midway.
class Skin : public testing::Test
{
protected:
    // Releasing first removes any container left behind, so tests that expect the not-initialized
    // error actually see it.
    void SetUp() override { TSkinContainerSingleton::ReleaseInstance(); }
    // Listeners are removed first, so the skin reset below notifies none of the listener objects
    // that are destroyed with FListeners.
    void TearDown() override
    {
        for (const auto& listener : FListeners)
            TSkin::RemoveListener(listener.get());
        // The facade raises when no container exists, so the look is reset only when one was
        // built; touch mode and skin are restored before release because the look outlives the
        // container.
        if (TSkinContainerSingleton::Instantiated()) {
            TSkin::SetTouchMode(false);
            TSkin::SetDefaultSkin();
        }
        TSkinContainerSingleton::ReleaseInstance();
    }

    // A listener that leaves the observer when the test ends.
    TRecordingListener& Listen(const char* AName)
    {
        // Each listener sits in its own heap block, so the pointer handed to the observer stays
        // valid when the vector grows.
        FListeners.push_back(std::make_unique<TRecordingListener>(QString::fromLatin1(AName), Log));
        TSkin::AddListener(FListeners.back().get());
        return *FListeners.back();
    }

    QStringList Log;

private:
    std::vector<std::unique_ptr<TRecordingListener>> FListeners;
};

} // namespace

TEST(SkinEnums, NamesAndTitlesMapByTrimmedCaseInsensitiveMatch)
{
    // SkinNameToEnum knows the stored names and SkinTitleToEnum knows the shown titles; both trim
    // and ignore case, and unknown text, the empty string included, falls back to White, as
    // "Black" shows.
    const struct
    {
        QString Text;
        TSkinNameEnum ByName;
        TSkinNameEnum ByTitle;
    } skins[] = {
        {"Office2019Black", TSkinNameEnum::Dark, TSkinNameEnum::White},
        {"  office2019black ", TSkinNameEnum::Dark, TSkinNameEnum::White},
        {"Office2019White", TSkinNameEnum::White, TSkinNameEnum::White},
        {" dark ", TSkinNameEnum::White, TSkinNameEnum::Dark},
        {"Black", TSkinNameEnum::White, TSkinNameEnum::White},
        {"", TSkinNameEnum::White, TSkinNameEnum::White},
    };
    for (const auto& c : skins) {
        EXPECT_EQ(TSkinEnums::SkinNameToEnum(c.Text), c.ByName) << c.Text.toStdString();
        EXPECT_EQ(TSkinEnums::SkinTitleToEnum(c.Text), c.ByTitle) << c.Text.toStdString();
    }
    EXPECT_EQ(TSkinEnums::SkinEnumToName(TSkinNameEnum::White), "Office2019White");
    EXPECT_EQ(TSkinEnums::SkinEnumToName(TSkinNameEnum::Dark), "Office2019Black");

    const struct
    {
        TSkinPaletteEnum Palette;
        QString Name;
    } palettes[] = {
        {TSkinPaletteEnum::Default, "Default"},
        {TSkinPaletteEnum::Amber, "Amber"},
        {TSkinPaletteEnum::FireBrick, "Fire Brick"},
        {TSkinPaletteEnum::Forest, "Forest"},
        {TSkinPaletteEnum::Pine, "Pine"},
        {TSkinPaletteEnum::Plum, "Plum"},
        {TSkinPaletteEnum::Yale, "Yale"},
    };
    for (const auto& c : palettes) {
        EXPECT_EQ(TSkinEnums::PaletteEnumToName(c.Palette), c.Name);
        EXPECT_EQ(TSkinEnums::PaletteNameToEnum(c.Name), c.Palette);
        // Upper case with padding must still map back, which proves the lookup trims and ignores
        // case.
        EXPECT_EQ(TSkinEnums::PaletteNameToEnum(" " + c.Name.toUpper() + " "), c.Palette);
    }
    // Near misses fall back to Default: "FireBrick" lacks the space that the real name has.
    for (const QString other : {"FireBrick", "Green", ""})
        EXPECT_EQ(TSkinEnums::PaletteNameToEnum(other), TSkinPaletteEnum::Default)
            << other.toStdString();
}

TEST_F(Skin, FacadeBeforeTheBuilderRaises)
{
    // Each call that needs the container must raise the same message while none exists; SetUp
    // guarantees that no container is present.
    const std::function<void()> calls[] = {
        [] { TSkin::GetCurrentSkin(); },
        [] { TSkin::SetDefaultSkin(); },
        [] { TSkin::SetCurrentSkin(TSkinNameEnum::Dark); },
        [] { TSkin::SetCurrentSkin(QStringLiteral("Dark")); },
        [] { TSkin::SetTouchMode(true); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // A call that returns normally is itself a failure.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), "Skin container not initialized yet!");
        }
    }
    // The listener functions need no container.
    QStringList log;
    TRecordingListener listener("a", log);
    TSkin::AddListener(&listener);
    EXPECT_TRUE(TSkinObserver::HasListener(&listener));
    TSkin::RemoveListener(&listener);
    EXPECT_FALSE(TSkinObserver::HasListener(&listener));
}

TEST_F(Skin, FirstBuildTellsListenersBeforeTheContainerIsReachable)
{
    auto& a = Listen("a");
    QString seen;
    // Queries the facade from inside the first notification to show that listeners hear of the
    // first build before the container becomes reachable.
    a.OnSkin = [&] {
        try {
            TSkin::GetCurrentSkin();
        } catch (const Exception& E) {
            seen = E.Message();
        }
    };
    TSkinBuilder::Build(TSkinNameEnum::White, TSkinPaletteEnum::Forest);

    EXPECT_EQ(seen, "Skin container not initialized yet!");
    // The skin, the palette in force with it, then the palette asked for.
    EXPECT_EQ(Log, QStringList({Entry("a", "skin", White), Entry("a", "palette", Default),
                                Entry("a", "palette", Forest)}));
    EXPECT_EQ(TSkin::GetCurrentSkin(), TSkinNameEnum::White);
    EXPECT_EQ(TSkinContainerSingleton::Instance()->GetCurrentPallete(), TSkinPaletteEnum::Forest);
    EXPECT_FALSE(TSkinContainerSingleton::Instance()->GetTouchMode());

    // The first build wins.
    Log.clear();
    TSkinBuilder::Build(TSkinNameEnum::Dark, TSkinPaletteEnum::Plum);
    EXPECT_EQ(TSkin::GetCurrentSkin(), TSkinNameEnum::White);
    // A second Build neither replaces the skin nor notifies anyone.
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(Skin, SkinChangeTellsEveryListenerTheSkinThenThePalette)
{
    TSkinBuilder::Build(TSkinNameEnum::White, TSkinPaletteEnum::Forest);
    auto& a = Listen("a");
    Listen("b");
    TSkin::AddListener(&a); // a second registration changes nothing

    TSkin::SetCurrentSkin(QStringLiteral(" dark "));
    // Every listener hears the skin before any of them hears the palette, and the unchanged
    // palette is still sent after a skin change.
    EXPECT_EQ(Log, QStringList({Entry("a", "skin", Dark), Entry("b", "skin", Dark),
                                Entry("a", "palette", Forest), Entry("b", "palette", Forest)}));
    EXPECT_EQ(TSkin::GetCurrentSkin(), TSkinNameEnum::Dark);

    // What is in force already tells nobody.
    Log.clear();
    TSkin::SetCurrentSkin(TSkinNameEnum::Dark);
    TSkinContainerSingleton::Instance()->SetCurrentPallete(TSkinPaletteEnum::Forest);
    EXPECT_TRUE(Log.isEmpty());

    // A new palette alone is told alone; once removed, a listener hears nothing.
    TSkin::RemoveListener(&a);
    TSkinContainerSingleton::Instance()->SetCurrentPallete(TSkinPaletteEnum::Yale);
    EXPECT_EQ(Log, QStringList({Entry("b", "palette", int(TSkinPaletteEnum::Yale))}));

    Log.clear();
    // Back to White, with the Yale palette carried over rather than reset to Default.
    TSkin::SetDefaultSkin();
    EXPECT_EQ(Log, QStringList({Entry("b", "skin", White),
                                Entry("b", "palette", int(TSkinPaletteEnum::Yale))}));
}

TEST_F(Skin, ListenersMayLeaveWhileBeingNotified)
{
    TSkinBuilder::Build(TSkinNameEnum::White, TSkinPaletteEnum::Forest);
    auto& a = Listen("a");
    auto& b = Listen("b");
    auto& c = Listen("c");
    auto& d = Listen("d");
    // a leaves itself; b sends c away before c's turn (c may be gone by then);
    // d, joining during the notification, hears from the next one on.
    a.OnSkin = [&] { TSkin::RemoveListener(&a); };
    b.OnSkin = [&] { TSkin::RemoveListener(&c); };
    TRecordingListener late("e", Log);
    d.OnSkin = [&] { TSkin::AddListener(&late); };

    TSkin::SetCurrentSkin(TSkinNameEnum::Dark);
    // Trace: a, b and d hear the skin, since b removed c before c's turn; the palette round then
    // reaches b and d (a removed itself) and also e, which d added.
    EXPECT_EQ(Log, QStringList({Entry("a", "skin", Dark), Entry("b", "skin", Dark),
                                Entry("d", "skin", Dark), Entry("b", "palette", Forest),
                                Entry("d", "palette", Forest), Entry("e", "palette", Forest)}));
    EXPECT_FALSE(TSkinObserver::HasListener(&a));
    EXPECT_FALSE(TSkinObserver::HasListener(&c));
    // late is a local the fixture does not own, so it is removed here before it goes out of scope.
    TSkin::RemoveListener(&late);
}

TEST_F(Skin, ColoursOfTheCurrentSkin)
{
    TSkinBuilder::Build(TSkinNameEnum::White, TSkinPaletteEnum::Forest);
    // Each unknown colour, property, group or element yields the same unknown-colour value instead
    // of raising.
    EXPECT_EQ(TSkinColors::GetColorByName("NoSuchColor"), 0x0000FF00u);
    EXPECT_EQ(TSkinColors::GetColorByProperty("Editor", "NoSuchProperty"), 0x0000FF00u);
    EXPECT_EQ(TSkinColors::GetColorByProperty("NoSuchGroup", "BorderColor"), 0x0000FF00u);
    EXPECT_EQ(TSkinColors::GetColorByElement("HamburgerMenu", "NoSuchElement"), 0x0000FF00u);
    EXPECT_NE(TSkinColors::GetHamburgerMenuBackgroundColor(), TSkinConsts::UnknownColor);

    // Unknown names change nothing; a known one is drawn at once.
    const QPalette before = QApplication::palette();
    // Setting an unknown name neither creates the colour nor touches the application palette.
    TSkinColors::SetColorByName("NoSuchColor", 0x00123456);
    EXPECT_EQ(TSkinColors::GetColorByName("NoSuchColor"), TSkinConsts::UnknownColor);
    EXPECT_EQ(QApplication::palette(), before);

    // InactiveColor feeds the application's inactive Highlight, which changes as soon as the
    // colour is set.
    TSkinColors::SetColorByName("InactiveColor", TSkinColors::GetSelectionColor());
    EXPECT_EQ(TSkinColors::GetInactiveColor(), TSkinColors::GetSelectionColor());
    EXPECT_EQ(QApplication::palette().color(QPalette::Inactive, QPalette::Highlight),
              ToQColor(TSkinColors::GetSelectionColor()));

    // A new skin brings its own colours again.
    const TColor whiteContent = TSkinColors::GetContentColor();
    // Changing the skin reloads its colours, which drops the InactiveColor override and repaints
    // Base from the new content colour.
    TSkin::SetCurrentSkin(TSkinNameEnum::Dark);
    EXPECT_NE(TSkinColors::GetContentColor(), whiteContent);
    EXPECT_NE(TSkinColors::GetInactiveColor(), TSkinColors::GetSelectionColor());
    EXPECT_EQ(QApplication::palette().color(QPalette::Base),
              ToQColor(TSkinColors::GetContentColor()));

    EXPECT_EQ(TSkinColors::ColorToHex(TSkinMaterialColors::Red50()), "FFEBEE");
    // ColorToHex prints the lowest byte first and drops the top one: 0xFF0A0B0C gives "0C0B0A".
    EXPECT_EQ(TSkinColors::ColorToHex(0xFF0A0B0C), "0C0B0A");
}

TEST(SkinMaterialColors, MaterialDesignValues)
{
    const struct
    {
        TColor Color;
        const char* Rgb;
    } cases[] = {
        {TSkinMaterialColors::Red50(), "FFEBEE"},     {TSkinMaterialColors::Green50(), "E8F5E9"},
        {TSkinMaterialColors::Orange50(), "FFF3E0"},  {TSkinMaterialColors::Yellow50(), "FFFDE7"},
        {TSkinMaterialColors::Blue50(), "E3F2FD"},    {TSkinMaterialColors::Red100(), "FFCDD2"},
        {TSkinMaterialColors::Green100(), "C8E6C9"},  {TSkinMaterialColors::Orange100(), "FFE0B2"},
        {TSkinMaterialColors::Yellow100(), "FFF9C4"}, {TSkinMaterialColors::Blue100(), "BBDEFB"},
        {TSkinMaterialColors::Red200(), "EF9A9A"},    {TSkinMaterialColors::Green200(), "A5D6A7"},
        {TSkinMaterialColors::Orange200(), "FFCC80"}, {TSkinMaterialColors::Yellow200(), "FFF59D"},
        {TSkinMaterialColors::Blue200(), "90CAF9"},   {TSkinMaterialColors::Red300(), "E57373"},
        {TSkinMaterialColors::Green300(), "81C784"},  {TSkinMaterialColors::Orange300(), "FFB74D"},
        {TSkinMaterialColors::Yellow300(), "FFF176"}, {TSkinMaterialColors::Blue300(), "64B5F6"},
        {TSkinMaterialColors::Red800(), "C62828"},    {TSkinMaterialColors::Green800(), "2E7D32"},
        {TSkinMaterialColors::Orange800(), "EF6C00"}, {TSkinMaterialColors::Yellow800(), "F9A825"},
        {TSkinMaterialColors::Blue800(), "1565C0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TSkinColors::ColorToHex(c.Color), c.Rgb);
        // The top byte is zero for each of these colours.
        EXPECT_EQ(c.Color >> 24, 0u) << c.Rgb;
    }
    // Red is stored in the low byte, so 0x00327D2E prints as "2E7D32".
    EXPECT_EQ(TSkinMaterialColors::Green800(), 0x00327D2Eu);
}

namespace {

// Relative luminance: each 0..1 channel is linearised (divided by 12.92 up to 0.03928, raised to a
// power curve above that) and then weighted most towards green.
double Luminance(const QColor& AColor)
{
    const auto linear = [](double AChannel) {
        return AChannel <= 0.03928 ? AChannel / 12.92 : std::pow((AChannel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(AColor.redF()) + 0.7152 * linear(AColor.greenF()) +
           0.0722 * linear(AColor.blueF());
}

// Ratio of the lighter to the darker luminance, each offset by 0.05. It runs from 1 for two equal
// colours to 21 for white on black (1.05 / 0.05).
double Contrast(const QColor& A, const QColor& B)
{
    const double la = Luminance(A), lb = Luminance(B);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Every skin and palette has every colour the screens read, and its texts stay
// readable on the backgrounds they are drawn on.
TEST(SkinData, EverySkinAndPaletteIsCompleteAndReadable)
{
    const QStringList names = {"ContentColor",
                               "ContentTextColor",
                               "LayoutControlColor",
                               "SelectionColor",
                               "InactiveColor",
                               "HeaderBackgroundColor",
                               "GridLikeControlContentEvenColor",
                               "SpreadSheetSelectionColor",
                               "ContainerBorderColor",
                               "ContainerHighlightBorderColor"};
    for (const TSkinNameEnum skin : {TSkinNameEnum::White, TSkinNameEnum::Dark}) {
        // Walks the palettes by integer from Default to Yale, which relies on the enum values
        // between them being contiguous.
        for (int palette = int(TSkinPaletteEnum::Default); palette <= int(TSkinPaletteEnum::Yale);
             ++palette) {
            const auto data =
                TSkinData::New(TSkinEnums::SkinEnumToName(skin),
                               TSkinEnums::PaletteEnumToName(TSkinPaletteEnum(palette)));
            ASSERT_NE(data, nullptr);
            const std::string where =
                data->SkinName().toStdString() + "/" + data->PaletteName().toStdString();
            // Round trip: the data's palette name must map back to the palette it was made for.
            EXPECT_EQ(TSkinEnums::PaletteNameToEnum(data->PaletteName()), TSkinPaletteEnum(palette))
                << where;
            for (const QString& name : names)
                EXPECT_TRUE(data->Color(name)) << where << " " << name.toStdString();
            EXPECT_TRUE(data->Element("HamburgerMenu", "Background")) << where;

            // Body text must reach a ratio of at least 7 on each background it is drawn on; accent
            // text and menu text need at least 4.5.
            const QColor text = data->Q("ContentTextColor");
            for (const char* back : {"ContentColor", "LayoutControlColor", "SelectionColor",
                                     "InactiveColor", "HeaderBackgroundColor"})
                EXPECT_GE(Contrast(text, data->Q(back)), 7.0) << where << " " << back;
            EXPECT_GE(Contrast(data->Q("AccentTextColor"), data->Q("AccentColor")), 4.5) << where;
            EXPECT_GE(Contrast(ToQColor(*data->Element("HamburgerMenu", "Text")),
                               ToQColor(*data->Element("HamburgerMenu", "Background"))),
                      4.5)
                << where;
        }
    }
    // An unknown skin name gives no data at all.
    EXPECT_EQ(TSkinData::New("Unknown", "Forest"), nullptr);
}

namespace {

// A list's vertical scroll bar, with its parts' places.
class TProbeScrollBar final : public QScrollBar
{
public:
    TProbeScrollBar() : QScrollBar(Qt::Vertical) {}

    // Asks the current style where a part lies, using the options the bar itself paints with, so
    // the rectangle matches the live widget.
    QRect Part(QStyle::SubControl AControl) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, AControl, this);
    }

    // The bar as drawn with its thumb under the pointer or held.
    QImage PictureWithThumb(QStyle::StateFlag AState) const
    {
        // Paints the bar into an image the size of the widget, with the slider marked as the
        // active part and the extra state set, since no real pointer ever hovers or presses it.
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.state |= AState;
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_ScrollBarSlider;
        QImage picture(size(), QImage::Format_RGB32);
        QPainter painter(&picture);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        return picture;
    }
};

// Colours as drawn: APicture may hold more device pixels than the widget's
// logical ones.
QColor Drawn(const QImage& APicture, QPoint APoint)
{
    // Example: at a ratio of 2, the logical point (3, 4) reads the device pixel (6, 8).
    const double ratio = APicture.devicePixelRatio();
    return APicture.pixelColor(int(APoint.x() * ratio), int(APoint.y() * ratio));
}

// The colour most of ARect is drawn in.
QColor Background(const QImage& APicture, const QRect& ARect)
{
    // Counts each exact colour in the rectangle, right and bottom edges included; on a tie the
    // colour kept depends on the order the hash is walked.
    QHash<QRgb, int> counts;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x)
            ++counts[Drawn(APicture, {x, y}).rgb()];
    QRgb most = 0;
    int mostCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > mostCount)
            most = it.key(), mostCount = it.value();
    return QColor::fromRgb(most);
}

// The strongest contrast to ABackground within ARect.
double StrongestContrast(const QImage& APicture, const QRect& ARect, const QColor& ABackground)
{
    // Starts at 1, the ratio of any colour to itself, so an area drawn only in the background
    // colour yields 1.
    double strongest = 1.0;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x)
            strongest = std::max(strongest, Contrast(Drawn(APicture, {x, y}), ABackground));
    return strongest;
}

} // namespace

// A list at its top shows its thumb at the top of the bar: the thumb must stand
// out of its groove, and the groove must not be the part that catches the eye,
// or the list reads as scrolled to its end. The arrows stay visible too.
TEST_F(Skin, ScrollBarThumbStandsOutOfItsGrooveAndArrowsStayVisible)
{
    TSkinBuilder::Build(TSkinNameEnum::White, TSkinPaletteEnum::Forest);
    // One list on screen the whole time: a change of skin or touch mode must
    // reach the bars already shown.
    QListWidget list;
    for (int row = 0; row < 100; ++row)
        list.addItem(QStringLiteral("Item %1").arg(row));
    // The list takes ownership of the bar once it is set as its vertical scroll bar.
    auto* scrollBar = new TProbeScrollBar;
    list.setVerticalScrollBar(scrollBar);
    const TProbeScrollBar& bar = *scrollBar;
    list.resize(240, 240);
    list.show();
    // 100 rows in a 240-pixel list must overflow, so a thumb and a groove exist, and the list
    // starts at its top.
    ASSERT_GT(bar.maximum(), 0);
    ASSERT_EQ(bar.value(), 0);

    for (const TSkinNameEnum skin : {TSkinNameEnum::White, TSkinNameEnum::Dark}) {
        // Reset for each skin; the mouse pass sets it and the touch pass that follows compares
        // against it.
        int mouseWidth = 0;
        for (const bool touch : {false, true}) {
            TSkin::SetCurrentSkin(skin);
            TSkin::SetTouchMode(touch);
            const std::string where =
                TSkinEnums::SkinEnumToName(skin).toStdString() + (touch ? " touch" : "");
            // The list lays its bar out anew once back in the event loop; a
            // gloved finger needs it wider than a mouse does.
            EXPECT_TRUE(WaitFor([&] { return bar.width() == bar.sizeHint().width(); })) << where;
            if (touch) {
                EXPECT_GT(bar.width(), mouseWidth) << where;
            }
            mouseWidth = bar.width();
            // Grabbed after the layout has settled, so the picture shows the current skin at the
            // current width.
            const QImage picture = scrollBar->grab().toImage();

            const QPoint thumbMiddle = bar.Part(QStyle::SC_ScrollBarSlider).center();
            // With the value at 0 the thumb sits at the top, so the add-page area below it is
            // groove only.
            const QPoint grooveMiddle = bar.Part(QStyle::SC_ScrollBarAddPage).center();
            const QColor thumb = Drawn(picture, thumbMiddle);
            const QColor groove = Drawn(picture, grooveMiddle);
            const QColor window = QApplication::palette().color(QPalette::Window);
            EXPECT_GE(Contrast(thumb, groove), 3.0)
                << where << " thumb " << thumb.name().toStdString() << " groove "
                << groove.name().toStdString();
            // The thumb must stand out from the window more than the groove does, so the eye lands
            // on the thumb.
            EXPECT_GT(Contrast(thumb, window), Contrast(groove, window)) << where;
            // Hover and pressed states are painted off-screen, and the thumb must stay distinct
            // from the groove in both.
            for (const auto state : {QStyle::State_MouseOver, QStyle::State_Sunken}) {
                const QImage held = bar.PictureWithThumb(state);
                EXPECT_GE(Contrast(Drawn(held, thumbMiddle), Drawn(held, grooveMiddle)), 3.0)
                    << where << " state " << int(state);
            }

            for (const auto arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
                const QRect button = bar.Part(arrow);
                ASSERT_FALSE(button.isEmpty()) << where;
                // The button's face is taken to be its most frequent colour.
                const QColor face = Background(picture, button);
                // The arrow is drawn in the middle of its button, away from its edges.
                const QRect middle(button.center() -
                                       QPoint(button.width() / 4, button.height() / 4),
                                   button.size() / 2);
                // Some pixel in the middle, where the arrow is drawn, must contrast at least 3
                // with the face. Example: a 16x16 button at (0,0) has its centre at (7,7), so the
                // middle is the 8x8 square starting at (3,3).
                EXPECT_GE(StrongestContrast(picture, middle, face), 3.0)
                    << where << " arrow " << int(arrow) << " on " << face.name().toStdString();
            }
        }
    }
}
