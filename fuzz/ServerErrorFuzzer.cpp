// The answer of a failed request through the request handler: the first two
// bytes give the status, the rest is the body. Below 400 nothing is raised;
// from 400 on, only the server's message or one of the notices for the user.
// A body read as the server's message writes and reads back the same.

#include "FuzzSupport.h"
#include "app/Handlers.h"
#include "framework/Nx.Rest.Message.h"
#include "framework/Nx.RestClient.h"
#include "ui/dialogs/Nx.Dialogs.h"

namespace {

class TFuzzResponse final : public IResponse
{
public:
    TFuzzResponse(int AStatus, QByteArray ABody) : FStatus(AStatus), FBody(std::move(ABody)) {}

    int StatusCode() const override { return FStatus; }
    const THttpHeaders& Headers() const override { return FHeaders; }
    bool HasHeader(const QString&) const override { return false; }
    QString Header(const QString&) const override { return {}; }
    const QByteArray& RawBytes() const override { return FBody; }
    QString Content() const override { return QString::fromUtf8(FBody); }

private:
    int FStatus;
    THttpHeaders FHeaders;
    QByteArray FBody;
};

void CheckMessageRoundTrip(const QString& ABody)
{
    TRestMessage message;
    if (!message.TryLoadFromString(ABody))
        return;
    static_cast<void>(message.ToLogString());
    const QString written = message.SaveToString();
    TRestMessage again;
    FUZZ_CHECK(again.TryLoadFromString(written), ABody + "\n" + written);
    FUZZ_CHECK(again.SaveToString() == written, written + "\n" + again.SaveToString());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    if (ASize < 2)
        return 0;
    const int status = 100 + (AData[0] << 8 | AData[1]) % 500;
    const QByteArray body = BytesOf(AData + 2, ASize - 2);
    TFuzzResponse response(status, body);
    const std::shared_ptr<IRequest> request = TRequest::New();

    try {
        TRequestHandler::OnAfterExecute(*request, response);
        FUZZ_CHECK(status < 400, QString::number(status));
    } catch (const ERestClientRequestException& e) {
        FUZZ_CHECK(status >= 400, QString::number(status));
        static_cast<void>(e.RestMessage().ToLogString());
    } catch (const EDialogException&) {
        FUZZ_CHECK(status >= 400, QString::number(status));
    }
    CheckMessageRoundTrip(response.Content());
    return 0;
}
