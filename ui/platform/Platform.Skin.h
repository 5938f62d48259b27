#pragma once

#include <QColor>
#include <QHash>
#include <QPalette>
#include <QString>
#include <memory>
#include <optional>

// A colour as the screens pass it around: red in the lowest byte, then green,
// then blue ($00BBGGRR). It becomes a QColor only where Qt draws it.
using TColor = quint32;

QColor ToQColor(TColor AColor);
TColor ToColor(const QColor& AColor);

// The named colours of one skin in one palette: colours by name, and element
// groups with colour properties and element colours. Names match without
// regard to case or surrounding blanks.
class TSkinData final
{
public:
    // The skins and palettes the engine draws; any other palette name is
    // drawn as the default one. Null for a skin the engine does not know.
    static std::shared_ptr<TSkinData> New(const QString& ASkinName, const QString& APaletteName);
    static bool IsKnownSkin(const QString& ASkinName);

    const QString& SkinName() const { return FSkinName; }
    const QString& PaletteName() const { return FPaletteName; }
    bool IsDark() const { return FDark; }

    std::optional<TColor> Color(const QString& AName) const;
    std::optional<TColor> Property(const QString& AGroupName, const QString& APropName) const;
    std::optional<TColor> Element(const QString& AGroupName, const QString& AElementName) const;
    // False, and nothing changes, when the skin has no colour of that name.
    bool SetColor(const QString& AName, TColor AColor);

    // The colour of a name the engine itself defines; never missing.
    QColor Q(const QString& AName) const;

private:
    struct TGroup
    {
        QHash<QString, TColor> Properties;
        QHash<QString, TColor> Elements;
    };

    TSkinData(QString ASkinName, QString APaletteName, bool ADark);
    void Put(const QString& AName, const QColor& AColor);
    void PutProperty(const QString& AGroupName, const QString& APropName, const QColor& AColor);
    void PutElement(const QString& AGroupName, const QString& AElementName, const QColor& AColor);

    QString FSkinName;
    QString FPaletteName;
    bool FDark;
    QHash<QString, TColor> FColors;
    QHash<QString, TGroup> FGroups;
};

// The look the whole application is drawn with: the Fusion style (its scroll
// bars in the skin's colours), one font, a palette and a small style sheet
// made from the current skin data. Like the application's palette it is
// process-wide, so colours can be read without holding the skin container;
// main thread only.
class TSkinPainter final
{
public:
    TSkinPainter() = delete;

    // Null until a skin is applied.
    static std::shared_ptr<TSkinData> Current();
    static void Apply(std::shared_ptr<TSkinData> AData, bool ATouchMode);
    // Draws again with the current data, after one of its colours changed.
    static void Refresh();
    static bool TouchMode();

    // The focused editor's border and background; none keeps the skin's
    // accent border on the editor's own background. Draws again.
    static void SetFocusedEditorStyle(std::optional<TColor> ABorderColor,
                                      std::optional<TColor> ABackgroundColor);

    // The colours and rules applied for AData (exposed so the look can be checked).
    static QPalette PaletteOf(const TSkinData& AData);
    static QString StyleSheetOf(const TSkinData& AData, bool ATouchMode);

    // Height of every touch target: buttons, editors, check boxes.
    static int ControlHeight(bool ATouchMode) { return ATouchMode ? 48 : 40; }
};

// Chooses the skin and palette by name and has the painter draw them. Each
// controller starts with neither chosen.
class TSkinController final
{
public:
    const QString& SkinName() const { return FSkinName; }
    const QString& PaletteName() const { return FPaletteName; }
    bool TouchMode() const { return FTouchMode; }

    void SetSkinName(const QString& AName);
    void SetPaletteName(const QString& AName);
    void SetTouchMode(bool AActive);

private:
    void Paint();

    QString FSkinName;
    QString FPaletteName;
    bool FTouchMode = false;
};
