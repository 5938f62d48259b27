/*
 * Declares shifts and their weekly schedule entries as Qt meta-object types whose properties can
 * be read and written by name. A shift holds seven lists, one per weekday. Each list is typed to
 * its own day class of the abstract schedule entry. That class answers DayOfTheWeek from its type
 * rather than from stored data, so an entry cannot disagree with the list it sits in. A separate
 * entry type keeps the day as an ordinary settable member instead.
 */
#pragma once

// Shifts with their weekly schedules. A shift keeps its schedule entries in
// one list per day, and every entry of such a list reports that day.

#include "Business.MasterData.Enums.h"
#include "framework/Nx.Model.Members.h"
#include "framework/Nx.Model.h"
#include "framework/Nx.Types.h"

// One working period of a shift on one day of the week. Only its day classes
// below are made; the day is what their class stands for, so it never travels.
class TShiftScheduleDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int ShiftId READ ShiftId WRITE SetShiftId)
    Q_PROPERTY(TTime StartTime READ StartTime WRITE SetStartTime)
    Q_PROPERTY(TTime FinishTime READ FinishTime WRITE SetFinishTime)
    Q_PROPERTY(TMasterDataEnums::TShiftDayOfTheWeekEnum DayOfTheWeek READ DayOfTheWeek)
public:
    // Each day class answers with a fixed value, and the property above has no WRITE, so setting
    // DayOfTheWeek by property name has nothing to call.
    virtual TShiftDayOfTheWeekEnum DayOfTheWeek() const = 0;

    // The properties above call ShiftId, StartTime and FinishTime with their Set counterparts by
    // name, so these members must yield exactly those getters and setters.
    NX_MEMBER(int, ShiftId);
    NX_MEMBER(TTime, StartTime);
    NX_MEMBER(TTime, FinishTime);

protected:
    // Protected, and the base has no Q_INVOKABLE constructor, so only the seven day classes can be
    // built, whether directly or through the meta-object system.
    TShiftScheduleDto() = default;
};

// final keeps the day fixed, since no subclass can override DayOfTheWeek to report another day.
class TShiftScheduleMonDto final : public TShiftScheduleDto
{
    Q_OBJECT
public:
    // Q_INVOKABLE exposes this constructor to QMetaObject::newInstance, so an entry can be made
    // from its type alone.
    Q_INVOKABLE TShiftScheduleMonDto() = default;
    TShiftDayOfTheWeekEnum DayOfTheWeek() const override { return TShiftDayOfTheWeekEnum::Monday; }
};

class TShiftScheduleTueDto final : public TShiftScheduleDto
{
    Q_OBJECT
public:
    Q_INVOKABLE TShiftScheduleTueDto() = default;
    TShiftDayOfTheWeekEnum DayOfTheWeek() const override { return TShiftDayOfTheWeekEnum::Tuesday; }
};

class TShiftScheduleWedDto final : public TShiftScheduleDto
{
    Q_OBJECT
public:
    Q_INVOKABLE TShiftScheduleWedDto() = default;
    TShiftDayOfTheWeekEnum DayOfTheWeek() const override
    {
        return TShiftDayOfTheWeekEnum::Wednesday;
    }
};

class TShiftScheduleThuDto final : public TShiftScheduleDto
{
    Q_OBJECT
public:
    Q_INVOKABLE TShiftScheduleThuDto() = default;
    TShiftDayOfTheWeekEnum DayOfTheWeek() const override
    {
        return TShiftDayOfTheWeekEnum::Thursday;
    }
};

class TShiftScheduleFriDto final : public TShiftScheduleDto
{
    Q_OBJECT
public:
    Q_INVOKABLE TShiftScheduleFriDto() = default;
    TShiftDayOfTheWeekEnum DayOfTheWeek() const override { return TShiftDayOfTheWeekEnum::Friday; }
};

class TShiftScheduleSatDto final : public TShiftScheduleDto
{
    Q_OBJECT
public:
    Q_INVOKABLE TShiftScheduleSatDto() = default;
    TShiftDayOfTheWeekEnum DayOfTheWeek() const override
    {
        return TShiftDayOfTheWeekEnum::Saturday;
    }
};

class TShiftScheduleSunDto final : public TShiftScheduleDto
{
    Q_OBJECT
public:
    Q_INVOKABLE TShiftScheduleSunDto() = default;
    TShiftDayOfTheWeekEnum DayOfTheWeek() const override { return TShiftDayOfTheWeekEnum::Sunday; }
};

// A schedule entry that carries its day as an ordinary member.
class TShiftScheduleCommonDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int ShiftId READ ShiftId WRITE SetShiftId)
    Q_PROPERTY(TTime StartTime READ StartTime WRITE SetStartTime)
    Q_PROPERTY(TTime FinishTime READ FinishTime WRITE SetFinishTime)
    Q_PROPERTY(TMasterDataEnums::TShiftDayOfTheWeekEnum DayOfTheWeek READ DayOfTheWeek WRITE
                   SetDayOfTheWeek)
public:
    // Unlike the day classes, this type derives from TDto rather than TMainDto, and its day can be
    // set by property name; no list type ties the value down.
    Q_INVOKABLE TShiftScheduleCommonDto() = default;

    NX_MEMBER(int, ShiftId);
    NX_MEMBER(TTime, StartTime);
    NX_MEMBER(TTime, FinishTime);
    NX_MEMBER(TShiftDayOfTheWeekEnum, DayOfTheWeek);
};

// The list properties are READ-only pointers, so a property writer can reach a list's contents but
// cannot swap the list object itself.
class TShiftDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(double Efficiency READ Efficiency WRITE SetEfficiency)
    Q_PROPERTY(TObjectListBase* SchedulesMon READ SchedulesMon)
    Q_PROPERTY(TObjectListBase* SchedulesTue READ SchedulesTue)
    Q_PROPERTY(TObjectListBase* SchedulesWed READ SchedulesWed)
    Q_PROPERTY(TObjectListBase* SchedulesThu READ SchedulesThu)
    Q_PROPERTY(TObjectListBase* SchedulesFri READ SchedulesFri)
    Q_PROPERTY(TObjectListBase* SchedulesSat READ SchedulesSat)
    Q_PROPERTY(TObjectListBase* SchedulesSun READ SchedulesSun)
public:
    Q_INVOKABLE TShiftDto() = default;

    NX_MEMBER(QString, Title);
    NX_MEMBER(double, Efficiency);
    // Each list is typed to one day class, so every entry in SchedulesMon reports Monday, and
    // likewise for the other six days.
    NX_LIST_MEMBER(TShiftScheduleMonDto, SchedulesMon);
    NX_LIST_MEMBER(TShiftScheduleTueDto, SchedulesTue);
    NX_LIST_MEMBER(TShiftScheduleWedDto, SchedulesWed);
    NX_LIST_MEMBER(TShiftScheduleThuDto, SchedulesThu);
    NX_LIST_MEMBER(TShiftScheduleFriDto, SchedulesFri);
    NX_LIST_MEMBER(TShiftScheduleSatDto, SchedulesSat);
    NX_LIST_MEMBER(TShiftScheduleSunDto, SchedulesSun);
};
