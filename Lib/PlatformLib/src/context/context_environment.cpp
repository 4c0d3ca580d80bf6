// The context's environment (name and value texts such as URL, Version and
// Path, names compared without regard to case), property texts that ask
// for an expression ("script:..." or "expr:..."), evaluated by the top
// context, and the form's size. A hosted child reads and adds through its
// window context, so that a sub-form sees the environment of its window.
#include "ze_component.h"
#include "ze_context.h"
#include "ze_expr.h"

namespace {
// The window context a hosted child hands environment questions to; null
// for a context that answers them itself.
Ze_Context* EnvironmentOwner(Ze_Context& context) {
    if (context.IsHostedChild() == 0)
        return nullptr;
    Ze_Context* window = context.GetWindowContext();
    return window != &context ? window : nullptr;
}

// The text after prefix when text begins with it (any case) and is longer.
bool StripPrefix(const Ze_WString& text, const char16_t* prefix, Ze_WString& rest) {
    const Ze_WString head(prefix);
    const int length = head.GetLength();
    if (text.GetLength() <= length || text.Left(length).CompareNoCase(prefix) != 0)
        return false;
    rest = text.Mid(length);
    return true;
}
}  // namespace

Ze_WString Ze_Context::GetEnv(const char16_t* name) {
    if (Ze_Context* owner = EnvironmentOwner(*this))
        return owner->GetEnv(name);
    return m_environment.FindId(name) >= 0 ? m_environment.Str(name) : Ze_WString();
}

int Ze_Context::LoadEnvs(const Ze_NamedStrList* list) {
    if (Ze_Context* owner = EnvironmentOwner(*this))
        return owner->LoadEnvs(list);
    m_environment = Ze_NamedStrList(0);
    if (list != nullptr)
        (void)m_environment.Append(list);
    return m_environment.Count();
}

int Ze_Context::AddEnv(const Ze_WString& name, const Ze_WString& value) {
    if (Ze_Context* owner = EnvironmentOwner(*this))
        return owner->AddEnv(name, value);
    return SetEnv(name, value);
}

int Ze_Context::SetEnv(const Ze_WString& name, const Ze_WString& value) {
    return m_environment.AddStr(name, value, ZE_NAMEDSTR_KEEP);
}

Ze_WString Ze_Context::GetFunctionResult(const Ze_WString& expression) {
    if (Ze_Context* parent = GetParentContext())
        return parent->GetFunctionResult(expression);
    Ze_Variant value;
    if (Evaluate(expression, value).GetLastCode() != 0)
        return {};
    return value.ToString();
}

Ze_WString Ze_Context::GetPropValue(const char16_t* text) {
    const Ze_WString given(text);
    Ze_WString expression;
    if (StripPrefix(given, u"script:", expression) || StripPrefix(given, u"expr:", expression))
        return GetFunctionResult(expression);
    return given;
}

int Ze_Context::Width() {
    if (m_form == nullptr)
        return 5;
    const osl::RECT rect = m_form->GetRect();
    return rect.right >= rect.left ? rect.right - rect.left : rect.left - rect.right;
}

int Ze_Context::Height() {
    if (m_form == nullptr)
        return 5;
    const osl::RECT rect = m_form->GetRect();
    return rect.bottom >= rect.top ? rect.bottom - rect.top : rect.top - rect.bottom;
}
