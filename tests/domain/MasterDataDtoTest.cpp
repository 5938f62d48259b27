/*
 * Checks the master-data transfer classes against their JSON form. A reflection-driven helper
 * gives every writable property of any registered class a value from a running seed, fills one
 * item into each owned list, and recurses into that item. The JSON helpers then write the object
 * and read the text into a fresh instance, and a second walker compares both property by property,
 * descending into lists. Other tests pin each class's member names and their order, the day that
 * schedule lists stamp on their entries, the filling of nested lists in place, the single Inactive
 * member of users, and members that are calculated or scrambled on writing.
 */
#include "domain/Business.Functions.h"
#include "domain/dto/Business.Attachment.Dto.h"
#include "domain/dto/Business.JobResource.Dto.h"
#include "domain/dto/Business.Partner.Dto.h"
#include "domain/dto/Business.Shift.Dto.h"
#include "domain/dto/Business.User.Dto.h"
#include "framework/Nx.Json.h"
#include "framework/Nx.Model.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Gives every member of AObject a value of its own, lists one filled item,
// down to AMaxDepth levels of nesting.
void Fill(QObject* AObject, int& ASeed, int AMaxDepth = 3)
{
    const QMetaObject* cls = AObject->metaObject();
    // Starts past QObject's own properties, so only the members the DTO classes declare are
    // filled.
    for (int i = QObject::staticMetaObject.propertyCount(); i < cls->propertyCount(); ++i) {
        const QMetaProperty property = cls->property(i);
        const QMetaType type = property.metaType();
        // The seed grows for every property, lists included, so no two members in the whole nested
        // tree share a number. For example, the first property gets 1 and the second gets 2, and
        // the members of a list's item continue from wherever the count stood.
        const int seed = ++ASeed;
        // Lists are never written as values: the object owns them, so one new item is added and
        // filled one level deeper. With the default depth of 3, the fourth level of lists stays
        // empty.
        if (type == QMetaType::fromType<TObjectListBase*>()) {
            auto* list = property.read(AObject).value<TObjectListBase*>();
            if (AMaxDepth > 0)
                Fill(list->AddNew(), ASeed, AMaxDepth - 1);
            continue;
        }
        // Read-only properties cannot take a value, so they are left to whatever the object
        // derives or holds.
        if (!property.isWritable())
            continue;
        QVariant value;
        // Enums get their last declared enumerator.
        if (property.isEnumType())
            value = property.enumerator().value(property.enumerator().keyCount() - 1);
        else if (type.id() == QMetaType::QString)
            value = QStringLiteral("Peça %1").arg(seed);
        else if (type.id() == QMetaType::Int)
            value = seed;
        else if (type.id() == QMetaType::Double)
            value = seed + 0.25;
        else if (type.id() == QMetaType::Bool)
            value = true;
        else if (type.id() == QMetaType::QByteArray)
            value = QByteArray("\x89PNG\r\n\x1a", 7) + QByteArray::number(seed);
        else if (type == QMetaType::fromType<TDateTime>())
            value = QVariant::fromValue(TDateTime::EncodeDateTime(2024, 5, 17, 8, 30, seed % 60));
        else if (type == QMetaType::fromType<TDate>())
            value = QVariant::fromValue(TDate(45000 + seed));
        else if (type == QMetaType::fromType<TTime>())
            value = QVariant::fromValue(TTime((seed % 86400) / 86400.0));
        else if (type == QMetaType::fromType<TEncodedString>())
            value = QVariant::fromValue(TEncodedString(QStringLiteral("senha-%1").arg(seed)));
        else if (type == QMetaType::fromType<QList<int>>())
            value = QVariant::fromValue(QList<int>{seed, -seed});
        // A member type with no branch above leaves the value invalid and fails here, naming the
        // property, so any new member type in a DTO needs a branch. ASSERT only leaves this call,
        // and the caller goes on.
        ASSERT_TRUE(value.isValid()) << "no value for " << property.name();
        // write() returns false when the variant cannot be converted to the property's type.
        ASSERT_TRUE(property.write(AObject, value)) << property.name();
    }
}

std::unique_ptr<QObject> NewInstance(const QMetaObject* AClass)
{
    // The caller owns the result. newInstance gives null when the class has no invokable
    // constructor, which the callers assert against.
    return std::unique_ptr<QObject>(AClass->newInstance());
}

// Every member of AActual holds what the same member of AExpected holds, down
// through nested lists. (Passwords are scrambled anew at every writing, so
// the texts of equal objects may differ.)
void ExpectSameMembers(const QObject* AExpected, const QObject* AActual)
{
    const QMetaObject* cls = AExpected->metaObject();
    // A different class would make the property indexes below meaningless, so a mismatch stops the
    // walk.
    ASSERT_EQ(AActual->metaObject(), cls);
    for (int i = QObject::staticMetaObject.propertyCount(); i < cls->propertyCount(); ++i) {
        const QMetaProperty property = cls->property(i);
        SCOPED_TRACE(property.name());
        if (property.metaType() == QMetaType::fromType<TObjectListBase*>()) {
            const auto* expected = property.read(AExpected).value<TObjectListBase*>();
            const auto* actual = property.read(AActual).value<TObjectListBase*>();
            // Lists are compared by count first, so ItemAt below never reads past the end of the
            // shorter list.
            ASSERT_EQ(actual->Count(), expected->Count());
            for (int item = 0; item < expected->Count(); ++item)
                ExpectSameMembers(expected->ItemAt(item), actual->ItemAt(item));
        } else if (property.isWritable()) {
            // Only writable members are compared, the same set that Fill wrote and the JSON text
            // can carry.
            EXPECT_EQ(property.read(AActual), property.read(AExpected));
        }
    }
}

// The member names of a JSON text whose lists are empty, in the order written.
QStringList MemberNames(const QString& AJson)
{
    QStringList names;
    // Matches each quoted word followed by a colon. Nested lists would add their items' names,
    // which is why the texts given here must have empty lists. The pattern is static so it is
    // compiled once.
    static const QRegularExpression member(QStringLiteral(R"re("(\w+)":)re"));
    for (const QRegularExpressionMatch& match : member.globalMatch(AJson))
        names.append(match.captured(1));
    return names;
}

} // namespace

// Every registered class is found by its name and comes back from its own
// JSON unchanged, nested lists included.
TEST(TransferObjectRegistry, EveryClassIsFoundByNameAndRoundTripsJson)
{
    // An empty registry would let the loop pass without checking anything.
    const QList<const QMetaObject*> classes = TModel::RegisteredClasses();
    ASSERT_FALSE(classes.isEmpty());
    for (const QMetaObject* cls : classes) {
        const QString name = QString::fromLatin1(cls->className());
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(TModel::FindClass(name), cls);
        // The lookup must also succeed with the lower-cased name.
        EXPECT_EQ(TModel::FindClass(name.toLower()), cls);

        const auto original = NewInstance(cls);
        ASSERT_TRUE(original);
        // The text of an untouched instance is kept to show that Fill changed what is written.
        const QString empty = TJsonUtils::SaveObjectToString(original.get());
        int seed = 0;
        Fill(original.get(), seed);
        const QString written = TJsonUtils::SaveObjectToString(original.get());
        EXPECT_NE(written, empty);

        const auto copy = NewInstance(cls);
        // The copy is compared member by member and not as text, because scrambled passwords make
        // two writings of equal objects differ.
        TJsonUtils::LoadObjectFromString(copy.get(), written);
        ExpectSameMembers(original.get(), copy.get());
    }
}

// The members of each register as the server spells them, in order ("@" for
// the stored-record members Id, Slug, Version and Inactive).
TEST(MasterDataDto, MembersTravelAsTheServerSpellsThem)
{
    // Each class name is paired with its expected member names, in writing order, separated by
    // spaces.
    const std::pair<const char*, const char*> cases[] = {
        {"TJobDowntimeDto", "@ Title Description"},
        {"TJobTypeDto", "@ Name"},
        {"TJobResourceDto", "@ Name Picture Shifts JobTypes"},
        {"TJobResourceSummaryDto", "@ Name Picture MainJobTypeId MainJobTypeName"},
        {"TJobResourceShiftDto", "@ JobResourceId ShiftId ShiftTitle ShiftInactive"},
        {"TJobResourceTypeDto", "@ JobResourceId JobTypeId JobTypeName JobTypeInactive MainType"},
        {"TEmployeeJobResourceDto",
         "@ EmployeeId JobResourceId JobResourceName JobResourceInactive JobResourcePicture"},
        {"TOperationMaskDto", "@ Title Items"},
        {"TOperationMaskItemDto",
         "@ OperationMaskId Sequence JobTypeId JobTypeName JobTypeInactive JobResourceId "
         "JobResourceName JobResourceInactive SetupTimeInSeconds UnitaryTimeInSeconds Commentary"},
        {"THourCostTableDto", "@ Name Current Items"},
        {"THourCostTableItemDto", "@ HourCostTableId JobTypeId JobTypeName JobTypeInactive "
                                  "CostPerHour"},
        {"TShiftDto", "@ Title Efficiency SchedulesMon SchedulesTue SchedulesWed SchedulesThu "
                      "SchedulesFri SchedulesSat SchedulesSun"},
        {"TShiftScheduleMonDto", "@ ShiftId StartTime FinishTime"},
        {"TShiftScheduleTueDto", "@ ShiftId StartTime FinishTime"},
        {"TShiftScheduleWedDto", "@ ShiftId StartTime FinishTime"},
        {"TShiftScheduleThuDto", "@ ShiftId StartTime FinishTime"},
        {"TShiftScheduleFriDto", "@ ShiftId StartTime FinishTime"},
        {"TShiftScheduleSatDto", "@ ShiftId StartTime FinishTime"},
        {"TShiftScheduleSunDto", "@ ShiftId StartTime FinishTime"},
        {"TShiftScheduleCommonDto", "ShiftId StartTime FinishTime DayOfTheWeek"},
        {"TPartnerDto", "@ Name PartnerType Document Addresses Emails Phones"},
        {"TAddressDto", "@ ZipCode Street Number Complement District CityId CityName StateId "
                        "StateName CountryId CountryName"},
        {"TPartnerAddressDto", "@ ZipCode Street Number Complement District CityId CityName "
                               "StateId StateName CountryId CountryName PartnerId"},
        {"TEmailDto", "@ Email"},
        {"TPartnerEmailDto", "@ Email PartnerId"},
        {"TPhoneDto", "@ AreaCode Number"},
        {"TPartnerPhoneDto", "@ AreaCode Number PartnerId"},
        {"TCountryDto", "@ Code Name Acronym States"},
        {"TStateDto", "@ CountryId Code Name Acronym Cities"},
        {"TCityDto", "@ StateId Code Name"},
        {"TPersonDto", "@ FirstName LastName NickName Avatar"},
        {"TEnterpriseDto", "@ Name CNPJ DefHourCostTableId DefHourCostTableName "
                           "DefHourCostTableInactive DefProfitMarginPercent "
                           "DefFixedExpensePercent DefVariableExpensePercent Logo"},
        {"TUserDto", "Id Slug Version Email Username PasswordHash Inactive"},
        {"TUserProfileDto", "UserId Username Email FirstName LastName NickName Avatar SkinName"},
        {"TUserPasswordDto", "CurPassword NewPassword"},
        {"TTenantUserDto", "Email Username TenantId"},
        {"TAttachmentDto", "@ ParentSlug CreatedAt FileNameWithoutExt FileExtWithoutDot "
                           "FileDescription FileSizeInBytes FileMd5"},
        {"TAttachmentUploadDto", "ParentSlug FileNameWithExt FileDescription FileContent"},
        {"TReleaseDto", "Version Date Items"},
        {"TReleaseItemDto", "Id Description"},
    };
    for (const auto& [className, members] : cases) {
        SCOPED_TRACE(className);
        const QMetaObject* cls = TModel::FindClass(QString::fromLatin1(className));
        ASSERT_NE(cls, nullptr);
        const auto object = NewInstance(cls);
        // The JSON of a default instance, whose lists are empty, is reduced to its member names.
        // For example, "@ Name" expands to "Id Slug Version Inactive Name" and must match those
        // names exactly and in that order.
        EXPECT_EQ(MemberNames(TJsonUtils::SaveObjectToString(object.get())).join(u' '),
                  QString::fromLatin1(members).replace(u'@', "Id Slug Version Inactive"));
    }
    // The schedule base only stands behind its day classes.
    EXPECT_EQ(TModel::FindClass(QStringLiteral("TShiftScheduleDto")), nullptr);
}

// Checks that entries take their day from the list that holds them. The second Wednesday entry
// says "Monday" in the text, yet it still reports Wednesday.
TEST(MasterDataDto, ScheduleEntriesReportTheDayOfTheirList)
{
    TShiftDto shift;
    TJsonUtils::LoadObjectFromString(
        &shift,
        QStringLiteral(
            R"({"Id":3,"Title":"1º turno","Efficiency":0.95,"SchedulesWed":[)"
            R"({"Id":11,"ShiftId":3,"StartTime":"06:00:00","FinishTime":"11:00:00"},)"
            R"({"Id":12,"ShiftId":3,"StartTime":"12:00:00","FinishTime":"15:20:00",)"
            R"("DayOfTheWeek":"Monday"}],)"
            R"("SchedulesSun":[{"Id":13,"ShiftId":3,"StartTime":"06:00:00","FinishTime":"10:00:00"}]})"));

    ASSERT_EQ(shift.SchedulesWed()->Count(), 2);
    // Each entry read into SchedulesWed reports Wednesday, whatever the text said.
    for (const TShiftScheduleWedDto* entry : *shift.SchedulesWed())
        EXPECT_EQ(entry->DayOfTheWeek(), TShiftDayOfTheWeekEnum::Wednesday);
    // Times are fractions of a day: 15:20 is 920 minutes, and 920/1440 is about 0.639.
    EXPECT_EQ((*shift.SchedulesWed())[1]->FinishTime(), TTime((15 * 60 + 20) / 1440.0));
    ASSERT_EQ(shift.SchedulesSun()->Count(), 1);
    EXPECT_EQ((*shift.SchedulesSun())[0]->DayOfTheWeek(), TShiftDayOfTheWeekEnum::Sunday);
    // A schedule list that is absent from the text stays empty.
    EXPECT_EQ(shift.SchedulesMon()->Count(), 0);
    // The day is the list's, so it never travels.
    EXPECT_FALSE(TJsonUtils::SaveObjectToString(&shift).contains(u"DayOfTheWeek"));

    // The common schedule class has no list to take its day from, so it carries the day itself and
    // writes it by enumerator name.
    TShiftScheduleCommonDto common;
    common.SetDayOfTheWeek(TShiftDayOfTheWeekEnum::Friday);
    EXPECT_TRUE(TJsonUtils::SaveObjectToString(&common).contains(u"\"DayOfTheWeek\":\"Friday\""));
}

// Lists three deep are filled in the lists the objects already own; a second
// reading replaces their items, a reading without the member leaves them.
TEST(MasterDataDto, NestedListsAreFilledInPlace)
{
    TCountryDto country;
    // The list pointer is kept before reading, to show afterwards that the same list was filled.
    TObjectList<TStateDto>* states = country.States();
    TJsonUtils::LoadObjectFromString(
        &country, QStringLiteral(R"({"Id":1,"Code":1058,"Name":"Brasil","Acronym":"BR","States":[)"
                                 R"({"Id":35,"CountryId":1,"Name":"São Paulo","Acronym":"SP",)"
                                 R"("Cities":[{"Id":1,"StateId":35,"Name":"Campinas"},)"
                                 R"({"Id":2,"StateId":35,"Name":"Sorocaba"}]},)"
                                 R"({"Id":41,"CountryId":1,"Name":"Paraná","Acronym":"PR"}]})"));

    EXPECT_EQ(country.States(), states);
    ASSERT_EQ(states->Count(), 2);
    EXPECT_EQ((*states)[0]->Name(), "São Paulo");
    ASSERT_EQ((*states)[0]->Cities()->Count(), 2);
    EXPECT_EQ((*(*states)[0]->Cities())[1]->Name(), "Sorocaba");
    // Paraná's text has no Cities member, so its list stays empty.
    EXPECT_EQ((*states)[1]->Cities()->Count(), 0);

    // A text without States leaves the two states in place.
    TJsonUtils::LoadObjectFromString(&country, QStringLiteral(R"({"Name":"Brasil"})"));
    EXPECT_EQ(states->Count(), 2);
    // A new States array replaces the two items with one, inside the same list object.
    TJsonUtils::LoadObjectFromString(
        &country, QStringLiteral(R"({"States":[{"Id":31,"Name":"Minas Gerais"}]})"));
    EXPECT_EQ(country.States(), states);
    ASSERT_EQ(states->Count(), 1);
    EXPECT_EQ((*states)[0]->Name(), "Minas Gerais");
}

// A user has one Inactive value, written after its own members, whether it is
// set as a user or as a stored record.
TEST(MasterDataDto, UserHasOneInactiveMember)
{
    TUserDto user;
    // The value is set through the base class, yet the user's own getter sees it, so both reach
    // one stored value.
    static_cast<TMainDto&>(user).SetInactive(true);
    EXPECT_TRUE(user.Inactive());
    // Inactive comes last, after PasswordHash, and not among the leading stored-record members.
    EXPECT_EQ(TJsonUtils::SaveObjectToString(&user),
              R"({"Id":0,"Slug":"","Version":0,"Email":"","Username":"","PasswordHash":"",)"
              R"("Inactive":true})");

    // Member order in the text does not matter when reading: Inactive is read before Id here.
    TJsonUtils::LoadObjectFromString(&user, QStringLiteral(R"({"Inactive":false,"Id":4})"));
    EXPECT_FALSE(static_cast<TMainDto&>(user).Inactive());
    EXPECT_EQ(user.Id(), 4);
}

// FullName joins the first and last names with a space and is never written. Password members
// never appear as plain text but read back to their original values.
TEST(MasterDataDto, ProfileFullNameDoesNotTravelAndPasswordsTravelScrambled)
{
    TUserProfileDto profile;
    profile.SetFirstName(QStringLiteral("Ana"));
    profile.SetLastName(QStringLiteral("Souza"));
    EXPECT_EQ(profile.FullName(), "Ana Souza");
    EXPECT_FALSE(TJsonUtils::SaveObjectToString(&profile).contains(u"FullName"));

    TUserPasswordDto password;
    password.SetCurPassword(TEncodedString(QStringLiteral("senha-atual-123")));
    password.SetNewPassword(TEncodedString(QStringLiteral("nova-senha-456")));
    const QString written = TJsonUtils::SaveObjectToString(&password);
    // Neither plain password may appear in the written text.
    EXPECT_FALSE(written.contains(u"senha-atual-123"));
    EXPECT_FALSE(written.contains(u"nova-senha-456"));

    TUserPasswordDto read;
    TJsonUtils::LoadObjectFromString(&read, written);
    // Reading decodes the scrambled text back to the original value.
    EXPECT_EQ(read.CurPassword().Value, "senha-atual-123");
    EXPECT_EQ(read.NewPassword().Value, "nova-senha-456");
}
