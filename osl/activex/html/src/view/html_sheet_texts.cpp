// What the page's style sheets gave it (see html_sheet_texts_internal.h).
#include "view/html_sheet_texts_internal.h"

#include <algorithm>

namespace osl::html_detail {

namespace {

// Sheet text as it counts for the page: litehtml reads a rule only from a
// block in braces or an at-rule, so text with neither (a server's page
// saying the sheet is not there) gives the page nothing.
std::string_view Counted(std::string_view text) {
    return text.find_first_of("{@") == std::string_view::npos ? std::string_view() : text;
}

}  // namespace

void SheetTexts::Took(const std::string& url, std::size_t room, std::string_view text) {
    imports_.emplace(url, Import{room, std::string(Counted(text))});
}

bool SheetTexts::Changes(const std::string& url, const HtmlResourceBytes& bytes) const {
    const auto [first, last] = imports_.equal_range(url);
    return std::any_of(first, last, [&bytes](const auto& entry) {
        const Import& import = entry.second;
        const std::string_view text = bytes ? bytes->substr(0, import.room) : std::string_view();
        return Counted(text) != import.text;
    });
}

}  // namespace osl::html_detail
