#pragma once

// People, the company, users and their profile, and the body of a password
// change.

#include "framework/Nx.Model.Members.h"
#include "framework/Nx.Model.h"
#include "framework/Nx.Types.h"

#include <QByteArray>
#include <QString>

class TPersonDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString FirstName READ FirstName WRITE SetFirstName)
    Q_PROPERTY(QString LastName READ LastName WRITE SetLastName)
    Q_PROPERTY(QString NickName READ NickName WRITE SetNickName)
    Q_PROPERTY(QByteArray Avatar READ Avatar WRITE SetAvatar)
public:
    Q_INVOKABLE TPersonDto() = default;

    NX_MEMBER(QString, FirstName);
    NX_MEMBER(QString, LastName);
    NX_MEMBER(QString, NickName);
    NX_MEMBER(QByteArray, Avatar);
};

// The company with its defaults for costing; CNPJ is its national
// registration number.
class TEnterpriseDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString CNPJ READ CNPJ WRITE SetCNPJ)
    Q_PROPERTY(int DefHourCostTableId READ DefHourCostTableId WRITE SetDefHourCostTableId)
    Q_PROPERTY(QString DefHourCostTableName READ DefHourCostTableName WRITE SetDefHourCostTableName)
    Q_PROPERTY(bool DefHourCostTableInactive READ DefHourCostTableInactive WRITE
                   SetDefHourCostTableInactive)
    Q_PROPERTY(
        double DefProfitMarginPercent READ DefProfitMarginPercent WRITE SetDefProfitMarginPercent)
    Q_PROPERTY(
        double DefFixedExpensePercent READ DefFixedExpensePercent WRITE SetDefFixedExpensePercent)
    Q_PROPERTY(double DefVariableExpensePercent READ DefVariableExpensePercent WRITE
                   SetDefVariableExpensePercent)
    Q_PROPERTY(QByteArray Logo READ Logo WRITE SetLogo)
public:
    Q_INVOKABLE TEnterpriseDto() = default;

    NX_MEMBER(QString, Name);
    NX_MEMBER(QString, CNPJ);
    NX_MEMBER(int, DefHourCostTableId);
    NX_MEMBER(QString, DefHourCostTableName);
    NX_MEMBER(bool, DefHourCostTableInactive);
    NX_MEMBER(double, DefProfitMarginPercent);
    NX_MEMBER(double, DefFixedExpensePercent);
    NX_MEMBER(double, DefVariableExpensePercent);
    NX_MEMBER(QByteArray, Logo);
};

// A user travels with its Inactive member after its own members. The member is
// published again here, over the inherited value, so a user has one Inactive
// value whichever class it is seen through.
class TUserDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Email READ Email WRITE SetEmail)
    Q_PROPERTY(QString Username READ Username WRITE SetUsername)
    Q_PROPERTY(QString PasswordHash READ PasswordHash WRITE SetPasswordHash)
    Q_PROPERTY(bool Inactive READ Inactive WRITE SetInactive)
public:
    Q_INVOKABLE TUserDto() = default;

    NX_MEMBER(QString, Email);
    NX_MEMBER(QString, Username);
    NX_MEMBER(QString, PasswordHash);
};

class TUserProfileDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int UserId READ UserId WRITE SetUserId)
    Q_PROPERTY(QString Username READ Username WRITE SetUsername)
    Q_PROPERTY(QString Email READ Email WRITE SetEmail)
    Q_PROPERTY(QString FirstName READ FirstName WRITE SetFirstName)
    Q_PROPERTY(QString LastName READ LastName WRITE SetLastName)
    Q_PROPERTY(QString NickName READ NickName WRITE SetNickName)
    Q_PROPERTY(QByteArray Avatar READ Avatar WRITE SetAvatar)
    Q_PROPERTY(QString SkinName READ SkinName WRITE SetSkinName)
public:
    Q_INVOKABLE TUserProfileDto() = default;

    // Not published: a profile never carries its full name.
    QString FullName() const;

    NX_MEMBER(int, UserId);
    NX_MEMBER(QString, Username);
    NX_MEMBER(QString, Email);
    NX_MEMBER(QString, FirstName);
    NX_MEMBER(QString, LastName);
    NX_MEMBER(QString, NickName);
    NX_MEMBER(QByteArray, Avatar);
    NX_MEMBER(QString, SkinName);
};

// Both passwords travel scrambled.
class TUserPasswordDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(TEncodedString CurPassword READ CurPassword WRITE SetCurPassword)
    Q_PROPERTY(TEncodedString NewPassword READ NewPassword WRITE SetNewPassword)
public:
    Q_INVOKABLE TUserPasswordDto() = default;

    NX_MEMBER(TEncodedString, CurPassword);
    NX_MEMBER(TEncodedString, NewPassword);
};

// A user as the tenant knows it; TenantId is text.
class TTenantUserDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(QString Email READ Email WRITE SetEmail)
    Q_PROPERTY(QString Username READ Username WRITE SetUsername)
    Q_PROPERTY(QString TenantId READ TenantId WRITE SetTenantId)
public:
    Q_INVOKABLE TTenantUserDto() = default;

    NX_MEMBER(QString, Email);
    NX_MEMBER(QString, Username);
    NX_MEMBER(QString, TenantId);
};
