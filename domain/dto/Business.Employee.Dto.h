#pragma once

// The logged-in employee, the body of a password change, and the job resources
// an employee may be linked to with the body that changes those links.

#include "framework/Nx.Model.h"
#include "framework/Nx.Types.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The employee of the logged-in user: whether they record time at all, and
// whether they record it for other employees.
class TEmployeeDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Email READ Email WRITE SetEmail)
    Q_PROPERTY(QString Username READ Username WRITE SetUsername)
    Q_PROPERTY(QString FirstName READ FirstName WRITE SetFirstName)
    Q_PROPERTY(QString LastName READ LastName WRITE SetLastName)
    Q_PROPERTY(QString FullName READ FullName)
    Q_PROPERTY(QString NickName READ NickName WRITE SetNickName)
    Q_PROPERTY(QByteArray Avatar READ Avatar WRITE SetAvatar)
    Q_PROPERTY(bool ManagesTimeSheet READ ManagesTimeSheet WRITE SetManagesTimeSheet)
    Q_PROPERTY(bool ExecutesTimeSheet READ ExecutesTimeSheet WRITE SetExecutesTimeSheet)
public:
    Q_INVOKABLE TEmployeeDto() = default;

    const QString& Email() const { return FEmail; }
    void SetEmail(const QString& AValue) { FEmail = AValue; }
    const QString& Username() const { return FUsername; }
    void SetUsername(const QString& AValue) { FUsername = AValue; }
    const QString& FirstName() const { return FFirstName; }
    void SetFirstName(const QString& AValue) { FFirstName = AValue; }
    const QString& LastName() const { return FLastName; }
    void SetLastName(const QString& AValue) { FLastName = AValue; }
    QString FullName() const;
    const QString& NickName() const { return FNickName; }
    void SetNickName(const QString& AValue) { FNickName = AValue; }
    const QByteArray& Avatar() const { return FAvatar; }
    void SetAvatar(const QByteArray& AValue) { FAvatar = AValue; }
    bool ManagesTimeSheet() const { return FManagesTimeSheet; }
    void SetManagesTimeSheet(bool AValue) { FManagesTimeSheet = AValue; }
    bool ExecutesTimeSheet() const { return FExecutesTimeSheet; }
    void SetExecutesTimeSheet(bool AValue) { FExecutesTimeSheet = AValue; }

private:
    QString FEmail;
    QString FUsername;
    QString FFirstName;
    QString FLastName;
    QString FNickName;
    QByteArray FAvatar;
    bool FManagesTimeSheet = false;
    bool FExecutesTimeSheet = false;
};

// The body of a password change; the password travels scrambled.
class TEmployeePasswordDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int EmployeeId READ EmployeeId WRITE SetEmployeeId)
    Q_PROPERTY(TEncodedString NewPassword READ NewPassword WRITE SetNewPassword)
public:
    Q_INVOKABLE TEmployeePasswordDto() = default;

    int EmployeeId() const { return FEmployeeId; }
    void SetEmployeeId(int AValue) { FEmployeeId = AValue; }
    const TEncodedString& NewPassword() const { return FNewPassword; }
    void SetNewPassword(const TEncodedString& AValue) { FNewPassword = AValue; }

private:
    int FEmployeeId = 0;
    TEncodedString FNewPassword;
};

// One job resource offered to an employee, and whether they are linked to it.
class TEmployeeJobResourceSelectDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int Id READ Id WRITE SetId)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(bool Inactive READ Inactive WRITE SetInactive)
    Q_PROPERTY(QByteArray Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(int MainJobTypeId READ MainJobTypeId WRITE SetMainJobTypeId)
    Q_PROPERTY(QString MainJobTypeName READ MainJobTypeName WRITE SetMainJobTypeName)
    Q_PROPERTY(bool Selected READ Selected WRITE SetSelected)
public:
    Q_INVOKABLE TEmployeeJobResourceSelectDto() = default;

    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    const QString& Name() const { return FName; }
    void SetName(const QString& AValue) { FName = AValue; }
    bool Inactive() const { return FInactive; }
    void SetInactive(bool AValue) { FInactive = AValue; }
    const QByteArray& Picture() const { return FPicture; }
    void SetPicture(const QByteArray& AValue) { FPicture = AValue; }
    int MainJobTypeId() const { return FMainJobTypeId; }
    void SetMainJobTypeId(int AValue) { FMainJobTypeId = AValue; }
    const QString& MainJobTypeName() const { return FMainJobTypeName; }
    void SetMainJobTypeName(const QString& AValue) { FMainJobTypeName = AValue; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool AValue) { FSelected = AValue; }

private:
    int FId = 0;
    QString FName;
    bool FInactive = false;
    QByteArray FPicture;
    int FMainJobTypeId = 0;
    QString FMainJobTypeName;
    bool FSelected = false;
};

// The body that replaces an employee's job-resource links: the ids to keep
// linked, in the order given.
class TEmployeeJobResourceUpdateDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(QList<int> JobResourceIds READ JobResourceIds WRITE SetJobResourceIds)
public:
    Q_INVOKABLE TEmployeeJobResourceUpdateDto() = default;

    const QList<int>& JobResourceIds() const { return FJobResourceIds; }
    void SetJobResourceIds(const QList<int>& AValue) { FJobResourceIds = AValue; }

private:
    QList<int> FJobResourceIds;
};

// Pictures shown for an employee or a job resource that has none of its own.
class TEmployeeConsts final
{
public:
    static QString EmptyEmployeeImageResourceName()
    {
        return QStringLiteral("IM_EMPTY_EMPLOYEE_88");
    }
};

class TJobResourceConsts final
{
public:
    static QString EmptyJobResourceImageResourceName()
    {
        return QStringLiteral("IM_EMPTY_JOBRESOURCE_88");
    }
};
