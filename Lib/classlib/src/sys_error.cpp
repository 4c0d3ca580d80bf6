// The system's text for a system error code.
#include "ze_msgview.h"
#include "ze_text.h"

namespace {

constexpr const char16_t* kUnknownError = u"Unknown error.";

// The platform layer has no message formatter for its error codes yet, so
// no code has a system text and every caller gets "Unknown error.". This is
// the one place to ask the platform once it offers the texts.
Ze_WString SystemText(int /*code*/) { return Ze_WString(); }

}  // namespace

Ze_WString ZeSysErrorStr(int code) {
    Ze_WString text = SystemText(code);
    return text.IsEmpty() ? Ze_WString(kUnknownError) : text;
}

const char16_t* ZeSysErrorStr(int code, Ze_WString& out) {
    out.Format(u"%d:", code);
    out += ZeSysErrorStr(code);
    return out;
}

char16_t* ze_syserrstr(int code, char16_t* buffer, int size) {
    if (buffer == nullptr || size < 1) return nullptr;
    Ze_WString text;
    ZeSysErrorStr(code, text);
    const int copied = text.GetLength() < size - 1 ? text.GetLength() : size - 1;
    ze_strncpyW(buffer, text, copied);
    buffer[copied] = 0;
    return buffer;
}
