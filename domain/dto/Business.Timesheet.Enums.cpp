/*
 * Maps a status to its display text from TTimesheetConsts; Idle, and any value outside the three
 * named cases, takes the default branch and gets an empty text.
 */
#include "Business.Timesheet.Enums.h"

QString TTimesheetStatusEnumHelper::GetDescription(TTimesheetStatusEnum AValue)
{
    switch (AValue) {
    case TTimesheetStatusEnum::Setup:
        return TTimesheetConsts::SetupDescription();
    case TTimesheetStatusEnum::Production:
        return TTimesheetConsts::ProductionDescription();
    case TTimesheetStatusEnum::Downtime:
        return TTimesheetConsts::DowntimeDescription();
    default:
        return TTimesheetConsts::IdleDescription();
    }
}
