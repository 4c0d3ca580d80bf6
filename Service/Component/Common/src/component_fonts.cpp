// The component's font: its own description, completed from the form and
// the application's default, and the shared handle made from it through
// the context's font cache.
#include "component_window.h"
#include "ze_component.h"
#include "ze_context.h"
#include "ze_platformglobal.h"

// Works out which font description applies to a component and keeps the shared handle m_font in
// step with it. A setter changes m_fontInfo, then ChangeFont has MakeFont give back the old
// handle, complete a copy of the description and take a new handle from the context, which a live
// window then receives. Reading falls through from a description still at its default to the
// form's and then to the context's default, and ends in null without a context or form.
Ze_FontInfo* Ze_Component::GetFontInfo() {
    if (m_fontInfo.IsDefault() == 0)
        return &m_fontInfo;
    if (m_context == nullptr)
        return nullptr;
    if (IsContextForm() != 0)
        return m_context->GetDefaultFontInfo();
    Ze_Component* form = GetContextForm();
    return form != nullptr ? form->GetFontInfo() : nullptr;
}

// Completes the caller's spec in place and returns its address, so the pointer lives no longer
// than spec does.
Ze_FontInfo* Ze_Component::GetRealFontInfo(Ze_FontInfo& spec) {
    if (spec.IsSetted() != 0 || m_context == nullptr)
        return &spec;
    if (IsContextForm() != 0) {
        spec.ChangeSettedValue(m_context->GetDefaultFontInfo());
        return &spec;
    }
    Ze_Component* form = GetContextForm();
    if (form != nullptr) {
        spec.ChangeSettedValue(form->GetFontInfo());
        // The form's own description may be incomplete too; the second pass lets the form complete
        // spec from the context's default.
        if (spec.IsSetted() == 0)
            form->GetRealFontInfo(spec);
    }
    return &spec;
}

// Overwrites m_font without giving the old handle back, so DestroyFont must have run or m_font
// must be null beforehand.
void Ze_Component::CreateFont(const Ze_FontInfo& info) {
    if (m_context != nullptr)
        m_font = m_context->CreateFont(info);
}

void Ze_Component::DestroyFont() {
    if (m_font == nullptr)
        return;
    if (m_context != nullptr)
        (void)m_context->DestroyFont(m_font);
    // Cleared even without a context, so a second call does nothing.
    m_font = nullptr;
}

void Ze_Component::MakeFont() {
    DestroyFont();
    if (GetContextForm() == nullptr)
        return;
    // Completing a copy keeps inherited values out of m_fontInfo, so the next MakeFont picks up
    // the form's font afresh.
    Ze_FontInfo spec = m_fontInfo;
    CreateFont(*GetRealFontInfo(spec));
}

void Ze_Component::ChangeFont() {
    MakeFont();
    if (m_window == nullptr)
        return;
    // With redraw off the new handle is only kept in m_font; InitComponent hands it to the window
    // when SetRedraw turns drawing on again.
    if (IsLiveWindowed() && m_redraw != 0) {
        (void)m_window->SetFont(m_font);
        Refresh(1);
    } else if (m_style == ZE_COMSTYLE_WINDOWLESS) {
        Refresh(1);
    }
}

int Ze_Component::SetFont(const Ze_Variant& value) {
    const Ze_WString text = value.ToString();
    int changed = 0;
    const int parsed = m_fontInfo.SetStr(text, changed);
    if (parsed == 1 && changed != 0)
        ChangeFont();
    return parsed;
}

void Ze_Component::SetFont(const Ze_FontInfo& info) {
    m_fontInfo.Set(info);
    ChangeFont();
}

void Ze_Component::SetFontName(const Ze_Variant& value) {
    SetFontName(value.ToString());
}

void Ze_Component::SetFontName(const Ze_WString& name) {
    // Case is ignored, so "arial" after "Arial" rebuilds nothing and the stored spelling stays.
    if (m_fontInfo.GetName().CompareNoCase(name.IsEmpty() ? u"" : static_cast<const char16_t*>(name)) == 0)
        return;
    m_fontInfo.SetName(name);
    ChangeFont();
}

void Ze_Component::SetFontSize(const Ze_Variant& value) {
    SetFontSize(value.ToInteger());
}

void Ze_Component::SetFontSize(int size) {
    if (m_fontInfo.GetSize() == size)
        return;
    m_fontInfo.SetSize(size);
    ChangeFont();
}

// Reports the component's own name, while GetFont goes through GetFontInfo and may show the form's
// font.
void Ze_Component::GetFontName(Ze_Variant& out) const {
    out = m_fontInfo.GetName();
}

void Ze_Component::GetFontSize(Ze_Variant& out) const {
    out = m_fontInfo.GetSize();
}

void Ze_Component::GetFont(Ze_Variant& out) {
    const Ze_FontInfo* info = GetFontInfo();
    if (info != nullptr)
        out = info->GetStr();
    else
        out = u"";
}

void Ze_Component::GetDisplayFontName(Ze_Variant& out) const {
    Ze_WString name;
    if (m_window != nullptr)
        (void)m_window->GetFontFaceName(name);
    out = name;
}

void Ze_Component::GetDisplayFontSize(Ze_Variant& out) const {
    Ze_PlatformGlobal* application = m_context != nullptr ? m_context->GetPlatformGlobal() : nullptr;
    // The size recorded for the handle comes first, then the window's font height, then 0.
    const Ze_FontInfo* recorded =
        application != nullptr && m_font != nullptr ? application->GetFindFontInfo(m_font) : nullptr;
    if (recorded != nullptr)
        out = recorded->GetSize();
    else if (m_window != nullptr)
        out = m_window->GetFontHeight();
    else
        out = 0;
}
