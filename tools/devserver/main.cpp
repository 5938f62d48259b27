// The fake application server as a program, for trying the terminal by hand:
//   devserver [PORT]     (or DEVSERVER_PORT; without either the system picks one)
// It listens on 127.0.0.1, prints its address and runs until interrupted.

#include "tests/support/FakeServer.h"
#include "tests/support/FakeServerDemo.h"

#include <QByteArray>
#include <csignal>
#include <cstdio>
#include <exception>
#include <pthread.h>

namespace {

// -1 when the text is not a port number.
int ReadPort(const QByteArray& AText)
{
    if (AText.isEmpty())
        return 0;
    bool ok = false;
    const int port = AText.toInt(&ok);
    return ok && port >= 0 && port <= 65535 ? port : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const int port = ReadPort(argc > 1 ? QByteArray(argv[1]) : qgetenv("DEVSERVER_PORT"));
    if (argc > 2 || port < 0) {
        std::fprintf(stderr, "usage: devserver [PORT]\n");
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
        std::printf("Fake application server listening on %s\n", qPrintable(server.Url()));
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: %s\n", e.what());
        return 1;
    }
    return 0;
}
