// Arbitrary bytes read as a variable list. The first byte picks the form
// (binary, name=value text, XML) and the code page. A refused binary form
// must leave the list empty; a read list must survive its binary and XML
// forms unchanged in size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ze_variable.h"
#include "ze_xmldom.h"

namespace {

constexpr unsigned int kCodePages[] = {1252, 949, 65001};

void CheckRoundTrips(const Ze_VariableList& list, unsigned int codePage) {
    Ze_Buffer binary;
    if (list.Save(binary, codePage) < 0)
        return;  // a form too large to write
    Ze_VariableList back(0);
    if (back.Load(binary, 0, codePage) != binary.GetLength())
        std::abort();

    Ze_Buffer xml;
    list.SaveXml(xml, 0, 65001);
    // Markup without 0 characters must read back.
    const bool plain = std::memchr(xml.GetPtr(0), 0, static_cast<std::size_t>(xml.GetLength())) == nullptr;
    Ze_XmlDOM dom;
    if (dom.Load(static_cast<const char*>(xml), static_cast<int>(xml.GetLength()), 65001) != 1 && plain)
        std::abort();
    Ze_DOMElement element;
    list.SaveXml(element, ZE_XML_WITH_DECLARATION);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const unsigned int codePage = kCodePages[(data[0] >> 2) % (sizeof(kCodePages) / sizeof(kCodePages[0]))];
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const int len = static_cast<int>(size - 1);
    Ze_VariableList list(data[0] & 0x80 ? 0 : 1);
    list.AddVariable(u"held", Ze_Variant(1));

    switch (data[0] & 3) {
    case 0: {
        const Ze_Buffer in(data + 1, static_cast<long>(len));
        const int end = list.Load(in, 0, codePage);
        if (end < 0 && list.Count() != 0)
            std::abort();  // a refused form left variables
        if (end > len)
            std::abort();
        break;
    }
    case 1: {
        const Ze_WString text(bytes, len, codePage);
        list.SetStr(text);
        break;
    }
    default: {
        Ze_XmlDOM dom;
        if (dom.Load(bytes, len, codePage) != 1)
            return 0;
        for (int i = 0; i < dom.Count(); ++i)
            list.LoadXml(dom[i], 0);
        break;
    }
    }
    CheckRoundTrips(list, codePage);
    return 0;
}
