#pragma once

// The server's generic object resource: any stored record type listed, read,
// navigated, inserted, updated and deleted under "/dtos/", named by its class
// (the class name in lower case). Classes are given by their meta-object, as
// the registry hands them out, and must derive from TMainDto. Every call
// builds one request from the REST client's preset and may run on any thread;
// failures (answers of 400 or more, a lost connection, an unreadable answer)
// reach the caller as raised, and nothing made before them is left behind.

#include "Controller.Utils.h"
#include "framework/Nx.Model.h"
#include "framework/Nx.ObjectList.h"
#include "framework/Nx.Querying.h"
#include "framework/Nx.RestClient.h"

#include <QString>
#include <concepts>
#include <memory>

class TMainDtoController final
{
public:
    TMainDtoController() = delete;

    // "tjobdowntimedto" for TJobDowntimeDto: ASCII lower case, whatever the locale.
    static QString ResourceKey(const QMetaObject* AMainDtoClass);

    static void Delete(const QMetaObject* AMainDtoClass, const QString& ASlug);
    // The change set goes to the record's resource, the whole object to "/dtos/obj/".
    static void Update(const QMetaObject* AMainDtoClass, const TChangeDto& AChanges,
                       const QString& ASlug);
    static void Update(const TMainDto& AMainDto, const QString& ASlug);
    // The record as the server stored it, as a new object of the class;
    // AMainDto itself stays as it was.
    static std::unique_ptr<TMainDto> Insert(const QMetaObject* AMainDtoClass,
                                            const TChangeDto& AChanges);
    static std::unique_ptr<TMainDto> Insert(const TMainDto& AMainDto);

    // The records the query selects (all of them without one), as objects of
    // the class. An answer that is JSON but no array raises EInvalidCast.
    static std::unique_ptr<TObjectList<TMainDto>> SelectAll(const QMetaObject* AMainDtoClass,
                                                            const IQuerying& AQuerying);
    static std::unique_ptr<TObjectList<TMainDto>> SelectAll(const QMetaObject* AMainDtoClass);
    template <std::derived_from<TMainDto> T>
    static std::unique_ptr<TObjectList<T>> SelectAll(const IQuerying& AQuerying)
    {
        const std::shared_ptr<IRequest> request = TRestClient::New(AQuerying);
        request->Resource(ResourcePath(&T::staticMetaObject));
        return TControllerUtils::ReadList<T>(*request->Get());
    }

    // The first record the query selects, or nullptr when there is none.
    static std::unique_ptr<TMainDto> Select(const QMetaObject* AMainDtoClass,
                                            const IQuerying& AQuerying);
    static std::unique_ptr<TMainDto> Select(const QMetaObject* AMainDtoClass, int AId);
    static std::unique_ptr<TMainDto> Select(const QMetaObject* AMainDtoClass, const QString& ASlug);

    // The neighbours of the record ACurrentSlug, and the ends, in the server's order.
    static std::unique_ptr<TMainDto> SelectPrior(const QMetaObject* AMainDtoClass,
                                                 const QString& ACurrentSlug);
    static std::unique_ptr<TMainDto> SelectNext(const QMetaObject* AMainDtoClass,
                                                const QString& ACurrentSlug);
    static std::unique_ptr<TMainDto> SelectFirst(const QMetaObject* AMainDtoClass);
    static std::unique_ptr<TMainDto> SelectLast(const QMetaObject* AMainDtoClass);

private:
    // "/dtos/" and the key.
    static QString ResourcePath(const QMetaObject* AMainDtoClass);
};
