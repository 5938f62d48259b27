// The fake application server as a program, for trying the terminal by hand:
//   devserver [--offer-upgrade] [--delay MS] [PORT]
// PORT may also come from DEVSERVER_PORT; without either the system picks one.
// With --offer-upgrade the server has a newer version of the terminal, whose
// installer is a small script. With --delay every answer waits MS
// milliseconds, as a server across a network would. It listens on 127.0.0.1,
// prints its address and runs until interrupted.

#include "tests/support/FakeServer.h"
#include "tests/support/FakeServerDemo.h"

#include <QByteArray>
#include <QList>
#include <climits>
#include <csignal>
#include <cstdio>
#include <exception>
#include <pthread.h>

namespace {

// The whole number AText holds, from 0 to AMaximum; -1 for anything else.
int ReadWhole(const QByteArray& AText, int AMaximum)
{
    bool ok = false;
    const int value = AText.toInt(&ok);
    return ok && value >= 0 && value <= AMaximum ? value : -1;
}

// No port given: the system picks one.
int ReadPort(const QByteArray& AText)
{
    return AText.isEmpty() ? 0 : ReadWhole(AText, 65535);
}

const QByteArray OfferUpgradeOption = "--offer-upgrade";
const QByteArray DelayOption = "--delay";
const char* const Usage = "usage: devserver [--offer-upgrade] [--delay MS] [PORT]\n";

// The terminal's installer: it installs nothing, it notes that it ran and how.
const QByteArray DemoInstaller = R"(#!/bin/sh
# Demo installer of the development server: installs nothing, notes that it ran.
echo "$(date '+%Y-%m-%d %H:%M:%S') installer started with: $*" >> "${TMPDIR:-/tmp}/FaboraWinSetup.log"
)";

// The upgrade check: 409 when a newer version is offered, 204 otherwise; the
// download is the demo installer.
void AddUpgradeAnswers(TFakeServer& AServer, bool AOfferUpgrade)
{
    TFakeAnswer check;
    check.Status = AOfferUpgrade ? 409 : 204;
    AServer.Answer("POST", "/upgrader", check);
    if (!AOfferUpgrade)
        return;
    TFakeAnswer download;
    download.Body = DemoInstaller;
    download.ContentType = "application/octet-stream";
    download.Headers << qMakePair(QStringLiteral("Content-Disposition"),
                                  QStringLiteral("attachment; filename=\"FaboraWinSetup.sh\""));
    AServer.Answer("GET", "/upgrader", download);
}

} // namespace

int main(int argc, char** argv)
{
    QList<QByteArray> arguments;
    bool offerUpgrade = false;
    int delayMs = 0;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == OfferUpgradeOption) {
            offerUpgrade = true;
        } else if (argument == DelayOption) {
            delayMs = i + 1 < argc ? ReadWhole(QByteArray(argv[++i]), INT_MAX) : -1;
            if (delayMs < 0) {
                std::fprintf(stderr, "%s", Usage);
                return 2;
            }
        } else {
            arguments << argument;
        }
    }
    const int port = ReadPort(arguments.isEmpty() ? qgetenv("DEVSERVER_PORT") : arguments[0]);
    if (arguments.size() > 1 || port < 0) {
        std::fprintf(stderr, "%s", Usage);
        return 2;
    }

    // Blocked before the server's threads start, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        TFakeServer server(port);
        AddDemoAnswers(server);
        AddUpgradeAnswers(server, offerUpgrade);
        server.SetAnswerDelay(delayMs);
        std::printf("Fake application server listening on %s%s", qPrintable(server.Url()),
                    offerUpgrade ? ", offering an upgrade" : "");
        if (delayMs > 0)
            std::printf(", answering after %d ms", delayMs);
        std::printf("\n");
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: %s\n", e.what());
        return 1;
    }
    return 0;
}
