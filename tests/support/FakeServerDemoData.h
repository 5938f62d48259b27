#pragma once

// The demo data of the development server (filled in FakeServerDemoData.cpp):
// who records time, on which job resources, on which operations of which
// production orders, and what is open when the server starts.

#include <QList>
#include <QRgb>

enum class TDemoTimesheetKind
{
    Setup,
    Production,
    Downtime
};

struct TDemoJobType
{
    int Id;
    const char* Name;
};

struct TDemoJobResource
{
    int Id;
    const char* Name;
    int MainJobTypeId;
    QList<int> OtherJobTypeIds; // operations of these types are offered too
    bool Inactive;
    QRgb PictureColor; // 0: no picture
};

struct TDemoEmployee
{
    int Id;
    const char* Slug;
    const char* FirstName;
    const char* LastName;
    const char* NickName;
    const char* Email;
    const char* Username;
    const char* Token; // the bearer token by which /employees/me knows the caller
    bool ManagesTimeSheet;
    bool ExecutesTimeSheet;
    QRgb AvatarColor; // 0: no avatar
    QList<int> JobResourceIds;
};

struct TDemoProdOrd
{
    int Id;
    const char* Slug;
    const char* Title;
    int Quantity;
    int DeliveryInDays; // counted from the day the server starts
};

struct TDemoProdOrdItem
{
    int Id;
    const char* Slug;
    int ProdOrdId;
    int Code;
    const char* Title;
    int Quantity; // per unit of the order
};

struct TDemoOperation
{
    int Id;
    const char* Slug;
    int ProdOrdItemId;
    int Sequence;
    int JobTypeId;
    int UnitaryTimeInSeconds;
    int SetupTimeInSeconds;
};

// A downtime reason; inactive ones are kept for history but no longer offered.
struct TDemoJobDowntime
{
    int Id;
    const char* Slug;
    const char* Title;
    const char* Description;
    bool Inactive;
};

// A timesheet open when the server starts.
struct TDemoOpenTimesheet
{
    int OperationId;
    TDemoTimesheetKind Kind;
    int EmployeeId;
    int JobResourceId;
    int JobDowntimeId; // downtimes only
    int StartedMinutesAgo;
};

struct TDemoData
{
    // The one company of the demo; every employee logs in with the same password.
    const char* TenantId;
    const char* Password;
    QList<TDemoJobType> JobTypes;
    QList<TDemoJobResource> JobResources;
    QList<TDemoEmployee> Employees;
    QList<TDemoProdOrd> ProdOrds;
    QList<TDemoProdOrdItem> ProdOrdItems;
    QList<TDemoOperation> Operations; // listed in this order
    QList<TDemoJobDowntime> JobDowntimes;
    QList<TDemoOpenTimesheet> OpenTimesheets;
};

const TDemoData& DemoData();
