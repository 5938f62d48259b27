#include "Nx.Types.h"

#include <chrono>
#include <cmath>

namespace {

const QDate DateZero(1899, 12, 30);
constexpr qint64 MSecsPerDay = 24LL * 60 * 60 * 1000;

std::function<TDateTime()>& NowFunction()
{
    static std::function<TDateTime()> now;
    return now;
}

std::function<qint64()>& MonotonicFunction()
{
    static std::function<qint64()> now;
    return now;
}

} // namespace

TDateTime TDateTime::FromQDateTime(const QDateTime& AValue)
{
    if (!AValue.isValid())
        return TDateTime();
    const double days = static_cast<double>(DateZero.daysTo(AValue.date()));
    const double fraction = static_cast<double>(AValue.time().msecsSinceStartOfDay()) /
                            static_cast<double>(MSecsPerDay);
    // Before the zero date the fraction still counts forward from midnight.
    return TDateTime(days >= 0 ? days + fraction : days - fraction);
}

TDateTime TDateTime::FromDate(const QDate& ADate)
{
    return ADate.isValid() ? TDateTime(static_cast<double>(DateZero.daysTo(ADate))) : TDateTime();
}

TDateTime TDateTime::EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute,
                                    int ASecond, int AMilliSecond)
{
    return FromQDateTime(QDateTime(QDate(AYear, AMonth, ADay),
                                   QTime(AHour, AMinute, ASecond, AMilliSecond), Qt::UTC));
}

namespace {

// Far past any calendar date anyone keeps; beyond it (or not a number) a value
// has neither date nor time.
constexpr double MaxDays = 1e8;

struct TDayAndTime
{
    qint64 Days = 0;
    int MSecs = 0;
    bool Valid = false;
};

// The day and the time of day, rounded to the millisecond; an instant within
// half a millisecond of midnight belongs to the next day (before the zero date
// too: the fraction counts forward from midnight there as well).
TDayAndTime Split(double AValue)
{
    if (!std::isfinite(AValue) || std::abs(AValue) > MaxDays)
        return {};
    const double days = std::trunc(AValue);
    TDayAndTime result{static_cast<qint64>(days), 0, true};
    qint64 msecs = std::llround(std::abs(AValue - days) * static_cast<double>(MSecsPerDay));
    if (msecs >= MSecsPerDay) {
        msecs -= MSecsPerDay;
        ++result.Days;
    }
    result.MSecs = static_cast<int>(msecs);
    return result;
}

} // namespace

QDate TDateTime::Date() const
{
    const TDayAndTime split = Split(Value);
    return split.Valid ? DateZero.addDays(split.Days) : QDate();
}

QTime TDateTime::Time() const
{
    const TDayAndTime split = Split(Value);
    return split.Valid ? QTime::fromMSecsSinceStartOfDay(split.MSecs) : QTime();
}

QDateTime TDateTime::ToQDateTime(Qt::TimeSpec ASpec) const
{
    return QDateTime(Date(), Time(), ASpec);
}

TDateTime TClock::Now()
{
    const auto& now = NowFunction();
    return now ? now() : TDateTime::FromQDateTime(QDateTime::currentDateTime());
}

void TClock::SetNow(std::function<TDateTime()> ANow)
{
    NowFunction() = std::move(ANow);
}

qint64 TClock::MonotonicMs()
{
    const auto& now = MonotonicFunction();
    if (now)
        return now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TClock::SetMonotonicMs(std::function<qint64()> ANow)
{
    MonotonicFunction() = std::move(ANow);
}
