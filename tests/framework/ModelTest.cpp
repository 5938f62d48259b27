/*
 * Tests the model layer through one small TMainDto subclass: notifications decide validity, JSON
 * text carries the TMainDto members and subclass properties but no notifications, a TChangeDto
 * frees the object and logs it holds, TModelConsts sorts property names into insert and update
 * rules, and TModel finds registered classes by name. ModelTest.moc is included at the end because
 * a Q_OBJECT class is declared in this .cpp file.
 */
#include "framework/Nx.Model.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

// Adds one read-write Description property, and its Q_INVOKABLE constructor lets newInstance
// create it.
class TModelTestPartDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
public:
    Q_INVOKABLE TModelTestPartDto() = default;
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& AValue) { FDescription = AValue; }

private:
    QString FDescription;
};

TEST(Model, NotificationsDecideValidity)
{
    TModelTestPartDto part;
    EXPECT_TRUE(part.IsValid());
    // AddNotification returns the object by reference, so calls chain. Held notifications make
    // IsValid false, and clearing them restores it.
    part.AddNotification("Necessário informar a descrição")
        .AddNotification("Necessário informar a descrição", {"x"});
    EXPECT_FALSE(part.IsValid());
    part.ClearNotifications();
    EXPECT_TRUE(part.IsValid());
}

TEST(Model, MainDtoTravelsWithItsFourMembersAndNoNotifications)
{
    TModelTestPartDto part;
    part.SetId(7);
    part.SetSlug("peca-7");
    part.SetVersion(2);
    part.SetDescription("Eixo");
    part.AddNotification("not sent");
    // The four TMainDto members come first in this order, then Description. The held notification
    // is left out, and Inactive shows its default false.
    const QString text = part.SaveToString();
    EXPECT_EQ(text,
              R"({"Id":7,"Slug":"peca-7","Version":2,"Inactive":false,"Description":"Eixo"})");

    TModelTestPartDto copy;
    // Loading into a fresh object and saving again must give the same text, so every written
    // member is also read back.
    copy.LoadFromString(text);
    EXPECT_EQ(copy.SaveToString(), text);
}

TEST(Model, ChangeSetOwnsItsObjectAndLogs)
{
    int destroyed = 0;
    // Counts each object's destroyed signal, one per object freed.
    auto count = [&](QObject* AObject) {
        QObject::connect(AObject, &QObject::destroyed, [&] { ++destroyed; });
    };
    {
        TChangeDto change;
        EXPECT_EQ(change.ChangeObj(), nullptr);
        EXPECT_EQ(change.ChangeLogs()->Count(), 0);
        auto part = std::make_unique<TModelTestPartDto>();
        part->SetId(3);
        count(part.get());
        // The change takes ownership through the unique_ptr. Members left unset are written with
        // their defaults: an empty Slug and Version 0.
        change.SetChangeObj(std::move(part));
        for (auto kind : {TChangeEnum::Inserted, TChangeEnum::Updated, TChangeEnum::Deleted}) {
            // AddNew creates each log inside the change's own list. Its kind is written by enum
            // name.
            auto* log = change.ChangeLogs()->AddNew();
            log->SetDtoClass("TModelTestPartDto");
            log->SetDtoChange(kind);
            count(log);
        }
        EXPECT_EQ(
            change.SaveToString(),
            R"({"ChangeObj":{"Id":3,"Slug":"","Version":0,"Inactive":false,"Description":""},)"
            R"("ChangeLogs":[{"DtoSlug":"","DtoClass":"TModelTestPartDto","DtoChange":"Inserted"},)"
            R"({"DtoSlug":"","DtoClass":"TModelTestPartDto","DtoChange":"Updated"},)"
            R"({"DtoSlug":"","DtoClass":"TModelTestPartDto","DtoChange":"Deleted"}]})");
    }
    // Leaving the block destroyed the change. 4 is the part plus three logs, so the change frees
    // everything it holds.
    EXPECT_EQ(destroyed, 4);
}

TEST(Model, ConstsClassifyPropertyNames)
{
    struct TCase
    {
        QString Name;
        bool NonInsertable;
        bool NonUpdatable;
    } cases[] = {
        {.Name = "Id", .NonInsertable = true, .NonUpdatable = true},
        {.Name = " slug ", .NonInsertable = false, .NonUpdatable = true},
        {.Name = "CREATEDAT", .NonInsertable = false, .NonUpdatable = true},
        {.Name = "CreatedBy", .NonInsertable = false, .NonUpdatable = true},
        {.Name = "UpdatedAt", .NonInsertable = false, .NonUpdatable = false},
        {.Name = "Description", .NonInsertable = false, .NonUpdatable = false},
    };
    // In these cases names match regardless of case and surrounding spaces (" slug ",
    // "CREATEDAT"). Only Id blocks insertion, and UpdatedAt, unlike CreatedAt, stays updatable.
    for (const auto& c : cases) {
        EXPECT_EQ(TModelConsts::IsNonInsertableProp(c.Name), c.NonInsertable)
            << c.Name.toStdString();
        EXPECT_EQ(TModelConsts::IsNonUpdatableProp(c.Name), c.NonUpdatable) << c.Name.toStdString();
    }
    EXPECT_TRUE(TModelConsts::IsNativeProperty("windowproc"));
    EXPECT_FALSE(TModelConsts::IsNativeProperty("Id"));
}

TEST(Model, RegisteredClassesAreFoundByName)
{
    TModel::RegisterDto<TModelTestPartDto>();
    // The lookup ignores case and a leading space and returns the class's own static meta-object.
    // An unregistered name gives nullptr.
    const QMetaObject* found = TModel::FindClass(" tmodeltestpartdto");
    ASSERT_EQ(found, &TModelTestPartDto::staticMetaObject);
    // newInstance goes through the Q_INVOKABLE constructor. The caller owns the result, hence the
    // unique_ptr.
    std::unique_ptr<QObject> created(found->newInstance());
    EXPECT_NE(qobject_cast<TModelTestPartDto*>(created.get()), nullptr);
    EXPECT_EQ(TModel::FindClass("TUnknownDto"), nullptr);
}

#include "ModelTest.moc"
