// The four colours of a component (text, background and the disabled
// pair): written from colour texts or as "expr:"/"script:" expressions that
// every read evaluates again in the component's context, and inherited from
// the form and then the application when not set.
#include "component_internal.h"
#include "ze_component.h"
#include "ze_context.h"
#include "ze_helper_block.h"
#include "ze_text.h"

namespace {
// Stands for "no colour" in two places: WriteColor stores it when a colour is cleared, and
// RealColor returns it when neither the form nor the context has an answer. A form's answer of -1
// therefore means that the search goes on.
constexpr int kNoColor = -1;

// The expression part of an "expr:" or "script:" text, or false.
bool ExpressionOf(const Ze_WString& text, Ze_WString& expression) {
    // The prefix is cut off and the rest kept: "expr:a+b" gives "a+b". Without a prefix the output
    // argument is left as it was.
    if (ze_strnicmpW(text, u"expr:", 5) == 0) {
        expression = text.Mid(5);
        return true;
    }
    if (ze_strnicmpW(text, u"script:", 7) == 0) {
        expression = text.Mid(7);
        return true;
    }
    return false;
}
}  // namespace

int Ze_Component::ReadColor(Ze_ColorKind kind) {
    ColorSlot& slot = m_colors[kind];
    if (slot.hasExpr != 0) {
        Ze_WString text;
        if (m_context != nullptr) {
            Ze_Variant value;
            // A non-zero code, an empty value and a null value all leave the text empty, as does a
            // missing context, so a failed expression is converted like an empty colour text.
            if (m_context->Evaluate(slot.expr, value).GetLastCode() == 0 && value.vt != ZE_VT_EMPTY &&
                value.vt != ZE_VT_NULL)
                text = value.ToString();
        }
        // The result is kept in the slot, not just returned: IsChangedExprValue later compares
        // against it.
        slot.value = ZeStringToColor(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text));
    }
    return static_cast<int>(slot.value);
}

void Ze_Component::WriteColor(Ze_ColorKind kind, const Ze_Variant& value) {
    ColorSlot& slot = m_colors[kind];
    const Ze_WString text = value.ToString();
    Ze_WString expression;
    if (ExpressionOf(text, expression)) {
        // The expression is stored without being evaluated, so the slot keeps its old value until
        // the next ReadColor.
        slot.expr.SetExpr(expression);
        slot.hasExpr = 1;
        slot.set = 1;
        m_hasColorExpr = 1;
    } else if (text.IsEmpty() || text.ToInteger() < 0) {
        // An empty text or a negative number such as "-1" clears the colour. With set at 0,
        // RealColor looks to the form and the context again.
        slot.value = static_cast<osl::COLORREF>(kNoColor);
        slot.set = 0;
    } else {
        slot.value = ZeStringToColor(text);
        slot.set = 1;
    }
    Refresh(0);
}

void Ze_Component::WriteColor(Ze_ColorKind kind, unsigned long color) {
    ColorSlot& slot = m_colors[kind];
    const auto value = static_cast<osl::COLORREF>(color);
    // An unchanged value returns before set is touched and without a repaint. The comparison needs
    // the narrowed type that the slot holds.
    if (value == slot.value)
        return;
    slot.value = value;
    slot.set = 1;
    Refresh(0);
}

int Ze_Component::RealColor(Ze_ColorKind kind) {
    if (m_colors[kind].set != 0)
        return ReadColor(kind);
    Ze_Component* form = GetContextForm();
    // The form finds itself as its context form; without the second test it would call its own
    // getter without end.
    if (form != nullptr && form != this) {
        int inherited = kNoColor;
        switch (kind) {
        case ZE_COLOR_TEXT: inherited = form->GetRealColor(); break;
        case ZE_COLOR_BACK: inherited = form->GetRealBKColor(); break;
        case ZE_COLOR_DISABLED_TEXT: inherited = form->GetRealDisableColor(); break;
        case ZE_COLOR_DISABLED_BACK: inherited = form->GetRealDisableBKColor(); break;
        }
        // The form's getter has already tried the form's own colour and its context's default, so
        // the defaults below apply when that search found nothing.
        if (inherited != kNoColor)
            return inherited;
    }
    if (m_context == nullptr)
        return kNoColor;
    switch (kind) {
    case ZE_COLOR_TEXT: return static_cast<int>(m_context->GetDefaultColor());
    case ZE_COLOR_BACK: return static_cast<int>(m_context->GetDefaultBKColor());
    case ZE_COLOR_DISABLED_TEXT: return static_cast<int>(m_context->GetDefaultDisableColor());
    case ZE_COLOR_DISABLED_BACK: return static_cast<int>(m_context->GetDefaultDisableBKColor());
    }
    return kNoColor;
}

void Ze_Component::ReadColorInto(Ze_ColorKind kind, Ze_Variant& out) {
    const ColorSlot& slot = m_colors[kind];
    // A property read returns the expression itself, not its colour. In design mode an unset
    // colour is read from the slot as stored, so that an inherited colour is not mistaken for the
    // component's own; at run time the inherited one is returned.
    if (slot.hasExpr != 0)
        out = slot.expr.GetExpr();
    else if (m_designTime != 0 || slot.set != 0)
        out = ReadColor(kind);
    else
        out = RealColor(kind);
}

// The plain getters return the slot's own colour, evaluated if it has an expression, and do not
// look to the form. GetRealColor and its siblings do.
int Ze_Component::GetColor() {
    return ReadColor(ZE_COLOR_TEXT);
}
int Ze_Component::GetBKColor() {
    return ReadColor(ZE_COLOR_BACK);
}
int Ze_Component::GetDisableColor() {
    return ReadColor(ZE_COLOR_DISABLED_TEXT);
}
int Ze_Component::GetDisableBKColor() {
    return ReadColor(ZE_COLOR_DISABLED_BACK);
}
void Ze_Component::GetColor(Ze_Variant& out) {
    out = GetColor();
}
void Ze_Component::GetBKColor(Ze_Variant& out) {
    out = GetBKColor();
}
void Ze_Component::GetDisableColor(Ze_Variant& out) {
    out = GetDisableColor();
}
void Ze_Component::GetDisableBKColor(Ze_Variant& out) {
    out = GetDisableBKColor();
}
void Ze_Component::SetColor(const Ze_Variant& value) {
    WriteColor(ZE_COLOR_TEXT, value);
}
void Ze_Component::SetBKColor(const Ze_Variant& value) {
    WriteColor(ZE_COLOR_BACK, value);
}
void Ze_Component::SetDisableColor(const Ze_Variant& value) {
    WriteColor(ZE_COLOR_DISABLED_TEXT, value);
}
void Ze_Component::SetDisableBKColor(const Ze_Variant& value) {
    WriteColor(ZE_COLOR_DISABLED_BACK, value);
}
// The numeric setters take the colour as it is, with no test for an expression or for a negative
// value meaning "clear".
void Ze_Component::SetColor(unsigned long color) {
    WriteColor(ZE_COLOR_TEXT, color);
}
void Ze_Component::SetBKColor(unsigned long color) {
    WriteColor(ZE_COLOR_BACK, color);
}
void Ze_Component::SetDisableColor(unsigned long color) {
    WriteColor(ZE_COLOR_DISABLED_TEXT, color);
}
void Ze_Component::SetDisableBKColor(unsigned long color) {
    WriteColor(ZE_COLOR_DISABLED_BACK, color);
}

int Ze_Component::GetRealColor() {
    return RealColor(ZE_COLOR_TEXT);
}
int Ze_Component::GetRealBKColor() {
    return RealColor(ZE_COLOR_BACK);
}
int Ze_Component::GetRealDisableColor() {
    return RealColor(ZE_COLOR_DISABLED_TEXT);
}
int Ze_Component::GetRealDisableBKColor() {
    return RealColor(ZE_COLOR_DISABLED_BACK);
}

// Re-evaluates the two colours used in the current enabled state and returns 1 if either differs
// from its stored value. The other pair is not evaluated, so a change there goes unreported.
int Ze_Component::IsChangedExprValue() {
    if (m_hasColorExpr == 0)
        return 0;
    const Ze_ColorKind first = m_enable != 0 ? ZE_COLOR_TEXT : ZE_COLOR_DISABLED_TEXT;
    const Ze_ColorKind second = m_enable != 0 ? ZE_COLOR_BACK : ZE_COLOR_DISABLED_BACK;
    // The old values have to be copied first, because ReadColor overwrites them. For the same
    // reason a second call with unchanged data returns 0.
    const osl::COLORREF before[2] = {m_colors[first].value, m_colors[second].value};
    const int a = ReadColor(first);
    const int b = ReadColor(second);
    return static_cast<osl::COLORREF>(a) != before[0] || static_cast<osl::COLORREF>(b) != before[1] ? 1 : 0;
}
