// The shared rules of the text-entry controls.
#include "text_entry_rules.h"

#include <string>

#include "control_events.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/window.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

namespace {
// Commits a finished change in a text-entry control, asks the script about typed characters and
// picks the colours of the field. ZeTextEntryCommit has the longest path: it refreshes the old
// text from the bound column, asks the script, writes the value and then announces it, in that
// order. The state lives in the component, its dataset, the brush and the caller's old text;
// nothing is kept here between calls.
constexpr int kCanChange = 99902;

bool Vetoes(const Ze_Variant& answer, ZeCanChangeVeto veto) {
    if (veto == ZeCanChangeVeto::kIntegerZero)
        return answer.vt == ZE_VT_INTEGER && answer.ToInteger() == 0;
    return ZeTextEntryIsVeto(answer);
}

bool Differs(const Ze_WString& a, const Ze_WString& b) {
    // An empty `b` is compared as a literal empty text, so the result does not depend on the
    // pointer an empty string converts to.
    return a.Compare(b.IsEmpty() ? u"" : static_cast<const char16_t*>(b)) != 0;
}
}  // namespace

bool ZeTextEntryIsVeto(const Ze_Variant& answer) {
    // The emptiness test keeps a handler that answers nothing from counting as a refusal.
    return !answer.ToString().IsEmpty() && answer.ToInteger() == 0;
}

bool ZeTextEntryIsBound(const Ze_Component& component) {
    return !component.GetDatasetID().IsEmpty() && !component.GetBindColumn().IsEmpty();
}

bool ZeTextEntryBoundText(Ze_Component& component, Ze_WString& text, Ze_Result& result) {
    Ze_Context* context = component.GetContext();
    Ze_DatasetComp* dataset = context != nullptr ? context->GetDatasetComp(component.GetDatasetID()) : nullptr;
    if (dataset == nullptr) {
        result.AddMsg(ze_ErrNoDataset, component.GetDatasetID());
        return false;
    }
    // Checked before the column, so a dataset without rows gives an empty text and success even if
    // the bound column does not exist.
    if (dataset->RowCount() == 0) {
        text.Empty();
        return true;
    }
    if (dataset->GetExprDataset()->IsColumn(component.GetBindColumn()) == 0) {
        result.AddMsg(ze_ErrNoColumn, component.GetDatasetID(), component.GetBindColumn());
        return false;
    }
    text = dataset->GetExprDataset()->GetColumn(component.GetBindColumn()).ToString();
    return true;
}

Ze_WString ZeTextEntryWindowText(osl::HWND window) {
    // The extra element holds the terminator, which GetWindowText counts in the size it is given:
    // five characters need a buffer of six, and the call returns 5.
    std::u16string buffer(static_cast<std::size_t>(osl::GetWindowTextLength(window)) + 1, u'\0');
    const int length = osl::GetWindowText(window, buffer.data(), static_cast<int>(buffer.size()));
    return Ze_WString(buffer.c_str(), length < 0 ? 0 : length);
}

bool ZeTextEntryVetoedByOnChar(Ze_Component& component, const Ze_WString& pre, unsigned code, const Ze_WString& post) {
    Ze_VariantList args;
    args.Add(Ze_Variant(pre));
    args.Add(Ze_Variant(static_cast<int>(code)));
    args.Add(Ze_Variant(post));
    Ze_Variant answer;
    Ze_Result fired = component.FireEvent(ZE_EVENT_ONCHAR, &args, &answer);
    if (fired.GetLastCode() != 0) {
        component.FireOnError(fired);
        return false;
    }
    return ZeTextEntryIsVeto(answer);
}

void ZeTextEntryCommit(Ze_Component& component, Ze_WString& oldText, ZeCanChangeVeto veto,
                       const std::function<void(const Ze_WString& oldText)>& restore) {
    if (ZeTextEntryIsBound(component)) {
        Ze_WString bound;
        Ze_Result missing;
        if (!ZeTextEntryBoundText(component, bound, missing)) {
            component.FireOnError(missing);
            return;
        }
        // Written through the reference, so the caller keeps the column's text as its old text
        // even when the change is refused further down.
        oldText = bound;
    }
    // A copy, so the comparison, the event and the restore all use the same text even if a handler
    // changes the caller's variable meanwhile.
    const Ze_WString old = oldText;
    const Ze_WString current = component.GetText();
    const bool differs = Differs(current, old);
    Ze_VariantList args;
    args.Add(Ze_Variant(old));
    args.Add(Ze_Variant(current));
    Ze_Variant answer;
    // Asked even when the texts are equal; `differs` only decides whether a refusal has anything
    // to put back.
    const Ze_Result asked = component.FireEvent(kCanChange, &args, &answer);
    // A failed CanChange counts as a refusal, whereas a failed OnChar lets the character through.
    if (asked.GetLastCode() != 0 || Vetoes(answer, veto)) {
        if (differs)
            restore(old);
        return;
    }
    const Ze_Variant value(current);
    Ze_Result written = component.FireOnChanged(ZE_PROP_TEXT, &value);
    if (written.GetLastCode() == 0) {
        Ze_VariantList changed;
        changed.Add(Ze_Variant(current));
        written = component.FireEvent(ZE_EVENT_ONCHANGED, &changed, nullptr);
    } else if (differs) {
        restore(old);
    }
    // `written` holds the result of the column write or, after a successful write, that of
    // OnChanged. A failing OnChanged is therefore reported here too, but the new text stays.
    if (written.GetLastCode() != 0)
        component.FireOnError(written);
}

osl::LRESULT ZeTextEntryColor(Ze_Component& component, Ze_ControlBrush& brush, osl::HDC hdc) {
    const bool enabled = component.GetEnable() != 0;
    const int own = enabled ? component.GetBKColor() : component.GetDisableBKColor();
    const osl::COLORREF fallback = enabled ? osl::RGB(255, 255, 255) : osl::GetSysColor(osl::COLOR_BTNFACE);
    // -1 means unset and has to be replaced before the cast, which would otherwise turn it into
    // 0xFFFFFFFF.
    const auto back = own == -1 ? fallback : static_cast<osl::COLORREF>(own);
    const auto text = static_cast<osl::COLORREF>(enabled ? component.GetRealColor() : component.GetRealDisableColor());
    return brush.Answer(hdc, back, text);
}
