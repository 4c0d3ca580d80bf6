// The dates of a cookie's Expires attribute, read as web browsers read
// them: the tokens of the text between delimiters give the time of day,
// the day of the month, the month (by its first three letters) and the
// year (two digits are 1970 to 2069), in any order; a date missing one of
// them or out of range is no date.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

std::optional<std::chrono::sys_seconds> ZeReadCookieDate(std::string_view text);
