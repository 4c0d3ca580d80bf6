// Engine messages and column texts in the system's UTF-16 text.
#include <sqlite3.h>

#include "engine_text_internal.h"
#include "osl/kernel/utf8.h"

namespace osl {
namespace {

// Takes the length from the byte count rather than from a terminator, so null units inside a text
// are kept.
std::u16string CopyUtf16(const void* text, int bytes) {
    if (text == nullptr || bytes <= 0)
        return {};
    return std::u16string(static_cast<const char16_t*>(text), static_cast<std::size_t>(bytes) / sizeof(char16_t));
}

}  // namespace

std::u16string EngineErrorText(sqlite3* db, int resultCode) {
    // The engine owns the message and may replace it on its next call, so it is copied at once.
    // The resultCode matters only when this yields nothing.
    const void* message = db != nullptr ? sqlite3_errmsg16(db) : nullptr;
    if (message != nullptr)
        return std::u16string(static_cast<const char16_t*>(message));
    std::u16string text;
    if (!Utf8ToUtf16(sqlite3_errstr(resultCode), text))
        text = u"database engine failure";
    return text;
}

std::u16string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its size because this call may convert the value to UTF-16, and
    // the byte count must be that of the converted text.
    const void* text = sqlite3_column_text16(statement, column);
    return CopyUtf16(text, sqlite3_column_bytes16(statement, column));
}

std::u16string DecimalText(std::int64_t value) {
    // Counted in the negative range, which holds every 64-bit value.
    std::int64_t rest = value < 0 ? value : -value;
    std::u16string digits;
    // The remainder is zero or negative, hence the subtraction: 42 starts as -42, gives "2" from
    // -2, then "4" from -4. The loop runs at least once, so 0 becomes "0".
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' - rest % 10));
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        digits.insert(digits.begin(), u'-');
    return digits;
}

}  // namespace osl
