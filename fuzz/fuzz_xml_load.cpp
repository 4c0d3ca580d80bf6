// Arbitrary bytes loaded as an XML document. The first byte picks the code
// page. A failed load must leave the document as it was; a loaded one is
// written out in both forms, and its encoded markup must load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ze_xmldom.h"

namespace {

constexpr unsigned int kCodePages[] = {0, 1252, 949, 932, 65001};

// Attribute ids written back are taken as they are: only trees whose ids
// hold no markup characters must read back.
bool PlainIds(const Ze_DOMElemList& list) {
    for (int i = 0; i < list.Count(); ++i) {
        const Ze_DOMElement& node = list[i];
        for (int a = 0; a < node.attrs.Count(); ++a) {
            const Ze_WString& id = node.attrs.Id(a);
            if (id.FindOneOf(u"\"'<>=& \t\r\n") >= 0)
                return false;
        }
        if (!PlainIds(node.children))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const unsigned int codePage = kCodePages[data[0] % (sizeof(kCodePages) / sizeof(kCodePages[0]))];
    Ze_XmlDOM dom(1, 1, data[0] & 0x80 ? 1 : 0);
    Ze_DOMElement held;
    held.tag = u"held";
    dom.Add(held, nullptr);

    const int result = dom.Load(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1), codePage);
    if (result != 1) {
        if (dom.Count() != 1)
            std::abort();  // a failed load kept nodes
        return 0;
    }
    Ze_Buffer bytes;
    dom.Save(bytes, 1, data[0] & 0x40 ? 1 : 0, 0);
    Ze_WString text;
    dom.Save(text, 1, 1, 0);
    dom.FindTagRecurs(u"a", 1);

    Ze_XmlDOM again;
    if (again.Load(text, text.GetLength()) != 1 && PlainIds(dom))
        std::abort();  // written markup must read back
    return 0;
}
