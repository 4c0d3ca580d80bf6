// URL encoding of byte strings that may hold any byte, NUL included (a
// compressed request body): the forms a form field and the secured reply
// use.
#pragma once

#include <string>
#include <string_view>

// Letters, digits and "-_.*" stay; space becomes '+'; every other byte %XX.
std::string UrlEncodeBytes(std::string_view bytes);
// '+' becomes a space and %XX its byte; a '%' without two hex digits stays.
std::string UrlDecodeBytes(std::string_view text);
