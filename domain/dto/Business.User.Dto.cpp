/*
 * Joins first and last name through TPersonFunctions::GetFullName; the nick name is not passed.
 */
#include "Business.User.Dto.h"

#include "domain/Business.Functions.h"

QString TUserProfileDto::FullName() const
{
    return TPersonFunctions::GetFullName(FFirstName, FLastName);
}
