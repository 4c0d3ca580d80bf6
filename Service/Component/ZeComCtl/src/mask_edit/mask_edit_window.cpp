// The mask edit window: creation with the styles of the component's
// settings, the subclass, the message map, the native operations and the
// colours. The rules the messages trigger live in mask_edit_rules.cpp.
#include "mask_edit/mask_edit_window.h"

#include <cstdint>

#include "control_events.h"
#include "mask_edit/mask_edit.h"
#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/styles.h"
#include "shared/entry_window.h"

// The subclass has to be undone here, while this object is still whole. OnMessage is virtual, so a
// message that arrived after this destructor would no longer reach the version in this class.
Ze_MaskEditWin32::~Ze_MaskEditWin32() {
    Unsubclass();
}

osl::HWND Ze_MaskEditWin32::Create(const osl::RECT& rect, osl::HWND parent, int controlId) {
    osl::DWORD style = kZeOneLineEntryStyle;
    if (m_edit->GetReadonly() != 0)
        style |= osl::ES_READONLY;
    if (!m_edit->IsStringMode())
        style |= osl::ES_RIGHT | osl::ES_MULTILINE;
    if (CreateEntry(*m_edit, style, rect, parent, controlId) == nullptr)
        return nullptr;
    // This comes after CreateEntry because SetMaxLength sends nothing while there is no window.
    SetMaxLength(m_edit->GetMaxLength());
    return m_window;
}

void Ze_MaskEditWin32::Report(Ze_Result result) {
    ZeControlReport(*m_edit, result);
}

osl::LRESULT Ze_MaskEditWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const bool live = m_edit->IsInit() == 0;
    // The focus handling sees each message first. If it gives an answer, the switch below never
    // runs.
    if (const auto focus = OnFocusMessage(live, live, message, wParam, lParam))
        return *focus;
    switch (message) {
    case osl::WM_KEYDOWN: return OnKey(message, wParam, lParam);
    case osl::WM_LBUTTONDOWN:
        return AfterSystem(live, message, wParam, lParam, [this] {
            if (m_edit->GetValueText().IsEmpty())
                MoveCaret(0);
        });
    case osl::WM_FORWARDMSG:
        return OnForwardedKey(reinterpret_cast<const osl::MSG*>(lParam), !m_edit->IsStringMode(), osl::VK_OEM_PERIOD);
    default:
        if (const auto answer = OnTypingMessage(*m_edit, live, message, wParam, lParam))
            return *answer;
        break;
    }
    return CallDefault(message, wParam, lParam);
}

void Ze_MaskEditWin32::SetReadonly(int on) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::EM_SETREADONLY, on != 0 ? 1 : 0, 0);
}

// The component takes the text even without a window, and only the last step needs one. Both sides
// get the same string, so they agree afterwards.
void Ze_MaskEditWin32::SetText(const Ze_WString& text) {
    m_edit->TakeTypedText(text);
    m_edit->SetDisplayText(text);
    if (m_window != nullptr)
        osl::SetWindowText(m_window, text);
}

// The edit counts characters, not digits, so the separators need room too: 7 digits give a limit
// of 9, enough for "1,234,567". In String mode, or with 0 or fewer digits, nothing is sent and the
// present limit stays.
void Ze_MaskEditWin32::SetMaxLength(int digits) {
    if (m_window != nullptr && !m_edit->IsStringMode() && digits > 0)
        osl::SendMessage(m_window, osl::EM_LIMITTEXT, static_cast<osl::WPARAM>(ZeMaskNumberLimit(digits)), 0);
}

void Ze_MaskEditWin32::SetSel(int start, int end) {
    if (m_window == nullptr)
        return;
    // The focus comes first because the edit handles gaining it before SetFocus returns. A
    // selection set earlier could be changed by that handling.
    osl::SetFocus(m_window);
    osl::SendMessage(m_window, osl::EM_SETSEL, static_cast<osl::WPARAM>(start), static_cast<osl::LPARAM>(end));
}

// An equal start and end select nothing and just place the caret. The window must exist, as it is
// not checked here.
void Ze_MaskEditWin32::MoveCaret(int position) {
    osl::SendMessage(m_window, osl::EM_SETSEL, static_cast<osl::WPARAM>(position), static_cast<osl::LPARAM>(position));
}
