/*
 * Builds the employee's full name from the stored first and last names.
 */
#include "Business.Employee.Dto.h"

#include "domain/Business.Functions.h"

QString TEmployeeDto::FullName() const
{
    return TPersonFunctions::GetFullName(FFirstName, FLastName);
}
