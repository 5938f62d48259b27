#include "Business.ProdOrd.Dto.h"

#include "domain/Business.Functions.h"

QString TProdOrdItemDto::QualifiedCode() const
{
    return TProdOrdItemFunctions::GetQualifiedCode(FProdOrdId, FCode);
}

QString TProdOrdItemDto::QualifiedTitle() const
{
    return TProdOrdItemFunctions::GetQualifiedTitle(QualifiedCode(), FTitle);
}

qint64 TProdOrdQuantifierDto::TotalCount() const
{
    // Delayed orders are also counted under their state, so they are no part
    // of the total.
    return static_cast<qint64>(FDraftCount) + FApprovedCount + FCanceledCount + FCompletedCount;
}
