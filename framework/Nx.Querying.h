#pragma once

// What a caller asks the server for when it reads lists: a tree of conditions,
// a sort order, a page and two loading options, built with chained calls.
//
//   query->GetCondition()->AddEqualCriteria("Inactive", false).EndConditionToQuerying();
//
// The query owns its parts, a group its criteria and sub-groups, the sort its
// items. A part links back to its owners without keeping them alive: once the
// query is gone, a part still held elsewhere answers an empty link.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

// Holds the enumerations so that they travel by name.
class TQueryingEnums
{
    Q_GADGET
public:
    enum class TQueryingLogicEnum
    {
        IsAnd,
        IsOr
    };
    Q_ENUM(TQueryingLogicEnum)

    enum class TQueryingSortEnum
    {
        Asc,
        Desc
    };
    Q_ENUM(TQueryingSortEnum)

    enum class TQueryingRelationEnum
    {
        Equal,
        Different,
        LessThan,
        LessThanOrEqual,
        GreatherThan,
        GreatherThanOrEqual,
        StartsWith,
        EndsWith,
        Contains,
        IsNull,
        IsNotNull
    };
    Q_ENUM(TQueryingRelationEnum)
};

using TQueryingLogicEnum = TQueryingEnums::TQueryingLogicEnum;
using TQueryingSortEnum = TQueryingEnums::TQueryingSortEnum;
using TQueryingRelationEnum = TQueryingEnums::TQueryingRelationEnum;

class TQueryingConsts final
{
public:
    static QString EqualChar() { return QStringLiteral("="); }
    static QString SeparatorChar() { return QStringLiteral("&"); }
    static QString ConditionKeyTag() { return QStringLiteral("condition"); }
    static QString SortKeyTag() { return QStringLiteral("sort"); }
    static QString PaginationKeyTag() { return QStringLiteral("pagination"); }
    static QString OptionsKeyTag() { return QStringLiteral("options"); }
    static QString DefaultErrorMsg() { return QStringLiteral("Querying params error: %s"); }
};

// Query parameters as (name, value) pairs, in the order they are to be sent.
using TQueryingParams = QList<QPair<QString, QString>>;

class IQuerying;
class IQueryingCondition;
class IQueryingConditionItem;
class IQueryingSort;
class IQueryingSortItem;
class IQueryingPagination;
class IQueryingOptions;

using TQueryingConditionItems = QList<std::shared_ptr<IQueryingConditionItem>>;
using TQueryingConditions = QList<std::shared_ptr<IQueryingCondition>>;
using TQueryingSortItems = QList<std::shared_ptr<IQueryingSortItem>>;

class IQuerying
{
public:
    virtual ~IQuerying() = default;

    virtual std::shared_ptr<IQueryingCondition> GetCondition() const = 0;
    virtual std::shared_ptr<IQueryingSort> GetSort() const = 0;
    virtual std::shared_ptr<IQueryingPagination> GetPagination() const = 0;
    virtual std::shared_ptr<IQueryingOptions> GetOptions() const = 0;

    // Each part's encoded parameter value, or the empty text when the part
    // has nothing to send.
    virtual QString BuildConditionParamValue() const = 0;
    virtual QString BuildSortParamValue() const = 0;
    virtual QString BuildPaginationParamValue() const = 0;
    virtual QString BuildOptionsParamValue() const = 0;
    // The parts that have something to send: condition, sort, pagination,
    // options, each under its key.
    virtual QString ToParams() const = 0;
    // Reads "key=value&key=value": each part whose key is present is replaced
    // by one decoded from its value; the last piece of a key wins.
    virtual IQuerying& FromParams(const QString& AParams) = 0;
};

// One criterion: field, value and how they compare.
class IQueryingConditionItem
{
public:
    virtual ~IQueryingConditionItem() = default;

    virtual QString GetField() const = 0;
    virtual QVariant GetValue() const = 0;
    virtual TQueryingRelationEnum GetRelation() const = 0;
    virtual IQueryingConditionItem& SetField(const QString& AField) = 0;
    virtual IQueryingConditionItem& SetValue(const QVariant& AValue) = 0;
    virtual IQueryingConditionItem& SetRelation(TQueryingRelationEnum ARelation) = 0;
};

// One group of the condition tree: its criteria and sub-groups all hold
// (IsAnd) or any of them holds (IsOr).
class IQueryingCondition
{
public:
    virtual ~IQueryingCondition() = default;

    virtual TQueryingLogicEnum GetLogic() const = 0;
    virtual const TQueryingConditionItems& GetItems() const = 0;
    virtual const TQueryingConditions& GetConditions() const = 0;
    virtual IQueryingCondition& SetLogic(TQueryingLogicEnum ALogic) = 0;

    // A new sub-group of this group; the criteria that follow go into it.
    virtual std::shared_ptr<IQueryingCondition> AddCondition() = 0;
    virtual std::shared_ptr<IQueryingCondition> AddOrCondition() = 0;
    virtual std::shared_ptr<IQueryingCondition> AddAndCondition() = 0;
    // Deep copy of AConditions into this group: its logic, then its criteria
    // and sub-groups after the existing ones. Nothing when AConditions is empty.
    virtual std::shared_ptr<IQuerying>
    AddConditions(const std::shared_ptr<IQueryingCondition>& AConditions) = 0;

    // The one way criteria are added; the shorthands below all go through it.
    virtual std::shared_ptr<IQueryingConditionItem> AddCriteria() = 0;
    // A criterion comparing AField with AValue; returns this group.
    IQueryingCondition& AddEqualCriteria(const QString& AField, const QVariant& AValue);
    IQueryingCondition& AddDifferentCriteria(const QString& AField, const QVariant& AValue);
    IQueryingCondition& AddLessThanCriteria(const QString& AField, const QVariant& AValue);
    IQueryingCondition& AddLessThanOrEqualCriteria(const QString& AField, const QVariant& AValue);
    IQueryingCondition& AddGreatherThanCriteria(const QString& AField, const QVariant& AValue);
    IQueryingCondition& AddGreatherThanOrEqualCriteria(const QString& AField,
                                                       const QVariant& AValue);
    IQueryingCondition& AddStartsWithCriteria(const QString& AField, const QVariant& AValue);
    IQueryingCondition& AddEndsWithCriteria(const QString& AField, const QVariant& AValue);
    IQueryingCondition& AddContainsCriteria(const QString& AField, const QVariant& AValue);
    IQueryingCondition& AddIsNullCriteria(const QString& AField);
    IQueryingCondition& AddIsNotNullCriteria(const QString& AField);

    // The owning query from any depth; empty when there is none (any more).
    virtual std::shared_ptr<IQuerying> EndConditionToQuerying() const = 0;
    // The parent group; empty for the top group.
    virtual std::shared_ptr<IQueryingCondition> EndConditionToCondition() const = 0;
};

class IQueryingSortItem
{
public:
    virtual ~IQueryingSortItem() = default;

    virtual QString GetField() const = 0;
    virtual TQueryingSortEnum GetOrder() const = 0;
    virtual IQueryingSortItem& SetField(const QString& AField) = 0;
    virtual IQueryingSortItem& SetOrder(TQueryingSortEnum AOrder) = 0;
    virtual std::shared_ptr<IQueryingSort> EndItem() const = 0;
};

// Sort items in the order they were added.
class IQueryingSort
{
public:
    virtual ~IQueryingSort() = default;

    virtual const TQueryingSortItems& GetItems() const = 0;
    virtual std::shared_ptr<IQueryingSortItem> AddItem() = 0;
    virtual IQueryingSort& AddItem(const QString& AName, TQueryingSortEnum AOrder) = 0;
    virtual std::shared_ptr<IQuerying> EndSort() const = 0;
};

class IQueryingPagination
{
public:
    virtual ~IQueryingPagination() = default;

    virtual int GetLimit() const = 0;
    virtual int GetOffset() const = 0;
    virtual IQueryingPagination& SetLimit(int ALimit) = 0;
    virtual IQueryingPagination& SetOffset(int AOffset) = 0;
    virtual std::shared_ptr<IQuerying> EndPagination() const = 0;
};

class IQueryingOptions
{
public:
    virtual ~IQueryingOptions() = default;

    virtual bool GetLoadBlobs() const = 0;
    virtual bool GetLoadDetails() const = 0;
    virtual IQueryingOptions& SetLoadBlobs(bool ALoadBlobs) = 0;
    virtual IQueryingOptions& SetLoadDetails(bool ALoadDetails) = 0;
    virtual std::shared_ptr<IQuerying> EndOptions() const = 0;
};

class TQuerying final : public IQuerying, public std::enable_shared_from_this<TQuerying>
{
public:
    // A query with fresh parts, then read from AParams (FromParams).
    static std::shared_ptr<IQuerying> New(const QString& AParams = QString());
    // A query whose parts are each decoded from one parameter value; a blank
    // value gives a fresh part.
    static std::shared_ptr<IQuerying> New(const QString& AConditionParam, const QString& ASortParam,
                                          const QString& APaginationParam,
                                          const QString& AOptionsParam);

    std::shared_ptr<IQueryingCondition> GetCondition() const override { return FCondition; }
    std::shared_ptr<IQueryingSort> GetSort() const override { return FSort; }
    std::shared_ptr<IQueryingPagination> GetPagination() const override { return FPagination; }
    std::shared_ptr<IQueryingOptions> GetOptions() const override { return FOptions; }

    QString BuildConditionParamValue() const override;
    QString BuildSortParamValue() const override;
    QString BuildPaginationParamValue() const override;
    QString BuildOptionsParamValue() const override;
    QString ToParams() const override;
    IQuerying& FromParams(const QString& AParams) override;

private:
    TQuerying() = default;
    static std::shared_ptr<TQuerying> NewFresh();

    std::shared_ptr<IQueryingCondition> FCondition;
    std::shared_ptr<IQueryingSort> FSort;
    std::shared_ptr<IQueryingPagination> FPagination;
    std::shared_ptr<IQueryingOptions> FOptions;
};

// Fresh parts of a query, linked back to it; whoever decodes a query from its
// parameters builds the parts here.
class TQueryingPartFactory final
{
public:
    TQueryingPartFactory() = delete;

    static std::shared_ptr<IQueryingCondition> NewCondition(std::weak_ptr<IQuerying> AQuerying);
    static std::shared_ptr<IQueryingSort> NewSort(std::weak_ptr<IQuerying> AQuerying);
    static std::shared_ptr<IQueryingPagination> NewPagination(std::weak_ptr<IQuerying> AQuerying);
    static std::shared_ptr<IQueryingOptions> NewOptions(std::weak_ptr<IQuerying> AQuerying);
};
