/*
 * Turns the stored protocol, server and port into a fresh REST client configuration.
 */
#include "Frontend.Config.h"

std::shared_ptr<IRestClientConfig> TFrontendConfig::ToRestClientConfig() const
{
    const std::shared_ptr<IRestClientConfig> config = TRestClientBuilder::NewConfig();
    config->SetProtocol(FRestProtocol).SetServer(FRestServer).SetPort(FRestPort);
    return config;
}
