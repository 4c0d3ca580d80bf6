// What scripts reach of a dataset component by name: the script engine's
// dataset properties and methods come first, then the component's own
// property rows, and the methods that need the component (Load, Append).
#include "dataset/dataset_comp_tables.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_dataset_codes.h"
#include "ze_datasetcomp.h"
#include "ze_flag_text.h"

using namespace ze_dataset_comp;

// Turns names used by scripts into reads, writes and calls. GetProperty, SetProperty and
// CallMethod first ask whether the script engine's dataset knows the name and only then look at
// the component's own ids. Action is the shared entry: kind 1 reads a property, kind 2 writes one,
// and other kinds go straight to methods. CallMethod enters it with kind 3. Load and Append are
// started here, while remaining methods go back to the engine.
int Ze_DatasetComp::FindProperty(const char16_t* name) const {
    return Ze_Component::FindProperty(name, 0);
}

int Ze_DatasetComp::FindAction(const char16_t* name) const {
    return FindMethod(name);
}

Ze_Result Ze_DatasetComp::GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                      Ze_Variant& out) {
    if (name == nullptr)
        return Ze_Result().AddMsg(ze_ErrPropertyNameNull);
    // Names the engine knows never reach the switch below, so a case there has effect only for
    // names the engine lacks.
    if (GetDSetGetPropFunc(name) != nullptr)
        return Ze_ExprDataset::GetProperty(ctx, name, args, out);
    switch (FindProperty(name)) {
    case kPropUrl: out = m_url; return {};
    case kPropServerDatasetId: out = m_serverDatasetId; return {};
    case kPropArgument: out = m_argument; return {};
    case kPropCodePage: out = static_cast<int>(m_data.GetCurrentCodePage()); return {};
    case kPropAuto: out = m_preload; return {};
    case kPropGroupKey: out = m_data.GetGroupStr(); return {};
    case kPropFireEvent: out = IsEventEnabled() != 0 ? u"true" : u"false"; return {};
    case kPropContents: return GetContents(out);
    default: return Ze_Result().AddMsg(ze_ErrNoProperty);
    }
}

Ze_Result Ze_DatasetComp::SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                      const Ze_Variant& value) {
    if (name == nullptr)
        return Ze_Result().AddMsg(ze_ErrPropertyNameNull, GetID(), u"NULL");
    if (GetDSetSetPropFunc(name) != nullptr)
        return Ze_ExprDataset::SetProperty(ctx, name, args, value);
    const Ze_WString text = value.ToString();
    switch (FindProperty(name)) {
    case kPropUrl: m_url = text; return {};
    case kPropServerDatasetId: m_serverDatasetId = text; return {};
    case kPropArgument: m_argument = text; return {};
    case kPropAuto: m_preload = ZeFlagText(text); return {};
    case kPropGroupKey:
        // A nonzero result from setting the key is announced as a load with its own reason,
        // repeating the code and message of the last outcome.
        if (m_data.SetGroupStr(text) != 0)
            FireOnLoadCompleted(m_errorCode, m_errorMsg, ZE_LOAD_GROUPED);
        return {};
    case kPropFireEvent: return SetFireEvent(value);
    case kPropContents: {
        Ze_WString contents = text;
        (void)SetContents(contents);
        return {};
    }
    // The id is held both by the data and by the component, so both are set to keep them equal.
    // The returned result is that of the component.
    case kPropId: m_data.SetId(text); return SetID(text);
    default: return Ze_Result().AddMsg(ze_ErrNoProperty, GetID(), Ze_WString(name));
    }
}

// A text is a boolean property text ("TRUE" or "1"), anything else a number.
Ze_Result Ze_DatasetComp::SetFireEvent(const Ze_Variant& value) {
    const int on = value.vt == ZE_VT_STRING ? ZeFlagText(value.ToString()) : (value.ToInteger() != 0 ? 1 : 0);
    // Setting the same state again does nothing, so writing true twice cannot fire the resumed
    // event twice.
    if (on == IsEventEnabled())
        return {};
    EnableEvents(on);
    if (on == 0) {
        m_suppressed = 0;
    } else if (m_suppressed != 0) {
        // Cleared before firing, so a handler that switches events off and on again finds no old
        // suppression to report. Switching off above also clears it, which starts each pause
        // afresh.
        m_suppressed = 0;
        FireOnLoadCompleted(0, Ze_WString(), ZE_LOAD_EVENTS_RESUMED);
    }
    return {};
}

Ze_Result Ze_DatasetComp::CallMethod(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                     Ze_Variant& ret) {
    if (name != nullptr && GetDSetMethodFunc(name) != nullptr)
        return Ze_ExprDataset::CallMethod(Ze_ExprDataset::GetContext(), name, args, ret);
    (void)ctx;
    return Action(name, 3, args, &ret);
}

Ze_Result Ze_DatasetComp::Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) {
    Ze_Result result;
    if (name == nullptr) {
        result.AddMsg(ze_ErrActionNameNull, GetID());
        result.AddMsg(ze_ErrMethodCall, GetID(), u"NULL");
        return result;
    }
    Ze_Variant scratch;
    // Gives the calls below a place to write when the caller wants no return value.
    Ze_Variant& out = ret != nullptr ? *ret : scratch;
    if (kind == 1 || kind == 2) {
        result = kind == 2 ? SetProperty(Ze_ExprDataset::GetContext(), name, nullptr,
                                         args != nullptr ? args->GetItemNN(0) : Ze_Variant())
                           : GetProperty(Ze_ExprDataset::GetContext(), name, nullptr, out);
        // Only "no such property" lets the name be tried as a method. Success or any other error
        // is final.
        if (result.GetLastCode() != ze_ErrNoProperty)
            return result;
        // Drops the failed property lookup, which would otherwise stay in the result.
        result.Clear();
    }
    const int id = FindAction(name);
    if (id == kMethodLoad || id == kMethodAppend) {
        // Makes StartLoad go ahead even while the context is loading. The URL argument is
        // optional; without it the stored m_url is used.
        m_preload = 1;
        if (args != nullptr && args->GetItem(0) != nullptr)
            m_url = args->GetItemNN(0).ToString();
        result = id == kMethodLoad ? LoadData() : Append();
    } else {
        // The base class must be named here: the component's own CallMethod would send a name the
        // engine lacks back to Action without end.
        result = Ze_ExprDataset::CallMethod(Ze_ExprDataset::GetContext(), name, args, out);
    }
    if (result.GetLastCode() != 0)
        result.AddMsg(ze_ErrMethodCall, GetID(), Ze_WString(name));
    return result;
}
