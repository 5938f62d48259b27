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

    virtual std::shared_ptr<IQueryingConditionItem> AddCriteria() = 0;
    virtual IQueryingCondition& AddEqualCriteria(const QString& AField, const QVariant& AValue) = 0;
    virtual IQueryingCondition& AddDifferentCriteria(const QString& AField,
                                                     const QVariant& AValue) = 0;
    virtual IQueryingCondition& AddLessThanCriteria(const QString& AField,
                                                    const QVariant& AValue) = 0;
    virtual IQueryingCondition& AddLessThanOrEqualCriteria(const QString& AField,
                                                           const QVariant& AValue) = 0;
    virtual IQueryingCondition& AddGreatherThanCriteria(const QString& AField,
                                                        const QVariant& AValue) = 0;
    virtual IQueryingCondition& AddGreatherThanOrEqualCriteria(const QString& AField,
                                                               const QVariant& AValue) = 0;
    virtual IQueryingCondition& AddStartsWithCriteria(const QString& AField,
                                                      const QVariant& AValue) = 0;
    virtual IQueryingCondition& AddEndsWithCriteria(const QString& AField,
                                                    const QVariant& AValue) = 0;
    virtual IQueryingCondition& AddContainsCriteria(const QString& AField,
                                                    const QVariant& AValue) = 0;
    virtual IQueryingCondition& AddIsNullCriteria(const QString& AField) = 0;
    virtual IQueryingCondition& AddIsNotNullCriteria(const QString& AField) = 0;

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

class TQueryingCondition final : public IQueryingCondition,
                                 public std::enable_shared_from_this<TQueryingCondition>
{
public:
    // A group with logic IsAnd linked back to AQuerying and, for a sub-group,
    // to its parent group.
    static std::shared_ptr<IQueryingCondition>
    New(std::weak_ptr<IQuerying> AQuerying, std::weak_ptr<IQueryingCondition> ACondition = {});

    TQueryingLogicEnum GetLogic() const override { return FLogic; }
    const TQueryingConditionItems& GetItems() const override { return FCriterias; }
    const TQueryingConditions& GetConditions() const override { return FConditions; }
    IQueryingCondition& SetLogic(TQueryingLogicEnum ALogic) override;

    std::shared_ptr<IQueryingCondition> AddCondition() override;
    std::shared_ptr<IQueryingCondition> AddOrCondition() override;
    std::shared_ptr<IQueryingCondition> AddAndCondition() override;
    std::shared_ptr<IQuerying>
    AddConditions(const std::shared_ptr<IQueryingCondition>& AConditions) override;

    std::shared_ptr<IQueryingConditionItem> AddCriteria() override;
    IQueryingCondition& AddEqualCriteria(const QString& AField, const QVariant& AValue) override;
    IQueryingCondition& AddDifferentCriteria(const QString& AField,
                                             const QVariant& AValue) override;
    IQueryingCondition& AddLessThanCriteria(const QString& AField, const QVariant& AValue) override;
    IQueryingCondition& AddLessThanOrEqualCriteria(const QString& AField,
                                                   const QVariant& AValue) override;
    IQueryingCondition& AddGreatherThanCriteria(const QString& AField,
                                                const QVariant& AValue) override;
    IQueryingCondition& AddGreatherThanOrEqualCriteria(const QString& AField,
                                                       const QVariant& AValue) override;
    IQueryingCondition& AddStartsWithCriteria(const QString& AField,
                                              const QVariant& AValue) override;
    IQueryingCondition& AddEndsWithCriteria(const QString& AField, const QVariant& AValue) override;
    IQueryingCondition& AddContainsCriteria(const QString& AField, const QVariant& AValue) override;
    IQueryingCondition& AddIsNullCriteria(const QString& AField) override;
    IQueryingCondition& AddIsNotNullCriteria(const QString& AField) override;

    std::shared_ptr<IQuerying> EndConditionToQuerying() const override { return FQuerying.lock(); }
    std::shared_ptr<IQueryingCondition> EndConditionToCondition() const override
    {
        return FCondition.lock();
    }

private:
    TQueryingCondition(std::weak_ptr<IQuerying> AQuerying,
                       std::weak_ptr<IQueryingCondition> ACondition);

    IQueryingCondition& AddRelationCriteria(const QString& AField, const QVariant& AValue,
                                            TQueryingRelationEnum ARelation);
    std::shared_ptr<IQueryingCondition> AddLogicCondition(TQueryingLogicEnum ALogic);
    // Appends a deep copy of ASource, which must not lie within this group's tree.
    void CopyFrom(const IQueryingCondition& ASource);

    std::weak_ptr<IQuerying> FQuerying;
    std::weak_ptr<IQueryingCondition> FCondition;
    TQueryingLogicEnum FLogic = TQueryingLogicEnum::IsAnd;
    TQueryingConditionItems FCriterias;
    TQueryingConditions FConditions;
};

class TQueryingConditionItem final : public IQueryingConditionItem
{
public:
    static std::shared_ptr<IQueryingConditionItem> New();

    QString GetField() const override { return FField; }
    QVariant GetValue() const override { return FValue; }
    TQueryingRelationEnum GetRelation() const override { return FRelation; }
    IQueryingConditionItem& SetField(const QString& AField) override;
    IQueryingConditionItem& SetValue(const QVariant& AValue) override;
    IQueryingConditionItem& SetRelation(TQueryingRelationEnum ARelation) override;

private:
    QString FField;
    QVariant FValue;
    TQueryingRelationEnum FRelation = TQueryingRelationEnum::Equal;
};

class TQueryingSort final : public IQueryingSort, public std::enable_shared_from_this<TQueryingSort>
{
public:
    static std::shared_ptr<IQueryingSort> New(std::weak_ptr<IQuerying> AQuerying);

    const TQueryingSortItems& GetItems() const override { return FItems; }
    std::shared_ptr<IQueryingSortItem> AddItem() override;
    IQueryingSort& AddItem(const QString& AName, TQueryingSortEnum AOrder) override;
    std::shared_ptr<IQuerying> EndSort() const override { return FQuerying.lock(); }

private:
    explicit TQueryingSort(std::weak_ptr<IQuerying> AQuerying);

    TQueryingSortItems FItems;
    std::weak_ptr<IQuerying> FQuerying;
};

class TQueryingSortItem final : public IQueryingSortItem
{
public:
    static std::shared_ptr<IQueryingSortItem> New(std::weak_ptr<IQueryingSort> ASort);

    QString GetField() const override { return FField; }
    TQueryingSortEnum GetOrder() const override { return FOrder; }
    IQueryingSortItem& SetField(const QString& AField) override;
    IQueryingSortItem& SetOrder(TQueryingSortEnum AOrder) override;
    std::shared_ptr<IQueryingSort> EndItem() const override { return FSort.lock(); }

private:
    explicit TQueryingSortItem(std::weak_ptr<IQueryingSort> ASort);

    QString FField;
    TQueryingSortEnum FOrder = TQueryingSortEnum::Asc;
    std::weak_ptr<IQueryingSort> FSort;
};

class TQueryingPagination final : public IQueryingPagination
{
public:
    static std::shared_ptr<IQueryingPagination> New(std::weak_ptr<IQuerying> AQuerying);

    int GetLimit() const override { return FLimit; }
    int GetOffset() const override { return FOffset; }
    IQueryingPagination& SetLimit(int ALimit) override;
    IQueryingPagination& SetOffset(int AOffset) override;
    std::shared_ptr<IQuerying> EndPagination() const override { return FQuerying.lock(); }

private:
    explicit TQueryingPagination(std::weak_ptr<IQuerying> AQuerying);

    int FLimit = 0;
    int FOffset = 0;
    std::weak_ptr<IQuerying> FQuerying;
};

class TQueryingOptions final : public IQueryingOptions
{
public:
    static std::shared_ptr<IQueryingOptions> New(std::weak_ptr<IQuerying> AQuerying);

    bool GetLoadBlobs() const override { return FLoadBlobs; }
    bool GetLoadDetails() const override { return FLoadDetails; }
    IQueryingOptions& SetLoadBlobs(bool ALoadBlobs) override;
    IQueryingOptions& SetLoadDetails(bool ALoadDetails) override;
    std::shared_ptr<IQuerying> EndOptions() const override { return FQuerying.lock(); }

private:
    explicit TQueryingOptions(std::weak_ptr<IQuerying> AQuerying);

    bool FLoadBlobs = true;
    bool FLoadDetails = false;
    std::weak_ptr<IQuerying> FQuerying;
};
