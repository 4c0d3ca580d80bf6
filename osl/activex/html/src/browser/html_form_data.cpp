// A submitted form's data as it goes out.
#include "browser/html_form_data_internal.h"

namespace osl::html_detail {

namespace {
// Each byte goes out alone, so a character of two bytes becomes two escapes: the byte 0xE9 gives
// %E9 from its high half 0xE and its low half 9.
void AppendEncoded(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        // As a signed char, a byte past 0x7F would be negative and index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '*' || byte == '-' || byte == '.' || byte == '_') {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
}
}  // namespace

std::string FormUrlEncoded(const FormFieldList& fields, const std::function<std::string(const std::string&)>& charset) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Every field adds at least its '=', so out is empty only before the first field, even
        // when names and values are empty.
        if (!out.empty())
            out += '&';
        AppendEncoded(out, charset(name));
        out += '=';
        AppendEncoded(out, charset(value));
    }
    return out;
}

std::string WithQuery(std::string_view action, std::string_view query) {
    // Without '?' or '#' end is npos and the whole action stays; "/s?a=1#top" with the query "q=2"
    // gives "/s?q=2".
    const std::size_t end = action.find_first_of("?#");
    std::string out(action.substr(0, end));
    out += '?';
    out += query;
    return out;
}

}  // namespace osl::html_detail
