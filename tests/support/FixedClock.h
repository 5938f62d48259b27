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
