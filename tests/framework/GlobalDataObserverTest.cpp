#include "framework/Nx.GlobalDataObserver.h"
#include "framework/Nx.JsonObject.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

// Test classes live outside any namespace: messages name them by their plain
// class names.

class TObserverPersonDto : public TJsonObject
{
    Q_OBJECT
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QByteArray Avatar MEMBER Avatar)
    // Refuses negative values, so that a copy of an object holding one fails.
    Q_PROPERTY(int Code READ Code WRITE SetCode)
    Q_PROPERTY(QString Title READ Title) // calculated
public:
    Q_INVOKABLE TObserverPersonDto() = default;

    int Code() const { return FCode; }
    void SetCode(int AValue)
    {
        if (AValue < 0)
            throw Exception("negative code");
        FCode = AValue;
    }
    QString Title() const { return Name + " #" + QString::number(Id); }

    int Id = 0;
    QString Name;
    QByteArray Avatar;
    int FCode = 0;
};

namespace {

using IPersonListener = IGlobalDataListener<TObserverPersonDto>;

// What every listener heard, in order: its name and the name it was told ("-" for none).
class TRecordingListener : public IPersonListener
{
public:
    TRecordingListener(QString AName, QStringList& ALog) : FName(std::move(AName)), FLog(ALog) {}

    void GlobalDataChanged(TObserverPersonDto* AData) override
    {
        FLog << FName + ":" + (AData ? AData->Name : QStringLiteral("-"));
        if (OnChanged)
            OnChanged(AData);
    }

    std::function<void(TObserverPersonDto*)> OnChanged;

private:
    QString FName;
    QStringList& FLog;
};

// Sees each copy before the listeners do and may change it.
class TStampingObserver : public TGlobalDataObserver<TObserverPersonDto, IPersonListener>
{
public:
    QStringList Seen;

protected:
    void BeforeNotifyListeners(TObserverPersonDto* AData) override
    {
        Seen << (AData ? AData->Name : QStringLiteral("-"));
        if (AData && AData->Avatar.isEmpty())
            AData->Avatar = "default";
    }
};

std::unique_ptr<TObserverPersonDto> Person(int AId, const QString& AName)
{
    auto person = std::make_unique<TObserverPersonDto>();
    person->Id = AId;
    person->Name = AName;
    return person;
}

class GlobalDataObserverTest : public testing::Test
{
protected:
    QStringList Log;
    TRecordingListener First{"first", Log};
    TRecordingListener Second{"second", Log};
    TStampingObserver Observer;
};

TEST_F(GlobalDataObserverTest, KeepsItsOwnCopy)
{
    auto person = Person(1, "Ana");
    Observer.SetData(person.get());
    ASSERT_TRUE(Observer.HasData());
    EXPECT_NE(Observer.Data(), person.get());
    EXPECT_EQ(Observer.Data()->Avatar, "default") << "the hook changed the copy";
    EXPECT_TRUE(person->Avatar.isEmpty()) << "not the caller's object";

    person->Name = "changed";
    person.reset();
    EXPECT_EQ(Observer.Data()->Name, "Ana");
    EXPECT_EQ(Observer.Data()->Title(), "Ana #1");

    // The held copy itself may be given back: the new copy is made first.
    Observer.SetData(Observer.Data());
    ASSERT_TRUE(Observer.HasData());
    EXPECT_EQ(Observer.Data()->Name, "Ana");
    EXPECT_EQ(Observer.Data()->Id, 1);
}

TEST_F(GlobalDataObserverTest, ListenersHearEveryChangeInOrder)
{
    Observer.AddListener(First);
    auto person = Person(1, "Ana");
    Observer.SetData(person.get());
    Observer.AddListener(Second); // told the data at once
    Observer.AddListener(First);  // registered already: neither added nor told
    EXPECT_EQ(Log, (QStringList{"first:-", "first:Ana", "second:Ana"}));

    Log.clear();
    TObserverPersonDto* told = nullptr;
    Second.OnChanged = [&](TObserverPersonDto* AData) { told = AData; };
    person->Name = "Bia";
    Observer.SetData(person.get());
    EXPECT_EQ(told, Observer.Data()) << "listeners get the observer's copy";
    Observer.SetData(nullptr);
    EXPECT_FALSE(Observer.HasData());
    Observer.SetData(person.get());
    Observer.ClearData();
    EXPECT_FALSE(Observer.HasData());
    EXPECT_EQ(Log, (QStringList{"first:Bia", "second:Bia", "first:-", "second:-", "first:Bia",
                                "second:Bia", "first:-", "second:-"}));
    EXPECT_EQ(Observer.Seen, (QStringList{"Ana", "Bia", "-", "Bia"}))
        << "the hook runs for SetData only, also with none";

    Log.clear();
    Observer.RemoveListener(First);
    Observer.RemoveListener(First);
    Observer.SetData(person.get());
    EXPECT_EQ(Log, QStringList{"second:Bia"});
}

TEST_F(GlobalDataObserverTest, ListenerRemovedWhileListenersAreTold)
{
    Observer.AddListener(First);
    Observer.AddListener(Second);
    Log.clear();
    First.OnChanged = [&](TObserverPersonDto*) { Observer.RemoveListener(Second); };
    Observer.ClearData();
    EXPECT_EQ(Log, QStringList{"first:-"});
}

TEST_F(GlobalDataObserverTest, FailuresReachTheCaller)
{
    auto person = Person(1, "Ana");
    Observer.SetData(person.get());
    Observer.AddListener(First);
    Observer.AddListener(Second);
    Log.clear();

    // A copy that fails leaves no data and tells nobody.
    auto broken = Person(2, "Bia");
    broken->FCode = -1;
    EXPECT_THROW(Observer.SetData(broken.get()), Exception);
    EXPECT_FALSE(Observer.HasData());
    EXPECT_TRUE(Log.isEmpty());

    // A failing listener stops the notice; those after it are not told.
    First.OnChanged = [](TObserverPersonDto*) { throw Exception("listener failed"); };
    EXPECT_THROW(Observer.SetData(person.get()), Exception);
    EXPECT_TRUE(Observer.HasData());
    EXPECT_EQ(Log, QStringList{"first:Ana"});
}

} // namespace

#include "GlobalDataObserverTest.moc"
