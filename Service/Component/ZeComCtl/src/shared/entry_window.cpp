// The shared window rules of the text controls.
#include "shared/entry_window.h"

#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/styles.h"
#include "shared/child_window.h"

namespace {
// Border codes of the component base.
enum BorderCode : int { kNone = 0, kRaised = 2, kSunken = 3 };
}  // namespace

// The plain border is added to the caller's style bits, but the raised and sunken cases assign
// exStyle whole, so extended bits set beforehand would be lost. Code 0 leaves both untouched, and
// an unlisted code such as 1 gets the plain border.
void ZeEntryBorderStyle(int border, osl::DWORD& style, osl::DWORD& exStyle) {
    switch (border) {
    case kNone: break;
    case kRaised: exStyle = osl::WS_EX_DLGMODALFRAME; break;
    case kSunken: exStyle = osl::WS_EX_CLIENTEDGE; break;
    default: style |= osl::WS_BORDER; break;
    }
}

osl::HWND ZeCreateEntryWindow(osl::DWORD style, osl::DWORD exStyle, const osl::RECT& rect, osl::HWND parent,
                              int controlId) {
    return ZeCreateChildWindow(osl::WC_EDIT, style, exStyle, rect, parent, controlId);
}

osl::LRESULT ZeEntryColor(Ze_Component& component, Ze_ControlBrush& brush, osl::HDC hdc) {
    const bool enabled = component.GetEnable() != 0;
    const int own = enabled ? component.GetBKColor() : component.GetDisableBKColor();
    const osl::COLORREF fallback = enabled ? osl::RGB(255, 255, 255) : osl::GetSysColor(osl::COLOR_BTNFACE);
    // -1 marks a colour that was not set, so it is compared as an int before the cast turns it
    // into a COLORREF.
    const auto back = own == -1 ? fallback : static_cast<osl::COLORREF>(own);
    const auto text = static_cast<osl::COLORREF>(enabled ? component.GetRealColor() : component.GetRealDisableColor());
    return brush.Answer(hdc, back, text);
}

std::optional<osl::LRESULT> Ze_EntrySubclass::OnEntryMessage(Ze_Component& component, bool trackAlt, osl::UINT message,
                                                             osl::WPARAM wParam, osl::LPARAM lParam) {
    switch (message) {
    case osl::WM_SYSKEYDOWN:
    case osl::WM_SYSKEYUP: return OnAltKeyMessage(component, trackAlt, message, wParam, lParam);
    case osl::WM_GETDLGCODE: return WantAllKeys(message, wParam, lParam);
    case osl::OCM_CTLCOLOREDIT:
    // Both notifications are needed: Windows sends the static variant for an edit that is disabled
    // or read-only, and the edit variant otherwise.
    case osl::OCM_CTLCOLORSTATIC: return ZeEntryColor(component, m_brush, reinterpret_cast<osl::HDC>(wParam));
    default: return std::nullopt;
    }
}

std::optional<osl::LRESULT> Ze_EntrySubclass::OnTypingMessage(Ze_Component& component, bool live, osl::UINT message,
                                                              osl::WPARAM wParam, osl::LPARAM lParam) {
    switch (message) {
    case osl::WM_CHAR: return OnCharacter(message, wParam, lParam);
    case osl::WM_RBUTTONDOWN:
    case osl::WM_MOUSEMOVE: return OnPointerMessage(component, live, message, wParam, lParam);
    case osl::OCM_COMMAND:
        // The high word of wParam carries the notification code; codes other than EN_CHANGE stay
        // unanswered here.
        if (osl::HIWORD(wParam) != osl::EN_CHANGE)
            return std::nullopt;
        // EN_CHANGE is answered with 0 even when not live, so only the hook is skipped, not the
        // answer.
        if (live)
            OnTextChange();
        return 0;
    default: return OnEntryMessage(component, live, message, wParam, lParam);
    }
}

osl::HWND Ze_EntrySubclass::CreateEntry(Ze_Component& component, osl::DWORD style, const osl::RECT& rect,
                                        osl::HWND parent, int controlId) {
    if (component.GetEnable() == 0)
        style |= osl::WS_DISABLED;
    osl::DWORD exStyle = 0;
    ZeEntryBorderStyle(component.GetBorder(), style, exStyle);
    m_window = ZeCreateEntryWindow(style, exStyle, rect, parent, controlId);
    // m_window is assigned before subclassing and stays null after a failed creation, which is
    // also what the caller receives.
    if (m_window != nullptr)
        Subclass(m_window);
    return m_window;
}

osl::LRESULT Ze_EntrySubclass::OnForwardedKey(const osl::MSG* message, bool swallowHighKeys, int spared) {
    if (message == nullptr || message->message != osl::WM_KEYDOWN)
        return 0;
    const auto key = static_cast<int>(message->wParam);
    // With swallowHighKeys, 0xBA is taken because 0xBA & 0x80 is non-zero, while F1 (0x70) passes.
    // A spared value of 0 exempts nothing, since 0 never has that bit.
    if (swallowHighKeys && (key & 0x80) != 0 && key != spared)
        return 1;
    if (key == osl::VK_RETURN) {
        // Enter is sent straight to the entry window and processed before this returns; the 1 then
        // marks the key as taken.
        osl::SendMessage(m_window, osl::WM_KEYDOWN, message->wParam, message->lParam);
        return 1;
    }
    return 0;
}

std::optional<osl::LRESULT> Ze_EntrySubclass::OnFocusMessage(bool enter, bool exit, osl::UINT message,
                                                             osl::WPARAM wParam, osl::LPARAM lParam) {
    switch (message) {
    case osl::WM_SETFOCUS: return AfterSystem(enter, message, wParam, lParam, [this] { OnFocusEntry(); });
    case osl::WM_KILLFOCUS:
        // For WM_KILLFOCUS, wParam is the window gaining the focus and may be null. Capturing by
        // reference is fine because AfterSystem runs the lambda before it returns.
        return AfterSystem(exit, message, wParam, lParam, [&] { OnFocusExit(reinterpret_cast<osl::HWND>(wParam)); });
    default: return std::nullopt;
    }
}
