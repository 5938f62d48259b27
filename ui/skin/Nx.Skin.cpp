/*
 * Maps skin and palette names to their enumerations and keeps the process-wide list of skin
 * listeners. It also implements the container, which stores the names in a TSkinController and
 * notifies listeners when a name actually changes. TSkin forwards to the container held by
 * TSkinContainerSingleton, which TSkinBuilder creates. TSkinColors reads and writes named colours
 * through TSkinPainter::Current and never touches the container. Every listener call goes through
 * Listeners(), which answers null once the static list has been destroyed at program end, so later
 * joins, leaves and notifications do nothing.
 */
#include "Nx.Skin.h"

#include "framework/Nx.Functions.h"

#include <algorithm>

namespace {

// Pairs a palette with the function giving its name; the name is built at each lookup, not stored.
struct TPaletteName
{
    TSkinPaletteEnum Palette;
    QString (*Name)();
};

// In the order names are tried; Default is what matches none of them.
const TPaletteName PaletteNames[] = {
    {TSkinPaletteEnum::Amber, &TSkinConsts::AmberPaletteName},
    {TSkinPaletteEnum::FireBrick, &TSkinConsts::FireBrickPaletteName},
    {TSkinPaletteEnum::Forest, &TSkinConsts::ForestPaletteName},
    {TSkinPaletteEnum::Pine, &TSkinConsts::PinePaletteName},
    {TSkinPaletteEnum::Plum, &TSkinConsts::PlumPaletteName},
    {TSkinPaletteEnum::Yale, &TSkinConsts::YalePaletteName},
};

// The listener list. Removal during a notification only empties the entry
// (the loop skips it) and the list is compacted when the outermost
// notification ends, so no listener is skipped or called after it left.
class TListenerList final
{
public:
    // Listeners that leave during static destruction, after this object is gone, then find
    // Listeners() null instead of reaching a destroyed vector.
    ~TListenerList() { Finalized() = true; }

    // Set once the list is gone at program end; from then on nothing joins or leaves.
    static bool& Finalized()
    {
        // A plain bool with constant initialisation, so it can still be read after the list's
        // destructor has run.
        static bool finalized = false;
        return finalized;
    }

    void Add(ISkinListener* AListener)
    {
        // Duplicates are refused, so each listener is called at most once per notification however
        // often it joins.
        if (!AListener || Contains(AListener))
            return;
        FListeners.push_back(AListener);
        FListeners.shrink_to_fit();
    }

    void Remove(ISkinListener* AListener)
    {
        const auto found = std::find(FListeners.begin(), FListeners.end(), AListener);
        if (!AListener || found == FListeners.end())
            return;
        // Erasing now would shift the entries the running loop walks by index. Nulling the slot
        // keeps every position, and the loop skips null entries.
        if (FNotifying > 0) {
            *found = nullptr;
            return;
        }
        FListeners.erase(found);
        FListeners.shrink_to_fit();
    }

    bool Contains(const ISkinListener* AListener) const
    {
        return std::find(FListeners.begin(), FListeners.end(), AListener) != FListeners.end();
    }

    template <class TCall> void Notify(TCall ACall)
    {
        ++FNotifying;
        // Runs on every exit from Notify, including an exception from a listener, so the depth
        // always drops back and compaction still happens.
        struct TDone
        {
            TListenerList& List;
            ~TDone()
            {
                // Only the outermost notification compacts. A nested one, such as a listener that
                // changes the skin again, must leave the outer loop's indices valid.
                if (--List.FNotifying == 0) {
                    std::erase(List.FListeners, nullptr);
                    List.FListeners.shrink_to_fit();
                }
            }
        } done{*this};
        // The count is taken first, so listeners appended during this round sit past it and are
        // not called until the next one. Access by index stays valid even if push_back
        // reallocates.
        const std::size_t count = FListeners.size();
        for (std::size_t index = 0; index < count; ++index)
            if (ISkinListener* listener = FListeners[index])
                ACall(*listener);
    }

private:
    // Registration order; null entries exist only while FNotifying is above zero.
    std::vector<ISkinListener*> FListeners;
    // Depth of nested notifications; zero outside Notify.
    int FNotifying = 0;
};

TListenerList* Listeners()
{
    static TListenerList list;
    return TListenerList::Finalized() ? nullptr : &list;
}

} // namespace

TSkinNameEnum TSkinEnums::SkinNameToEnum(const QString& ASkinName)
{
    // Any name but the dark one, including the white name, gives White.
    return IsSameText(ASkinName, TSkinConsts::DarkSkinName()) ? TSkinNameEnum::Dark
                                                              : TSkinNameEnum::White;
}

TSkinNameEnum TSkinEnums::SkinTitleToEnum(const QString& ASkinTitle)
{
    return IsSameText(ASkinTitle, TSkinConsts::DarkSkinTitle()) ? TSkinNameEnum::Dark
                                                                : TSkinNameEnum::White;
}

QString TSkinEnums::SkinEnumToName(TSkinNameEnum ASkin)
{
    return ASkin == TSkinNameEnum::Dark ? TSkinConsts::DarkSkinName()
                                        : TSkinConsts::WhiteSkinName();
}

TSkinPaletteEnum TSkinEnums::PaletteNameToEnum(const QString& APaletteName)
{
    // Linear search in table order; the first match wins.
    for (const TPaletteName& entry : PaletteNames)
        if (IsSameText(APaletteName, entry.Name()))
            return entry.Palette;
    return TSkinPaletteEnum::Default;
}

QString TSkinEnums::PaletteEnumToName(TSkinPaletteEnum APalette)
{
    for (const TPaletteName& entry : PaletteNames)
        if (entry.Palette == APalette)
            return entry.Name();
    // Default, and any value missing from the table, give the default name.
    return TSkinConsts::DefaultPaletteName();
}

void TSkinObserver::AddListener(ISkinListener* AListener)
{
    if (TListenerList* list = Listeners())
        list->Add(AListener);
}

void TSkinObserver::RemoveListener(ISkinListener* AListener)
{
    if (TListenerList* list = Listeners())
        list->Remove(AListener);
}

bool TSkinObserver::HasListener(const ISkinListener* AListener)
{
    const TListenerList* list = Listeners();
    // A null listener reads as absent.
    return list && AListener && list->Contains(AListener);
}

void TSkinObserver::NotifyListeners(TSkinNameEnum ASkin)
{
    if (TListenerList* list = Listeners())
        list->Notify([ASkin](ISkinListener& AListener) { AListener.OnSkinChanged(ASkin); });
}

void TSkinObserver::NotifyListeners(TSkinPaletteEnum APalette)
{
    if (TListenerList* list = Listeners())
        list->Notify(
            [APalette](ISkinListener& AListener) { AListener.OnPaletteChanged(APalette); });
}

TSkinContainer::TSkinContainer(TSkinNameEnum ADefaultSkin, TSkinPaletteEnum ADefaultPalette)
    : FSkinController(std::make_unique<TSkinController>())
{
    // Touch mode is set before the skin and palette.
    FSkinController->SetTouchMode(false);
    // Listeners are told from inside the constructor. If the controller already holds a requested
    // name, that step sends nothing.
    SetCurrentSkin(ADefaultSkin);
    SetCurrentPallete(ADefaultPalette);
}

bool TSkinContainer::GetTouchMode() const
{
    return FSkinController->TouchMode();
}

TSkinNameEnum TSkinContainer::GetCurrentSkin() const
{
    return TSkinEnums::SkinNameToEnum(FSkinController->SkinName());
}

TSkinPaletteEnum TSkinContainer::GetCurrentPallete() const
{
    return TSkinEnums::PaletteNameToEnum(FSkinController->PaletteName());
}

void TSkinContainer::SetTouchMode(bool AValue)
{
    FSkinController->SetTouchMode(AValue);
}

void TSkinContainer::SetCurrentSkin(TSkinNameEnum AValue)
{
    const QString name = TSkinEnums::SkinEnumToName(AValue);
    // The controller's name is compared with IsSameText, so an unchanged skin returns before any
    // notification.
    if (IsSameText(FSkinController->SkinName(), name))
        return;
    FSkinController->SetSkinName(name);
    TSkinObserver::NotifyListeners(AValue);
    // The palette is read back from the controller and sent again after a skin change, so
    // listeners hear the palette in force under the new skin even though it did not change.
    TSkinObserver::NotifyListeners(GetCurrentPallete());
}

void TSkinContainer::SetCurrentPallete(TSkinPaletteEnum AValue)
{
    const QString name = TSkinEnums::PaletteEnumToName(AValue);
    // As with the skin, an unchanged palette sends nothing.
    if (IsSameText(FSkinController->PaletteName(), name))
        return;
    FSkinController->SetPaletteName(name);
    TSkinObserver::NotifyListeners(AValue);
}

std::shared_ptr<ISkinContainer> TSkinContainerFactory::New(TSkinNameEnum ADefaultSkin,
                                                           TSkinPaletteEnum ADefaultPalette)
{
    return std::make_shared<TSkinContainer>(ADefaultSkin, ADefaultPalette);
}

std::shared_ptr<ISkinContainer>
TSkinContainerSingleton::CreateInstance(TSkinNameEnum ADefaultSkin,
                                        TSkinPaletteEnum ADefaultPalette)
{
    // The lambda captures the arguments by reference, so they are valid only while this call runs.
    return TContainerSingleton::CreateInstance(
        [&] { return TSkinContainerFactory::New(ADefaultSkin, ADefaultPalette); });
}

void TSkinBuilder::Build(TSkinNameEnum ADefaultSkin, TSkinPaletteEnum ADefaultPalette)
{
    // The container is returned, but here it is dropped; only creating it matters.
    TSkinContainerSingleton::CreateInstance(ADefaultSkin, ADefaultPalette);
}

TSkinNameEnum TSkin::GetCurrentSkin()
{
    return TSkinContainerSingleton::Instance()->GetCurrentSkin();
}

void TSkin::SetDefaultSkin()
{
    SetCurrentSkin(TSkinNameEnum::White);
}

void TSkin::SetCurrentSkin(TSkinNameEnum ASkin)
{
    TSkinContainerSingleton::Instance()->SetCurrentSkin(ASkin);
}

void TSkin::SetCurrentSkin(const QString& ASkin)
{
    // Titles ("White", "Dark") differ from the stored skin names. The title is converted to the
    // enumeration, then back to a name inside the container.
    SetCurrentSkin(TSkinEnums::SkinTitleToEnum(ASkin));
}

void TSkin::SetTouchMode(bool AActive)
{
    TSkinContainerSingleton::Instance()->SetTouchMode(AActive);
}

void TSkin::AddListener(ISkinListener* AListener)
{
    TSkinObserver::AddListener(AListener);
}

void TSkin::RemoveListener(ISkinListener* AListener)
{
    TSkinObserver::RemoveListener(AListener);
}

namespace {

// A lookup that found nothing becomes UnknownColor.
TColor Found(const std::optional<TColor>& AColor)
{
    return AColor.value_or(TSkinConsts::UnknownColor);
}

} // namespace

TColor TSkinColors::GetColorByName(const QString& AColorName)
{
    const auto data = TSkinPainter::Current();
    // With no current painter data, every lookup reads as UnknownColor.
    return data ? Found(data->Color(AColorName)) : TSkinConsts::UnknownColor;
}

TColor TSkinColors::GetColorByProperty(const QString& AGroupName, const QString& APropName)
{
    const auto data = TSkinPainter::Current();
    return data ? Found(data->Property(AGroupName, APropName)) : TSkinConsts::UnknownColor;
}

TColor TSkinColors::GetColorByElement(const QString& AGroupName, const QString& AElementName)
{
    const auto data = TSkinPainter::Current();
    return data ? Found(data->Element(AGroupName, AElementName)) : TSkinConsts::UnknownColor;
}

void TSkinColors::SetColorByName(const QString& AColorName, TColor ANewColor)
{
    const auto data = TSkinPainter::Current();
    // Refresh runs only when SetColor reports that the colour was set, so an unknown name causes
    // no redraw.
    if (data && data->SetColor(AColorName, ANewColor))
        TSkinPainter::Refresh();
}

TColor TSkinColors::GetHamburgerMenuBackgroundColor()
{
    // Each shortcut below is a fixed-name lookup and returns UnknownColor when the skin lacks that
    // name.
    return GetColorByElement(QStringLiteral("HamburgerMenu"), QStringLiteral("Background"));
}

TColor TSkinColors::GetGroupPanelBorderColor()
{
    return GetColorByName(QStringLiteral("ContainerBorderColor"));
}

TColor TSkinColors::GetGroupPanelHighlightBorderColor()
{
    return GetColorByName(QStringLiteral("ContainerHighlightBorderColor"));
}

TColor TSkinColors::GetContentColor()
{
    return GetColorByName(QStringLiteral("ContentColor"));
}

TColor TSkinColors::GetContentTextColor()
{
    return GetColorByName(QStringLiteral("ContentTextColor"));
}

TColor TSkinColors::GetLayoutControlColor()
{
    return GetColorByName(QStringLiteral("LayoutControlColor"));
}

TColor TSkinColors::GetSelectionColor()
{
    return GetColorByName(QStringLiteral("SelectionColor"));
}

TColor TSkinColors::GetHeaderBackgroundColor()
{
    return GetColorByName(QStringLiteral("HeaderBackgroundColor"));
}

TColor TSkinColors::GetInactiveColor()
{
    return GetColorByName(QStringLiteral("InactiveColor"));
}

TColor TSkinColors::GetGridLikeControlContentEvenColor()
{
    return GetColorByName(QStringLiteral("GridLikeControlContentEvenColor"));
}

TColor TSkinColors::GetSpreadSheetSelectionColor()
{
    return GetColorByName(QStringLiteral("SpreadSheetSelectionColor"));
}

QString TSkinColors::ColorToHex(TColor AColor)
{
    // TColor stores $00BBGGRR, so the lowest byte is printed first. Example: 0x00FF8000 gives 00,
    // 80 and FF, which makes "0080FF".
    return QStringLiteral("%1%2%3")
        .arg(AColor & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((AColor >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((AColor >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}
