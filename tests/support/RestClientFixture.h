#pragma once

#include "app/Handlers.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeServer.h"

// Builds the REST client container pointed at AServer over plain HTTP, with the
// application's request handler on every request, as start-up wires it when a
// settings file names the server. AHost stands for the server's own address
// where a test needs another name for it (one a tenant may be put in front of).
inline void ConnectRestClientTo(const TFakeServer& AServer, const QString& AHost = QString())
{
    const auto config = TRestClientBuilder::NewConfig();
    config->SetProtocol(THttpProtocolEnum::Http)
        .SetServer(AHost.isEmpty() ? AServer.Host() : AHost)
        .SetPort(AServer.Port());
    TRestClientBuilder::Build(config, &TRequestHandler::OnBeforeExecute,
                              &TRequestHandler::OnAfterExecute);
}
