// The system's text for a system error code.
#include "osl/net/error_text.h"
#include "ze_msgview.h"
#include "ze_text.h"

namespace {

constexpr const char16_t* kUnknownError = u"Unknown error.";

// The platform's one-line text for the code; empty when it has none.
Ze_WString SystemText(int code) {
    const std::u16string text = osl::SystemErrorText(static_cast<osl::DWORD>(code));
    return Ze_WString(text.c_str());
}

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
    if (buffer == nullptr || size < 1)
        return nullptr;
    Ze_WString text;
    ZeSysErrorStr(code, text);
    const int copied = text.GetLength() < size - 1 ? text.GetLength() : size - 1;
    ze_strncpyW(buffer, text, copied);
    buffer[copied] = 0;
    return buffer;
}
