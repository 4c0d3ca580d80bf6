// Arbitrary UTF-16 units as a colour text, a URL against a base and a path.
// The input splits at its first 0 unit into base and url. A colour without
// a top byte must read back from its own text, and a split path must be
// its directory followed by its name.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ze_helper_block.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

std::u16string Text(const Ze_WString& s) {
    const char16_t* data = s;
    return data ? std::u16string(data, static_cast<std::size_t>(s.GetLength())) : std::u16string();
}

Ze_WString Make(const std::u16string& units) {
    return units.empty() ? Ze_WString() : Ze_WString(units.data(), static_cast<int>(units.size()));
}

void CheckColor(const std::u16string& units) {
    const osl::COLORREF color = ZeStringToColor(units.c_str());
    if ((color >> 24) == 0)
        Check(ZeStringToColor(ZeColorToString(color)) == color);
}

void CheckPath(const Ze_WString& text) {
    Ze_WString directory;
    Ze_WString name;
    int kind = 0;
    if (ZeSplitPath(text, directory, name, kind))
        Check(Text(directory) + Text(name) == Text(text));
    Check(kind == 1 || kind == 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192)
        return 0;
    std::vector<char16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * 2);
    const std::u16string all(units.begin(), units.end());
    const std::size_t cut = all.find(u'\0');
    const std::u16string base = cut == std::u16string::npos ? std::u16string() : all.substr(0, cut);
    const std::u16string url = cut == std::u16string::npos ? all : all.substr(cut + 1);

    CheckColor(url);
    CheckColor(base);

    Ze_WString scheme;
    Ze_WString path;
    ZeSplitURL(scheme, path, Make(base), Make(url));
    CheckPath(path);
    CheckPath(Make(url));
    return 0;
}
