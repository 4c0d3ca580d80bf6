// The shared rules of the text-entry controls.
#include "shared/text_entry_rules.h"

#include "control_events.h"
#include "control_text.h"
#include "shared/comctl_rows.h"
#include "ze_component_codes.h"

namespace {

// Takes a finished text through a fixed sequence: refresh the old text of a bound control, ask
// CanChange, write the value, then fire OnChanged. A refusal or a failed write puts the old text
// back, but only when it differs from the current one.
bool Vetoes(const Ze_Variant& answer, ZeCanChangeVeto veto) {
    if (veto == ZeCanChangeVeto::kIntegerZero)
        return answer.vt == ZE_VT_INTEGER && answer.ToInteger() == 0;
    return ZeControlCharVeto(answer);
}
}  // namespace

void ZeTextEntryCommit(Ze_Component& component, Ze_WString& oldText, ZeCanChangeVeto veto,
                       const std::function<void(const Ze_WString& oldText)>& restore) {
    if (ZeControlIsBound(component)) {
        Ze_WString bound;
        Ze_Result missing;
        if (!ZeControlBoundText(component, bound, missing)) {
            component.FireOnError(missing);
            return;
        }
        oldText = bound;
    }
    // Copied, so that a handler that changes the caller's oldText during the events below cannot
    // alter what is restored.
    const Ze_WString old = oldText;
    const Ze_WString current = component.GetText();
    const bool differs = !ZeControlSameText(current, old);
    Ze_VariantList args;
    args.Add(Ze_Variant(old));
    args.Add(Ze_Variant(current));
    Ze_Variant answer;
    const Ze_Result asked = component.FireEvent(kZeCanChangeEvent, &args, &answer);
    if (asked.GetLastCode() != 0 || Vetoes(answer, veto)) {
        if (differs)
            restore(old);
        return;
    }
    const Ze_Variant value(current);
    Ze_Result written = component.FireOnChanged(ZE_PROP_TEXT, &value);
    // OnChanged fires only after a successful write. If the event itself fails, the text stays,
    // since the value is already written.
    if (written.GetLastCode() == 0) {
        Ze_VariantList changed;
        changed.Add(Ze_Variant(current));
        written = component.FireEvent(ZE_EVENT_ONCHANGED, &changed, nullptr);
    } else if (differs) {
        restore(old);
    }
    if (written.GetLastCode() != 0)
        component.FireOnError(written);
}
