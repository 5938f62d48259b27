#pragma once

// Where a production order stands in its life. Travels in JSON by name.

#include <QObject>

namespace TProdOrdEnums {
Q_NAMESPACE

enum class TProdOrdStatusEnum
{
    Draft,
    Approved,
    Completed,
    Canceled
};
Q_ENUM_NS(TProdOrdStatusEnum)

} // namespace TProdOrdEnums

using TProdOrdStatusEnum = TProdOrdEnums::TProdOrdStatusEnum;
