#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <functional>

// Date-time values count days since 30 December 1899; the fraction is the time
// of day. Distinct types (not double) so that JSON and data sets can tell a
// date-time member from a number.
struct TDateTime
{
    double Value = 0.0;

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double AValue) : Value(AValue) {}

    // The calendar date and wall-clock time the value stands for; no time-zone
    // conversion happens in either direction.
    static TDateTime FromQDateTime(const QDateTime& AValue);
    static TDateTime FromDate(const QDate& ADate);
    static TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0,
                                    int ASecond = 0, int AMilliSecond = 0);
    QDateTime ToQDateTime(Qt::TimeSpec ASpec = Qt::LocalTime) const;
    QDate Date() const;
    QTime Time() const;

    friend constexpr bool operator==(TDateTime A, TDateTime B) { return A.Value == B.Value; }
};

// The date part of a date-time (whole days).
struct TDate
{
    double Value = 0.0;
    constexpr TDate() = default;
    constexpr explicit TDate(double AValue) : Value(AValue) {}
    friend constexpr bool operator==(TDate A, TDate B) { return A.Value == B.Value; }
};

// The time part of a date-time (fraction of a day).
struct TTime
{
    double Value = 0.0;
    constexpr TTime() = default;
    constexpr explicit TTime(double AValue) : Value(AValue) {}
    friend constexpr bool operator==(TTime A, TTime B) { return A.Value == B.Value; }
};

// The text type of password members: travels scrambled in JSON.
struct TEncodedString
{
    QString Value;
    TEncodedString() = default;
    explicit TEncodedString(QString AValue) : Value(std::move(AValue)) {}
    friend bool operator==(const TEncodedString& A, const TEncodedString& B)
    {
        return A.Value == B.Value;
    }
};

Q_DECLARE_METATYPE(TDateTime)
Q_DECLARE_METATYPE(TDate)
Q_DECLARE_METATYPE(TTime)
Q_DECLARE_METATYPE(TEncodedString)

// The one clock of the system: everything that depends on the current time
// reads it here, so tests can fix it.
class TClock final
{
public:
    static TDateTime Now();
    static void SetNow(std::function<TDateTime()> ANow); // empty: the real clock again

    // Milliseconds on a clock that only moves forward, whatever is done to the
    // wall-clock time meanwhile: intervals are measured on it.
    static qint64 MonotonicMs();
    static void SetMonotonicMs(std::function<qint64()> ANow); // empty: the real clock again
};
