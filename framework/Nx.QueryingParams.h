#pragma once

// How a query travels: each part becomes a compact JSON document of the
// transfer objects below, Base64-encoded (CR LF after every 76 characters) and
// URL-encoded once. The HTTP layer encodes the value a second time on the wire;
// the server decodes twice.

#include "Nx.Exception.h"
#include "Nx.JsonObject.h"
#include "Nx.ObjectList.h"
#include "Nx.Querying.h"

#include <QObject>
#include <QString>
#include <memory>

// A parameter value that could not be encoded or decoded.
class EQueryingInvalidParamStringException : public Exception
{
public:
    using Exception::Exception;
};

class TQueryingConditionItemObj : public TJsonObject
{
    Q_OBJECT
    Q_PROPERTY(QString Field MEMBER Field)
    Q_PROPERTY(QString Value MEMBER Value)
    Q_PROPERTY(QString FieldType MEMBER FieldType)
    Q_PROPERTY(TQueryingEnums::TQueryingRelationEnum Relation MEMBER Relation)
public:
    Q_INVOKABLE TQueryingConditionItemObj() = default;

    QString Field;
    // The criterion's value as text, read back by FFieldType.
    QString Value;
    // Name of the field type ("ftString", "ftInteger", ...).
    QString FieldType = QStringLiteral("ftUnknown");
    TQueryingRelationEnum Relation = TQueryingRelationEnum::Equal;
};

class TQueryingConditionObj : public TJsonObject
{
    Q_OBJECT
    Q_PROPERTY(TQueryingEnums::TQueryingLogicEnum Logic MEMBER Logic)
    Q_PROPERTY(TObjectListBase* Items READ Items)
    Q_PROPERTY(TObjectListBase* Conditions READ Conditions)
public:
    Q_INVOKABLE TQueryingConditionObj();
    ~TQueryingConditionObj() override;

    TObjectList<TQueryingConditionItemObj>* Items() const { return FItems.get(); }
    TObjectList<TQueryingConditionObj>* Conditions() const { return FConditions.get(); }

    TQueryingLogicEnum Logic = TQueryingLogicEnum::IsAnd;

private:
    const std::unique_ptr<TObjectList<TQueryingConditionItemObj>> FItems;
    const std::unique_ptr<TObjectList<TQueryingConditionObj>> FConditions;
};

class TQueryingSortItemObj : public TJsonObject
{
    Q_OBJECT
    Q_PROPERTY(QString Field MEMBER Field)
    Q_PROPERTY(TQueryingEnums::TQueryingSortEnum Order MEMBER Order)
public:
    Q_INVOKABLE TQueryingSortItemObj() = default;

    QString Field;
    TQueryingSortEnum Order = TQueryingSortEnum::Asc;
};

class TQueryingSortObj : public TJsonObject
{
    Q_OBJECT
    Q_PROPERTY(TObjectListBase* Items READ Items)
public:
    Q_INVOKABLE TQueryingSortObj() = default;

    TObjectList<TQueryingSortItemObj>* Items() const { return FItems.get(); }

private:
    const std::unique_ptr<TObjectList<TQueryingSortItemObj>> FItems =
        std::make_unique<TObjectList<TQueryingSortItemObj>>();
};

class TQueryingPaginationObj : public TJsonObject
{
    Q_OBJECT
    Q_PROPERTY(int Limit MEMBER Limit)
    Q_PROPERTY(int Offset MEMBER Offset)
public:
    Q_INVOKABLE TQueryingPaginationObj() = default;

    int Limit = 0;
    int Offset = 0;
};

class TQueryingOptionsObj : public TJsonObject
{
    Q_OBJECT
    Q_PROPERTY(bool LoadBlobs MEMBER LoadBlobs)
    Q_PROPERTY(bool LoadDetails MEMBER LoadDetails)
public:
    Q_INVOKABLE TQueryingOptionsObj() = default;

    bool LoadBlobs = false;
    bool LoadDetails = false;
};

// Converts between the parts of a query and their parameter values.
//
// Encoding and decoding failures (JSON, Base64, URL form) are raised as
// EQueryingInvalidParamStringException, "Encoding, " or "Decoding, " followed
// by the cause. A criterion value that has no text form, or a value text that
// does not read as its field type, raises its own conversion error.
class TQueryingParser final
{
public:
    TQueryingParser() = delete;

    // The encoded value, or the empty text when the part has nothing to send.
    static QString ConditionToParams(const IQueryingCondition& ACondition);
    static QString SortToParams(const IQueryingSort& ASort);
    static QString PaginationToParams(const IQueryingPagination& APagination);
    static QString OptionsToParams(const IQueryingOptions& AOptions);

    // A new part linked back to AQuerying, filled from the encoded value.
    static std::shared_ptr<IQueryingCondition>
    ParamsToCondition(const std::shared_ptr<IQuerying>& AQuerying, const QString& AParams);
    static std::shared_ptr<IQueryingSort> ParamsToSort(const std::shared_ptr<IQuerying>& AQuerying,
                                                       const QString& AParams);
    static std::shared_ptr<IQueryingPagination>
    ParamsToPagination(const std::shared_ptr<IQuerying>& AQuerying, const QString& AParams);
    static std::shared_ptr<IQueryingOptions>
    ParamsToOptions(const std::shared_ptr<IQuerying>& AQuerying, const QString& AParams);

    // The pieces of a "key=value&key=value" text that name a part, each with
    // the part's key and the text after its first "=" (the whole piece when
    // it has none). A piece is matched on its beginning: "condition", "sort"
    // and "pagination" in any letter case, "options" exactly.
    static TQueryingParams SplitParams(const QString& AParams);
};
