// Splitting the attribute text of a tag into id and value pairs, shared by
// the XML and HTML documents.
#pragma once

#include "ze_namedstr.h"

namespace ze_xml {

// Appends to attrs the attributes of the len characters at text (stopping
// early at a 0): tokens are cut at white space outside quotes; "id=value",
// "id = value", "id= value" and "id =value" each give one pair, a lone id an
// empty value. Ids and values are XML-decoded.
void ParseAttributes(const char16_t* text, int len, Ze_NamedStrList& attrs);

}  // namespace ze_xml
