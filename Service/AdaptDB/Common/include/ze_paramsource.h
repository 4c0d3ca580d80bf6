// Where a statement parameter takes its value: variables of a chain, of the
// worker, and a row of an input dataset. The adaptors differ only in which
// of the first two they ask first and how they address the row, so both
// are arguments.
#pragma once

#include "ze_dataset.h"
#include "ze_variable.h"
#include "ze_variant.h"

class Ze_Provider;

struct Ze_ParamSources {
    const Ze_Provider* provider = nullptr;
    const Ze_VariableListChain* chain = nullptr;
    const Ze_Dataset* input = nullptr;
    // A negative row counts as row 0.
    int row = 0;
    // 1: row indexes the dataset's store of original values.
    int useOriginal = 0;
    bool chainFirst = true;
    // Rows by physical index instead of visible position.
    bool physicalRows = false;
};

// One STRING value with an empty text: a missing value of a STRING column.
const Ze_Variant& ZeEmptyTextValue();

// The value, or null when no source has the name. "price_old" names the
// value of column "price" before the row was changed.
const Ze_Variant* ZeFindParamValue(const char16_t* name, const Ze_ParamSources& sources);
