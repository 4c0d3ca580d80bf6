// Splitting the attribute text of a tag into id and value pairs, shared by
// the XML and HTML documents.
#pragma once

#include <string_view>
#include <unordered_map>

#include "ze_namedstr.h"

namespace ze_xml {

// Shares one string per distinct name during a load: documents repeat the
// same tag names and attribute ids many times. The names viewed must stay
// in place while the cache is used.
class NameCache {
public:
    const Ze_WString& Get(const char16_t* name, int len);

private:
    std::unordered_map<std::u16string_view, Ze_WString> m_names;
};

// Appends to attrs the attributes of the len characters at text (stopping
// early at a 0): tokens are cut at white space outside quotes; "id=value",
// "id = value", "id= value" and "id =value" each give one pair, a lone id an
// empty value. Ids and values are XML-decoded.
// With a cache, ids without references are shared through it.
void ParseAttributes(const char16_t* text, int len, Ze_NamedStrList& attrs, NameCache* names = nullptr);

}  // namespace ze_xml
