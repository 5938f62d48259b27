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

QDate TDateTime::Date() const
{
    return DateZero.addDays(static_cast<qint64>(std::trunc(Value)));
}

QTime TDateTime::Time() const
{
    const double fraction = std::abs(Value - std::trunc(Value));
    qint64 msecs = std::llround(fraction * static_cast<double>(MSecsPerDay));
    if (msecs >= MSecsPerDay)
        msecs = MSecsPerDay - 1;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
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
