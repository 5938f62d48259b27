#pragma once

#include "framework/Nx.JsonObject.h"
#include "framework/Nx.RestClient.h"

#include <QString>
#include <memory>

// The connection-settings file: which server the terminal talks to. Written
// by the server-settings dialog, read at start-up; while the file exists the
// server address carries no tenant sub-domain.
class TFrontendConfig : public TJsonObject
{
    Q_OBJECT
    Q_PROPERTY(
        TRestClientEnums::THttpProtocolEnum RestProtocol READ RestProtocol WRITE SetRestProtocol)
    Q_PROPERTY(QString RestServer READ RestServer WRITE SetRestServer)
    Q_PROPERTY(int RestPort READ RestPort WRITE SetRestPort)
public:
    Q_INVOKABLE TFrontendConfig() = default;

    THttpProtocolEnum RestProtocol() const { return FRestProtocol; }
    void SetRestProtocol(THttpProtocolEnum AValue) { FRestProtocol = AValue; }
    const QString& RestServer() const { return FRestServer; }
    void SetRestServer(const QString& AValue) { FRestServer = AValue; }
    int RestPort() const { return FRestPort; }
    void SetRestPort(int AValue) { FRestPort = AValue; }

    // A new REST client configuration with protocol, server and port (the
    // sub-domain empty); it does not depend on this object afterwards.
    std::shared_ptr<IRestClientConfig> ToRestClientConfig() const;

private:
    THttpProtocolEnum FRestProtocol = THttpProtocolEnum::Http;
    QString FRestServer;
    int FRestPort = 0;
};
