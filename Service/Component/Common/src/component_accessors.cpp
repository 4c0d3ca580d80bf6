// Plain accessors of the component's fields: id, flags, tool-tip text,
// text, binding names and the composite test.
#include "component_internal.h"
#include "ze_component.h"
#include "ze_component_codes.h"

// Moves values between the component's fields and variants. The setters convert and store without
// repainting or telling the context, so a caller that wants a visible effect has to trigger it.
// SetID is the one setter here that can refuse its value.
void Ze_Component::GetID(Ze_Variant& out) const {
    out = m_id;
}

Ze_Result Ze_Component::SetID(const char16_t* id) {
    Ze_Result result;
    // A null or empty id is refused before m_id is touched, so the previous id stays in force; the
    // binding calls fail on an empty one.
    if (id == nullptr || id[0] == 0) {
        result.AddMsg(ze_ErrComponentIdNull);
        return result;
    }
    m_id = id;
    return result;
}

void Ze_Component::GetDefault(Ze_Variant& out) const {
    out = m_defaultButton;
}

void Ze_Component::GetEscape(Ze_Variant& out) const {
    out = m_escapeButton;
}

Ze_Result Ze_Component::SetDefault(const Ze_Variant& value) {
    m_defaultButton = ZeFlagText(value.ToString());
    return {};
}

Ze_Result Ze_Component::SetEscape(const Ze_Variant& value) {
    m_escapeButton = ZeFlagText(value.ToString());
    return {};
}

// Any style is stored; only 0 to 3 are treated specially anywhere.
Ze_Result Ze_Component::SetComponentStyle(int style) {
    m_style = static_cast<ZE_COMSTYLE>(style);
    return {};
}

void Ze_Component::SetToolTipText(const Ze_Variant& value) {
    m_toolTipText = value.ToString();
}

void Ze_Component::GetToolTipText(Ze_Variant& out) const {
    out = m_toolTipText;
}

void Ze_Component::GetText(Ze_Variant& out) const {
    out = m_text;
}

void Ze_Component::GetDatasetID(Ze_Variant& out) const {
    out = m_datasetId;
}

void Ze_Component::GetBindColumn(Ze_Variant& out) const {
    out = m_bindColumn;
}

Ze_Result Ze_Component::IsComposite(Ze_Variant& out) const {
    // The answer is the text "TRUE" or "FALSE", not a boolean; styles other than the container one
    // give "FALSE".
    out = m_style == ZE_COMSTYLE_CONTAINER ? u"TRUE" : u"FALSE";
    return {};
}
