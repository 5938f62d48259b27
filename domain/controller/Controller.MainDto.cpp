/*
 * Maps classes given as meta-objects onto the server's "/dtos/<key>" resources. CheckedClass
 * guards every path, because ResourceKey and NewInstance both go through it. A null class, or one
 * that is not a TMainDto, therefore raises EInvalidCast before any request is built. Reads create
 * their result object or list first, then fill it from the answer's JSON. The Select overloads by
 * id and slug build a query and reuse SelectAll, keeping the first record. The whole-object Update
 * and Insert go to "/dtos/obj/<key>" rather than to the change-set resource.
 */
#include "Controller.MainDto.h"

#include "framework/Nx.Exception.h"
#include "framework/Nx.Json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString DtosResource = QStringLiteral("/dtos");
const QString ObjectsResource = QStringLiteral("/dtos/obj");

// Classes come from callers and the registry as meta-objects, so whether one
// is a stored record type is checked here rather than by the compiler.
const QMetaObject* CheckedClass(const QMetaObject* AMainDtoClass)
{
    // Null is tested first, so inherits is never called through a null pointer. TMainDto itself
    // also passes this check.
    if (!AMainDtoClass || !AMainDtoClass->inherits(&TMainDto::staticMetaObject))
        throw EInvalidCast();
    return AMainDtoClass;
}

std::unique_ptr<TMainDto> NewInstance(const QMetaObject* AMainDtoClass)
{
    // newInstance yields null when the class has no invokable default constructor, and that null
    // reaches the check below.
    std::unique_ptr<TMainDto> result(
        qobject_cast<TMainDto*>(CheckedClass(AMainDtoClass)->newInstance()));
    if (!result)
        throw EInvalidCast();
    return result;
}

// A new object of the class filled from the answer of ARequest sent by ASend;
// the object is made first, so a class that cannot be made sends nothing.
template <typename TSend>
std::unique_ptr<TMainDto> ReadNew(const QMetaObject* AMainDtoClass, IRequest& ARequest, TSend ASend)
{
    std::unique_ptr<TMainDto> result = NewInstance(AMainDtoClass);
    // ASend sends the request. If it raises, result is freed by its unique_ptr and nothing is
    // returned.
    const std::shared_ptr<IResponse> response = ASend(ARequest);
    // The answer is read from its raw bytes, which are UTF-8.
    TJsonUtils::LoadObjectFromUtf8(result.get(), response->RawBytes());
    return result;
}

std::unique_ptr<TMainDto> GetNew(const QMetaObject* AMainDtoClass, const QString& APath)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(APath);
    // A plain GET with no body or query.
    return ReadNew(AMainDtoClass, *request, [](IRequest& ARequest) { return ARequest.Get(); });
}

std::unique_ptr<TObjectList<TMainDto>> ReadList(const QMetaObject* AMainDtoClass,
                                                IRequest& ARequest)
{
    auto list = std::make_unique<TObjectList<TMainDto>>(AMainDtoClass);
    // Reads the answer as Content text and encodes it back to UTF-8. The parse error and the array
    // test can then be checked here before anything is loaded into the list.
    const QString content = ARequest.Get()->Content();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        // Not JSON at all: the reader raises its own error for it.
        TJsonUtils::LoadObjectFromString(list.get(), content);
        // Reached only when that reader accepts the text; the list is then returned as it stands.
        return list;
    }
    if (!document.isArray())
        throw EInvalidCast();
    // Loads from the array that is already parsed, so the text is not parsed a second time.
    TJsonUtils::LoadObjectFromValue(list.get(), document.array());
    return list;
}

} // namespace

QString TMainDtoController::ResourceKey(const QMetaObject* AMainDtoClass)
{
    // CheckedClass runs before the name is read, so an invalid class raises instead of yielding a
    // key.
    return QString::fromLatin1(QByteArray(CheckedClass(AMainDtoClass)->className()).toLower());
}

QString TMainDtoController::ResourcePath(const QMetaObject* AMainDtoClass)
{
    // For TJobDowntimeDto this gives "/dtos/tjobdowntimedto".
    return DtosResource + u'/' + ResourceKey(AMainDtoClass);
}

void TMainDtoController::Delete(const QMetaObject* AMainDtoClass, const QString& ASlug)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    // Resource returns the request, so Delete is sent on it directly. The slug goes through
    // Segment and is percent-encoded as one segment.
    request->Resource(TControllerUtils::Path(ResourcePath(AMainDtoClass), ASlug)).Delete();
}

void TMainDtoController::Update(const QMetaObject* AMainDtoClass, const TChangeDto& AChanges,
                                const QString& ASlug)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(TControllerUtils::Path(ResourcePath(AMainDtoClass), ASlug));
    // The change set is the body; the record is picked by the slug in the path.
    TControllerUtils::SetBody(*request, AChanges).Put();
}

void TMainDtoController::Update(const TMainDto& AMainDto, const QString& ASlug)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(
        TControllerUtils::Path(ObjectsResource + u'/' + ResourceKey(AMainDto.metaObject()), ASlug));
    TControllerUtils::SetBody(*request, AMainDto).Put();
}

std::unique_ptr<TMainDto> TMainDtoController::Insert(const QMetaObject* AMainDtoClass,
                                                     const TChangeDto& AChanges)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(ResourcePath(AMainDtoClass));
    // The lambda captures AChanges by reference. It is safe to do so because ReadNew calls it
    // before returning, after the new object has been made.
    return ReadNew(AMainDtoClass, *request, [&AChanges](IRequest& ARequest) {
        return TControllerUtils::SetBody(ARequest, AChanges).Post();
    });
}

std::unique_ptr<TMainDto> TMainDtoController::Insert(const TMainDto& AMainDto)
{
    const QMetaObject* mainDtoClass = AMainDto.metaObject();
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(ObjectsResource + u'/' + ResourceKey(mainDtoClass));
    // The answer fills a new instance of AMainDto's class; AMainDto is only read.
    return ReadNew(mainDtoClass, *request, [&AMainDto](IRequest& ARequest) {
        return TControllerUtils::SetBody(ARequest, AMainDto).Post();
    });
}

std::unique_ptr<TObjectList<TMainDto>>
TMainDtoController::SelectAll(const QMetaObject* AMainDtoClass, const IQuerying& AQuerying)
{
    // The query goes into the request through TRestClient::New(AQuerying); the overload without a
    // query uses the plain preset.
    const std::shared_ptr<IRequest> request = TRestClient::New(AQuerying);
    request->Resource(ResourcePath(AMainDtoClass));
    return ReadList(AMainDtoClass, *request);
}

std::unique_ptr<TObjectList<TMainDto>>
TMainDtoController::SelectAll(const QMetaObject* AMainDtoClass)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(ResourcePath(AMainDtoClass));
    return ReadList(AMainDtoClass, *request);
}

std::unique_ptr<TMainDto> TMainDtoController::Select(const QMetaObject* AMainDtoClass,
                                                     const IQuerying& AQuerying)
{
    const auto list = SelectAll(AMainDtoClass, AQuerying);
    // Extract(0) hands the first element out as its own unique_ptr, so it outlives the list freed
    // on return. Any further records are dropped with the list.
    return list->Count() == 0 ? nullptr : list->Extract(0);
}

std::unique_ptr<TMainDto> TMainDtoController::Select(const QMetaObject* AMainDtoClass, int AId)
{
    const std::shared_ptr<IQuerying> query = TQuerying::New();
    // An equality condition on the id field. Should several records match, only the first is
    // returned.
    query->GetCondition()->AddEqualCriteria(TModelConsts::IdFieldName(), AId);
    return Select(AMainDtoClass, *query);
}

std::unique_ptr<TMainDto> TMainDtoController::Select(const QMetaObject* AMainDtoClass,
                                                     const QString& ASlug)
{
    const std::shared_ptr<IQuerying> query = TQuerying::New();
    query->GetCondition()->AddEqualCriteria(TModelConsts::SlugFieldName(), ASlug);
    return Select(AMainDtoClass, *query);
}

std::unique_ptr<TMainDto> TMainDtoController::SelectPrior(const QMetaObject* AMainDtoClass,
                                                          const QString& ACurrentSlug)
{
    // Slug "a-1" gives "/dtos/<key>/a-1/prior". ResourcePath checks the class here, and GetNew
    // checks it again before sending.
    return GetNew(AMainDtoClass, TControllerUtils::Path(ResourcePath(AMainDtoClass), ACurrentSlug) +
                                     QStringLiteral("/prior"));
}

std::unique_ptr<TMainDto> TMainDtoController::SelectNext(const QMetaObject* AMainDtoClass,
                                                         const QString& ACurrentSlug)
{
    return GetNew(AMainDtoClass, TControllerUtils::Path(ResourcePath(AMainDtoClass), ACurrentSlug) +
                                     QStringLiteral("/next"));
}

std::unique_ptr<TMainDto> TMainDtoController::SelectFirst(const QMetaObject* AMainDtoClass)
{
    // The ends need no slug, only the class's resource path.
    return GetNew(AMainDtoClass, ResourcePath(AMainDtoClass) + QStringLiteral("/first"));
}

std::unique_ptr<TMainDto> TMainDtoController::SelectLast(const QMetaObject* AMainDtoClass)
{
    return GetNew(AMainDtoClass, ResourcePath(AMainDtoClass) + QStringLiteral("/last"));
}
