#include "Business.Employee.Dto.h"

#include "Business.Functions.h"

QString TEmployeeDto::FullName() const
{
    return TPersonFunctions::GetFullName(FFirstName, FLastName);
}
