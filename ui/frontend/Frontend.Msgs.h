/*
 * Each text is a literal returned as a new QString per call, so a caller may change its copy
 * freely. All texts are in Brazilian Portuguese, matching the dialogs' captions.
 */
#pragma once

#include <QString>

// Texts the terminal shows the user when something fails.
class TFrontendMsgs final
{
public:
    // Deleted, so the class serves only as a holder of static texts.
    TFrontendMsgs() = delete;

    static QString ServerConnectionError()
    {
        // Suggests checking the internet connection, for failures to reach the server at all.
        return QStringLiteral("Ops, não foi possível se conectar ao servidor. Por favor, verifique "
                              "sua conexão com a internet ou tente novamente mais tarde.");
    }
    static QString UnexpectedError()
    {
        return QStringLiteral("Desculpe, mas um erro inesperado aconteceu, por favor, entre em "
                              "contato com o suporte técnico ou tente novamente mais tarde.");
    }
    static QString InvalidServerResponse()
    {
        return QStringLiteral("Desculpe, mas o servidor retornou uma resposta inválida, por "
                              "favor, entre em contato com o suporte técnico ou tente novamente "
                              "mais tarde.");
    }
    static QString ServerMaintenance()
    {
        return QStringLiteral("Desculpe, no momento os servidores estão passando por uma "
                              "manutenção, dentro de alguns isntantes tudo deverá voltar ao "
                              "normal. Caso o problema persista, por favor, entre em contato com "
                              "o suporte técnico ou tente novamente mais tarde.");
    }
    static QString SeveralErrorsFound()
    {
        // Ends with a colon, as a heading for the error lines listed after it.
        return QStringLiteral("Foram encontrados alguns erros, confira abaixo:");
    }
};
