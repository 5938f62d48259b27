/*
 * Declares the machine-load objects: one item per job type, holding available and occupied seconds
 * as ints, and a period container holding the period choice, its two dates and a list of items.
 * Only the stored fields have setters. Remaining time, occupancy rate, the formatted texts and
 * every total are read-only properties backed by methods in the matching source file. The
 * container owns its item list through a unique_ptr made at construction and hands out a raw
 * pointer, so callers fill the list in place.
 */
#pragma once

// The occupation of job types over a period: each job type's available and
// occupied time, and the totals over all of them.
//
// Read-only properties are calculated from the others on every read and never
// travel.

#include "Business.MachineLoad.Enums.h"
#include "framework/Nx.Model.h"
#include "framework/Nx.ObjectList.h"
#include "framework/Nx.Types.h"

#include <QString>
#include <memory>

// The load of one job type over the period.
class TMachineLoadItemDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int JobTypeId READ JobTypeId WRITE SetJobTypeId)
    Q_PROPERTY(QString JobTypeName READ JobTypeName WRITE SetJobTypeName)
    Q_PROPERTY(
        int AvailableTimeInSeconds READ AvailableTimeInSeconds WRITE SetAvailableTimeInSeconds)
    Q_PROPERTY(QString AvailableTimeFormatted READ AvailableTimeFormatted)
    Q_PROPERTY(int OccupiedTimeInSeconds READ OccupiedTimeInSeconds WRITE SetOccupiedTimeInSeconds)
    Q_PROPERTY(QString OccupiedTimeFormatted READ OccupiedTimeFormatted)
    Q_PROPERTY(qint64 RemainingTimeInSeconds READ RemainingTimeInSeconds)
    Q_PROPERTY(QString RemainingTimeFormatted READ RemainingTimeFormatted)
    Q_PROPERTY(double OccupancyRate READ OccupancyRate)
    Q_PROPERTY(QString OccupancyRateFormatted READ OccupancyRateFormatted)
public:
    Q_INVOKABLE TMachineLoadItemDto() = default;

    int JobTypeId() const { return FJobTypeId; }
    void SetJobTypeId(int AValue) { FJobTypeId = AValue; }
    const QString& JobTypeName() const { return FJobTypeName; }
    void SetJobTypeName(const QString& AValue) { FJobTypeName = AValue; }
    // The per-item times are 32-bit ints; only the container's sums are widened to qint64.
    int AvailableTimeInSeconds() const { return FAvailableTimeInSeconds; }
    void SetAvailableTimeInSeconds(int AValue) { FAvailableTimeInSeconds = AValue; }
    QString AvailableTimeFormatted() const;
    int OccupiedTimeInSeconds() const { return FOccupiedTimeInSeconds; }
    void SetOccupiedTimeInSeconds(int AValue) { FOccupiedTimeInSeconds = AValue; }
    QString OccupiedTimeFormatted() const;
    qint64 RemainingTimeInSeconds() const;
    QString RemainingTimeFormatted() const;
    double OccupancyRate() const;
    QString OccupancyRateFormatted() const;

private:
    int FJobTypeId = 0;
    QString FJobTypeName;
    int FAvailableTimeInSeconds = 0;
    int FOccupiedTimeInSeconds = 0;
};

// The load of every job type over a period, with the totals of all of them.
class TMachineLoadDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(TMachineLoadEnums::TMachineLoadPeriodEnum Period READ Period WRITE SetPeriod)
    Q_PROPERTY(TDate InitialDate READ InitialDate WRITE SetInitialDate)
    Q_PROPERTY(TDate FinalDate READ FinalDate WRITE SetFinalDate)
    Q_PROPERTY(qint64 AvailableTimeInSeconds READ AvailableTimeInSeconds)
    Q_PROPERTY(QString AvailableTimeFormatted READ AvailableTimeFormatted)
    Q_PROPERTY(qint64 OccupiedTimeInSeconds READ OccupiedTimeInSeconds)
    Q_PROPERTY(QString OccupiedTimeFormatted READ OccupiedTimeFormatted)
    Q_PROPERTY(qint64 RemainingTimeInSeconds READ RemainingTimeInSeconds)
    Q_PROPERTY(QString RemainingTimeFormatted READ RemainingTimeFormatted)
    Q_PROPERTY(double OccupancyRate READ OccupancyRate)
    Q_PROPERTY(QString OccupancyRateFormatted READ OccupancyRateFormatted)
    Q_PROPERTY(TObjectListBase* Items READ Items)
public:
    Q_INVOKABLE TMachineLoadDto() = default;

    TMachineLoadPeriodEnum Period() const { return FPeriod; }
    void SetPeriod(TMachineLoadPeriodEnum AValue) { FPeriod = AValue; }
    // Both dates are stored as given; nothing here checks that they match Period or that the
    // initial date comes first.
    TDate InitialDate() const { return FInitialDate; }
    void SetInitialDate(TDate AValue) { FInitialDate = AValue; }
    TDate FinalDate() const { return FFinalDate; }
    void SetFinalDate(TDate AValue) { FFinalDate = AValue; }
    qint64 AvailableTimeInSeconds() const;
    QString AvailableTimeFormatted() const;
    qint64 OccupiedTimeInSeconds() const;
    QString OccupiedTimeFormatted() const;
    qint64 RemainingTimeInSeconds() const;
    QString RemainingTimeFormatted() const;
    double OccupancyRate() const;
    QString OccupancyRateFormatted() const;
    // Returns a non-owning pointer that stays valid only while this object lives; the method is
    // const, yet the list it returns can still be changed.
    TObjectList<TMachineLoadItemDto>* Items() const { return FItems.get(); }

private:
    // A new object starts on the shortest period, ThirtyDays.
    TMachineLoadPeriodEnum FPeriod = TMachineLoadPeriodEnum::ThirtyDays;
    TDate FInitialDate;
    TDate FFinalDate;
    // Built together with the object, so Items() is never null and the sum loops can dereference
    // it without a check.
    std::unique_ptr<TObjectList<TMachineLoadItemDto>> FItems =
        std::make_unique<TObjectList<TMachineLoadItemDto>>();
};
