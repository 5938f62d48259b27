/*
 * Exercises TJsonObject's factories and the load, save, copy and try-load methods of an order DTO
 * that counts its instances in two static counters: Constructed, for how many were built, and
 * Alive, for how many still live. The fixture zeroes both counters before each test and afterwards
 * expects Alive to be back at zero. Every test therefore also checks that no factory, failed load
 * or shared owner leaves an order behind. Files go into a temporary directory owned by the
 * fixture.
 */
#include "JsonTestObjects.h"
#include "framework/Nx.FileErrors.h"
#include "framework/Nx.JsonObject.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Both lines have empty notes. Tests compare saved output with this exact string, so it also fixes
// the compact form and the property order Id, Description, Lines.
const QString OrderText =
    R"({"Id":5,"Description":"Pedido","Lines":[{"Qty":1,"Note":""},{"Qty":2,"Note":""}]})";

class JsonObjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The counters are static and shared by every test, so they start from zero here; TearDown
        // then catches any order a test left alive.
        TJsonOrderDto::Constructed = 0;
        TJsonOrderDto::Alive = 0;
    }
    void TearDown() override { EXPECT_EQ(TJsonOrderDto::Alive, 0); }

    // Each test gets its own directory, so files from one test never reach another.
    QTemporaryDir FDir;
};

} // namespace

TEST_F(JsonObjectTest, EveryFactorySetsUpOnceAndLoadsIntoTheOwnedList)
{
    // The file is written before the factories are listed, so the file factory has something to
    // read.
    const QString fileName = FDir.filePath("order.json");
    TJsonObject::CreateFromString<TJsonOrderDto>(OrderText)->SaveToFile(fileName);
    const std::vector<std::function<std::unique_ptr<TJsonOrderDto>()>> factories = {
        [] { return std::make_unique<TJsonOrderDto>(); },
        [] { return TJsonObject::CreateFromString<TJsonOrderDto>(OrderText); },
        [] { return TJsonObject::CreateFromStream<TJsonOrderDto>(OrderText.toLatin1()); },
        [&] { return TJsonObject::CreateFromFile<TJsonOrderDto>(fileName); },
        [] {
            const auto source = TJsonObject::CreateFromString<TJsonOrderDto>(OrderText);
            // Zeroing after the source is built leaves only the copy made by CreateFromObject in
            // the count the loop checks.
            TJsonOrderDto::Constructed = 0;
            auto copy = TJsonObject::CreateFromObject<TJsonOrderDto>(source.get());
            copy->LoadFromString(OrderText); // lists are not copied, only values
            return copy;
        },
    };
    // Each factory must build exactly one order. All but the first, a bare default object, must
    // also hold both lines and save back to the same text and bytes.
    for (size_t i = 0; i < factories.size(); ++i) {
        TJsonOrderDto::Constructed = 0;
        const auto order = factories[i]();
        EXPECT_EQ(TJsonOrderDto::Constructed, 1) << "factory " << i;
        if (i > 0) {
            EXPECT_EQ(order->Lines()->Count(), 2) << "factory " << i;
            EXPECT_EQ(order->SaveToString(), OrderText);
            EXPECT_EQ(order->SaveToStream(), OrderText.toLatin1());
        }
    }
}

TEST_F(JsonObjectTest, CopyPropsFromSkipsTheIgnoredNames)
{
    const auto source = TJsonObject::CreateFromString<TJsonOrderDto>(OrderText);
    // The entry " id " has spaces and lower case yet still keeps Id at 0, while Description is
    // copied.
    const auto copy = TJsonObject::CreateFromObject<TJsonOrderDto>(source.get(), {" id "});
    EXPECT_EQ(copy->Id, 0);
    EXPECT_EQ(copy->Description, "Pedido");

    TJsonOrderDto target;
    target.Id = 9;
    // With no ignore list every value is copied, so the 9 is overwritten.
    target.CopyPropsFrom(source.get());
    EXPECT_EQ(target.Id, 5);
}

TEST_F(JsonObjectTest, AFailedFactoryDestroysTheHalfBuiltObject)
{
    // Lines comes before the bad Id, so this load fails after part of the object has already been
    // filled.
    EXPECT_THROW(TJsonObject::CreateFromString<TJsonOrderDto>(R"({"Lines":[{"Qty":1}],"Id":"x"})"),
                 EJsonExceptionInvalidDeserialization);
    EXPECT_THROW(TJsonObject::CreateFromString<TJsonOrderDto>(""),
                 EJsonExceptionInvalidDeserialization);
    EXPECT_THROW(TJsonObject::CreateFromFile<TJsonOrderDto>(FDir.filePath("missing.json")),
                 EFOpenError);
    // Each of the three calls built one order, and Alive at 0 shows each was destroyed when its
    // load failed.
    EXPECT_EQ(TJsonOrderDto::Constructed, 3);
    EXPECT_EQ(TJsonOrderDto::Alive, 0);
}

TEST_F(JsonObjectTest, TryLoadFromStringReportsFailureWithoutRaising)
{
    TJsonOrderDto order;
    // Empty text, broken JSON and a top-level array all return false instead of raising, and the
    // object still loads afterwards.
    EXPECT_FALSE(order.TryLoadFromString(""));
    EXPECT_FALSE(order.TryLoadFromString("{oops"));
    EXPECT_FALSE(order.TryLoadFromString("[]")); // an array is no object, not even an empty one
    EXPECT_TRUE(order.TryLoadFromString(OrderText));
    EXPECT_EQ(order.Id, 5);
}

TEST_F(JsonObjectTest, SavesPureAscii)
{
    TJsonOrderDto order;
    order.Description = QString::fromUtf8("ação");
    EXPECT_EQ(order.SaveToString(), R"({"Id":0,"Description":"a\u00E7\u00E3o","Lines":[]})");
}

TEST_F(JsonObjectTest, FileRoundTripAndTheFileErrorOfAMissingFile)
{
    const QString fileName = FDir.filePath("order.json");
    auto order = TJsonObject::CreateFromString<TJsonOrderDto>(OrderText);
    order->SaveToFile(fileName);
    // The second save must replace the contents; the read-back below would differ if it appended.
    order->SaveToFile(fileName); // overwrites

    TJsonOrderDto read;
    read.LoadFromFile(fileName);
    EXPECT_EQ(read.SaveToString(), OrderText);

    // The handler order matters: a missing file reaching the EJsonException handler would mean it
    // had been wrapped as a JSON error.
    try {
        read.LoadFromFile(FDir.filePath("missing.json"));
        FAIL() << "no exception";
    } catch (const EJsonException&) {
        FAIL() << "a file error must not arrive as a JSON error";
    } catch (const EFOpenError& e) {
        EXPECT_TRUE(e.Message().startsWith("Cannot open file ")) << e.what();
    }
}

TEST_F(JsonObjectTest, AnObjectUsedThroughItsInterfaceGoesWithItsLastReference)
{
    // Ownership is shared through the interface. Alive shows the order outlives the first
    // reference and dies with the last.
    std::shared_ptr<IJsonObject> json = std::make_shared<TJsonOrderDto>();
    json->LoadFromString(OrderText);
    std::shared_ptr<IJsonObject> second = json;
    json.reset();
    EXPECT_EQ(TJsonOrderDto::Alive, 1);
    EXPECT_EQ(second->SaveToString(), OrderText);
    second.reset();
    EXPECT_EQ(TJsonOrderDto::Alive, 0);
}
