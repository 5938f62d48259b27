#pragma once

#include "ui/platform/Platform.Application.h"

// Counts the program's requests to end instead of ending it, for as long as
// it lives.
class TFakeTerminateScope final
{
public:
    TFakeTerminateScope()
    {
        TApplication::SetOnTerminate([this] { ++FCount; });
    }
    ~TFakeTerminateScope() { TApplication::SetOnTerminate({}); }
    TFakeTerminateScope(const TFakeTerminateScope&) = delete;
    TFakeTerminateScope& operator=(const TFakeTerminateScope&) = delete;

    int Count() const { return FCount; }

private:
    int FCount = 0;
};
