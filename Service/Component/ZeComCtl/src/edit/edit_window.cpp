// The edit window: creation with the styles of the component's settings,
// the subclass, the message map, the native operations and the colours.
// The rules the messages trigger live in edit_rules.cpp.
#include "edit/edit_window.h"

#include <cstdint>

#include "control_events.h"
#include "edit/edit.h"
#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/styles.h"
#include "shared/entry_window.h"

namespace {
// Builds the edit window from the component's settings, sorts its messages and applies later
// setting changes to it. Create collects the style bits and leaves creation to CreateEntry.
// OnMessage offers a message to the focus handling first, then to its own cases, then to the
// typing rules, and passes what is left to CallDefault. The setters work on the existing window,
// either by rewriting style bits or by sending edit messages, and do nothing while there is no
// window.
osl::DWORD AlignStyle(int align) {
    switch (align) {
    // Right and centred text bring ES_MULTILINE along, since edit controls traditionally honoured
    // these alignments only in multiline form.
    case Ze_Edit::kRight: return osl::ES_MULTILINE | osl::ES_RIGHT;
    case Ze_Edit::kCenter: return osl::ES_MULTILINE | osl::ES_CENTER;
    default: return osl::ES_LEFT;
    }
}
}  // namespace

Ze_EditWin32::~Ze_EditWin32() {
    // Takes the subclass off before the object goes, so that no later window message is routed to
    // a destroyed instance.
    Unsubclass();
}

osl::HWND Ze_EditWin32::Create(const osl::RECT& rect, osl::HWND parent, int controlId) {
    osl::DWORD style = kZeOneLineEntryStyle;
    // Each setting that is not 0 adds its bit, so Number and Readonly together give ES_NUMBER |
    // ES_READONLY on top of the base style.
    const struct {
        int on;
        osl::DWORD bit;
    } flags[] = {{m_edit->GetNumber(), osl::ES_NUMBER},
                 {m_edit->GetPassword(), osl::ES_PASSWORD},
                 {m_edit->GetReadonly(), osl::ES_READONLY},
                 {m_edit->GetUpperOnly(), osl::ES_UPPERCASE},
                 {m_edit->GetLowerOnly(), osl::ES_LOWERCASE}};
    for (const auto& flag : flags)
        if (flag.on != 0)
            style |= flag.bit;
    style |= AlignStyle(m_edit->GetAlign());
    if (CreateEntry(*m_edit, style, rect, parent, controlId) == nullptr)
        return nullptr;
    // Sent after creation because the limit is a message to the window, not a style.
    if (m_edit->GetMaxLength() > 0)
        SetMaxLength(m_edit->GetMaxLength());
    // Only an edit with neither a dataset nor a column shows its own text here. Naming just one of
    // the two is enough to skip this.
    if (!m_edit->GetText().IsEmpty() && m_edit->GetDatasetID().IsEmpty() && m_edit->GetBindColumn().IsEmpty()) {
        osl::SetWindowText(m_window, m_edit->GetText());
        m_edit->SetOldText(m_edit->GetText());
    }
    return m_window;
}

void Ze_EditWin32::Report(Ze_Result result) {
    ZeControlReport(*m_edit, result);
}

osl::LRESULT Ze_EditWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // IsInit is 0 once initialisation is over. Until then the cases below fire no key or click
    // events.
    const bool live = m_edit->IsInit() == 0;
    if (const auto focus = OnFocusMessage(live, true, message, wParam, lParam))
        return *focus;
    switch (message) {
    case osl::WM_KEYDOWN: {
        // The system handles the key first, so the OnKeyDown script runs after the control has
        // reacted to it.
        osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (!live)
            return answer;
        Report(m_edit->FireDefaultKeyDownEvent(message, wParam, lParam));
        if (static_cast<int>(wParam) == osl::VK_DELETE)
            answer = OnDeleteKey();
        return answer;
    }
    // Ends here and reaches neither the system procedure nor CallDefault.
    case osl::WM_KEYUP: return 0;
    case osl::WM_LBUTTONUP:
        return AfterSystem(live, message, wParam, lParam,
                           [this] { Report(m_edit->FireEvent(ZE_EVENT_ONCLICK, nullptr, nullptr)); });
    case osl::WM_FORWARDMSG:
        // lParam carries a pointer to the forwarded MSG, which has to be valid for the length of
        // this call.
        return live ? OnForwardedKey(reinterpret_cast<const osl::MSG*>(lParam), m_edit->GetNumber() != 0) : 0;
    default:
        if (const auto answer = OnTypingMessage(*m_edit, live, message, wParam, lParam))
            return *answer;
        break;
    }
    return CallDefault(message, wParam, lParam);
}

// Reads the whole style and writes it back with one bit changed, so clearing ES_NUMBER leaves
// ES_PASSWORD as it was.
void Ze_EditWin32::SetStyleBit(osl::DWORD bit, int on) {
    if (m_window == nullptr)
        return;
    const auto style = static_cast<osl::DWORD>(osl::GetWindowLong(m_window, osl::GWL_STYLE));
    osl::SetWindowLong(m_window, osl::GWL_STYLE, static_cast<osl::LONG_PTR>(on != 0 ? style | bit : style & ~bit));
}

// Clears the old bit before setting the new one, as right and centre must not be set together.
// Left has no bit of its own: going from 1 to 0 only removes ES_RIGHT.
void Ze_EditWin32::SetAlign(int oldAlign, int newAlign) {
    if (oldAlign == Ze_Edit::kRight)
        SetStyleBit(osl::ES_RIGHT, 0);
    if (oldAlign == Ze_Edit::kCenter)
        SetStyleBit(osl::ES_CENTER, 0);
    if (newAlign == Ze_Edit::kRight)
        SetStyleBit(osl::ES_RIGHT, 1);
    if (newAlign == Ze_Edit::kCenter)
        SetStyleBit(osl::ES_CENTER, 1);
}

void Ze_EditWin32::SetNumber(int on) {
    SetStyleBit(osl::ES_NUMBER, on);
}

void Ze_EditWin32::SetPassword(int on) {
    SetStyleBit(osl::ES_PASSWORD, on);
}

void Ze_EditWin32::SetUpperOnly(int on) {
    SetStyleBit(osl::ES_UPPERCASE, on);
}

void Ze_EditWin32::SetLowerOnly(int on) {
    SetStyleBit(osl::ES_LOWERCASE, on);
}

void Ze_EditWin32::SetReadonly(int on) {
    if (m_window != nullptr && on == 1)
        osl::SendMessage(m_window, osl::EM_SETREADONLY, 1, 0);
}

void Ze_EditWin32::SetMaxLength(int length) {
    if (m_window != nullptr && length > 0)
        osl::SendMessage(m_window, osl::EM_LIMITTEXT, static_cast<osl::WPARAM>(length), 0);
}

void Ze_EditWin32::SetSel(int start, int end) {
    // EM_SETSEL takes 0 and -1 as the whole text, and a start of -1 removes the selection.
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::EM_SETSEL, static_cast<osl::WPARAM>(start), static_cast<osl::LPARAM>(end));
}
