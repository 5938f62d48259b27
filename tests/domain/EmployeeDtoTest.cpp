/*
 * Checks the employee DTOs' JSON form and derived values with no server involved. Each class is
 * looked up by name through TModel, built, loaded from text and written back, and the output must
 * match the input exactly. The password DTO is checked to write its password scrambled and read it
 * back in plain form, FullName to be derived, and the empty-picture resources to load.
 */
#include "domain/dto/Business.Employee.Dto.h"
#include "framework/Nx.Hash.h"
#include "tests/support/TestSupport.h"

#include "framework/Nx.ResourceUtils.h"

#include <QImage>
#include <gtest/gtest.h>

// Every class is found by name and written with its members in order, the
// calculated full name left out and the password scrambled.
TEST(EmployeeDto, EveryClassIsRegisteredAndTravelsAsTheServerReadsIt)
{
    struct TCase
    {
        const char* ClassName;
        QString Json; // as written; read back it gives the same text
    };
    const TCase cases[] = {
        {"TEmployeeDto",
         R"({"Id":9,"Slug":"ana-souza","Version":3,"Inactive":false,"Email":"ana@example.com",)"
         R"("Username":"ana","FirstName":"Ana","LastName":"Souza","NickName":"Aninha",)"
         R"("Avatar":"iVBORw0K","ManagesTimeSheet":true,"ExecutesTimeSheet":true})"},
        {"TEmployeeJobResourceSelectDto",
         R"({"Id":12,"Name":"Torno CNC 01","Inactive":true,"Picture":"iVBORw0K",)"
         R"("MainJobTypeId":2,"MainJobTypeName":"Torneamento","Selected":true})"},
        {"TEmployeeJobResourceUpdateDto", R"({"JobResourceIds":[3,8,5]})"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ClassName);
        // FindClass finds a registered class by name; newInstance then builds an object the JSON
        // can be loaded into, and the qobject_cast gives null if it is no TJsonObject.
        const QMetaObject* found = TModel::FindClass(c.ClassName);
        ASSERT_NE(found, nullptr);
        std::unique_ptr<TJsonObject> dto(qobject_cast<TJsonObject*>(found->newInstance()));
        ASSERT_NE(dto, nullptr);
        EXPECT_TRUE(dto->inherits("TDto"));
        dto->LoadFromString(c.Json);
        // Writing back must give the same text, so member order and the absence of FullName are
        // both checked.
        EXPECT_EQ(dto->SaveToString(), c.Json);
    }

    ASSERT_NE(TModel::FindClass("TEmployeePasswordDto"), nullptr);
    TEmployeePasswordDto password;
    password.SetEmployeeId(9);
    // TEncodedString holds the plain password; scrambling happens only when the DTO is written.
    password.SetNewPassword(TEncodedString("segredo"));
    const QString json = password.SaveToString();
    const QString prefix = QStringLiteral(R"({"EmployeeId":9,"NewPassword":")");
    ASSERT_TRUE(json.startsWith(prefix));
    // chopped(2) drops the closing quote and brace, leaving only the scrambled text to decode.
    EXPECT_EQ(THashRandom::Decode(json.mid(prefix.size()).chopped(2)), "segredo");
    // Reading the JSON back unscrambles it, so Value holds the plain password again.
    EXPECT_EQ(TJsonObject::CreateFromString<TEmployeePasswordDto>(json)->NewPassword().Value,
              "segredo");
}

TEST(EmployeeDto, FullNameIsWorkedOutFromTheNamesAndNeverRead)
{
    const auto employee = TJsonObject::CreateFromString<TEmployeeDto>(
        R"({"FirstName":"  Ana ","LastName":"","FullName":"Outra Pessoa"})");
    EXPECT_EQ(employee->FullName(), "Ana");
    employee->SetLastName("Souza");
    EXPECT_EQ(employee->FullName(), "Ana Souza");
}

TEST(EmployeeDto, EmptyPicturesAreAmongTheResources)
{
    for (const QString& name : {TEmployeeConsts::EmptyEmployeeImageResourceName(),
                                TJobResourceConsts::EmptyJobResourceImageResourceName()}) {
        QImage picture;
        ASSERT_TRUE(picture.loadFromData(TResourceUtils::SaveResourceToStream(name), "PNG"))
            << name.toStdString();
        // Both empty pictures are 88 by 88 PNGs.
        EXPECT_EQ(picture.size(), QSize(88, 88)) << name.toStdString();
    }
}
