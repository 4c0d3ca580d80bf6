// The editor windows' shared handling: creation over the host, focus
// reports to the grid, the keys wanted and the forwarded-key filter.
#include "editors/grid_editor_child.h"

#include <utility>

#include "editors/grid_editor.h"
#include "editors/grid_notify.h"
#include "osl/controls/edit.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

std::u16string ZeGridWindowText(osl::HWND window) {
    if (window == nullptr)
        return {};
    const int length = osl::GetWindowTextLength(window);
    // One character more than the length, for the terminator GetWindowText writes: a text of 5
    // needs a buffer of 6, and the resize below cuts it back to the 5 copied. A failed or empty
    // read ends as an empty string.
    std::u16string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, u'\0');
    const int copied = osl::GetWindowText(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void ZeGridEditSelection(osl::HWND edit, int& start, int& end) {
    // Zeros stand as the answer when the window does not handle EM_GETSEL, so callers then see a
    // caret at the start.
    start = 0;
    end = 0;
    (void)osl::SendMessage(edit, osl::EM_GETSEL, reinterpret_cast<osl::WPARAM>(&start),
                           reinterpret_cast<osl::LPARAM>(&end));
    if (end < start)
        std::swap(start, end);
}

void Ze_GridImeDetach::Detach(osl::HWND window) {
    // A second Detach would get null back as the previous context and overwrite the saved one,
    // leaving nothing to restore.
    if (m_detached)
        return;
    m_saved = osl::ImmAssociateContext(window, nullptr);
    m_detached = true;
}

void Ze_GridImeDetach::Reattach(osl::HWND window) {
    if (!m_detached)
        return;
    (void)osl::ImmAssociateContext(window, m_saved);
    m_detached = false;
    m_saved = nullptr;
}

void Ze_GridEditorChild::Hide() const {
    if (m_window != nullptr)
        (void)osl::ShowWindow(m_window, osl::SW_HIDE);
}

void Ze_GridEditorChild::Destroy() {
    // The handle is kept in a local because it is still needed after Unsubclass. Subclassing ends
    // first, so the messages of DestroyWindow no longer reach this object's handlers.
    const osl::HWND window = m_window;
    Unsubclass();
    // Destroying a parent window destroys its children too, so the handle may already be dead
    // here.
    if (window != nullptr && osl::IsWindow(window))
        (void)osl::DestroyWindow(window);
}

Ze_GridTyping Ze_GridEditorChild::Typing(std::u16string& text) const {
    text = ZeGridWindowText(m_window);
    int start = 0;
    int end = 0;
    ZeGridEditSelection(m_window, start, end);
    return Ze_GridTyping{text, start, end, m_host.EditKind(), m_host.Limit(), m_host.Decimals()};
}

bool Ze_GridEditorChild::Make(const char16_t* windowClass, osl::DWORD style, int controlId) {
    // The host window must exist by now, since it is the parent. For a child window the menu
    // argument carries the control id.
    const osl::HWND window =
        osl::CreateWindowEx(0, windowClass, u"", style, 0, 0, 0, 0, m_host.GetHandle(),
                            reinterpret_cast<osl::HMENU>(static_cast<osl::UINT_PTR>(controlId)), nullptr, nullptr);
    if (window == nullptr)
        return false;
    // Subclassed only once created, so the creation messages go to the system control alone.
    Subclass(window);
    return true;
}

osl::LRESULT Ze_GridEditorChild::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    switch (message) {
    case osl::WM_GETDLGCODE: return WantAllKeys(message, wParam, lParam);
    case osl::WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case osl::WM_CHAR: return OnChar(wParam, lParam);
    case osl::WM_SETFOCUS: {
        const auto previous = reinterpret_cast<osl::HWND>(wParam);
        if (!m_host.IsGridFamily(previous))
            m_host.Notify(ZE_GRIDN_SETFOCUS, ZeGridWindowParam(previous));
        OnFocusGained();
        return CallDefault(message, wParam, lParam);
    }
    case osl::WM_KILLFOCUS: {
        const auto next = reinterpret_cast<osl::HWND>(wParam);
        OnFocusLost();
        // The control finishes its own focus loss before the grid hears of it; its answer is held
        // until the grid has been told.
        const osl::LRESULT answer = CallDefault(message, wParam, lParam);
        if (!m_host.IsGridFamily(next))
            m_host.Notify(ZE_GRIDN_KILLFOCUS, ZeGridWindowParam(next));
        return answer;
    }
    case osl::WM_FORWARDMSG: {
        const auto* forwarded = reinterpret_cast<const osl::MSG*>(lParam);
        // Returning 0 leaves the key to the form; 1 reports it as used. A kept key comes back
        // through the WM_KEYDOWN case above, before this call returns.
        if (forwarded == nullptr || forwarded->message != osl::WM_KEYDOWN || !Keeps(forwarded->wParam))
            return 0;
        (void)osl::SendMessage(m_window, osl::WM_KEYDOWN, forwarded->wParam, forwarded->lParam);
        return 1;
    }
    default: return OnOther(message, wParam, lParam);
    }
}
