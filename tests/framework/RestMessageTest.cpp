/*
 * Tests TRestMessage, the error body the server sends, and ERestClientRequestException, which
 * carries one. It checks parsing of a full body and the refusal of bodies that are not error
 * bodies. It also checks the defaults of a new message under a fixed clock, the text of
 * ToLogString, and that the exception keeps its own copy of the message across threads.
 */
#include "framework/Nx.Rest.Message.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// A full error body: its Messages come in TS002, TS001 order, and Timestamp carries milliseconds,
// 123, which the decoded time must keep.
const QString ServerBody = QStringLiteral(
    R"({"Timestamp":"2024-05-06T07:08:09.123Z","ErrorClass":"EBusinessException",)"
    R"("ErrorDetails":"Operation 12 is finished","HttpStatus":409,"HttpMethod":"POST",)"
    R"("HttpResource":"/timesheets/production/start","HttpRequestId":"req-1",)"
    R"("Messages":{"TS002":"A operação já foi finalizada.","TS001":"Apontamento inválido."}})");

} // namespace

TEST(RestMessage, ReadsTheServersErrorBody)
{
    TRestMessage message;
    ASSERT_TRUE(message.TryLoadFromString(ServerBody));
    EXPECT_EQ(message.Timestamp(), TDateTime::EncodeDateTime(2024, 5, 6, 7, 8, 9, 123));
    EXPECT_EQ(message.ErrorClass(), "EBusinessException");
    EXPECT_EQ(message.ErrorDetails(), "Operation 12 is finished");
    EXPECT_EQ(message.HttpStatus(), 409);
    EXPECT_EQ(message.HttpMethod(), "POST");
    EXPECT_EQ(message.HttpResource(), "/timesheets/production/start");
    EXPECT_EQ(message.HttpRequestId(), "req-1");
    // Messages compare equal to a map written in key order, whatever the order in the body.
    EXPECT_EQ(message.Messages(),
              (TRestMessage::TMessages{{"TS001", "Apontamento inválido."},
                                       {"TS002", "A operação já foi finalizada."}}));

    // What is not an error body is refused, whatever loaded before.
    for (const QString& body :
         {QString(), QStringLiteral("<html>Bad gateway</html>"), QStringLiteral("[1]"),
          QStringLiteral(R"({"Messages":["a"]})"), QStringLiteral(R"({"Messages":{"A":1}})")})
        EXPECT_FALSE(TRestMessage().TryLoadFromString(body)) << body.toStdString();
}

TEST(RestMessage, NewMessageIsStampedAndLogStringListsTheMessages)
{
    const TDateTime now = TDateTime::EncodeDateTime(2024, 1, 2, 3, 4, 5);
    // While the fixed clock lives, new messages take its time as their Timestamp.
    const TFixedClock clock(now);
    TRestMessage message;
    EXPECT_EQ(message.Timestamp(), now);
    // A zero status and no messages are the defaults of a new message.
    EXPECT_EQ(message.HttpStatus(), 0);
    EXPECT_TRUE(message.Messages().isEmpty());

    message.SetErrorClass("EOrmException");
    message.SetErrorDetails("Key violation");
    message.SetHttpStatus(400);
    // With no messages, the log string stops after the status. With messages, it adds ";
    // Messages:" and lists them in key order, E1 before E2, even though E2 was set first.
    EXPECT_EQ(message.ToLogString(),
              "Error class: EOrmException; Error details: Key violation (Status: 400)");
    message.SetMessages({{"E2", "Segundo"}, {"E1", "Primeiro"}});
    EXPECT_EQ(message.ToLogString(), "Error class: EOrmException; Error details: Key violation "
                                     "(Status: 400); Messages: E1: Primeiro; E2: Segundo");
}

TEST(RestMessage, RequestExceptionKeepsItsOwnCopy)
{
    std::exception_ptr raised;
    {
        auto message = std::make_unique<TRestMessage>();
        ASSERT_TRUE(message->TryLoadFromString(ServerBody));
        try {
            // Thrown from the message; the change and reset below show the exception does not
            // refer back to it.
            throw ERestClientRequestException(*message);
        } catch (...) {
            raised = std::current_exception();
        }
        message->SetErrorClass("changed");
        message.reset(); // the caller frees its message
    }

    // Handed to another thread and copied there, as tasks do with their failures.
    std::exception_ptr copied;
    // Rethrowing in another thread and building a fresh exception from the caught one exercises
    // the copy away from the thread that threw.
    std::thread([&] {
        try {
            std::rethrow_exception(raised);
        } catch (const ERestClientRequestException& e) {
            copied = std::make_exception_ptr(ERestClientRequestException(e));
        }
    }).join();
    // Dropping the last reference to the first exception leaves the copy as the only holder of the
    // data checked below.
    raised = nullptr;
    ASSERT_TRUE(copied);

    try {
        std::rethrow_exception(copied);
    } catch (const ERestClientRequestException& e) {
        // Message and what both give the ErrorDetails text, and the class, request id, status,
        // timestamp and both messages survive the two copies.
        EXPECT_EQ(e.Message(), "Operation 12 is finished");
        EXPECT_STREQ(e.what(), "Operation 12 is finished");
        EXPECT_EQ(e.RestMessage().ErrorClass(), "EBusinessException");
        EXPECT_EQ(e.RestMessage().HttpRequestId(), "req-1");
        EXPECT_EQ(e.RestMessage().HttpStatus(), 409);
        EXPECT_EQ(e.RestMessage().Timestamp(), TDateTime::EncodeDateTime(2024, 5, 6, 7, 8, 9, 123));
        EXPECT_EQ(e.RestMessage().Messages().value("TS001"), "Apontamento inválido.");
        EXPECT_EQ(e.RestMessage().Messages().size(), 2);
    }
}
