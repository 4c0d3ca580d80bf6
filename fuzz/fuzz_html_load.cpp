// Arbitrary bytes loaded as an HTML document with the flags of the first
// byte. A failed load must leave the document as it was; a loaded one is
// written out and its charset META set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ze_html.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    Ze_HtmlDOM dom(data[0] & 1, (data[0] >> 1) & 1, (data[0] >> 2) & 1);
    Ze_DOMElement held;
    held.tag = u"held";
    dom.Add(held, nullptr);

    const int result = dom.Load(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1), 1252);
    if (result != 1) {
        if (dom.Count() != 1)
            std::abort();  // a failed load kept nodes
        return 0;
    }
    Ze_WString text;
    dom.Save(text, data[0] & 8, 0, 0);
    dom.SetCharSet(949, 1);
    return 0;
}
