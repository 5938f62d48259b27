/*
 * Declares the partner and geographic objects as Qt property bags built on the NX_MEMBER and
 * NX_LIST_MEMBER macros. The generic address, e-mail and phone types each have a partner variant
 * that adds only PartnerId and inherits every other property. A partner exposes one read-only list
 * for each of those variants. In the geographic tables each child repeats its parent's id in
 * CountryId or StateId.
 */
#pragma once

// Business partners with their addresses, e-mail addresses and phones, and the
// geographic tables: countries hold their states, states their cities.

#include "Business.MasterData.Enums.h"
#include "framework/Nx.Model.Members.h"
#include "framework/Nx.Model.h"

#include <QString>

// Stores CityId, StateId and CountryId next to their names as independent fields, so nothing here
// keeps the city inside the given state or the state inside the given country.
class TAddressDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString ZipCode READ ZipCode WRITE SetZipCode)
    Q_PROPERTY(QString Street READ Street WRITE SetStreet)
    Q_PROPERTY(QString Number READ Number WRITE SetNumber)
    Q_PROPERTY(QString Complement READ Complement WRITE SetComplement)
    Q_PROPERTY(QString District READ District WRITE SetDistrict)
    Q_PROPERTY(int CityId READ CityId WRITE SetCityId)
    Q_PROPERTY(QString CityName READ CityName WRITE SetCityName)
    Q_PROPERTY(int StateId READ StateId WRITE SetStateId)
    Q_PROPERTY(QString StateName READ StateName WRITE SetStateName)
    Q_PROPERTY(int CountryId READ CountryId WRITE SetCountryId)
    Q_PROPERTY(QString CountryName READ CountryName WRITE SetCountryName)
public:
    Q_INVOKABLE TAddressDto() = default;

    NX_MEMBER(QString, ZipCode);
    NX_MEMBER(QString, Street);
    // Number is text, not an int, so house numbers with letters or separators can be kept.
    NX_MEMBER(QString, Number);
    NX_MEMBER(QString, Complement);
    NX_MEMBER(QString, District);
    NX_MEMBER(int, CityId);
    NX_MEMBER(QString, CityName);
    NX_MEMBER(int, StateId);
    NX_MEMBER(QString, StateName);
    NX_MEMBER(int, CountryId);
    NX_MEMBER(QString, CountryName);
};

// Adds only PartnerId; its own Q_OBJECT gives it a meta-object whose property list includes the
// inherited address properties plus PartnerId.
class TPartnerAddressDto : public TAddressDto
{
    Q_OBJECT
    Q_PROPERTY(int PartnerId READ PartnerId WRITE SetPartnerId)
public:
    Q_INVOKABLE TPartnerAddressDto() = default;

    NX_MEMBER(int, PartnerId);
};

class TEmailDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Email READ Email WRITE SetEmail)
public:
    Q_INVOKABLE TEmailDto() = default;

    NX_MEMBER(QString, Email);
};

class TPartnerEmailDto : public TEmailDto
{
    Q_OBJECT
    Q_PROPERTY(int PartnerId READ PartnerId WRITE SetPartnerId)
public:
    Q_INVOKABLE TPartnerEmailDto() = default;

    NX_MEMBER(int, PartnerId);
};

// AreaCode is an int, so a leading zero is not kept, while Number stays text.
class TPhoneDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int AreaCode READ AreaCode WRITE SetAreaCode)
    Q_PROPERTY(QString Number READ Number WRITE SetNumber)
public:
    Q_INVOKABLE TPhoneDto() = default;

    NX_MEMBER(int, AreaCode);
    NX_MEMBER(QString, Number);
};

class TPartnerPhoneDto : public TPhoneDto
{
    Q_OBJECT
    Q_PROPERTY(int PartnerId READ PartnerId WRITE SetPartnerId)
public:
    Q_INVOKABLE TPartnerPhoneDto() = default;

    NX_MEMBER(int, PartnerId);
};

// A customer or supplier; Document is its registration number.
class TPartnerDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(TMasterDataEnums::TPartnerTypeEnum PartnerType READ PartnerType WRITE SetPartnerType)
    Q_PROPERTY(QString Document READ Document WRITE SetDocument)
    Q_PROPERTY(TObjectListBase* Addresses READ Addresses)
    Q_PROPERTY(TObjectListBase* Emails READ Emails)
    Q_PROPERTY(TObjectListBase* Phones READ Phones)
public:
    Q_INVOKABLE TPartnerDto() = default;

    NX_MEMBER(QString, Name);
    NX_MEMBER(TPartnerTypeEnum, PartnerType);
    NX_MEMBER(QString, Document);
    // The three contact lists are read-only properties that are filled through the returned list;
    // each element carries a PartnerId pointing back to this partner.
    NX_LIST_MEMBER(TPartnerAddressDto, Addresses);
    NX_LIST_MEMBER(TPartnerEmailDto, Emails);
    NX_LIST_MEMBER(TPartnerPhoneDto, Phones);
};

// A city belonging to the state in StateId, with a numeric Code kept apart from its name.
class TCityDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int StateId READ StateId WRITE SetStateId)
    Q_PROPERTY(int Code READ Code WRITE SetCode)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
public:
    Q_INVOKABLE TCityDto() = default;

    NX_MEMBER(int, StateId);
    NX_MEMBER(int, Code);
    NX_MEMBER(QString, Name);
};

// A state under CountryId with its own Code and Acronym; its Cities list sits one level below, so
// a country loaded with its states and their cities is three levels deep.
class TStateDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int CountryId READ CountryId WRITE SetCountryId)
    Q_PROPERTY(int Code READ Code WRITE SetCode)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString Acronym READ Acronym WRITE SetAcronym)
    Q_PROPERTY(TObjectListBase* Cities READ Cities)
public:
    Q_INVOKABLE TStateDto() = default;

    NX_MEMBER(int, CountryId);
    NX_MEMBER(int, Code);
    NX_MEMBER(QString, Name);
    NX_MEMBER(QString, Acronym);
    NX_LIST_MEMBER(TCityDto, Cities);
};

// The root of the geographic tree; it has no parent id.
class TCountryDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int Code READ Code WRITE SetCode)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString Acronym READ Acronym WRITE SetAcronym)
    Q_PROPERTY(TObjectListBase* States READ States)
public:
    Q_INVOKABLE TCountryDto() = default;

    NX_MEMBER(int, Code);
    NX_MEMBER(QString, Name);
    NX_MEMBER(QString, Acronym);
    NX_LIST_MEMBER(TStateDto, States);
};
