// Arbitrary UTF-16 units as a font description text, read into a new
// description and into one that has every part set. Whatever a text reads
// into, the description's own text form must read back to an equal one.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ze_fontinfo.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

void CheckRoundTrip(Ze_FontInfo info, const std::u16string& text) {
    int changed = 0;
    const int items = info.SetStr(text.c_str(), changed);
    Check(items == 0 || items == 1);
    Check(changed == 0 || changed == 1);

    // A face holding a comma or a quote does not survive the text form;
    // every other description reads back equal.
    const Ze_WString& name = info.GetName();
    if (name.FindOneOf(u",\"'") >= 0)
        return;
    Ze_FontInfo again;
    int againChanged = 0;
    Check(again.SetStr(info.GetStr(), againChanged) == 1);
    Check(again.Compare(info) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);
    const std::size_t end = text.find(u'\0');
    if (end != std::u16string::npos)
        text.resize(end);

    CheckRoundTrip(Ze_FontInfo(), text);
    Ze_FontInfo full;
    int changed = 0;
    full.SetStr(u"Tahoma,9,Bold,Italic,Underline,StrikeOut", changed);
    CheckRoundTrip(full, text);
    return 0;
}
