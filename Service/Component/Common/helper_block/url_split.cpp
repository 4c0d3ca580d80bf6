// URL splitting and joining, and path splitting. The texts are worked on as
// views of their units, so embedded or missing terminators never matter.
#include <string>
#include <string_view>

#include "ze_helper_block.h"

namespace {

constexpr std::u16string_view kSchemeMark = u"://";
constexpr std::u16string_view kFileScheme = u"file";

// Borrows the units of s, so the view is valid only while s is alive and unchanged. A null buffer
// gives an empty view.
std::u16string_view View(const Ze_WString& s) {
    const char16_t* data = s;
    return data ? std::u16string_view(data, static_cast<std::size_t>(s.GetLength())) : std::u16string_view();
}

// An empty view may carry a null data pointer, so it is turned into a default string without
// touching that pointer.
Ze_WString ToWString(std::u16string_view v) {
    return v.empty() ? Ze_WString() : Ze_WString(v.data(), static_cast<int>(v.size()));
}

char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Only a is folded, so lowerB must already be in lower case. Units outside A-Z have to match
// exactly.
bool EqualsNoCase(std::u16string_view a, std::u16string_view lowerB) {
    if (a.size() != lowerB.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != lowerB[i])
            return false;
    return true;
}

bool IsAsciiAlnum(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

void ToBackslashes(std::u16string& path) {
    for (char16_t& c : path)
        if (c == u'/')
            c = u'\\';
}

// Position of "://" after the first unit, npos when there is none.
std::size_t FindSchemeMark(std::u16string_view text) {
    return text.empty() ? std::u16string_view::npos : text.find(kSchemeMark, 1);
}

// An absolute url (with a scheme, a drive or a leading '\') sets both
// outputs; returns false for a relative or empty url.
bool SplitAbsolute(Ze_WString& scheme, Ze_WString& path, std::u16string_view url) {
    if (url.empty())
        return false;
    if (const std::size_t mark = FindSchemeMark(url); mark != std::u16string_view::npos) {
        const std::u16string_view schemeText = url.substr(0, mark);
        std::u16string rest(url.substr(mark + kSchemeMark.size()));
        if (EqualsNoCase(schemeText, kFileScheme))
            ToBackslashes(rest);
        scheme = ToWString(schemeText);
        path = ToWString(rest);
        return true;
    }
    // "C:\a" matches here with its colon at 1. "C:/a" does not, and is treated as relative.
    if (url.find(u":\\", 1) != std::u16string_view::npos || url.front() == u'\\') {
        scheme = ToWString(kFileScheme);
        path = ToWString(url);
        return true;
    }
    return false;
}

}  // namespace

void ZeSplitURL(Ze_WString& scheme, Ze_WString& path, const Ze_WString& base, const Ze_WString& url) {
    // Copies first: the outputs may be the same strings as the inputs.
    const std::u16string urlText(View(url));
    const std::u16string baseText(View(base));
    if (SplitAbsolute(scheme, path, urlText))
        return;
    path = ToWString(baseText);
    // Without a base the path ends up empty and the scheme keeps whatever the caller passed in.
    if (baseText.empty())
        return;

    std::u16string joined = baseText;
    char16_t separator = u'/';
    // A base with neither "://" nor a backslash leaves scheme as the caller passed it, and the
    // file test after the join reads that value.
    if (const std::size_t mark = FindSchemeMark(baseText); mark != std::u16string::npos) {
        scheme = ToWString(std::u16string_view(baseText).substr(0, mark));
        joined = baseText.substr(mark + kSchemeMark.size());
        if (EqualsNoCase(std::u16string_view(baseText).substr(0, kFileScheme.size()), kFileScheme))
            ToBackslashes(joined);
    } else if (baseText.find(u'\\') != std::u16string::npos) {
        scheme = ToWString(kFileScheme);
        separator = u'\\';
    }
    if (!urlText.empty()) {
        // An empty base yields 0, which is not alphanumeric, so no separator is put in front of
        // the url.
        const char16_t last = joined.empty() ? 0 : joined.back();
        const bool appended = last != separator && IsAsciiAlnum(last);
        if (appended)
            joined.push_back(separator);
        // One separator survives the join: "h/app" with "/x" gets a '/' appended and the url's own
        // dropped, giving "h/app/x". With "h/app/" nothing is appended or dropped.
        joined += std::u16string_view(urlText).substr(appended && urlText.front() == separator ? 1 : 0);
        if (EqualsNoCase(View(scheme), kFileScheme))
            ToBackslashes(joined);
    }
    path = ToWString(joined);
}

int ZeSplitPath(const Ze_WString& url, Ze_WString& directory, Ze_WString& name, int& kind) {
    const std::u16string_view text = View(url);
    // Set even when the function returns 0. A '/' in first place does not count: "/a" gives 1,
    // "a/b" gives 2.
    kind = !text.empty() && text.find(u'/', 1) != std::u16string_view::npos ? 2 : 1;
    // The last of these units wins, so "a/b?x=1" splits into "a/b?x=" and "1". Without one,
    // directory and name stay untouched.
    const std::size_t cut = text.find_last_of(u"\\/=&?");
    if (cut == std::u16string_view::npos)
        return 0;
    // Both parts are built before either output is assigned, because text still points into url,
    // which may be the same string as directory or name.
    Ze_WString head = ToWString(text.substr(0, cut + 1));
    Ze_WString tail = ToWString(text.substr(cut + 1));
    directory = std::move(head);
    name = std::move(tail);
    return 1;
}
