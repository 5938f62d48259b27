#pragma once

#include "framework/Nx.Singleton.h"
#include "ui/platform/Platform.Skin.h"

#include <QString>
#include <memory>
#include <vector>

// The overall look: light or dark.
enum class TSkinNameEnum
{
    White,
    Dark
};

// The accent colour scheme within a skin.
enum class TSkinPaletteEnum
{
    Default,
    Amber,
    FireBrick,
    Forest,
    Pine,
    Plum,
    Yale
};

class TSkinConsts final
{
public:
    TSkinConsts() = delete;

    // What a colour lookup answers when the skin has no such colour: pure green.
    static constexpr TColor UnknownColor = 0x0000FF00;

    static QString WhiteSkinName() { return QStringLiteral("Office2019White"); }
    static QString DarkSkinName() { return QStringLiteral("Office2019Black"); }
    static QString WhiteSkinTitle() { return QStringLiteral("White"); }
    static QString DarkSkinTitle() { return QStringLiteral("Dark"); }
    static QString AmberPaletteName() { return QStringLiteral("Amber"); }
    static QString FireBrickPaletteName() { return QStringLiteral("Fire Brick"); }
    static QString ForestPaletteName() { return QStringLiteral("Forest"); }
    static QString PinePaletteName() { return QStringLiteral("Pine"); }
    static QString PlumPaletteName() { return QStringLiteral("Plum"); }
    static QString YalePaletteName() { return QStringLiteral("Yale"); }
    static QString DefaultPaletteName() { return QStringLiteral("Default"); }
};

// Names and enumerations meet by IsSameText; a name that matches nothing
// gives White or Default.
class TSkinEnums final
{
public:
    TSkinEnums() = delete;

    static TSkinNameEnum SkinNameToEnum(const QString& ASkinName);
    static TSkinNameEnum SkinTitleToEnum(const QString& ASkinTitle);
    static QString SkinEnumToName(TSkinNameEnum ASkin);
    static TSkinPaletteEnum PaletteNameToEnum(const QString& APaletteName);
    static QString PaletteEnumToName(TSkinPaletteEnum APalette);
};

// Everything that follows skin changes: every base form, frame and data module.
class ISkinListener
{
public:
    virtual ~ISkinListener() = default;
    virtual void OnSkinChanged(TSkinNameEnum ASkin) = 0;
    virtual void OnPaletteChanged(TSkinPaletteEnum APalette) = 0;
};

// The listeners, in registration order. It does not own them: they join when
// created and leave before they are destroyed. A listener may leave (or make
// another one leave) while being notified; one that joins during a
// notification hears from the next one on. Main thread only.
class TSkinObserver final
{
public:
    TSkinObserver() = delete;

    static void AddListener(ISkinListener* AListener);
    static void RemoveListener(ISkinListener* AListener);
    static void NotifyListeners(TSkinNameEnum ASkin);
    static void NotifyListeners(TSkinPaletteEnum APalette);
    static bool HasListener(const ISkinListener* AListener);
};

class ISkinContainer
{
public:
    virtual ~ISkinContainer() = default;
    virtual bool GetTouchMode() const = 0;
    virtual TSkinNameEnum GetCurrentSkin() const = 0;
    virtual TSkinPaletteEnum GetCurrentPallete() const = 0;
    virtual void SetTouchMode(bool AValue) = 0;
    // Setting what is already in force changes nothing and tells nobody. A new
    // skin is told to every listener, then the palette in force.
    virtual void SetCurrentSkin(TSkinNameEnum AValue) = 0;
    virtual void SetCurrentPallete(TSkinPaletteEnum AValue) = 0;
};

class TSkinContainer final : public ISkinContainer
{
public:
    // Touch mode off, then the skin and the palette, telling the listeners.
    TSkinContainer(TSkinNameEnum ADefaultSkin, TSkinPaletteEnum ADefaultPalette);

    bool GetTouchMode() const override;
    TSkinNameEnum GetCurrentSkin() const override;
    TSkinPaletteEnum GetCurrentPallete() const override;
    void SetTouchMode(bool AValue) override;
    void SetCurrentSkin(TSkinNameEnum AValue) override;
    void SetCurrentPallete(TSkinPaletteEnum AValue) override;

private:
    const std::unique_ptr<TSkinController> FSkinController;
};

class TSkinContainerFactory final
{
public:
    TSkinContainerFactory() = delete;

    static std::shared_ptr<ISkinContainer> New(TSkinNameEnum ADefaultSkin,
                                               TSkinPaletteEnum ADefaultPalette);
};

class TSkinContainerSingleton final
    : public TContainerSingleton<ISkinContainer, TSkinContainerSingleton>
{
public:
    static constexpr const char* NotInitializedMessage = "Skin container not initialized yet!";

    // Builds the container unless one exists (then the arguments are ignored).
    // It is stored only after its construction, so the listeners it tells then
    // cannot reach it yet.
    static std::shared_ptr<ISkinContainer> CreateInstance(TSkinNameEnum ADefaultSkin,
                                                          TSkinPaletteEnum ADefaultPalette);
};

class TSkinBuilder final
{
public:
    TSkinBuilder() = delete;

    // The first build wins; later builds change nothing.
    static void Build(TSkinNameEnum ADefaultSkin, TSkinPaletteEnum ADefaultPalette);
};

// The screens' way to the skin. All but the listener functions raise "Skin
// container not initialized yet!" before TSkinBuilder::Build. There is no
// palette setter: the palette stays the one the container was built with.
class TSkin final
{
public:
    TSkin() = delete;

    static TSkinNameEnum GetCurrentSkin();
    static void SetDefaultSkin();
    static void SetCurrentSkin(TSkinNameEnum ASkin);
    // "Dark" (trimmed, any case) selects Dark, every other title White.
    static void SetCurrentSkin(const QString& ASkin);
    static void SetTouchMode(bool AActive);
    static void AddListener(ISkinListener* AListener);
    static void RemoveListener(ISkinListener* AListener);
};

// Named colours of the skin the application is drawn with now; they need no
// container. A colour the skin lacks (or no skin at all) reads as UnknownColor.
class TSkinColors final
{
public:
    TSkinColors() = delete;

    static TColor GetColorByName(const QString& AColorName);
    static TColor GetColorByProperty(const QString& AGroupName, const QString& APropName);
    static TColor GetColorByElement(const QString& AGroupName, const QString& AElementName);
    // Overwrites a colour the skin has and redraws once; an unknown name does nothing.
    static void SetColorByName(const QString& AColorName, TColor ANewColor);

    static TColor GetHamburgerMenuBackgroundColor();
    static TColor GetGroupPanelBorderColor();
    static TColor GetGroupPanelHighlightBorderColor();
    static TColor GetContentColor();
    static TColor GetContentTextColor();
    static TColor GetLayoutControlColor();
    static TColor GetSelectionColor();
    static TColor GetHeaderBackgroundColor();
    static TColor GetInactiveColor();
    static TColor GetGridLikeControlContentEvenColor();
    static TColor GetSpreadSheetSelectionColor();

    // "RRGGBB" in upper case; the highest byte is ignored.
    static QString ColorToHex(TColor AColor);
};

// Status colours from the Material Design palette, as $00BBGGRR.
class TSkinMaterialColors final
{
public:
    TSkinMaterialColors() = delete;

    static constexpr TColor Red50() { return 0x00EEEBFF; }
    static constexpr TColor Green50() { return 0x00E9F5E8; }
    static constexpr TColor Orange50() { return 0x00E0F3FF; }
    static constexpr TColor Yellow50() { return 0x00E7FDFF; }
    static constexpr TColor Blue50() { return 0x00FDF2E3; }
    static constexpr TColor Red100() { return 0x00D2CDFF; }
    static constexpr TColor Green100() { return 0x00C9E6C8; }
    static constexpr TColor Orange100() { return 0x00B2E0FF; }
    static constexpr TColor Yellow100() { return 0x00C4F9FF; }
    static constexpr TColor Blue100() { return 0x00FBDEBB; }
    static constexpr TColor Red200() { return 0x009A9AEF; }
    static constexpr TColor Green200() { return 0x00A7D6A5; }
    static constexpr TColor Orange200() { return 0x0080CCFF; }
    static constexpr TColor Yellow200() { return 0x009DF5FF; }
    static constexpr TColor Blue200() { return 0x00F9CA90; }
    static constexpr TColor Red300() { return 0x007373E5; }
    static constexpr TColor Green300() { return 0x0084C781; }
    static constexpr TColor Orange300() { return 0x004DB7FF; }
    static constexpr TColor Yellow300() { return 0x0076F1FF; }
    static constexpr TColor Blue300() { return 0x00F6B564; }
    static constexpr TColor Red800() { return 0x002828C6; }
    static constexpr TColor Green800() { return 0x00327D2E; }
    static constexpr TColor Orange800() { return 0x00006CEF; }
    static constexpr TColor Yellow800() { return 0x0025A8F9; }
    static constexpr TColor Blue800() { return 0x00C06515; }
};
