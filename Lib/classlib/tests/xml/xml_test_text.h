// Texts of the XML tests as standard strings, so that gtest prints them:
// a string's characters, and a node list saved raw and compact.
#pragma once

#include <string>

#include "ze_domelement.h"

inline std::u16string Wide(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(s);
}

inline std::u16string Markup(const Ze_DOMElemList& list) {
    Ze_WString out;
    list.Save(out, ZE_XML_RAW, ZE_XML_COMPACT, 0);
    return Wide(out);
}
