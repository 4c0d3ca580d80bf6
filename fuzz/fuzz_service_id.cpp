// Arbitrary bytes read as UTF-16 text and taken as a request's service id
// and as an include entry. The split must give back the text it was made
// of, a name the path check accepts must not climb out of its folder, and
// the file name of a name keeps the name in front.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ze_serviceid.h"

namespace {

std::u16string Text(const Ze_WString& text) {
    return std::u16string(static_cast<const char16_t*>(text), static_cast<std::size_t>(text.GetLength()));
}

// A ".." segment between separators ('/' or '\\') or the text's ends.
bool HasParentSegment(const std::u16string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(u"/\\", start);
        const std::size_t stop = end == std::u16string::npos ? text.size() : end;
        if (text.compare(start, stop - start, u"..") == 0)
            return true;
        if (end == std::u16string::npos)
            break;
        start = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string raw(size / 2, u'\0');
    if (!raw.empty())
        std::memcpy(raw.data(), data, raw.size() * 2);
    // The texts a request carries end at their first null.
    const std::u16string text = raw.substr(0, raw.find(u'\0'));
    const Ze_WString id(text.c_str());

    const Ze_ServiceId split = ZeSplitServiceId(id);
    if (ZeIsSystemServiceName(split.name)) {
        if (Text(split.group) != u"_system_")
            std::abort();
    } else {
        const std::u16string rejoined =
            text.find(u"::") == std::u16string::npos ? Text(split.name) : Text(split.group) + u"::" + Text(split.name);
        if (rejoined != text)
            std::abort();
    }

    const Ze_ServiceId include = ZeSplitIncludeName(id, Ze_WString(u"grp"));
    if (include.group.IsEmpty())
        std::abort();

    if (ZeIsSafeServicePath(id)) {
        if (HasParentSegment(text) || (!text.empty() && (text[0] == u'/' || text[0] == u'\\')))
            std::abort();
    }
    const std::u16string file = Text(ZeServiceFileName(id));
    if (file.compare(0, text.size(), text) != 0)
        std::abort();
    (void)ZeIsBaseModuleName(id);
    return 0;
}
