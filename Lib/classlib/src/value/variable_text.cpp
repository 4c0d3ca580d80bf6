// Variable lists from texts of name=value pairs.
#include "ze_strlist.h"
#include "ze_variable.h"

namespace {

// The value of one pair: a quoted text is a STRING without its quotes, a
// number an INTEGER or (with a ".") a DECIMAL, anything else a STRING.
Ze_Variant ValueOf(const Ze_WString& text) {
    const char16_t first = text.GetAt(0);
    if (first == u'"' || first == u'\'') {
        Ze_WString inner(text);
        inner.TrimBrace(ZE_TRIM_DECODE_ESCAPES);
        return Ze_Variant(inner);
    }
    if (text.IsNumber()) {
        if (text.Find(u'.') >= 0)
            return Ze_Variant(text.ToDouble());
        return Ze_Variant(text.ToInteger());
    }
    return Ze_Variant(text);
}

}  // namespace

int Ze_VariableList::SetStr(const char16_t* text) {
    Clear();
    if (text == nullptr)
        return -1;
    Ze_WStrList tokens;
    tokens.Parse(text, u" \t\r\n", '\\', ZE_PARSE_MERGE_DELIMS, ZE_PARSE_QUOTES, ZE_PARSE_KEEP_QUOTES,
                 ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS);

    int state = 0;  // 0: a name is expected, 1: "=" is expected, 2: a value
    Ze_WString name;
    auto store = [&](const Ze_WString& value) {
        AddVariable(name, ValueOf(value));
        name.Empty();
        state = 0;
    };
    for (int i = 0; i < tokens.Count(); ++i) {
        const Ze_WString& token = tokens[i];
        if (token.IsEmpty())
            continue;
        const int eq = token.Find(u'=');
        switch (state) {
        case 0:
            if (eq < 0) {
                name = token;
                state = 1;
            } else if (eq == token.GetLength() - 1) {
                name = token.Left(eq);
                state = 2;
            } else {
                name = token.Left(eq);
                store(token.Mid(eq + 1));
            }
            break;
        case 1:
            if (token.GetAt(0) != u'=')
                break;
            if (token.GetLength() == 1) {
                state = 2;
            } else {
                store(token.Mid(1));
            }
            break;
        default: store(token); break;
        }
    }
    if (state != 0)
        AddStr(name, Ze_WString());
    return Count();
}
