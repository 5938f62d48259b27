#pragma once

// The states and kinds of timesheets, with their display texts. The values
// travel in JSON by name, spelled as the server spells them.

#include <QObject>
#include <QString>

namespace TTimesheetEnums {
Q_NAMESPACE

// What an employee, a job resource or an operation is doing now.
enum class TTimesheetStatusEnum
{
    Idle,
    Setup,
    Production,
    Downtime
};
Q_ENUM_NS(TTimesheetStatusEnum)

// How a timesheet entry was made; the terminal always sends Eletronic.
enum class TTimesheetOriginEnum
{
    Eletronic,
    Manual
};
Q_ENUM_NS(TTimesheetOriginEnum)

enum class TTimesheetKindEnum
{
    Setup,
    Production,
    Downtime
};
Q_ENUM_NS(TTimesheetKindEnum)

} // namespace TTimesheetEnums

using TTimesheetStatusEnum = TTimesheetEnums::TTimesheetStatusEnum;
using TTimesheetOriginEnum = TTimesheetEnums::TTimesheetOriginEnum;
using TTimesheetKindEnum = TTimesheetEnums::TTimesheetKindEnum;

class TTimesheetConsts final
{
public:
    static QString SetupDescription() { return QStringLiteral("Setup em andamento"); }
    static QString ProductionDescription() { return QStringLiteral("Produção em andamento"); }
    static QString DowntimeDescription() { return QStringLiteral("Em motivo de parada"); }
    static QString IdleDescription() { return QString(); }
};

class TTimesheetStatusEnumHelper final
{
public:
    static QString GetDescription(TTimesheetStatusEnum AValue);
};
