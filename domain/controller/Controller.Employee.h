#pragma once

// The employee resources of the server: the logged-in user's employee, their
// password, and which job resources an employee is linked to. Every call
// builds one request from the REST client's preset and may run on any thread;
// failures reach the caller as raised.

#include "domain/dto/Business.Employee.Dto.h"
#include "framework/Nx.ObjectList.h"

#include <QString>
#include <memory>

class TEmployeeController final
{
public:
    TEmployeeController() = delete;

    // The employee of the user whose token the requests carry.
    static std::unique_ptr<TEmployeeDto> GetUserEmployee();
    static void UpdateEmployeePassword(int AEmployeeId, const QString& ARawNewPassword);
};

class TEmployeeJobResourceController final
{
public:
    TEmployeeJobResourceController() = delete;

    // Every job resource the employee may be linked to, marked Selected when it is.
    static std::unique_ptr<TObjectList<TEmployeeJobResourceSelectDto>>
    SelectJobResourceList(const QString& AEmployeeSlug);
    // Links the employee to exactly the job resources listed.
    static void UpdateJobResourceList(const QString& AEmployeeSlug,
                                      const TEmployeeJobResourceUpdateDto& AJobResources);
};
