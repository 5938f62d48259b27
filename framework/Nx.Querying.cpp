/*
 * Builds queries as trees of shared parts. A TQuerying holds one condition group, one sort, one
 * pagination part and one options part, each a hidden class that callers see only through its
 * interface. Each part keeps a weak pointer back up the tree (to the query, to its parent group,
 * or to its sort), so the End... methods can climb back for fluent chaining without ownership
 * cycles. TQueryingParser converts parts to and from text. ToParams joins the non-empty encodings,
 * while FromParams and the four-argument New replace parts with decoded ones.
 */
#include "Nx.Querying.h"

#include "Nx.QueryingParams.h"

// The parts of a query, seen by callers only through their interfaces.
namespace {

// A group of criteria and nested groups joined by one logic value; enable_shared_from_this lets a
// group give its sub-groups a weak link back to itself.
class TQueryingCondition final : public IQueryingCondition,
                                 public std::enable_shared_from_this<TQueryingCondition>
{
public:
    // A group with logic IsAnd linked back to AQuerying and, for a sub-group,
    // to its parent group.
    static std::shared_ptr<IQueryingCondition>
    New(std::weak_ptr<IQuerying> AQuerying, std::weak_ptr<IQueryingCondition> ACondition = {});

    TQueryingLogicEnum GetLogic() const override { return FLogic; }
    // The returned containers hold the same shared pointers that AddCriteria and AddCondition
    // handed out, so changes made through those pointers show here.
    const TQueryingConditionItems& GetItems() const override { return FCriterias; }
    const TQueryingConditions& GetConditions() const override { return FConditions; }
    IQueryingCondition& SetLogic(TQueryingLogicEnum ALogic) override;

    // Returns the new sub-group, not this one: criteria added next go into it until
    // EndConditionToCondition climbs back.
    std::shared_ptr<IQueryingCondition> AddCondition() override;
    std::shared_ptr<IQueryingCondition> AddOrCondition() override;
    std::shared_ptr<IQueryingCondition> AddAndCondition() override;
    std::shared_ptr<IQuerying>
    AddConditions(const std::shared_ptr<IQueryingCondition>& AConditions) override;

    // Returns the new item; an item has no link back to its group, so a chain ends there.
    std::shared_ptr<IQueryingConditionItem> AddCriteria() override;

    // Null once the query is gone, or for a group built with an empty query link.
    std::shared_ptr<IQuerying> EndConditionToQuerying() const override { return FQuerying.lock(); }
    // Null for a top group, whose parent link is empty.
    std::shared_ptr<IQueryingCondition> EndConditionToCondition() const override
    {
        return FCondition.lock();
    }

private:
    // Private, so apart from the stack copy in AddConditions, groups are made only by New and so
    // live in a shared_ptr, which weak_from_this needs to give children a parent link.
    TQueryingCondition(std::weak_ptr<IQuerying> AQuerying,
                       std::weak_ptr<IQueryingCondition> ACondition);

    std::shared_ptr<IQueryingCondition> AddLogicCondition(TQueryingLogicEnum ALogic);
    // Appends a deep copy of ASource, which must not lie within this group's tree.
    void CopyFrom(const IQueryingCondition& ASource);

    // Weak back-links: the query owns its group and a parent owns its sub-groups, so strong links
    // would form cycles.
    std::weak_ptr<IQuerying> FQuerying;
    std::weak_ptr<IQueryingCondition> FCondition;
    TQueryingLogicEnum FLogic = TQueryingLogicEnum::IsAnd;
    TQueryingConditionItems FCriterias;
    TQueryingConditions FConditions;
};

// One field, relation and value test; it starts as an Equal test of an empty field against a null
// value.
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

    // Kept in the order they were added.
    TQueryingSortItems FItems;
    std::weak_ptr<IQuerying> FQuerying;
};

// One field and direction; EndItem returns to the owning sort so more items can be chained on.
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

// Limit and offset both start at zero, and neither setter checks its range.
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

// Starts with blobs loaded and details not loaded.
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

} // namespace

// TQuerying

std::shared_ptr<TQuerying> TQuerying::NewFresh()
{
    // Ownership is set up before any part exists, because every part stores a weak link taken from
    // this shared_ptr.
    const std::shared_ptr<TQuerying> result(new TQuerying());
    const std::weak_ptr<IQuerying> self = result;
    // Fresh parts: an And group with no criteria, an empty sort, zero limit and offset, blobs on
    // and details off.
    result->FCondition = TQueryingCondition::New(self);
    result->FSort = TQueryingSort::New(self);
    result->FPagination = TQueryingPagination::New(self);
    result->FOptions = TQueryingOptions::New(self);
    return result;
}

// Starts from the fresh defaults, so any part the text does not mention keeps them.
std::shared_ptr<IQuerying> TQuerying::New(const QString& AParams)
{
    auto result = NewFresh();
    result->FromParams(AParams);
    return result;
}

std::shared_ptr<IQuerying> TQuerying::New(const QString& AConditionParam, const QString& ASortParam,
                                          const QString& APaginationParam,
                                          const QString& AOptionsParam)
{
    // Every part is replaced, whatever its text. Each parser gets the query so that the parts it
    // builds link back to it, and the parts NewFresh made are dropped.
    auto result = NewFresh();
    result->FCondition = TQueryingParser::ParamsToCondition(result, AConditionParam);
    result->FSort = TQueryingParser::ParamsToSort(result, ASortParam);
    result->FPagination = TQueryingParser::ParamsToPagination(result, APaginationParam);
    result->FOptions = TQueryingParser::ParamsToOptions(result, AOptionsParam);
    return result;
}

QString TQuerying::BuildConditionParamValue() const
{
    return TQueryingParser::ConditionToParams(*FCondition);
}

QString TQuerying::BuildSortParamValue() const
{
    return TQueryingParser::SortToParams(*FSort);
}

QString TQuerying::BuildPaginationParamValue() const
{
    return TQueryingParser::PaginationToParams(*FPagination);
}

QString TQuerying::BuildOptionsParamValue() const
{
    return TQueryingParser::OptionsToParams(*FOptions);
}

QString TQuerying::ToParams() const
{
    const TQueryingParams all = {
        {TQueryingConsts::ConditionKeyTag(), BuildConditionParamValue()},
        {TQueryingConsts::SortKeyTag(), BuildSortParamValue()},
        {TQueryingConsts::PaginationKeyTag(), BuildPaginationParamValue()},
        {TQueryingConsts::OptionsKeyTag(), BuildOptionsParamValue()},
    };
    QStringList pieces;
    // A part whose encoding is empty is left out. Example: when only the sort encodes to text, the
    // result is the sort key tag, the equal character and that encoding, with no separator.
    for (const auto& [key, value] : all)
        if (!value.isEmpty())
            pieces.append(key + TQueryingConsts::EqualChar() + value);
    // An all-empty query gives an empty string.
    return pieces.join(TQueryingConsts::SeparatorChar());
}

IQuerying& TQuerying::FromParams(const QString& AParams)
{
    // The parsers need a shared pointer so new parts can link back to this query; lock yields null
    // when this query is not owned by a shared_ptr.
    const std::shared_ptr<IQuerying> self = weak_from_this().lock();
    // Each part is replaced as soon as it is decoded: a failing piece leaves
    // the parts of the pieces before it in place.
    for (const auto& [key, value] : TQueryingParser::SplitParams(AParams)) {
        // Keys are compared exactly. A key matching none of the four tags is skipped, and for a
        // repeated key the part from its last occurrence wins.
        if (key == TQueryingConsts::ConditionKeyTag())
            FCondition = TQueryingParser::ParamsToCondition(self, value);
        else if (key == TQueryingConsts::SortKeyTag())
            FSort = TQueryingParser::ParamsToSort(self, value);
        else if (key == TQueryingConsts::PaginationKeyTag())
            FPagination = TQueryingParser::ParamsToPagination(self, value);
        else if (key == TQueryingConsts::OptionsKeyTag())
            FOptions = TQueryingParser::ParamsToOptions(self, value);
    }
    return *this;
}

// TQueryingCondition

TQueryingCondition::TQueryingCondition(std::weak_ptr<IQuerying> AQuerying,
                                       std::weak_ptr<IQueryingCondition> ACondition)
    : FQuerying(std::move(AQuerying)), FCondition(std::move(ACondition))
{}

std::shared_ptr<IQueryingCondition>
TQueryingCondition::New(std::weak_ptr<IQuerying> AQuerying,
                        std::weak_ptr<IQueryingCondition> ACondition)
{
    // Built from new because the constructor is private, which make_shared could not call.
    return std::shared_ptr<TQueryingCondition>(
        new TQueryingCondition(std::move(AQuerying), std::move(ACondition)));
}

IQueryingCondition& TQueryingCondition::SetLogic(TQueryingLogicEnum ALogic)
{
    FLogic = ALogic;
    return *this;
}

std::shared_ptr<IQueryingCondition> TQueryingCondition::AddCondition()
{
    // The new group links to the same query as this one and to this group as its parent, and it
    // starts with And logic.
    auto result = New(FQuerying, weak_from_this());
    FConditions.append(result);
    return result;
}

std::shared_ptr<IQueryingCondition> TQueryingCondition::AddLogicCondition(TQueryingLogicEnum ALogic)
{
    auto result = AddCondition();
    // The logic is set after the group is appended, so the returned group is already part of the
    // tree.
    result->SetLogic(ALogic);
    return result;
}

std::shared_ptr<IQueryingCondition> TQueryingCondition::AddOrCondition()
{
    return AddLogicCondition(TQueryingLogicEnum::IsOr);
}

std::shared_ptr<IQueryingCondition> TQueryingCondition::AddAndCondition()
{
    return AddLogicCondition(TQueryingLogicEnum::IsAnd);
}

std::shared_ptr<IQuerying>
TQueryingCondition::AddConditions(const std::shared_ptr<IQueryingCondition>& AConditions)
{
    // A null argument adds nothing, and the query is still returned for chaining.
    if (AConditions) {
        // A source inside this group's own tree would grow while being copied,
        // so the copy is taken from a detached copy of it.
        TQueryingCondition detached({}, {});
        detached.CopyFrom(*AConditions);
        // The second copy rebuilds the tree under this group, so the copied sub-groups get this
        // group as parent and this group's query.
        CopyFrom(detached);
    }
    return EndConditionToQuerying();
}

void TQueryingCondition::CopyFrom(const IQueryingCondition& ASource)
{
    // The source's logic overwrites this group's own. Criteria and sub-groups are appended after
    // any already here, not merged.
    SetLogic(ASource.GetLogic());
    // Each criterion is copied by value into a new item, so later changes to the source's items do
    // not reach the copy.
    for (const auto& criteria : ASource.GetItems())
        AddCriteria()
            ->SetField(criteria->GetField())
            .SetValue(criteria->GetValue())
            .SetRelation(criteria->GetRelation());
    for (const auto& condition : ASource.GetConditions())
        static_cast<TQueryingCondition&>(*AddCondition()).CopyFrom(*condition);
}

std::shared_ptr<IQueryingConditionItem> TQueryingCondition::AddCriteria()
{
    // Each call adds a fresh item, even for a field already present, so duplicates are kept.
    auto result = TQueryingConditionItem::New();
    FCriterias.append(result);
    return result;
}

// TQueryingConditionItem

std::shared_ptr<IQueryingConditionItem> TQueryingConditionItem::New()
{
    // make_shared works here because the class keeps its public default constructor; unlike the
    // other parts, an item has no back-link.
    return std::make_shared<TQueryingConditionItem>();
}

IQueryingConditionItem& TQueryingConditionItem::SetField(const QString& AField)
{
    FField = AField;
    return *this;
}

IQueryingConditionItem& TQueryingConditionItem::SetValue(const QVariant& AValue)
{
    FValue = AValue;
    return *this;
}

IQueryingConditionItem& TQueryingConditionItem::SetRelation(TQueryingRelationEnum ARelation)
{
    FRelation = ARelation;
    return *this;
}

// TQueryingSort

TQueryingSort::TQueryingSort(std::weak_ptr<IQuerying> AQuerying) : FQuerying(std::move(AQuerying))
{}

std::shared_ptr<IQueryingSort> TQueryingSort::New(std::weak_ptr<IQuerying> AQuerying)
{
    return std::shared_ptr<TQueryingSort>(new TQueryingSort(std::move(AQuerying)));
}

std::shared_ptr<IQueryingSortItem> TQueryingSort::AddItem()
{
    // The item's back-link comes from weak_from_this. It is empty when this sort is not owned by a
    // shared_ptr, and EndItem then returns null.
    auto result = TQueryingSortItem::New(weak_from_this());
    FItems.append(result);
    return result;
}

IQueryingSort& TQueryingSort::AddItem(const QString& AName, TQueryingSortEnum AOrder)
{
    // Adds one item and returns the sort, not the item, so further items chain on directly.
    AddItem()->SetField(AName).SetOrder(AOrder);
    return *this;
}

// TQueryingSortItem

TQueryingSortItem::TQueryingSortItem(std::weak_ptr<IQueryingSort> ASort) : FSort(std::move(ASort))
{}

std::shared_ptr<IQueryingSortItem> TQueryingSortItem::New(std::weak_ptr<IQueryingSort> ASort)
{
    return std::shared_ptr<TQueryingSortItem>(new TQueryingSortItem(std::move(ASort)));
}

IQueryingSortItem& TQueryingSortItem::SetField(const QString& AField)
{
    FField = AField;
    return *this;
}

IQueryingSortItem& TQueryingSortItem::SetOrder(TQueryingSortEnum AOrder)
{
    FOrder = AOrder;
    return *this;
}

// TQueryingPagination

TQueryingPagination::TQueryingPagination(std::weak_ptr<IQuerying> AQuerying)
    : FQuerying(std::move(AQuerying))
{}

std::shared_ptr<IQueryingPagination> TQueryingPagination::New(std::weak_ptr<IQuerying> AQuerying)
{
    return std::shared_ptr<TQueryingPagination>(new TQueryingPagination(std::move(AQuerying)));
}

IQueryingPagination& TQueryingPagination::SetLimit(int ALimit)
{
    FLimit = ALimit;
    return *this;
}

IQueryingPagination& TQueryingPagination::SetOffset(int AOffset)
{
    FOffset = AOffset;
    return *this;
}

// TQueryingOptions

TQueryingOptions::TQueryingOptions(std::weak_ptr<IQuerying> AQuerying)
    : FQuerying(std::move(AQuerying))
{}

std::shared_ptr<IQueryingOptions> TQueryingOptions::New(std::weak_ptr<IQuerying> AQuerying)
{
    return std::shared_ptr<TQueryingOptions>(new TQueryingOptions(std::move(AQuerying)));
}

IQueryingOptions& TQueryingOptions::SetLoadBlobs(bool ALoadBlobs)
{
    FLoadBlobs = ALoadBlobs;
    return *this;
}

IQueryingOptions& TQueryingOptions::SetLoadDetails(bool ALoadDetails)
{
    FLoadDetails = ALoadDetails;
    return *this;
}

// TQueryingPartFactory

std::shared_ptr<IQueryingCondition>
TQueryingPartFactory::NewCondition(std::weak_ptr<IQuerying> AQuerying)
{
    // Lets code outside this file create the hidden part classes; a group made here is a top group
    // with no parent link.
    return TQueryingCondition::New(std::move(AQuerying));
}

std::shared_ptr<IQueryingSort> TQueryingPartFactory::NewSort(std::weak_ptr<IQuerying> AQuerying)
{
    return TQueryingSort::New(std::move(AQuerying));
}

std::shared_ptr<IQueryingPagination>
TQueryingPartFactory::NewPagination(std::weak_ptr<IQuerying> AQuerying)
{
    return TQueryingPagination::New(std::move(AQuerying));
}

std::shared_ptr<IQueryingOptions>
TQueryingPartFactory::NewOptions(std::weak_ptr<IQuerying> AQuerying)
{
    return TQueryingOptions::New(std::move(AQuerying));
}

// IQueryingCondition's shorthands, all through AddCriteria

namespace {

// Shared body of the shorthands below: it appends one new criterion to ACondition and returns
// ACondition, so more criteria can be chained onto the same group.
IQueryingCondition& AddRelationCriteria(IQueryingCondition& ACondition, const QString& AField,
                                        const QVariant& AValue, TQueryingRelationEnum ARelation)
{
    ACondition.AddCriteria()->SetField(AField).SetValue(AValue).SetRelation(ARelation);
    return ACondition;
}

} // namespace

IQueryingCondition& IQueryingCondition::AddEqualCriteria(const QString& AField,
                                                         const QVariant& AValue)
{
    return AddRelationCriteria(*this, AField, AValue, TQueryingRelationEnum::Equal);
}

IQueryingCondition& IQueryingCondition::AddDifferentCriteria(const QString& AField,
                                                             const QVariant& AValue)
{
    return AddRelationCriteria(*this, AField, AValue, TQueryingRelationEnum::Different);
}

IQueryingCondition& IQueryingCondition::AddLessThanCriteria(const QString& AField,
                                                            const QVariant& AValue)
{
    return AddRelationCriteria(*this, AField, AValue, TQueryingRelationEnum::LessThan);
}

IQueryingCondition& IQueryingCondition::AddLessThanOrEqualCriteria(const QString& AField,
                                                                   const QVariant& AValue)
{
    return AddRelationCriteria(*this, AField, AValue, TQueryingRelationEnum::LessThanOrEqual);
}

IQueryingCondition& IQueryingCondition::AddGreatherThanCriteria(const QString& AField,
                                                                const QVariant& AValue)
{
    return AddRelationCriteria(*this, AField, AValue, TQueryingRelationEnum::GreatherThan);
}

IQueryingCondition& IQueryingCondition::AddGreatherThanOrEqualCriteria(const QString& AField,
                                                                       const QVariant& AValue)
{
    return AddRelationCriteria(*this, AField, AValue, TQueryingRelationEnum::GreatherThanOrEqual);
}

IQueryingCondition& IQueryingCondition::AddStartsWithCriteria(const QString& AField,
                                                              const QVariant& AValue)
{
    return AddRelationCriteria(*this, AField, AValue, TQueryingRelationEnum::StartsWith);
}

IQueryingCondition& IQueryingCondition::AddEndsWithCriteria(const QString& AField,
                                                            const QVariant& AValue)
{
    return AddRelationCriteria(*this, AField, AValue, TQueryingRelationEnum::EndsWith);
}

IQueryingCondition& IQueryingCondition::AddContainsCriteria(const QString& AField,
                                                            const QVariant& AValue)
{
    return AddRelationCriteria(*this, AField, AValue, TQueryingRelationEnum::Contains);
}

// IsNull and IsNotNull carry a null QVariant as their value, since their test compares against no
// value.
IQueryingCondition& IQueryingCondition::AddIsNullCriteria(const QString& AField)
{
    return AddRelationCriteria(*this, AField, QVariant(), TQueryingRelationEnum::IsNull);
}

IQueryingCondition& IQueryingCondition::AddIsNotNullCriteria(const QString& AField)
{
    return AddRelationCriteria(*this, AField, QVariant(), TQueryingRelationEnum::IsNotNull);
}
