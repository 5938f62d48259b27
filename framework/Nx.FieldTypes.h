#pragma once

// The field types of in-memory tables, with the names the data-set code uses.
enum TFieldType
{
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftWideString,
    ftLargeint,
    ftVariant,
    ftWideMemo,
    ftDataSet,
    ftTimeStamp,
    ftFMTBcd,
    ftLongWord,
    ftShortint,
    ftByte,
    ftExtended,
    ftStream,
    ftSingle
};
