// Texts shared by the differential tables: a result's messages as one line
// and a recorded text quoted back as a C++ literal, so that a mismatch
// prints the row to paste into the table.
#pragma once

#include <string>

#include "script_host.h"
#include "ze_result.h"

namespace ze_differential {

// Every message of a result as "code:arg,arg" joined with ';'.
inline std::u16string MessagesText(const Ze_Result& r) {
    std::u16string out;
    for (int k = 0; k < r.Count(); ++k) {
        if (k > 0)
            out += u';';
        const std::string code = std::to_string(r[k].code);
        out.append(code.begin(), code.end());
        out += u':';
        for (int a = 0; a < r[k].args.Count(); ++a) {
            if (a > 0)
                out += u',';
            out += ze_script_host::ToU16(r[k].args.GetItemNN(a));
        }
    }
    return out;
}

// The text as the inside of a literal: quotes, backslashes, line breaks and
// characters outside printable ASCII escaped.
inline std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else if (c == u'\n') {
            out += "\\n";
        } else {
            out += "\\u" + std::to_string(static_cast<unsigned>(c));
        }
    }
    return out;
}

}  // namespace ze_differential
