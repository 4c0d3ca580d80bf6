// Unit-by-unit copies between char16_t text and SQLWCHAR buffers.
#include "odbc_text.h"

std::vector<SQLWCHAR> ZeToSqlText(const Ze_WString& text) {
    const char16_t* units = text;
    const int length = text.GetLength();
    // One unit more than the text, filled with zeros, so the terminator is in place already; empty
    // text gives a single 0.
    std::vector<SQLWCHAR> out(static_cast<std::size_t>(length) + 1, 0);
    for (int i = 0; i < length; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<SQLWCHAR>(units[i]);
    return out;
}

Ze_WString ZeFromSqlText(const SQLWCHAR* text, long length) {
    if (text == nullptr)
        return Ze_WString();
    // SQL_NTS is negative and lands here. Other lengths count units, not bytes, and need no
    // terminator in the buffer.
    if (length < 0) {
        length = 0;
        while (text[length] != 0)
            ++length;
    }
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    for (long i = 0; i < length; ++i)
        units[static_cast<std::size_t>(i)] = static_cast<char16_t>(text[i]);
    return units.empty() ? Ze_WString() : Ze_WString(units.data(), static_cast<int>(units.size()));
}
