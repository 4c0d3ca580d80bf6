// The text area window: creation in multi-line style with the component's
// settings, the subclass, the message map and the native operations. The
// rules the messages trigger live in text_area_rules.cpp.
#include "text_area/text_area_window.h"

#include <algorithm>
#include <cstdint>

#include "control_events.h"
#include "control_text.h"
#include "osl/controls/controls.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "shared/entry_window.h"
#include "text_area/text_area.h"

namespace {
// Any other code gives ES_LEFT, which is 0 and so adds no bit to the style.
osl::DWORD AlignStyle(int align) {
    switch (align) {
    case Ze_TextArea::kRight: return osl::ES_RIGHT;
    case Ze_TextArea::kCenter: return osl::ES_CENTER;
    default: return osl::ES_LEFT;
    }
}
}  // namespace

Ze_TextAreaWin32::~Ze_TextAreaWin32() {
    // An input method context is still held if the part is destroyed while it has the focus,
    // because otherwise OnFocusLost has released it. The release needs the window it was fetched
    // for.
    if (m_imeContext != nullptr && m_window != nullptr)
        osl::ImmReleaseContext(m_window, m_imeContext);
    Unsubclass();
}

osl::HWND Ze_TextAreaWin32::Create(const osl::RECT& rect, osl::HWND parent, int controlId) {
    // The style is built from the component's stored settings, so values written before the window
    // existed take effect here.
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_TABSTOP | osl::ES_WANTRETURN |
                       osl::ES_AUTOVSCROLL | osl::ES_MULTILINE | AlignStyle(m_owner->GetAlign());
    if (m_owner->GetVScroll() == 1)
        style |= osl::WS_VSCROLL;
    if (m_owner->GetHScroll() == 1)
        style |= osl::WS_HSCROLL;
    if (m_owner->GetReadonly() == 1)
        style |= osl::ES_READONLY;
    if (CreateEntry(*m_owner, style, rect, parent, controlId) == nullptr)
        return nullptr;
    // Has to follow CreateEntry, since SetMaxLength does nothing without a window.
    SetMaxLength(m_owner->GetMaxLength());
    // A bound text area leaves its first text to the binding. For an unbound one, OldText is set
    // along with the window's text, so that later changes are judged against what was shown.
    if (!m_owner->GetText().IsEmpty() && !ZeControlIsBound(*m_owner)) {
        osl::SetWindowText(m_window, m_owner->GetText());
        m_owner->OldText() = m_owner->GetText();
    }
    return m_window;
}

osl::LRESULT Ze_TextAreaWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // Zero from IsInit means initialisation is over. Messages that arrive earlier must not run the
    // rules.
    const bool live = m_owner->IsInit() == 0;
    switch (message) {
    case osl::WM_CHAR: return OnCharacter(message, wParam, lParam);
    case osl::WM_KEYDOWN: return OnKeyDown(message, wParam, lParam);
    case osl::WM_RBUTTONDOWN:
    case osl::WM_MOUSEMOVE: return OnPointerMessage(*m_owner, live, message, wParam, lParam);
    case osl::WM_SETFOCUS:
        return AfterSystem(live, message, wParam, lParam, [this] {
            if (m_owner->GetContext() != nullptr)
                OnFocusGained();
        });
    case osl::WM_KILLFOCUS:
        return AfterSystem(live, message, wParam, lParam, [&] {
            // For WM_KILLFOCUS, wParam holds the window that receives the focus, which may be
            // null.
            if (m_owner->GetContext() != nullptr)
                OnFocusLost(reinterpret_cast<osl::HWND>(wParam));
        });
    case osl::OCM_COMMAND:
        if (osl::HIWORD(wParam) == osl::EN_CHANGE) {
            // The default handling comes first and its answer is kept, so following the text does
            // not alter what the sender gets back.
            const osl::LRESULT answer = CallDefault(message, wParam, lParam);
            if (live)
                OnTextChange();
            return answer;
        }
        break;
    default:
        // An empty answer means the shared entry code did not take the message, which then goes to
        // the default handling.
        if (const auto answer = OnEntryMessage(*m_owner, true, message, wParam, lParam))
            return *answer;
        break;
    }
    return CallDefault(message, wParam, lParam);
}

// Sets the bits when on is nonzero and clears them otherwise, leaving the rest of the style alone.
// Without a window nothing is lost, as Create reads the component's settings.
void Ze_TextAreaWin32::SetStyleBits(osl::DWORD bits, int on) {
    if (m_window == nullptr)
        return;
    const auto style = static_cast<osl::DWORD>(osl::GetWindowLong(m_window, osl::GWL_STYLE));
    osl::SetWindowLong(m_window, osl::GWL_STYLE, static_cast<osl::LONG_PTR>(on != 0 ? style | bits : style & ~bits));
    osl::InvalidateRect(m_window, nullptr, 1);
}

void Ze_TextAreaWin32::SetAlign(int oldAlign, int newAlign) {
    // Clearing comes first because the alignments share bits of one field: going from centre (1)
    // to right (2) without it would leave 3, which is neither.
    SetStyleBits(AlignStyle(oldAlign), 0);
    SetStyleBits(AlignStyle(newAlign), 1);
}

void Ze_TextAreaWin32::SetReadonly(int on) {
    if (m_window != nullptr && on == 1)
        osl::SendMessage(m_window, osl::EM_SETREADONLY, 1, 0);
}

void Ze_TextAreaWin32::SetHScroll(int on) {
    // ES_AUTOHSCROLL goes along with the bar because a multi-line edit without it wraps at its
    // width and has nothing to scroll sideways.
    SetStyleBits(osl::WS_HSCROLL | osl::ES_AUTOHSCROLL, on);
}

void Ze_TextAreaWin32::SetVScroll(int on) {
    SetStyleBits(osl::WS_VSCROLL, on);
}

void Ze_TextAreaWin32::SetSel(int start, int end) {
    if (m_window == nullptr)
        return;
    // Focus comes first, so the selection set next is not disturbed by the handling of the focus
    // change. Start 0 with end -1 selects the whole text.
    osl::SetFocus(m_window);
    osl::SendMessage(m_window, osl::EM_SETSEL, static_cast<osl::WPARAM>(start), static_cast<osl::LPARAM>(end));
}

void Ze_TextAreaWin32::DoScroll(int code) {
    if (m_window == nullptr)
        return;
    // The focus is taken for each code; code 0 then returns without moving the caret.
    osl::SetFocus(m_window);
    if (code == 1)
        osl::SendMessage(m_window, osl::EM_SETSEL, static_cast<osl::WPARAM>(-2), -1);
    else if (code == 2)
        osl::SendMessage(m_window, osl::EM_SETSEL, 0, 0);
    else
        return;
    osl::SendMessage(m_window, osl::EM_SCROLLCARET, 0, 0);
}

void Ze_TextAreaWin32::ShowComponentText() {
    // Updates the window only. With Redraw off or during initialisation the component already
    // holds the new text and the window keeps the old one.
    if (m_window != nullptr && m_owner->IsInit() == 0 && m_owner->GetRedraw() != 0)
        osl::SetWindowText(m_window, m_owner->GetText());
}

void Ze_TextAreaWin32::InsertText(int position, const Ze_WString& text) {
    Ze_WString all = m_owner->GetText();
    // Any position ends up inside the text: for a length of 5, both -1 and 9 give 5, while 2 stays
    // 2.
    const int at = position < 0 ? all.GetLength() : std::min(position, all.GetLength());
    if (!text.IsEmpty())
        (void)all.Insert(at, text);
    // The component must take the text before ShowComponentText, which reads it back from there.
    m_owner->TakeTypedText(all);
    ShowComponentText();
}

void Ze_TextAreaWin32::DeleteText(int start, int count) {
    const Ze_WString all = m_owner->GetText();
    const int length = all.GetLength();
    const int from = std::clamp(start, 0, length);
    // The end never passes the text or falls before from. For a length of 10, start 8 and count 5
    // give 8 and 10, so the last two characters go; a count of 0 removes nothing.
    const int to = count < 0 ? length : std::clamp(from + count, from, length);
    Ze_WString kept = all.Left(from);
    kept += all.Mid(to);
    m_owner->TakeTypedText(kept);
    ShowComponentText();
}

int Ze_TextAreaWin32::GetCaretPos() {
    if (m_window == nullptr)
        return 0;
    osl::POINT caret{0, 0};
    // The system gives the caret in client coordinates, which is what EM_CHARFROMPOS expects.
    osl::GetCaretPos(&caret);
    return static_cast<int>(osl::SendMessage(m_window, osl::EM_CHARFROMPOS, 0, osl::MAKELPARAM(caret.x, caret.y)));
}

void Ze_TextAreaWin32::SetMaxLength(int length) {
    // A length of 0 or less sends nothing, and the window keeps the limit it has.
    if (m_window != nullptr && length > 0)
        osl::SendMessage(m_window, osl::EM_LIMITTEXT, static_cast<osl::WPARAM>(length), 0);
}
