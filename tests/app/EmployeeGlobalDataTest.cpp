/*
 * Checks the employee observer that EmployeeGlobalData() returns. It exists only while a
 * TEmployeeGlobalDataScope lives. It tells each listener once on registration and again on every
 * SetData. It keeps its own copy of the employee and fills an empty avatar with a PNG picture,
 * while the caller's object keeps its empty one.
 */
#include "app/Business.GlobalData.Employee.h"

#include <gtest/gtest.h>

namespace {

class TRecordingListener final : public IEmployeeGlobalDataListener
{
public:
    void GlobalDataChanged(TEmployeeDto* AData) override
    {
        // A null employee is recorded as "none", so both the call made on registration and the one
        // after SetData(nullptr) show up in Avatars.
        Avatars.push_back(AData ? AData->Avatar() : QByteArray("none"));
    }
    std::vector<QByteArray> Avatars;
};

} // namespace

TEST(EmployeeGlobalData, ExistsOnlyWhileItsScopeLives)
{
    EXPECT_EQ(EmployeeGlobalData(), nullptr);
    {
        TEmployeeGlobalDataScope scope;
        EXPECT_NE(EmployeeGlobalData(), nullptr);
    }
    EXPECT_EQ(EmployeeGlobalData(), nullptr);
}

TEST(EmployeeGlobalData, AnEmployeeWithoutPictureGetsTheEmptyPictureOnTheHeldCopy)
{
    TEmployeeGlobalDataScope scope;
    TRecordingListener listener;
    EmployeeGlobalData()->AddListener(listener);

    TEmployeeDto fetched;
    fetched.SetFirstName(QStringLiteral("Ana"));
    EmployeeGlobalData()->SetData(&fetched);

    EXPECT_TRUE(fetched.Avatar().isEmpty());
    const QByteArray held = EmployeeGlobalData()->Data()->Avatar();
    EXPECT_TRUE(held.startsWith("\x89PNG"));
    ASSERT_EQ(listener.Avatars.size(), 2u); // none when registered, then the employee
    EXPECT_EQ(listener.Avatars.back(), held);

    fetched.SetAvatar(QByteArray("own picture"));
    EmployeeGlobalData()->SetData(&fetched);
    EXPECT_EQ(EmployeeGlobalData()->Data()->Avatar(), QByteArray("own picture"));

    EmployeeGlobalData()->SetData(nullptr);
    EXPECT_EQ(listener.Avatars.back(), QByteArray("none"));
    EmployeeGlobalData()->RemoveListener(listener);
}
