// The text of one address reference as a page or a style sheet writes it:
// white space around it goes, and a style sheet's url(...) wrapper and the
// quotes of a string go, so that the view and the program's check read a
// reference the same way.
#pragma once

#include <string>
#include <string_view>

namespace osl::html_detail {

// ASCII white space as pages and style sheets know it: space, tab, line
// feed, form feed, carriage return.
constexpr bool IsAsciiWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// Without the ASCII white space at either end.
std::string_view TrimAsciiWhitespace(std::string_view text);

// The address a style sheet token names: `url( "x" )`, `url(x)`, `"x"`,
// `'x'` and `x` all give x (a backslash escape in a string gives the byte
// it escapes).
std::string StyleReference(std::string_view token);

}  // namespace osl::html_detail
