#pragma once

// Enumerations of the registers; the values travel in JSON by name.

#include <QObject>

namespace TMasterDataEnums {
Q_NAMESPACE

enum class TShiftDayOfTheWeekEnum
{
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
    Sunday
};
Q_ENUM_NS(TShiftDayOfTheWeekEnum)

enum class TPartnerTypeEnum
{
    Customer,
    Supplier
};
Q_ENUM_NS(TPartnerTypeEnum)

} // namespace TMasterDataEnums

using TShiftDayOfTheWeekEnum = TMasterDataEnums::TShiftDayOfTheWeekEnum;
using TPartnerTypeEnum = TMasterDataEnums::TPartnerTypeEnum;
