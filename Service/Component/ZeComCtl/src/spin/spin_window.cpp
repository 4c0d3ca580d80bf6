// The spin's windows: the container and its operations, the creation of the
// edit and the arrows, their message maps and the edit's colours. The
// typing and change rules live in spin_edit_rules.cpp, the arrows' step in
// spin_arrows.cpp.
#include "spin/spin_window.h"

#include <cstdint>

#include "control_events.h"
#include "control_text.h"
#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "shared/comctl_rows.h"
#include "shared/entry_window.h"
#include "spin/spin.h"
#include "spin/spin_text.h"
#include "ze_component_codes.h"

namespace {
constexpr int kEditId = 1;
constexpr int kArrowsId = 2;

// For a child window, CreateWindowEx takes the control id in its menu parameter. Going through
// intptr_t widens the int to pointer size first.
osl::HMENU IdOf(int id) {
    return reinterpret_cast<osl::HMENU>(static_cast<std::intptr_t>(id));
}

// The caller decides what counts as disabled, because the arrows are also disabled when the spin
// is read-only and the edit is not.
osl::DWORD VisibleAndEnabled(const Ze_Spin& spin, bool disabled) {
    osl::DWORD style = 0;
    if (spin.GetVisible() != 0)
        style |= osl::WS_VISIBLE;
    if (disabled)
        style |= osl::WS_DISABLED;
    return style;
}
}  // namespace

// ---- the edit

Ze_SpinEditWin32::~Ze_SpinEditWin32() {
    // Detaches the message handling, so that no message is routed to an object that is going away.
    Unsubclass();
}

osl::HWND Ze_SpinEditWin32::Create(osl::HWND parent, int width, int height) {
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_TABSTOP | osl::ES_AUTOHSCROLL |
                       VisibleAndEnabled(m_spin, m_spin.GetEnable() == 0);
    if (m_spin.GetReadOnly() != 0)
        style |= osl::ES_READONLY;
    // Right and centre alignment also make the edit multi-line, which is why OnCharacter has to
    // drop line breaks.
    if (m_spin.GetEditAlign() == Ze_Spin::kEditRight)
        style |= osl::ES_RIGHT | osl::ES_MULTILINE;
    else if (m_spin.GetEditAlign() == Ze_Spin::kEditCenter)
        style |= osl::ES_CENTER | osl::ES_MULTILINE;
    osl::DWORD exStyle = 0;
    ZeEntryBorderStyle(m_spin.GetBorder(), style, exStyle);
    // The edit starts at the container's full size; attaching the arrows as its up-down partner
    // later takes their width from it.
    m_window = osl::CreateWindowEx(exStyle, osl::WC_EDIT, u"", style, 0, 0, width, height, parent, IdOf(kEditId),
                                   nullptr, nullptr);
    // Subclassed after creation, so the messages sent while the window is being created do not
    // pass through OnMessage.
    if (m_window != nullptr)
        Subclass(m_window);
    return m_window;
}

// While the component is initialising, the spin's own rules stay out of the way: focus changes and
// key presses are swallowed, characters go straight to the system, and text changes are ignored.
osl::LRESULT Ze_SpinEditWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const bool initialising = m_spin.IsInit() != 0;
    switch (message) {
    case osl::WM_SETFOCUS:
        if (initialising || m_spin.GetContext() == nullptr)
            return 0;
        {
            // The system handles the message first, so the edit really has the focus when
            // OnFocusEntry selects the text. On WM_KILLFOCUS the order is reversed and the change
            // is committed before the edit handles the loss.
            const osl::LRESULT answer = CallSystem(message, wParam, lParam);
            OnFocusEntry();
            return answer;
        }
    case osl::WM_KILLFOCUS:
        if (initialising)
            return 0;
        OnFocusExit();
        return CallSystem(message, wParam, lParam);
    case osl::WM_CHAR: return initialising ? CallSystem(message, wParam, lParam) : OnCharacter(message, wParam, lParam);
    case osl::WM_KEYDOWN: return initialising ? 0 : OnKey(message, wParam, lParam);
    case osl::WM_MOUSEMOVE:
        // Reported only: the edit does not see the pointer move.
        if (!initialising)
            m_container.Report(m_spin.FireDefaultMouseMoveEvent(message, wParam, lParam));
        return 0;
    // The edit's WM_COMMAND to its parent, handed back by the container. EN_CHANGE also comes from
    // text set by code, so OnTextChange has to tell the two apart by comparing.
    case osl::OCM_COMMAND:
        if (osl::HIWORD(wParam) == osl::EN_CHANGE) {
            if (!initialising)
                OnTextChange();
            return 0;
        }
        break;
    case osl::WM_FORWARDMSG: return initialising ? 0 : PreTranslate(reinterpret_cast<const osl::MSG*>(lParam));
    default:
        // An empty answer means the shared entry handling did not want the message, which then
        // goes to the default handling.
        if (const auto answer = OnEntryMessage(m_spin, true, message, wParam, lParam))
            return *answer;
        break;
    }
    return CallDefault(message, wParam, lParam);
}

// Enter goes straight to the edit, so the form never presses its default
// button for it.
osl::LRESULT Ze_SpinEditWin32::PreTranslate(const osl::MSG* message) {
    if (message == nullptr || message->message != osl::WM_KEYDOWN ||
        static_cast<int>(message->wParam) != osl::VK_RETURN)
        return 0;
    // Sent to the edit's own window, so it passes through OnMessage and OnKey and the key-down
    // event is still raised.
    osl::SendMessage(m_window, osl::WM_KEYDOWN, message->wParam, message->lParam);
    // Nonzero tells the sender that the message is dealt with.
    return 1;
}

// ---- the arrows

Ze_SpinWin32::~Ze_SpinWin32() {
    Unsubclass();
}

// The style has no UDS_SETBUDDYINT, so the up-down control does not write numbers into the edit by
// itself; OnStep computes and shows the value.
osl::HWND Ze_SpinWin32::Create(osl::HWND parent, int width, int height) {
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS |
                       VisibleAndEnabled(m_spin, m_spin.GetEnable() == 0 || m_spin.GetReadOnly() != 0);
    style |= m_spin.GetArrowAlign() == Ze_Spin::kArrowsRight ? osl::UDS_ALIGNRIGHT : osl::UDS_ALIGNLEFT;
    m_window = osl::CreateWindowEx(0, osl::UPDOWN_CLASS, u"", style, 0, 0, width, height, parent, IdOf(kArrowsId),
                                   nullptr, nullptr);
    if (m_window != nullptr)
        Subclass(m_window);
    return m_window;
}

osl::LRESULT Ze_SpinWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // The arrows' WM_NOTIFY to the parent, handed back by the container. The step is taken from
    // iDelta alone, and the position the control keeps is not used for the value.
    if (message == osl::OCM_NOTIFY && lParam != 0) {
        const auto* change = reinterpret_cast<const osl::NMUPDOWN*>(lParam);
        if (change->hdr.code == osl::UDN_DELTAPOS) {
            if (m_spin.IsInit() == 0)
                OnStep(change->iDelta);
            return 0;
        }
    }
    return CallDefault(message, wParam, lParam);
}

// ---- the container

Ze_SpinContainWin32::~Ze_SpinContainWin32() {
    Destroy();
}

// Builds the container first, as the parent of the other two, then the edit and the arrows. The
// result is null only if there is no parent, the common controls fail or the container cannot be
// made. A child that fails keeps a null handle, so the methods below test both the object and its
// handle.
osl::HWND Ze_SpinContainWin32::Create(const osl::RECT& rect, osl::HWND parent, int controlId) {
    // The common controls must be initialised before a window of the up-down class can be created.
    if (parent == nullptr || !osl::InitCommonControls())
        return nullptr;
    const osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | VisibleAndEnabled(m_spin, m_spin.GetEnable() == 0);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    m_window = osl::CreateWindowEx(0, osl::WC_REFLECTOR, u"SpinContain", style, rect.left, rect.top, width, height,
                                   parent, IdOf(controlId), nullptr, nullptr);
    if (m_window == nullptr)
        return nullptr;
    m_edit = std::make_unique<Ze_SpinEditWin32>(m_spin, *this);
    m_arrows = std::make_unique<Ze_SpinWin32>(m_spin, *this);
    const osl::HWND edit = m_edit->Create(m_window, width, height);
    const osl::HWND arrows = m_arrows->Create(m_window, width, height);
    if (edit != nullptr)
        osl::SendMessage(edit, osl::WM_SETFONT, reinterpret_cast<osl::WPARAM>(m_spin.GetFont()), 0);
    // Makes the edit the arrows' buddy: the control places itself at the side its alignment style
    // names and narrows the edit to fit.
    if (edit != nullptr && arrows != nullptr)
        osl::SendMessage(arrows, osl::UDM_SETBUDDY, reinterpret_cast<osl::WPARAM>(edit), 0);
    // Needs the arrows to exist; before that SetRange does nothing.
    SetRange(m_spin.GetMin(), m_spin.GetMax());
    return m_window;
}

void Ze_SpinContainWin32::MoveWindow(const osl::RECT& rect) {
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The edit is first stretched over the full new size and the arrows are then attached again, which
// makes them take their width from it anew. Without the second step the edit would lie across the
// whole container and the arrows would keep their old place.
void Ze_SpinContainWin32::MoveWindow(int x, int y, int width, int height) {
    if (m_window == nullptr)
        return;
    if (m_edit && m_edit->GetHandle() != nullptr)
        osl::MoveWindow(m_edit->GetHandle(), 0, 0, width, height, osl::TRUE);
    if (m_arrows && m_arrows->GetHandle() != nullptr && m_edit)
        osl::SendMessage(m_arrows->GetHandle(), osl::UDM_SETBUDDY, reinterpret_cast<osl::WPARAM>(m_edit->GetHandle()),
                         0);
    osl::MoveWindow(m_window, x, y, width, height, osl::TRUE);
    osl::InvalidateRect(m_window, nullptr, osl::TRUE);
}

// Reads the style, changes the one bit and writes it back, so the other style bits survive. A null
// window is ignored.
void Ze_SpinContainWin32::SetStyleBit(osl::HWND window, osl::DWORD bit, bool on) {
    if (window == nullptr)
        return;
    const auto style = static_cast<osl::DWORD>(osl::GetWindowLong(window, osl::GWL_STYLE));
    osl::SetWindowLong(window, osl::GWL_STYLE, static_cast<osl::LONG_PTR>(on ? style | bit : style & ~bit));
}

// The old bit is cleared before the new one is set, so right and centre are not on together and an
// unchanged alignment ends up set. Left alignment has no bit: it is what remains when both are
// clear.
void Ze_SpinContainWin32::SetEditAlign(int oldAlign, int newAlign) {
    const osl::HWND edit = m_edit ? m_edit->GetHandle() : nullptr;
    if (oldAlign == Ze_Spin::kEditRight)
        SetStyleBit(edit, osl::ES_RIGHT, false);
    if (oldAlign == Ze_Spin::kEditCenter)
        SetStyleBit(edit, osl::ES_CENTER, false);
    if (newAlign == Ze_Spin::kEditRight)
        SetStyleBit(edit, osl::ES_RIGHT, true);
    if (newAlign == Ze_Spin::kEditCenter)
        SetStyleBit(edit, osl::ES_CENTER, true);
    if (edit != nullptr)
        osl::InvalidateRect(edit, nullptr, osl::TRUE);
}

// A read-only edit stays enabled, so its text can still be selected and copied. The up-down
// control has no read-only state and is disabled instead.
void Ze_SpinContainWin32::SetReadOnly(int readOnly) {
    if (m_edit && m_edit->GetHandle() != nullptr)
        osl::SendMessage(m_edit->GetHandle(), osl::EM_SETREADONLY, static_cast<osl::WPARAM>(readOnly), 0);
    if (m_arrows && m_arrows->GetHandle() != nullptr)
        osl::EnableWindow(m_arrows->GetHandle(), readOnly == 0 ? osl::TRUE : osl::FALSE);
}

void Ze_SpinContainWin32::ShowWindow(int visible) {
    // A child that does not exist appears as null in the list and is skipped.
    for (osl::HWND child : {m_edit ? m_edit->GetHandle() : nullptr, m_arrows ? m_arrows->GetHandle() : nullptr})
        if (child != nullptr)
            osl::ShowWindow(child, visible != 0 ? osl::SW_SHOW : osl::SW_HIDE);
}

void Ze_SpinContainWin32::EnableWindow(int enable) {
    for (osl::HWND child : {m_edit ? m_edit->GetHandle() : nullptr, m_arrows ? m_arrows->GetHandle() : nullptr})
        if (child != nullptr)
            osl::EnableWindow(child, enable != 0 ? osl::TRUE : osl::FALSE);
}

// Adds no separators; callers that want them pass the text through Shown first. The edit may
// answer with EN_CHANGE, which leads back to OnTextChange, so callers such as SetValue store the
// component's text beforehand.
void Ze_SpinContainWin32::SetText(const Ze_WString& text) {
    if (m_edit && m_edit->GetHandle() != nullptr)
        osl::SetWindowText(m_edit->GetHandle(), text.IsEmpty() ? u"" : static_cast<const char16_t*>(text));
}

// Children go before the container, because destroying the container would destroy their windows
// while the objects still held the handles. IsWindow covers windows that already went with a
// parent form. A second call finds nothing left to do, so the destructor can follow an explicit
// Destroy.
void Ze_SpinContainWin32::Destroy() {
    if (m_edit) {
        if (m_edit->GetHandle() != nullptr && osl::IsWindow(m_edit->GetHandle()))
            osl::DestroyWindow(m_edit->GetHandle());
        m_edit.reset();
    }
    if (m_arrows) {
        if (m_arrows->GetHandle() != nullptr && osl::IsWindow(m_arrows->GetHandle()))
            osl::DestroyWindow(m_arrows->GetHandle());
        m_arrows.reset();
    }
    if (m_window != nullptr && osl::IsWindow(m_window))
        osl::DestroyWindow(m_window);
    m_window = nullptr;
}

// With a range of 0 to 100, 150 is stored and shown as 100. The text is stored before it is shown,
// so the EN_CHANGE that may follow finds no difference and the edit does not count as changed by
// the user.
void Ze_SpinContainWin32::SetValue(double value) {
    if (value < m_spin.GetMin())
        value = m_spin.GetMin();
    else if (value > m_spin.GetMax())
        value = m_spin.GetMax();
    const Ze_WString text = m_spin.FormatValue(value);
    m_spin.StoreValueText(text);
    SetText(Shown(text));
}

// Reads what the edit shows, not the component's stored text: "1,234.5" gives 1234.5. Without an
// edit the text is empty.
double Ze_SpinContainWin32::GetValue() {
    return ZeSpinRemoveCommas(ShownText()).ToDouble();
}

void Ze_SpinContainWin32::SetRange(int min, int max) {
    // The 32-bit message takes the whole int range; the older UDM_SETRANGE is limited to 16-bit
    // values.
    if (m_arrows && m_arrows->GetHandle() != nullptr)
        osl::SendMessage(m_arrows->GetHandle(), osl::UDM_SETRANGE32, static_cast<osl::WPARAM>(min),
                         static_cast<osl::LPARAM>(max));
}

void Ze_SpinContainWin32::GetSel(int& start, int& end) {
    // Zeroed first, so that without an edit the caller gets an empty selection at the start.
    start = end = 0;
    if (m_edit && m_edit->GetHandle() != nullptr)
        osl::SendMessage(m_edit->GetHandle(), osl::EM_GETSEL, reinterpret_cast<osl::WPARAM>(&start),
                         reinterpret_cast<osl::LPARAM>(&end));
}

// The up-down control applies its alignment when it is given its buddy, so changing the bits is
// not enough: the edit is restored to full width and the arrows are attached again on the new
// side.
void Ze_SpinContainWin32::SetArrowAlign(int oldAlign, int newAlign) {
    const osl::HWND arrows = m_arrows ? m_arrows->GetHandle() : nullptr;
    SetStyleBit(arrows, oldAlign == Ze_Spin::kArrowsRight ? osl::UDS_ALIGNRIGHT : osl::UDS_ALIGNLEFT, false);
    SetStyleBit(arrows, newAlign == Ze_Spin::kArrowsRight ? osl::UDS_ALIGNRIGHT : osl::UDS_ALIGNLEFT, true);
    if (m_window != nullptr) {
        osl::RECT r;
        osl::GetClientRect(m_window, &r);
        // A client rectangle starts at 0, 0, so right and bottom are the width and height.
        if (m_edit && m_edit->GetHandle() != nullptr)
            osl::MoveWindow(m_edit->GetHandle(), 0, 0, r.right, r.bottom, osl::TRUE);
        if (arrows != nullptr && m_edit)
            osl::SendMessage(arrows, osl::UDM_SETBUDDY, reinterpret_cast<osl::WPARAM>(m_edit->GetHandle()), 0);
    }
}

void Ze_SpinContainWin32::ChangeFont() {
    if (m_edit && m_edit->GetHandle() != nullptr)
        osl::SendMessage(m_edit->GetHandle(), osl::WM_SETFONT, reinterpret_cast<osl::WPARAM>(m_spin.GetFont()), 0);
}

Ze_WString Ze_SpinContainWin32::ShownText() const {
    const osl::HWND edit = m_edit ? m_edit->GetHandle() : nullptr;
    if (edit == nullptr)
        return {};
    return ZeControlWindowText(edit);
}

// Separators exist only in what is shown; the text stored and passed to events and the column
// stays without them.
Ze_WString Ze_SpinContainWin32::Shown(const Ze_WString& text) const {
    return m_spin.GetDisplayComma() != 0 ? ZeSpinAddComma(text) : text;
}

// True also when there is nothing to read, in design time or without a binding, and the saved text
// then stays as it was. On false the callers stop before CanChange is asked.
bool Ze_SpinContainWin32::SaveBoundText() {
    if (m_spin.IsDesignTime() != 0 || !ZeControlIsBound(m_spin))
        return true;
    Ze_WString bound;
    Ze_Result result;
    if (!ZeControlBoundText(m_spin, bound, result)) {
        Report(result);
        return false;
    }
    m_spin.SetSavedText(bound);
    return true;
}

// Call after SaveBoundText, since the old value passed to the script is the saved text. Only an
// integer 0 as answer refuses; no answer or one of another type lets the change through. A failed
// call also refuses, without being reported here.
bool Ze_SpinContainWin32::CanChange(const Ze_WString& text) {
    Ze_VariantList args;
    args.Add(Ze_Variant(m_spin.GetSavedText()));
    args.Add(Ze_Variant(text));
    Ze_Variant answer;
    const Ze_Result asked = m_spin.FireEvent(kZeCanChangeEvent, &args, &answer);
    return asked.GetLastCode() >= 0 && !(answer.vt == ZE_VT_INTEGER && answer.ToInteger() == 0);
}

// The bound column comes first: if it refuses, OnChanged is not raised and the caller puts the old
// text back.
bool Ze_SpinContainWin32::ApplyChange(const Ze_WString& text) {
    const Ze_Variant value(text);
    Ze_Result result = m_spin.FireOnChanged(ZE_PROP_VALUE, &value);
    if (result.GetLastCode() < 0) {
        Report(result);
        return false;
    }
    Ze_VariantList args;
    args.Add(value);
    // A failure in OnChanged is reported but the result stays true, because the change has already
    // been accepted by then.
    Report(m_spin.FireEvent(ZE_EVENT_ONCHANGED, &args, nullptr));
    return true;
}

void Ze_SpinContainWin32::Report(Ze_Result result) {
    ZeControlReport(m_spin, result);
}
