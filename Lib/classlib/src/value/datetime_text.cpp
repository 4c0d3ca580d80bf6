// Ze_DateTime from compact date text: YYYYMMDD[hh[mm[ss]]].
#include "ze_datetime.h"

namespace {

// The number in characters start .. start + count - 1, or 0 when the text
// is shorter than that.
int Field(const Ze_WString& text, int start, int count) {
    if (text.GetLength() < start + count)
        return 0;
    return text.Mid(start, count).ToInteger();
}

}  // namespace

int Ze_DateTime::SetDateTime(const char16_t* text) {
    const Ze_WString compact(text);
    return SetDateTime(Field(compact, 0, 4), Field(compact, 4, 2), Field(compact, 6, 2), Field(compact, 8, 2),
                       Field(compact, 10, 2), Field(compact, 12, 2));
}
