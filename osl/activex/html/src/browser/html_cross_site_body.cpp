// Checking another site's bodies before a page receives them (see
// html_cross_site_body_internal.h): by the reply's type and the body's
// first bytes, as browsers tell a resource from a private document.
#include "browser/html_cross_site_body_internal.h"

#include <array>

#include "ascii_case_internal.h"

namespace osl::html_detail {

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The body past a UTF-8 byte order mark and leading white space.
std::string_view Content(std::string_view body) {
    if (body.starts_with("\xEF\xBB\xBF"))
        body.remove_prefix(3);
    while (!body.empty() && Blank(body.front()))
        body.remove_prefix(1);
    return body;
}

bool Picture(std::string_view body) {
    static constexpr std::array<std::string_view, 5> kSignatures = {std::string_view("\x89PNG\r\n\x1A\n", 8),
                                                                    "\xFF\xD8\xFF", "GIF87a", "GIF89a", "BM"};
    for (const std::string_view signature : kSignatures)
        if (body.starts_with(signature))
            return true;
    return false;
}

// Whether the body opens as JSON data: a guard prefix, or an object or
// array whose first member is a string.
bool JsonLike(std::string_view body) {
    for (const std::string_view guard : {")]}'", "{}&&", "for(;;);", "while(1);"})
        if (body.starts_with(guard))
            return true;
    if (body.empty() || (body.front() != '{' && body.front() != '['))
        return false;
    const std::string_view rest = Content(body.substr(1));
    return !rest.empty() &&
           (rest.front() == '"' || (body.front() == '[' && (rest.front() == '{' || rest.front() == '[')));
}

// What the body is by its first bytes when it is no style sheet: a
// document of markup (HTML or XML), JSON or PDF; empty otherwise.
std::string_view DocumentKind(std::string_view body) {
    const std::string_view content = Content(body);
    if (content.starts_with('<'))
        return "HTML or XML";
    if (JsonLike(content))
        return "JSON";
    if (content.starts_with("%PDF-"))
        return "PDF";
    return {};
}

// The type's essence: lower case, without parameters and spaces.
std::string Essence(std::string_view type) {
    type = type.substr(0, type.find(';'));
    while (!type.empty() && Blank(type.front()))
        type.remove_prefix(1);
    while (!type.empty() && Blank(type.back()))
        type.remove_suffix(1);
    return AsciiLowered(type);
}

}  // namespace

std::string CrossSiteRefusal(AskedAs asked, std::string_view contentType, std::string_view body) {
    if (asked == AskedAs::kPicture)
        return Picture(body) ? std::string() : "asked for as a picture, it begins as no picture the view shows";
    const std::string type = Essence(contentType);
    if (type == "text/css")
        return {};
    if (!type.empty())
        return "asked for as a style sheet, it is served as " + type;
    if (const std::string_view kind = DocumentKind(body); !kind.empty())
        return "asked for as a style sheet, it is served untyped and begins as " + std::string(kind);
    return {};
}

}  // namespace osl::html_detail
