#pragma once

// What every controller does with its one request: build the resource path,
// send a transfer object as the body, read the answer into new objects.
// Answers of 400 or more never get here: the request's after-hook raises.
// Answers are read from their bytes, which are UTF-8.

#include "framework/Nx.JsonObject.h"
#include "framework/Nx.ObjectList.h"
#include "framework/Nx.Request.h"

#include <QString>
#include <concepts>
#include <memory>

class TControllerUtils final
{
public:
    TControllerUtils() = delete;

    // An id as a path segment: its decimal digits.
    static QString Segment(int AId);
    // A text (a slug) as one path segment: what cannot stand in a segment
    // ("/", "?", "#", "%", blanks, non-ASCII) is percent-encoded, the rest is
    // left as it is, so ordinary slugs go out unchanged.
    static QString Segment(const QString& AText);

    // "/timesheets/operations/7/12" from "/timesheets/operations", 7 and 12.
    template <typename... TSegments>
    static QString Path(const QString& AResource, const TSegments&... ASegments)
    {
        QString path = AResource;
        ((path += u'/' + Segment(ASegments)), ...);
        return path;
    }

    // The object's compact JSON text as the body, sent as application/json.
    static IRequest& SetBody(IRequest& ARequest, const TJsonObject& ABody);

    // The answer's body read into a new T; an empty body or one that is not a
    // JSON object raises the JSON reading error.
    template <std::derived_from<TJsonObject> T>
    static std::unique_ptr<T> ReadObject(const IResponse& AResponse)
    {
        auto result = std::make_unique<T>();
        TJsonUtils::LoadObjectFromUtf8(result.get(), AResponse.RawBytes());
        return result;
    }

    // The answer's body read into a new owning list, one T per element, in
    // order; an empty body or one that is not JSON raises the JSON reading
    // error, and nothing half-read is handed out.
    template <std::derived_from<QObject> T>
    static std::unique_ptr<TObjectList<T>> ReadList(const IResponse& AResponse)
    {
        auto list = std::make_unique<TObjectList<T>>();
        TJsonUtils::LoadObjectFromUtf8(list.get(), AResponse.RawBytes());
        return list;
    }
};
