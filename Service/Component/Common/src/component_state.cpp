// Visible, enable and redraw flags, the border, focus, refreshing and
// placing the native window: each state change is one wrapper call for a
// live windowed component and a repaint of the rectangle for a windowless
// one; while initialising only the fields change.
#include "component_internal.h"
#include "component_window.h"
#include "ze_component.h"
#include "ze_context.h"
#include "ze_platformglobal.h"

namespace {
struct BorderName {
    const char16_t* text;
    int code;
};
// Pairs each accepted text with the code given to the window; SetBorderInfo searches the rows from
// the top, ignoring case.
constexpr BorderName kBorders[] = {
    {u"NONE", 0}, {u"FLAT", 1}, {u"RAISED", 2}, {u"SUNKEN", 3}, {u"DEFAULT", 4},
};
}  // namespace

void Ze_Component::Refresh(int erase) {
    if (m_window == nullptr || m_init != 0)
        return;
    if (IsWindowed() && m_redraw != 0) {
        (void)m_window->Invalidate(erase);
        return;
    }
    // A windowless component has just its own rectangle to repaint, so the area is passed
    // explicitly.
    const osl::RECT rect = GetRelateRect();
    (void)m_window->InvalidateRect(&rect, erase);
}

void Ze_Component::Focus() {
    if (IsLiveWindowed())
        (void)m_window->SetFocus(m_window->GetHandle());
}

const void* Ze_Component::GetHandle() {
    return m_window != nullptr ? m_window->GetHandle() : nullptr;
}

void Ze_Component::SetHandle(void* handle) {
    if (m_window != nullptr)
        (void)m_window->Attach(static_cast<osl::HWND>(handle));
}

void* Ze_Component::GetFont() const {
    return m_font;
}

// At design time the parent is the context's designed handle, at run time the form's window. Null
// means there is no context or no form, or that the handle itself is null.
osl::HWND Ze_Component::GetParentWnd() const {
    if (m_context == nullptr)
        return nullptr;
    if (m_designTime != 0)
        return static_cast<osl::HWND>(m_context->GetDesignedHandle());
    Ze_Component* form = m_context->GetForm();
    return form != nullptr ? static_cast<osl::HWND>(const_cast<void*>(form->GetHandle())) : nullptr;
}

// Pushes the stored rectangle, font, visibility, enabled state and text to the window, which is
// how changes recorded while drawing was off get there. It can run repeatedly, since a font is
// taken only while m_font is null.
Ze_Result Ze_Component::InitComponent() {
    if (m_window == nullptr)
        return {};
    // The empty old rectangle makes any other stored rectangle count as a change. At run time the
    // move still needs m_init at 0 and redraw on.
    MoveWindow(GetRect(), osl::RECT{});
    if (m_font == nullptr && m_context != nullptr) {
        // Take the form's font from the cache so that the use is counted
        // and DestroyFont later gives back only this component's use.
        const osl::HFONT formFont = m_context->GetFormFont();
        Ze_PlatformGlobal* application = m_context->GetPlatformGlobal();
        const Ze_FontInfo* recorded =
            application != nullptr && formFont != nullptr ? application->GetFindFontInfo(formFont) : nullptr;
        if (recorded != nullptr) {
            // Copied first, so the description does not hang on the cache's own record while
            // CreateFont works with that cache.
            const Ze_FontInfo spec = *recorded;
            CreateFont(spec);
        } else {
            // A font the cache does not hold: giving it back later is a
            // no-op, so it can be borrowed as it is.
            m_font = formFont;
        }
    }
    (void)m_window->SetFont(m_font);
    (void)m_window->Show(m_visible != 0 ? 1 : 0);
    (void)m_window->Enable(m_enable != 0 ? osl::TRUE : osl::FALSE);
    (void)m_window->SetText(m_text);
    return {};
}

Ze_Result Ze_Component::OnDraw(osl::HDC hdc, int x, int y) {
    if (m_init == 0 && m_window != nullptr)
        (void)m_window->Draw(hdc, x, y);
    return {};
}

void Ze_Component::SetVisible(const Ze_Variant& value) {
    const int on = ZeFlagText(value.ToString());
    if (on == m_visible)
        return;
    // At design time only the field changes and the window stays as it is.
    if (m_designTime != 0) {
        m_visible = on;
        return;
    }
    SetVisible(on);
}

void Ze_Component::SetVisible(int on) {
    // Reduced to 0 or 1 so that it compares with the stored flag: 5 on a visible component counts
    // as no change.
    on = on != 0 ? 1 : 0;
    if (on == m_visible)
        return;
    // Set before the window is considered, so with redraw off the new state is still kept for
    // InitComponent.
    m_visible = on;
    if (IsLiveWindowed() && m_redraw != 0)
        (void)m_window->Show(on);
    else if (m_style == ZE_COMSTYLE_WINDOWLESS)
        Refresh(1);
}

void Ze_Component::GetVisible(Ze_Variant& out) const {
    out = m_visible;
}

void Ze_Component::SetEnable(const Ze_Variant& value) {
    SetEnable(ZeFlagText(value.ToString()));
}

// Follows the pattern of SetVisible, but has no design-time exception in either overload: a live
// window is enabled or disabled there too.
void Ze_Component::SetEnable(int on) {
    on = on != 0 ? 1 : 0;
    if (on == m_enable)
        return;
    m_enable = on;
    if (IsLiveWindowed() && m_redraw != 0)
        (void)m_window->Enable(on);
    else if (m_style == ZE_COMSTYLE_WINDOWLESS)
        Refresh(1);
}

void Ze_Component::GetEnable(Ze_Variant& out) const {
    out = m_enable;
}

void Ze_Component::SetRedraw(const Ze_Variant& value) {
    const int on = ZeFlagText(value.ToString());
    if (on == m_redraw)
        return;
    // Must be stored before InitComponent runs, because MoveWindow tests m_redraw and would
    // otherwise hold back the move at run time.
    m_redraw = on;
    if (IsLiveWindowed()) {
        (void)m_window->SetRedraw(on);
        if (on != 0)
            (void)InitComponent();
    } else if (m_style == ZE_COMSTYLE_WINDOWLESS) {
        // The flag doubles as the erase argument, so switching redraw off still invalidates the
        // rectangle, but without erasing.
        Refresh(on);
    }
}

void Ze_Component::GetRedraw(Ze_Variant& out) const {
    out = m_redraw;
}

// A known text is kept in the caller's spelling, so "raised" is stored as typed with code 2. An
// unknown one, such as "thick", becomes FLAT with code 1.
void Ze_Component::SetBorderInfo(Ze_WString text) {
    for (const BorderName& border : kBorders) {
        if (text.CompareNoCase(border.text) == 0) {
            m_borderText = text;
            m_borderCode = border.code;
            return;
        }
    }
    m_borderText = u"FLAT";
    m_borderCode = 1;
}

void Ze_Component::SetBorder(const Ze_Variant& value) {
    // Text and code are recorded even while initialising. Afterwards a live window gets the code
    // at once, without regard to m_redraw.
    SetBorderInfo(value.ToString());
    if (m_init != 0)
        return;
    if (m_style == ZE_COMSTYLE_WINDOWLESS)
        Refresh(1);
    else if (IsLiveWindowed())
        (void)m_window->SetBorder(m_borderCode);
}

void Ze_Component::GetBorder(Ze_Variant& out) const {
    out = m_borderText;
}
