#pragma once

#include "framework/Nx.Types.h"

// Fixes the system's clock for as long as it lives and gives the real clock
// back when it goes, even when an assertion ends the test early. One at a time.
class TFixedClock final
{
public:
    explicit TFixedClock(TDateTime ANow) { Set(ANow); }
    ~TFixedClock() { TClock::SetNow({}); }
    TFixedClock(const TFixedClock&) = delete;
    TFixedClock& operator=(const TFixedClock&) = delete;

    void Set(TDateTime ANow)
    {
        TClock::SetNow([ANow] { return ANow; });
    }
};

// Puts the monotonic clock where the test says and lets it advance by hand;
// gives the real clock back when it goes.
class TManualMonotonicClock final
{
public:
    explicit TManualMonotonicClock(qint64 ANowMs = 0) : FNowMs(ANowMs)
    {
        TClock::SetMonotonicMs([this] { return FNowMs; });
    }
    ~TManualMonotonicClock() { TClock::SetMonotonicMs({}); }
    TManualMonotonicClock(const TManualMonotonicClock&) = delete;
    TManualMonotonicClock& operator=(const TManualMonotonicClock&) = delete;

    void SetMs(qint64 ANowMs) { FNowMs = ANowMs; }
    void AdvanceMs(qint64 AMs) { FNowMs += AMs; }

private:
    qint64 FNowMs;
};
