#pragma once

// The periods over which the machine load is measured. Travels in JSON by name.

#include <QObject>

namespace TMachineLoadEnums {
Q_NAMESPACE

enum class TMachineLoadPeriodEnum
{
    ThirtyDays,
    SixtyDays,
    NinetyDays
};
Q_ENUM_NS(TMachineLoadPeriodEnum)

} // namespace TMachineLoadEnums

using TMachineLoadPeriodEnum = TMachineLoadEnums::TMachineLoadPeriodEnum;
