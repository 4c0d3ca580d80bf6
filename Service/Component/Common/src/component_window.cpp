// The window wrapper: one window call per state change of its component,
// and the default key and mouse events, which the component fires and then
// hands up to its form unless a script handled them.
#include "component_window.h"

#include <utility>
#include <vector>

#include "component_internal.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "ze_component.h"
#include "ze_context.h"

// Most methods here pass one call to the platform with the handle in m_window, ignore what it
// answers and return a default result. Attach sets that handle and DestroyWindow clears it; while
// it is null the window calls do nothing. The event methods need an owner whose context has a
// form: they fire at the owner first, read the returned variant, and only then ask for the bubble
// target. Their caller gets the result of the owner's own event, while the form's result is
// dropped.
Ze_ComponentWindow::~Ze_ComponentWindow() = default;

Ze_Result Ze_ComponentWindow::Init() {
    return {};
}

osl::HWND Ze_ComponentWindow::GetHandle() const {
    return m_window;
}

// Only stores the handle: a window attached earlier is neither destroyed nor told. Attaching null
// detaches the wrapper.
Ze_Result Ze_ComponentWindow::Attach(osl::HWND window) {
    m_window = window;
    return {};
}

Ze_Result Ze_ComponentWindow::Enable(osl::BOOL enable) {
    if (m_window != nullptr)
        osl::EnableWindow(m_window, enable);
    return {};
}

Ze_Result Ze_ComponentWindow::Show(int command) {
    if (m_window != nullptr)
        osl::ShowWindow(m_window, command);
    return {};
}

Ze_Result Ze_ComponentWindow::SetText(const Ze_WString& text) {
    // SendMessage returns after the window has handled the text, so the pointer need only live for
    // this call. An empty text goes out as a literal, which gives the message a real terminator to
    // point at.
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::WM_SETTEXT, 0,
                         reinterpret_cast<osl::LPARAM>(static_cast<const char16_t*>(text.IsEmpty() ? u"" : text)));
    return {};
}

Ze_Result Ze_ComponentWindow::GetText(Ze_WString& text) {
    // Emptied first, so that a missing window or an empty title never leaves the caller's old text
    // in place.
    text.Empty();
    if (m_window == nullptr)
        return {};
    const osl::LRESULT length = osl::SendMessage(m_window, osl::WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0)
        return {};
    // WM_GETTEXTLENGTH leaves out the terminator but the size given to WM_GETTEXT includes it: a
    // length of 5 needs a buffer of 6.
    std::vector<char16_t> buffer(static_cast<std::size_t>(length) + 1, u'\0');
    const osl::LRESULT copied = osl::SendMessage(m_window, osl::WM_GETTEXT, static_cast<osl::WPARAM>(buffer.size()),
                                                 reinterpret_cast<osl::LPARAM>(buffer.data()));
    // The reply is held between 0 and length, so Set cannot read past the buffer: with length 5, a
    // reply of 9 counts as 5 and a reply of -1 as 0.
    const int count = copied < 0 ? 0 : static_cast<int>(copied < length ? copied : length);
    text.Set(buffer.data(), count);
    return {};
}

// The zero lParam asks for no immediate repaint, so a caller that wants the new font seen at once
// must also invalidate. The window does not take over the font, which has to outlive its use
// there.
Ze_Result Ze_ComponentWindow::SetFont(osl::HFONT font) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::WM_SETFONT, reinterpret_cast<osl::WPARAM>(font), 0);
    return {};
}

// Focuses the window passed in, not the attached one.
Ze_Result Ze_ComponentWindow::SetFocus(osl::HWND window) {
    osl::SetFocus(window);
    return {};
}

// Without a window neither start nor end is written, so callers should set both beforehand.
Ze_Result Ze_ComponentWindow::GetSel(int* start, int* end) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::EM_GETSEL, reinterpret_cast<osl::WPARAM>(start),
                         reinterpret_cast<osl::LPARAM>(end));
    return {};
}

Ze_Result Ze_ComponentWindow::Reserved11() {
    return {};
}

Ze_Result Ze_ComponentWindow::MoveWindow(int x, int y, int width, int height, osl::BOOL repaint) {
    if (m_window != nullptr)
        osl::MoveWindow(m_window, x, y, width, height, repaint);
    return {};
}

osl::HWND Ze_ComponentWindow::GetFocus() {
    return osl::GetFocus();
}

// No message loop runs here: a destruction must not run the posts, timers
// and script of other forms under the frame that destroys. A window the
// platform does not destroy now is already being destroyed (an ancestor's
// end freed this component from one of its destroy messages): that
// destruction finishes it, and the control's subclass, let go with the
// component, leaves its last messages to the window's class.
Ze_Result Ze_ComponentWindow::DestroyWindow() {
    // The handle is cleared before the platform call because destruction sends messages
    // synchronously. Code they run finds no window here, and a nested DestroyWindow returns
    // without a second attempt.
    const osl::HWND window = std::exchange(m_window, nullptr);
    // A handle that was never attached or is no longer a window counts as done. Only a live window
    // that the platform declines to destroy gives -1, and the handle stays cleared even then.
    if (!osl::IsWindow(window) || osl::DestroyWindow(window))
        return {};
    return Ze_Result(-1);
}

// Switching redraw back on does not repaint what changed meanwhile; the caller follows it with an
// invalidation.
Ze_Result Ze_ComponentWindow::SetRedraw(osl::BOOL on) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::WM_SETREDRAW, static_cast<osl::WPARAM>(on), 0);
    return {};
}

Ze_Result Ze_ComponentWindow::SetBorder(int code) {
    if (!osl::IsWindow(m_window))
        return {};
    // All three border bits are cleared before one is chosen, so borders do not pile up: going
    // from code 1 to code 3 drops WS_BORDER and sets WS_EX_CLIENTEDGE. Codes outside 1 to 4 leave
    // no border, and the other style bits are kept.
    osl::LONG_PTR style = osl::GetWindowLong(m_window, osl::GWL_STYLE) & ~static_cast<osl::LONG_PTR>(osl::WS_BORDER);
    osl::LONG_PTR exStyle = osl::GetWindowLong(m_window, osl::GWL_EXSTYLE) &
                            ~static_cast<osl::LONG_PTR>(osl::WS_EX_DLGMODALFRAME | osl::WS_EX_CLIENTEDGE);
    if (code == 1)
        style |= osl::WS_BORDER;
    else if (code == 2)
        exStyle |= osl::WS_EX_DLGMODALFRAME;
    else if (code == 3 || code == 4)
        exStyle |= osl::WS_EX_CLIENTEDGE;
    osl::SetWindowLong(m_window, osl::GWL_STYLE, style);
    osl::SetWindowLong(m_window, osl::GWL_EXSTYLE, exStyle);
    // New style bits do not change the frame until SWP_FRAMECHANGED has it recalculated. The zero
    // position and size are ignored because of the other flags.
    osl::SetWindowPos(m_window, nullptr, 0, 0, 0, 0,
                      osl::SWP_NOSIZE | osl::SWP_NOMOVE | osl::SWP_NOZORDER | osl::SWP_FRAMECHANGED);
    const osl::HWND parent = m_owner != nullptr ? m_owner->GetParentWnd() : nullptr;
    if (osl::IsWindow(parent)) {
        osl::RECT rect{};
        osl::GetWindowRect(m_window, &rect);
        // The rectangle is mapped as two points from the screen to the parent's client area. With
        // the parent's client origin at (100, 200), a window at (110, 220)-(210, 240) becomes (10,
        // 20)-(110, 40).
        osl::MapWindowPoints(nullptr, parent, reinterpret_cast<osl::POINT*>(&rect), 2);
        osl::InvalidateRect(parent, &rect, osl::TRUE);
    }
    return {};
}

Ze_Result Ze_ComponentWindow::Reserved17() {
    return {};
}

Ze_Result Ze_ComponentWindow::BringToTop() {
    if (osl::IsWindow(m_window))
        osl::BringWindowToTop(m_window);
    return {};
}

Ze_Result Ze_ComponentWindow::Invalidate(osl::BOOL erase) {
    if (osl::IsWindow(m_window))
        osl::InvalidateRect(m_window, nullptr, erase);
    return {};
}

// Works on the parent's window, so rect is in the parent's client coordinates, and a null rect
// invalidates the parent's whole client area.
Ze_Result Ze_ComponentWindow::InvalidateRect(const osl::RECT* rect, osl::BOOL erase) {
    const osl::HWND parent = m_owner != nullptr ? m_owner->GetParentWnd() : nullptr;
    if (osl::IsWindow(parent))
        osl::InvalidateRect(parent, rect, erase);
    return {};
}

Ze_Result Ze_ComponentWindow::Reserved21() {
    return {};
}

// Reads the owner's font, not the window's. The height keeps its sign: negative is a character
// height, positive a cell height. 0 also stands for no owner, no font or a failed query.
int Ze_ComponentWindow::GetFontHeight() {
    if (m_owner == nullptr || m_owner->GetFont() == nullptr)
        return 0;
    osl::LOGFONTW font{};
    if (osl::GetObjectW(static_cast<osl::HFONT>(m_owner->GetFont()), sizeof(font), &font) == 0)
        return 0;
    return static_cast<int>(font.lfHeight);
}

Ze_Result Ze_ComponentWindow::GetFontFaceName(Ze_WString& name) {
    name.Empty();
    if (m_owner == nullptr || m_owner->GetFont() == nullptr)
        return {};
    osl::LOGFONTW font{};
    if (osl::GetObjectW(static_cast<osl::HFONT>(m_owner->GetFont()), sizeof(font), &font) != 0) {
        // Forces a terminator into the last element, so the copy below stops inside the array.
        font.lfFaceName[osl::LF_FACESIZE - 1] = 0;
        name = reinterpret_cast<const char16_t*>(font.lfFaceName);
    }
    return {};
}

bool Ze_ComponentWindow::HasForm() const {
    return m_owner != nullptr && m_owner->GetContextForm() != nullptr;
}

Ze_Result Ze_ComponentWindow::FireDefaultKeyDown(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    if (!HasForm())
        return {};
    const int key = static_cast<int>(wParam);
    // GetKeyState is negative while the key is down. The toggle bit alone gives 1, which is not
    // below zero and so counts as released.
    const int shift = osl::GetKeyState(osl::VK_SHIFT) < 0 ? 1 : 0;
    const int control = osl::GetKeyState(osl::VK_CONTROL) < 0 ? 1 : 0;
    const int alt = m_owner->GetAltKey();
    Ze_VariantList args;
    // A container puts its id in front: key 65 with shift held arrives as id, 65, 1, 0, alt, while
    // other components start at 65.
    if (m_owner->GetComponentStyle() == ZE_COMSTYLE_CONTAINER)
        args.Add(Ze_Variant(m_owner->m_id));
    args.Add(Ze_Variant(key));
    args.Add(Ze_Variant(shift));
    args.Add(Ze_Variant(control));
    args.Add(Ze_Variant(alt));
    Ze_Variant ret;
    const Ze_Result result = m_owner->FireEvent(ZE_EVENT_ONKEYDOWN, &args, &ret);
    Ze_Component* form = ZeComponentEventHandled(ret) ? nullptr : m_owner->BubbleTarget();
    if (form == nullptr)
        return result;
    // A container target gets the raw message and fires through its own default method. Other
    // targets get the same four key values with the originating component in front as sender.
    if (form->GetComponentStyle() == ZE_COMSTYLE_CONTAINER) {
        (void)form->FireDefaultKeyDownEvent(message, wParam, lParam);
    } else {
        Ze_VariantList formArgs;
        Ze_Variant sender;
        sender.SetObject(m_owner->m_context, m_owner, m_owner);
        formArgs.Add(sender);
        formArgs.Add(Ze_Variant(key));
        formArgs.Add(Ze_Variant(shift));
        formArgs.Add(Ze_Variant(control));
        formArgs.Add(Ze_Variant(alt));
        (void)form->FireEvent(ZE_EVENT_ONKEYDOWN, &formArgs, nullptr);
    }
    return result;
}

namespace {
// Each half goes through short to keep its sign, as points left of or above the client area are
// negative: 0x000AFFFB gives x = -5, y = 10, not x = 65531.
osl::POINT PointOf(osl::LPARAM lParam) {
    const auto bits = static_cast<std::uintptr_t>(lParam);
    return osl::POINT{static_cast<short>(osl::LOWORD(bits)), static_cast<short>(osl::HIWORD(bits))};
}
}  // namespace

// The owner's event carries only x and y; the form's method, chosen by handOn, also receives the
// sender.
Ze_Result Ze_ComponentWindow::FirePointEvent(int eventId, osl::LPARAM lParam, SenderPointHandOn handOn) {
    if (!HasForm())
        return {};
    osl::POINT point = PointOf(lParam);
    Ze_VariantList args;
    args.Add(Ze_Variant(static_cast<int>(point.x)));
    args.Add(Ze_Variant(static_cast<int>(point.y)));
    Ze_Variant ret;
    const Ze_Result result = m_owner->FireEvent(eventId, &args, &ret);
    Ze_Component* form = ZeComponentEventHandled(ret) ? nullptr : m_owner->BubbleTarget();
    if (form != nullptr) {
        Ze_Variant sender;
        sender.SetObject(m_owner->m_context, m_owner, m_owner);
        (void)(form->*handOn)(sender, point);
    }
    return result;
}

Ze_Result Ze_ComponentWindow::FireDefaultRButtonDown(osl::UINT, osl::WPARAM, osl::LPARAM lParam) {
    return FirePointEvent(ZE_EVENT_ONRBUTTONDOWN, lParam, &Ze_Component::FireDefaultRButtonDownEvent);
}

Ze_Result Ze_ComponentWindow::FireDefaultMouseMove(osl::UINT, osl::WPARAM, osl::LPARAM lParam) {
    return FirePointEvent(ZE_EVENT_ONMOUSEOVER, lParam, &Ze_Component::FireDefaultMouseMoveEvent);
}

Ze_Result Ze_ComponentWindow::FireDefaultMouseLeave(osl::UINT, osl::WPARAM, osl::LPARAM) {
    if (!HasForm())
        return {};
    Ze_Variant ret;
    const Ze_Result result = m_owner->FireEvent(ZE_EVENT_ONMOUSEOUT, nullptr, &ret);
    Ze_Component* form = ZeComponentEventHandled(ret) ? nullptr : m_owner->BubbleTarget();
    if (form != nullptr) {
        Ze_Variant sender;
        sender.SetObject(m_owner->m_context, m_owner, m_owner);
        (void)form->FireDefaultMouseLeaveEvent(sender);
    }
    return result;
}

Ze_Result Ze_ComponentWindow::Draw(osl::HDC, int, int) {
    return {};
}

// Answers -1, unlike the other reserved methods, which return a default result.
Ze_Result Ze_ComponentWindow::Reserved29() {
    return Ze_Result(-1);
}
