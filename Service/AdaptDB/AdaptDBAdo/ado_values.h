// The ADO adaptor's conversions between the data layer's values and the
// dataset's: the dataset column a field becomes, the cell a field value
// becomes, and the value a statement parameter is bound as. Pure functions,
// so they are tested without a database.
#pragma once

#include "osl/data/field_type.h"
#include "osl/data/variant.h"
#include "ze_dataset.h"
#include "ze_variant.h"

struct Ze_AdoColumnShape {
    short type = 0;
    short size = 0;
};

// The dataset column type and size of a field of that type and size.
Ze_AdoColumnShape ZeAdoColumnShape(osl::DataTypeEnum fieldType, osl::LONG fieldSize);

// The cell a field value becomes in a column of that type: a number for INT
// and DECIMAL columns, text for the others; an unreadable value leaves a
// null number or empty text.
Ze_Variant ZeAdoCellValue(const osl::VARIANT& value, short columnType);

// The bind method a "BindMethod" setting names: none or "Ordered" 2,
// "Replace" 3, any other word 1 (letter case ignored). Values are bound to
// markers whatever the method; it is kept for the worker's reports.
int ZeAdoBindMethod(const Ze_Variant* setting);

// The value a parameter is bound as; false for a type that has no bound
// form (binary, array, object).
bool ZeAdoParamValue(const Ze_Variant& value, osl::VARIANT& out);
