/*
 * Maps field names to indexes without regard to case, keeps the field definitions a data set is
 * built from, and gives each field typed access to its value. TFieldNameIndex is an
 * open-addressing hash table with linear probing. Its slot count is a power of two and it is kept
 * at most half full. Names are trimmed and case-folded before they are hashed or compared, so "
 * ID" and "id" are the same key. TFieldDefs owns each definition on the heap and copies them
 * deeply. A TField holds no value of its own: every read and write goes through its
 * TClientDataSet, and the As readers convert the result by the field's data type.
 */
#include "Nx.ClientDataSet.h"

#include "Nx.Functions.h"

#include <QVarLengthArray>
#include <algorithm>
#include <type_traits>
#include <utility>

// --- TFieldNameIndex ----------------------------------------------------------

namespace {

// The name trimmed and case-folded, read from whichever encoding it came in.
using TNormalisedName = QVarLengthArray<char16_t, 64>;

// Each UTF-16 code unit is folded on its own. UTF-8 input with any byte of 0x80 or above is first
// turned into a QString, so its bytes are read as characters. Pure-ASCII UTF-8 is read byte by
// byte without that conversion.
TNormalisedName NormaliseName(QAnyStringView AName)
{
    TNormalisedName name;
    const auto add = [&name](char32_t ACode) {
        // Names are nearly always ASCII, whose letters fold to lower case.
        if (ACode < 0x80)
            name.append(static_cast<char16_t>(ACode >= 'A' && ACode <= 'Z' ? ACode + 32 : ACode));
        else
            name.append(static_cast<char16_t>(QChar::toCaseFolded(ACode)));
    };
    AName.visit([&](auto AView) {
        using TView = decltype(AView);
        if constexpr (std::is_same_v<TView, QStringView>) {
            for (const QChar c : AView)
                add(c.unicode());
        } else if constexpr (std::is_same_v<TView, QLatin1StringView>) {
            for (const char c : AView)
                add(static_cast<unsigned char>(c));
        } else if (std::all_of(AView.begin(), AView.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            for (const char c : AView)
                add(static_cast<unsigned char>(c));
        } else {
            for (const QChar c : AView.toString())
                add(c.unicode());
        }
    });
    // Every code unit of 32 or below is trimmed from both ends, spaces and control characters
    // alike, so "\tName " becomes "name".
    qsizetype start = 0;
    qsizetype end = name.size();
    while (start < end && name[start] <= 32)
        ++start;
    while (end > start && name[end - 1] <= 32)
        --end;
    // The tail goes first, so start still counts from the front when the head is removed.
    name.remove(end, name.size() - end);
    name.remove(0, start);
    return name;
}

size_t NameHash(QStringView ANormalised)
{
    return qHash(ANormalised);
}

} // namespace

bool TFieldNameIndex::Add(QAnyStringView AName, int AIndex)
{
    const TNormalisedName name = NormaliseName(AName);
    const QStringView normalised(name.data(), name.size());
    const size_t hash = NameHash(normalised);
    // An empty name, or one that equals an existing key after trimming and folding, is refused
    // with false and leaves the table unchanged.
    if (normalised.isEmpty() || Lookup(normalised, hash))
        return false;
    // The table is kept at most half full so a probe always reaches a free slot. The first add
    // grows 0 slots to 16, and the ninth add into 16 slots (9 * 2 > 16) doubles them to 32.
    if ((FCount + 1) * 2 > static_cast<int>(FSlots.size()))
        Grow();
    // The mask works because the slot count is always a power of two. A slot counts as taken while
    // its Index is not negative.
    size_t slot = hash & (FSlots.size() - 1);
    while (FSlots[slot].Index >= 0)
        slot = (slot + 1) & (FSlots.size() - 1);
    // The hash is stored with the entry, so Grow can place it again without hashing the name a
    // second time.
    FSlots[slot] = {normalised.toString(), hash, AIndex};
    ++FCount;
    return true;
}

int TFieldNameIndex::Find(QAnyStringView AName) const
{
    // An empty table answers -1 without normalising the name.
    if (FCount == 0)
        return -1;
    const TNormalisedName name = NormaliseName(AName);
    const QStringView normalised(name.data(), name.size());
    const TEntry* entry = Lookup(normalised, NameHash(normalised));
    return entry ? entry->Index : -1;
}

void TFieldNameIndex::Clear()
{
    FSlots.clear();
    FCount = 0;
}

void TFieldNameIndex::Grow()
{
    // Doubling from at least 16 keeps the slot count a power of two.
    std::vector<TEntry> old =
        std::exchange(FSlots, std::vector<TEntry>(std::max<size_t>(16, FSlots.size() * 2)));
    for (TEntry& entry : old) {
        if (entry.Index < 0)
            continue;
        size_t slot = entry.Hash & (FSlots.size() - 1);
        while (FSlots[slot].Index >= 0)
            slot = (slot + 1) & (FSlots.size() - 1);
        FSlots[slot] = std::move(entry);
    }
}

const TFieldNameIndex::TEntry* TFieldNameIndex::Lookup(QStringView ANormalised, size_t AHash) const
{
    if (FSlots.empty())
        return nullptr;
    // Probing ends at the first free slot. The stored hash is compared before the name, so most
    // entries that don't match cost no string comparison.
    for (size_t slot = AHash & (FSlots.size() - 1); FSlots[slot].Index >= 0;
         slot = (slot + 1) & (FSlots.size() - 1)) {
        const TEntry& entry = FSlots[slot];
        if (entry.Hash == AHash && entry.Name == ANormalised)
            return &entry;
    }
    return nullptr;
}

// --- TFieldDefs -------------------------------------------------------------

TFieldDefs::TFieldDefs() = default;
TFieldDefs::TFieldDefs(TFieldDefs&&) noexcept = default;
TFieldDefs& TFieldDefs::operator=(TFieldDefs&&) noexcept = default;
TFieldDefs::~TFieldDefs() = default;

TFieldDefs::TFieldDefs(const TFieldDefs& AOther)
{
    *this = AOther;
}

TFieldDefs& TFieldDefs::operator=(const TFieldDefs& AOther)
{
    // The copies are built in a separate vector first, so a copy that throws leaves this list as
    // it was.
    if (this != &AOther) {
        std::vector<std::unique_ptr<TFieldDef>> items;
        items.reserve(AOther.FItems.size());
        for (const auto& item : AOther.FItems)
            items.push_back(std::make_unique<TFieldDef>(*item));
        FItems = std::move(items);
    }
    return *this;
}

// Duplicate names are not checked. The returned reference stays valid as the list grows, because
// each definition lives in its own heap object.
TFieldDef& TFieldDefs::Add(const QString& AName, TFieldType ADataType, int ASize, bool ARequired)
{
    auto def = std::make_unique<TFieldDef>();
    def->Name = AName;
    def->DataType = ADataType;
    def->Size = ASize;
    def->Required = ARequired;
    FItems.push_back(std::move(def));
    return *FItems.back();
}

// This is a linear search by IsSameText. With duplicates the earliest definition wins, and nullptr
// means none matched.
TFieldDef* TFieldDefs::Find(const QString& AName) const
{
    for (const auto& item : FItems) {
        if (IsSameText(item->Name, AName))
            return item.get();
    }
    return nullptr;
}

// --- TField -----------------------------------------------------------------

TField::TField(TClientDataSet& ADataSet, const TFieldDef& ADef, int AIndex)
    : FDataSet(&ADataSet), FFieldName(Trim(ADef.Name)), FDataType(ADef.DataType),
      FFieldKind(ADef.Kind), FSize(ADef.Size), FIndex(AIndex), FRequired(ADef.Required),
      FDisplayLabel(ADef.DisplayLabel), FReadOnly(ADef.ReadOnly)
{}

TField::~TField() = default;

bool TField::IsNull() const
{
    return IsNullValue(Value());
}

// The field stores no value, so each call reads it again through the owning data set.
QVariant TField::Value() const
{
    return FDataSet->ReadValue(*this);
}

void TField::SetValue(const QVariant& AValue)
{
    FDataSet->WriteValue(*this, AValue);
}

QVariant TField::OldValue() const
{
    return FDataSet->ReadOldValue(*this);
}

QString TField::AsString() const
{
    return ValueToText(FDataType, Value());
}

// The 64-bit value is narrowed with a cast, and values outside int range are not rejected here.
int TField::AsInteger() const
{
    return static_cast<int>(AsLargeInt());
}

qint64 TField::AsLargeInt() const
{
    return ReadLargeInt(FDataType, Value(), FFieldName);
}

double TField::AsFloat() const
{
    return ReadFloat(FDataType, Value(), FFieldName);
}

bool TField::AsBoolean() const
{
    return ReadBoolean(FDataType, Value(), FFieldName);
}

TDateTime TField::AsDateTime() const
{
    return TDateTime(ReadDateTime(FDataType, Value(), FFieldName));
}

QByteArray TBlobField::AsBytes() const
{
    return Value().toByteArray();
}

TDataSetField::TDataSetField(TClientDataSet& ADataSet, const TFieldDef& ADef, int AIndex,
                             int ANestedSlot)
    : TField(ADataSet, ADef, AIndex), FNestedSlot(ANestedSlot)
{}

TDataSetField::~TDataSetField() = default;
