// The dataset-to-components path of the bindings: every notification of a
// dataset component goes to the components bound to it, found by id in
// each binding's context, and some of them also set the bound property to
// the column's value. Properties are set quietly, so the value is not
// written back into the dataset.
#include "ze_componentwrapper.h"
#include "ze_context.h"
#include "ze_dataset_codes.h"
#include "ze_datasetcomp.h"
#include "ze_text.h"

namespace {

const char16_t* TextOf(const Ze_WString& text) {
    return text.IsEmpty() ? u"" : static_cast<const char16_t*>(text);
}

// A component refuses a question with any code but 0 and "not handled".
bool Refuses(const Ze_Result& answer) {
    const int code = answer.GetLastCode();
    return code != 0 && code != ze_DatasetQuestionUnhandled;
}

}  // namespace

template <class Visit>
Ze_Result Ze_DatasetComp::WalkBindings(const char16_t* skipSource, Visit&& visit) {
    Ze_Result missing;
    if (m_changeDepth > 0)
        m_changeTold = true;
    // The walk keeps its place by serial in the live list, never in a copy:
    // a component told of a change may run script that unbinds components
    // or ends a sub-form, whose bindings then leave the list (a context
    // takes its bindings with it when it goes) and are passed over, so no
    // context that has gone is asked. Bindings added meanwhile wait for the
    // next notification.
    const std::uint64_t last = m_bindings.GetLastSerial();
    for (int index = m_bindings.FindAfter(0); index >= 0;) {
        const Ze_BindInfo binding = m_bindings[index];
        if (binding.GetSerial() > last)
            break;
        Ze_Context* context = binding.GetContext();
        const bool skipped = context == nullptr || (skipSource != nullptr && context == Ze_Component::GetContext() &&
                                                    ze_stricmpW(TextOf(binding.GetComponentId()), skipSource) == 0);
        if (!skipped) {
            Ze_ComponentWrapper* wrapper = context->FindComponent(TextOf(binding.GetComponentId()));
            Ze_Component* component = wrapper != nullptr ? wrapper->GetComponent() : nullptr;
            if (component == nullptr)
                missing.AddMsg(ze_ErrBindComponent, binding.GetComponentId());
            else if (!visit(binding, *component))
                break;
        }
        index = m_bindings.FindAfter(binding.GetSerial());
    }
    return missing;
}

void Ze_DatasetComp::SetBoundProperty(const Ze_BindInfo& binding, const Ze_Variant& value) {
    // The component was told first, and may have taken the binding (or its
    // whole sub-form) away.
    Ze_Context* context = binding.GetContext();
    if (context == nullptr || binding.GetPropertyName().IsEmpty() || !m_bindings.Holds(binding.GetSerial()))
        return;
    Ze_VariantList args;
    args.Add(value);
    Ze_Variant ret;
    (void)context->Action(binding.GetComponentId(), binding.GetPropertyName(), 2, &args, &ret, 1);
}

Ze_Result Ze_DatasetComp::CallCompOnLoadCompleted(int code, const Ze_WString& message, int reason) {
    const Ze_WString id = GetID();
    return WalkBindings(nullptr, [&](const Ze_BindInfo& binding, Ze_Component& component) {
        (void)component.OnLoadCompleted(TextOf(id), code, TextOf(message), reason);
        SetBoundProperty(binding, GetColumn(binding.GetColumnId()));
        return true;
    });
}

Ze_Result Ze_DatasetComp::CallCompOnFail(int code, const Ze_WString& message, int refresh) {
    const Ze_WString id = GetID();
    return WalkBindings(nullptr, [&](const Ze_BindInfo& binding, Ze_Component& component) {
        if (refresh == 0 || binding.GetPropertyName().IsEmpty())
            (void)component.OnFail(TextOf(id), code, TextOf(message));
        else
            SetBoundProperty(binding, GetColumn(binding.GetColumnId()));
        return true;
    });
}

Ze_Result Ze_DatasetComp::CallCompOnColumnChanged(const Ze_WString& columnId, const Ze_Variant& oldValue,
                                                  const Ze_Variant& newValue, int row, const char16_t* source) {
    const Ze_WString id = GetID();
    return WalkBindings(source, [&](const Ze_BindInfo& binding, Ze_Component& component) {
        (void)component.OnColumnChanged(TextOf(id), TextOf(columnId), &oldValue, &newValue, row);
        // What the cell holds now: the component told may have run script
        // (a lost text's report) that wrote the cell again.
        if (row == GetRowPosition() && binding.GetColumnId().CompareNoCase(TextOf(columnId)) == 0)
            SetBoundProperty(binding, GetColumn(binding.GetColumnId()));
        return true;
    });
}

Ze_Result Ze_DatasetComp::CallCompCanColumnChange(const Ze_WString& columnId, const Ze_Variant& oldValue,
                                                  const Ze_Variant& newValue, int row, int& allowed,
                                                  const char16_t* source) {
    const Ze_WString id = GetID();
    allowed = 1;
    return WalkBindings(source, [&](const Ze_BindInfo&, Ze_Component& component) {
        if (!Refuses(component.CanColumnChange(TextOf(id), TextOf(columnId), &oldValue, &newValue, row)))
            return true;
        allowed = 0;
        return false;
    });
}

Ze_Result Ze_DatasetComp::CallCompCanRowPosChange(int oldRow, int newRow, int& allowed) {
    const Ze_WString id = GetID();
    allowed = 1;
    return WalkBindings(nullptr, [&](const Ze_BindInfo&, Ze_Component& component) {
        if (!Refuses(component.CanRowPosChange(TextOf(id), oldRow, newRow)))
            return true;
        allowed = 0;
        return false;
    });
}

Ze_Result Ze_DatasetComp::CallCompOnRowPosChanged(int oldRow, int newRow) {
    const Ze_WString id = GetID();
    return WalkBindings(nullptr, [&](const Ze_BindInfo& binding, Ze_Component& component) {
        (void)component.OnRowPosChanged(TextOf(id), oldRow, newRow);
        SetBoundProperty(binding, GetColumn(binding.GetColumnId()));
        return true;
    });
}

Ze_Result Ze_DatasetComp::CallCompOnRowInserted(int row, int count) {
    const Ze_WString id = GetID();
    return WalkBindings(nullptr, [&](const Ze_BindInfo&, Ze_Component& component) {
        (void)component.OnRowInserted(TextOf(id), row, count);
        return true;
    });
}

Ze_Result Ze_DatasetComp::CallCompOnRowDeleting(int row, int count) {
    const Ze_WString id = GetID();
    return WalkBindings(nullptr, [&](const Ze_BindInfo&, Ze_Component& component) {
        (void)component.OnRowDeleting(TextOf(id), row, count);
        return true;
    });
}

Ze_Result Ze_DatasetComp::CallCompOnRowDeleted(int row, int count) {
    const Ze_WString id = GetID();
    return WalkBindings(nullptr, [&](const Ze_BindInfo&, Ze_Component& component) {
        (void)component.OnRowDeleted(TextOf(id), row, count);
        return true;
    });
}

Ze_Result Ze_DatasetComp::CallCompOnChangeEnded() {
    const Ze_WString id = GetID();
    return WalkBindings(nullptr, [&](const Ze_BindInfo&, Ze_Component& component) {
        (void)component.OnChangeEnded(TextOf(id));
        return true;
    });
}

Ze_Result Ze_DatasetComp::CallCompOnRowsChanging() {
    const Ze_WString id = GetID();
    return WalkBindings(nullptr, [&](const Ze_BindInfo&, Ze_Component& component) {
        (void)component.OnRowsChanging(TextOf(id));
        return true;
    });
}
