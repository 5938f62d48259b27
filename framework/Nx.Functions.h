#pragma once

#include "Nx.FieldTypes.h"
#include "Nx.Types.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>

// Typed empty values: what "nothing set" means throughout the system.
inline QString EmptyString()
{
    return QString();
}
constexpr int EmptyInteger()
{
    return 0;
}
constexpr bool EmptyBoolean()
{
    return false;
}
constexpr double EmptyDouble()
{
    return 0.0;
}
constexpr TDateTime EmptyDateTime()
{
    return TDateTime(0.0);
}

// Removes every character with code 32 or less from both ends.
QString Trim(const QString& AText);

QVariant VariantIfThen(bool ACondition, const QVariant& ATrue, const QVariant& AFalse);

// Trimmed, case-insensitive comparison: every name match of the system.
bool IsSameText(const QString& AText1, const QString& AText2, bool AUpperCase = true);

// Pieces of AText split at ASeparator: leading blanks skipped, empty pieces
// dropped, CR and LF end a piece, a separator inside quotes does not split.
// Sorted lists drop repeated pieces.
QStringList SplitText(QChar ASeparator, const QString& AText, bool ASorted);

// Replaces every occurrence, never searching inserted text again.
QString ReplaceAll(const QString& AText, const QString& AOldPattern, const QString& ANewPattern);

// Characters AStartIndex..AEndIndex (1-based, inclusive); empty unless start < end.
QString CopyBetween(const QString& AText, int AStartIndex, int AEndIndex);

int IndexOfText(const QString& AText, const QStringList& AList);

bool TextToBoolean(const QString& AText);

TFieldType VariantTypeToFieldType(const QVariant& AValue);

bool IsEmpty(const QString& AValue);
bool IsEmpty(int AValue);
bool IsEmpty(bool AValue);
bool IsEmpty(double AValue);
bool IsEmpty(TDateTime AValue);
bool IsEmpty(const QByteArray* AStream); // no stream at all is not empty
inline bool IsEmpty(const char* AValue)
{
    return IsEmpty(QString::fromUtf8(AValue));
}
bool IsNotEmpty(const QString& AValue);

QString NewGuidString(bool ACompact);

QString RandomLetterOrDigit(bool ADigitsOnly);

// Cuts AValue to ADecimals places (0 to 9; more count as 9), towards zero. A
// product that only misses an integer by floating-point representation error
// (100 x 0.29) counts as that integer, so 0.29 stays 0.29. The cut value is a
// 64-bit count of the last decimal place: past that range (an absurd server
// number, an infinity) it saturates at the range's end, as the time totals do,
// and NaN gives 0, the empty value.
double TruncateDecimals(double AValue, int ADecimals);

// The duration text: hours (unbounded), minutes and seconds, two digits each
// at least, "-" in front when negative. 64-bit, so that totals over many
// operations fit.
QString SecondsToTimeString(qint64 ASeconds);
