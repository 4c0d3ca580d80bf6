// The pieces of the dataset XML reader that both of its forms share: the
// element form (a document already built) and the streaming form (tokenizer
// reports) turn the same attributes and texts into the same constants,
// columns and cell values through these.
#pragma once

#include "ze_dataset.h"
#include "ze_namedstr.h"

namespace ze_dataset_xml {

// The value of a "column" constant of the named type from its text.
Ze_Variant ConstantValue(const Ze_WString& typeName, const Ze_WString& text);
// The value of a cell of a column of columnType from its text; empty text
// gives an empty value.
Ze_Variant CellValue(short columnType, const Ze_WString& text);
// Adds the constant of a "column" element with its text.
void AddConstant(Ze_Dataset& ds, const Ze_NamedStrList& attrs, const Ze_WString& text);
// Adds the column of a "colinfo" element (refused for an id already in use).
void AddColumn(Ze_Dataset& ds, const Ze_NamedStrList& attrs);

}  // namespace ze_dataset_xml
