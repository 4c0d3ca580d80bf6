// Rewriting the initial URL: a prefixed or call-shaped text is evaluated in
// the container's form (as an entry into its script); the evaluation's own result code is
// of no interest, only a value that names a URL.
#include "ze_initialurl.h"

#include "ze_context.h"

namespace {

constexpr char16_t kScriptPrefix[] = u"script:";
constexpr char16_t kExprPrefix[] = u"expr:";
constexpr int kScriptPrefixLength = 7;
constexpr int kExprPrefixLength = 5;

bool StartsWithNoCase(const Ze_WString& text, const char16_t* prefix, int length) {
    return text.GetLength() > length && text.Left(length).CompareNoCase(prefix) == 0;
}

// The expression a text carries; false when it carries none.
bool ExpressionOf(const Ze_WString& text, Ze_WString& expression) {
    if (StartsWithNoCase(text, kScriptPrefix, kScriptPrefixLength)) {
        expression = text.Mid(kScriptPrefixLength);
        return true;
    }
    if (StartsWithNoCase(text, kExprPrefix, kExprPrefixLength)) {
        expression = text.Mid(kExprPrefixLength);
        return true;
    }
    if (text.Find(u'(') > 0) {
        expression = text;
        return true;
    }
    return false;
}

}  // namespace

Ze_WString Ze_ResolveInitialUrl(const Ze_WString& text, Ze_Context* context) {
    Ze_WString expression;
    if (context == nullptr || !ExpressionOf(text, expression))
        return text;
    Ze_Variant value;
    (void)context->Evaluate(expression, value);
    if (value.vt == ZE_VT_EMPTY || value.vt == ZE_VT_NULL)
        return text;
    return value.ToString();
}
