#pragma once

#include "domain/dto/Business.Employee.Dto.h"
#include "framework/Nx.GlobalDataObserver.h"

// Told whenever the logged-in employee is replaced or cleared.
class IEmployeeGlobalDataListener : public IGlobalDataListener<TEmployeeDto>
{
};

// Holds the logged-in employee for every screen that shows or uses it. An
// employee without a picture gets the empty-employee picture on the held copy,
// so every listener and reader sees one; the published object is not changed.
class TEmployeeGlobalDataObserver final
    : public TGlobalDataObserver<TEmployeeDto, IEmployeeGlobalDataListener>
{
protected:
    void BeforeNotifyListeners(TEmployeeDto* AData) override;
};

// The one observer of the logged-in employee, or none outside the program's run
// (before the scope below exists, after it has ended). Main thread only.
TEmployeeGlobalDataObserver* EmployeeGlobalData();

// Creates the observer for as long as it lives: around the main routine in the
// program, around a test in the tests. One at a time.
class TEmployeeGlobalDataScope final
{
public:
    TEmployeeGlobalDataScope();
    ~TEmployeeGlobalDataScope();
    TEmployeeGlobalDataScope(const TEmployeeGlobalDataScope&) = delete;
    TEmployeeGlobalDataScope& operator=(const TEmployeeGlobalDataScope&) = delete;
};
