// ZeCeCommandBar: menu popups become drop-down buttons through the bar
// control's TB_INSERTBUTTON; each takes the next 16-bit command id.
#include "ze_cecommandbar.h"

#include <string>

#include "osl/controls/controls.h"
#include "osl/ui/message_loop.h"

using namespace osl;

namespace {

// Builds one button per popup and sends it to the bar control, which then owns the display. Ids
// come from a counter that carries on across calls, so a second menu continues where the first
// stopped. The frame is told of a menu only if it has none yet.
constexpr int kMaxPopupText = 255;

// The popup's text without its '&' marks.
std::u16string ButtonText(HMENU menu, int position) {
    // Zeroed, so a failed read gives an empty label.
    char16_t buffer[kMaxPopupText + 1] = {};
    GetMenuString(menu, static_cast<UINT>(position), buffer, kMaxPopupText + 1, MF_BYPOSITION);
    std::u16string text(buffer);
    std::erase(text, u'&');
    return text;
}

}  // namespace

ZeCeCommandBar::~ZeCeCommandBar() {
    if (m_hWnd && IsWindow(m_hWnd)) {
        // Detached first, so the window is destroyed without a link to an object already being
        // torn down. IsWindow covers a bar that went with its parent.
        HWND bar = Detach();
        osl::DestroyWindow(bar);
    }
}

BOOL ZeCeCommandBar::Create(HWND parent, DWORD style, UINT id) {
    if (m_hWnd || !IsWindow(parent))
        return FALSE;
    InitCommonControls();
    // For a child window the menu argument carries the control id.
    HWND bar = CreateWindowEx(0, WC_COMMANDBAR, u"", style | WS_CHILD, 0, 0, 0, COMMANDBAR_HEIGHT, parent,
                              reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    return bar && Attach(bar) ? TRUE : FALSE;
}

BOOL ZeCeCommandBar::AddAdornments(DWORD flags) {
    return m_hWnd ? CommandBar_AddAdornments(m_hWnd, flags, 0) : FALSE;
}

void ZeCeCommandBar::SetBarStyle(DWORD style) {
    if (m_hWnd)
        SetWindowLong(m_hWnd, GWL_STYLE, GetWindowLong(m_hWnd, GWL_STYLE) | static_cast<LONG_PTR>(style));
}

DWORD ZeCeCommandBar::GetBarStyle() const {
    return m_hWnd ? static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE)) : 0;
}

bool ZeCeCommandBar::OpenMenuFromKeyboard(char16_t mnemonic) {
    return m_hWnd && CommandBar_OpenMenu(m_hWnd, mnemonic);
}

int ZeCeCommandBar::InsertMenuBar(HMENU menu, UINT position) {
    // A position equal to the button count means the end. With three buttons, position 3 becomes
    // 0xFFFF and is not advanced; position 1 puts two popups at 1 and 2, keeping menu order.
    if (m_hWnd && static_cast<LRESULT>(position) == SendMessage(TB_BUTTONCOUNT))
        position = kAppendPosition;
    TBBUTTON button;
    button.iBitmap = I_IMAGENONE;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE | TBSTYLE_SHOWTEXT;
    // GetSubMenu returns null past the last item and also for an item that opens no popup; either
    // ends the loop.
    for (int i = 0; HMENU popup = GetSubMenu(menu, i); ++i) {
        std::u16string text = ButtonText(menu, i);
        button.idCommand = m_nextCommandId;
        button.dwData = reinterpret_cast<std::uintptr_t>(popup);
        button.iString = reinterpret_cast<std::intptr_t>(text.c_str());
        SendMessage(TB_INSERTBUTTON, position, reinterpret_cast<LPARAM>(&button));
        m_nextCommandId = static_cast<std::uint16_t>(m_nextCommandId + 1);
        if (position != kAppendPosition)
            ++position;
    }
    // Read back from the control, so it counts buttons already there as well as the new ones.
    m_buttonCount = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    if (m_frame && !m_frame->GetAssociatedMenu()) {
        m_frame->AssociateMenu(menu);
        m_frame->DelayRecalcLayout();
    }
    return 1;
}
