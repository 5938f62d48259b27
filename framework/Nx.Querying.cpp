#include "Nx.Querying.h"

#include "Nx.QueryingParams.h"

// TQuerying

std::shared_ptr<TQuerying> TQuerying::NewFresh()
{
    const std::shared_ptr<TQuerying> result(new TQuerying());
    const std::weak_ptr<IQuerying> self = result;
    result->FCondition = TQueryingCondition::New(self);
    result->FSort = TQueryingSort::New(self);
    result->FPagination = TQueryingPagination::New(self);
    result->FOptions = TQueryingOptions::New(self);
    return result;
}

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
    for (const auto& [key, value] : all)
        if (!value.isEmpty())
            pieces.append(key + TQueryingConsts::EqualChar() + value);
    return pieces.join(TQueryingConsts::SeparatorChar());
}

IQuerying& TQuerying::FromParams(const QString& AParams)
{
    const std::shared_ptr<IQuerying> self = weak_from_this().lock();
    // Each part is replaced as soon as it is decoded: a failing piece leaves
    // the parts of the pieces before it in place.
    for (const auto& [key, value] : TQueryingParser::SplitParams(AParams)) {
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
    auto result = New(FQuerying, weak_from_this());
    FConditions.append(result);
    return result;
}

std::shared_ptr<IQueryingCondition> TQueryingCondition::AddLogicCondition(TQueryingLogicEnum ALogic)
{
    auto result = AddCondition();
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
    if (AConditions) {
        // A source inside this group's own tree would grow while being copied,
        // so the copy is taken from a detached copy of it.
        TQueryingCondition detached({}, {});
        detached.CopyFrom(*AConditions);
        CopyFrom(detached);
    }
    return EndConditionToQuerying();
}

void TQueryingCondition::CopyFrom(const IQueryingCondition& ASource)
{
    SetLogic(ASource.GetLogic());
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
    auto result = TQueryingConditionItem::New();
    FCriterias.append(result);
    return result;
}

IQueryingCondition& TQueryingCondition::AddRelationCriteria(const QString& AField,
                                                            const QVariant& AValue,
                                                            TQueryingRelationEnum ARelation)
{
    AddCriteria()->SetField(AField).SetValue(AValue).SetRelation(ARelation);
    return *this;
}

IQueryingCondition& TQueryingCondition::AddEqualCriteria(const QString& AField,
                                                         const QVariant& AValue)
{
    return AddRelationCriteria(AField, AValue, TQueryingRelationEnum::Equal);
}

IQueryingCondition& TQueryingCondition::AddDifferentCriteria(const QString& AField,
                                                             const QVariant& AValue)
{
    return AddRelationCriteria(AField, AValue, TQueryingRelationEnum::Different);
}

IQueryingCondition& TQueryingCondition::AddLessThanCriteria(const QString& AField,
                                                            const QVariant& AValue)
{
    return AddRelationCriteria(AField, AValue, TQueryingRelationEnum::LessThan);
}

IQueryingCondition& TQueryingCondition::AddLessThanOrEqualCriteria(const QString& AField,
                                                                   const QVariant& AValue)
{
    return AddRelationCriteria(AField, AValue, TQueryingRelationEnum::LessThanOrEqual);
}

IQueryingCondition& TQueryingCondition::AddGreatherThanCriteria(const QString& AField,
                                                                const QVariant& AValue)
{
    return AddRelationCriteria(AField, AValue, TQueryingRelationEnum::GreatherThan);
}

IQueryingCondition& TQueryingCondition::AddGreatherThanOrEqualCriteria(const QString& AField,
                                                                       const QVariant& AValue)
{
    return AddRelationCriteria(AField, AValue, TQueryingRelationEnum::GreatherThanOrEqual);
}

IQueryingCondition& TQueryingCondition::AddStartsWithCriteria(const QString& AField,
                                                              const QVariant& AValue)
{
    return AddRelationCriteria(AField, AValue, TQueryingRelationEnum::StartsWith);
}

IQueryingCondition& TQueryingCondition::AddEndsWithCriteria(const QString& AField,
                                                            const QVariant& AValue)
{
    return AddRelationCriteria(AField, AValue, TQueryingRelationEnum::EndsWith);
}

IQueryingCondition& TQueryingCondition::AddContainsCriteria(const QString& AField,
                                                            const QVariant& AValue)
{
    return AddRelationCriteria(AField, AValue, TQueryingRelationEnum::Contains);
}

IQueryingCondition& TQueryingCondition::AddIsNullCriteria(const QString& AField)
{
    return AddRelationCriteria(AField, QVariant(), TQueryingRelationEnum::IsNull);
}

IQueryingCondition& TQueryingCondition::AddIsNotNullCriteria(const QString& AField)
{
    return AddRelationCriteria(AField, QVariant(), TQueryingRelationEnum::IsNotNull);
}

// TQueryingConditionItem

std::shared_ptr<IQueryingConditionItem> TQueryingConditionItem::New()
{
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
    auto result = TQueryingSortItem::New(weak_from_this());
    FItems.append(result);
    return result;
}

IQueryingSort& TQueryingSort::AddItem(const QString& AName, TQueryingSortEnum AOrder)
{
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
