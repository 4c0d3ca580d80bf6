// Message boxes as a modal window of the layer's own classes, unless the
// installed display answers them unshown.
#include "osl/ui/msgbox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "loop_hooks_internal.h"
#include "osl/gdi/gdi.h"
#include "osl/gdi/screen.h"
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "window_manager_internal.h"

namespace osl {
namespace {

constexpr char16_t kBoxClass[] = u"osl.msgbox";
constexpr char16_t kButtonClass[] = u"osl.msgbox.button";
// BoxSize, TextArea and ShowBox all build on these sizes; a change to the layout in one of them
// must be matched in the others.
constexpr int kMargin = 8;
constexpr int kIconSize = 24;
constexpr int kButtonWidth = 56;
constexpr int kButtonHeight = 22;
// The text wraps at spaces, and a word wider than the box (a long address)
// breaks where the line ends, so nothing runs past the box's edge.
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

// Lives on the stack of MessageBox while the window holds a bare pointer to it, so the window must
// be destroyed before MessageBox returns. The buttons are never empty and defaultIndex is always a
// valid index into them.
struct BoxData {
    std::u16string text;
    UINT icon = 0;
    std::vector<int> buttons;
    std::size_t defaultIndex = 0;
};

// The order is both the order on screen, left to right, and the order in which the default button
// is counted. An unknown type gets a single OK.
std::vector<int> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

std::u16string ButtonLabel(int id) {
    const char* name = ui::MessageBoxButtonName(id);
    // Widening char by char is enough because the names are plain ASCII.
    return std::u16string(name, name + std::char_traits<char>::length(name));
}

// Null until ShowBox stores the pointer, so messages that arrive while the window is being created
// must cope without data.
BoxData* DataOf(HWND box) {
    return reinterpret_cast<BoxData*>(GetWindowLong(box, GWL_USERDATA));
}

// Leaves the text colour white, so the caller sets its own colour afterwards. It relies on the
// caller's font and transparent background mode for the glyph.
void PaintIcon(HDC hdc, UINT icon, int x, int y) {
    if (!icon)
        return;
    COLORREF colour = icon == MB_ICONHAND          ? RGB(200, 0, 0)
                      : icon == MB_ICONEXCLAMATION ? RGB(230, 170, 0)
                                                   : RGB(0, 80, 200);
    const char16_t* glyph = icon == MB_ICONHAND          ? u"x"
                            : icon == MB_ICONQUESTION    ? u"?"
                            : icon == MB_ICONEXCLAMATION ? u"!"
                                                         : u"i";
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Ellipse(hdc, x, y, x + kIconSize, y + kIconSize);
    // The old objects go back first, because a brush must not be deleted while it is selected into
    // a device context.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
    RECT r{x, y, x + kIconSize, y + kIconSize};
    SetTextColor(hdc, RGB(255, 255, 255));
    DrawTextW(hdc, glyph, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The inverse of the sums in BoxSize. With a client height of 58 and no icon the text runs from 8
// to 58 - 22 - 16 = 20, the 12 pixels measured for it. An icon moves the left edge from 8 to 40.
RECT TextArea(const BoxData& data, const RECT& client) {
    int left = kMargin + (data.icon ? kIconSize + kMargin : 0);
    return RECT{left, kMargin, client.right - kMargin, client.bottom - kButtonHeight - 2 * kMargin};
}

LRESULT BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    BoxData* data = DataOf(hwnd);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
        if (data) {
            HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
            SetBkMode(hdc, TRANSPARENT);
            PaintIcon(hdc, data->icon & MB_ICONMASK, kMargin, kMargin);
            SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
            RECT text = TextArea(*data, client);
            DrawTextW(hdc, data->text.c_str(), static_cast<int>(data->text.size()), &text, kTextFormat);
            SelectObject(hdc, oldFont);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_COMMAND: {
        if (!data)
            return 0;
        int id = LOWORD(wParam);
        // Only an id the box really offers can end it, so IDCANCEL does nothing in a Yes/No box.
        if (std::find(data->buttons.begin(), data->buttons.end(), id) != data->buttons.end()) {
            EndModalLoop(hwnd, id);
        } else if (id == IDOK) {
            // IDOK in a box without an OK button stands for the default button: in a Yes/No box
            // with default index 1 the answer is IDNO.
            EndModalLoop(hwnd, data->buttons[data->defaultIndex]);
        }
        return 0;
    }
    case WM_CLOSE:
        if (data) {
            // Closing counts as Cancel where there is one, otherwise as the default button, so a
            // plain OK box gives IDOK. The message isn't passed on to DefWindowProc, as ShowBox
            // destroys the window once its loop has ended.
            bool cancellable = std::find(data->buttons.begin(), data->buttons.end(), IDCANCEL) != data->buttons.end();
            EndModalLoop(hwnd, cancellable ? IDCANCEL : data->buttons[data->defaultIndex]);
        }
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Holding the mouse capture is the pressed state, so no field is needed for it. A click runs from
// button down, which takes the capture, to button up inside the client area, which sends
// WM_COMMAND to the box.
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        bool pressed = GetCapture() == hwnd;
        DrawFrameControl(hdc, &client, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
        if (GetFocus() == hwnd) {
            RECT focus{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
            DrawFocusRect(hdc, &focus);
        }
        // Room for 15 characters and the terminator; the longest name, "Cancel", needs 6.
        char16_t label[16] = {};
        GetWindowText(hwnd, label, 16);
        HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(hdc, label, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(hdc, oldFont);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        SetCapture(hwnd);
        SetFocus(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONUP: {
        // Without the capture, the press didn't begin on this button or was taken away from it.
        if (GetCapture() != hwnd)
            return 0;
        // Released before the command is sent, so the box doesn't act on it while the mouse is
        // still captured.
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, TRUE);
        RECT client;
        GetClientRect(hwnd, &client);
        // The coordinates are signed: under capture the mouse may be let go left of or above the
        // button, which gives negative values. Letting go outside cancels the click.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom) {
            SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), 0), reinterpret_cast<LPARAM>(hwnd));
        }
        return 0;
    }
    case WM_SETFOCUS:
    // The focus rectangle is drawn only in WM_PAINT, so gaining or losing the focus needs a
    // repaint.
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // Asks for no keys, which leaves Tab, Enter and the like to the dialog handling in the modal
    // loop.
    case WM_GETDLGCODE: return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void EnsureClasses() {
    WNDCLASS wc;
    // Both classes are registered together, so finding the first one stands for both.
    if (GetClassInfo(nullptr, kBoxClass, &wc))
        return;
    wc = WNDCLASS{};
    wc.lpfnWndProc = BoxProc;
    wc.lpszClassName = kBoxClass;
    RegisterClass(&wc);
    wc.lpfnWndProc = ButtonProc;
    wc.lpszClassName = kButtonClass;
    RegisterClass(&wc);
}

// Gives the outer window size: the text is measured at a chosen width, then margins, button row
// and frame are added.
SIZE BoxSize(const BoxData& data) {
    SIZE screen = ScreenSize();
    int width = std::min<int>(screen.cx - 2 * kMargin, 224);
    // Wide enough for the whole button row: three buttons need 3 * 64 + 8 = 200, which matters
    // once the screen is too narrow for the usual 224.
    width = std::max<int>(width, static_cast<int>(data.buttons.size()) * (kButtonWidth + kMargin) + kMargin);
    HDC hdc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    RECT text{0, 0, width - 2 * kMargin - (data.icon ? kIconSize + kMargin : 0), 0};
    // DT_CALCRECT only measures and sets the bottom of the rectangle. Font and format flags must
    // be those of BoxProc, or the text would wrap differently when painted.
    DrawTextW(hdc, data.text.c_str(), static_cast<int>(data.text.size()), &text, kTextFormat | DT_CALCRECT);
    SelectObject(hdc, oldFont);
    ReleaseDC(nullptr, hdc);
    int textHeight = std::max<int>(text.bottom, data.icon ? kIconSize : 0);
    // The three margins lie above the text, between text and buttons, and below the buttons: 12
    // pixels of text give 12 + 22 + 24 = 58.
    int height = textHeight + kButtonHeight + 3 * kMargin;
    RECT frame{0, 0, width, height};
    // These styles must match the ones ShowBox creates the window with, or the client area comes
    // out at another size.
    AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION, FALSE, WS_EX_DLGMODALFRAME);
    return SIZE{std::min<LONG>(frame.right - frame.left, screen.cx),
                std::min<LONG>(frame.bottom - frame.top, screen.cy)};
}

// Returns the id of the chosen button, or 0 if the box couldn't be created or the loop ended
// without an answer.
int ShowBox(HWND owner, BoxData& data, LPCWSTR caption) {
    EnsureClasses();
    SIZE screen = ScreenSize();
    SIZE size = BoxSize(data);
    // Created without WS_VISIBLE, so the box is shown only once its data and buttons are in place.
    HWND box = CreateWindowEx(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kBoxClass, caption ? caption : u"",
                              WS_POPUP | WS_CAPTION, (screen.cx - size.cx) / 2, (screen.cy - size.cy) / 2, size.cx,
                              size.cy, owner, nullptr, nullptr, nullptr);
    if (!box)
        return 0;
    SetWindowLong(box, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&data));
    RECT client;
    GetClientRect(box, &client);
    int count = static_cast<int>(data.buttons.size());
    // Centres the row: two buttons in a client width of 224 start at (224 - 112 - 8) / 2 = 52, the
    // second at 116, leaving 52 on the right.
    int x = (client.right - count * kButtonWidth - (count - 1) * kMargin) / 2;
    HWND defaultButton = nullptr;
    for (std::size_t i = 0; i < data.buttons.size(); ++i) {
        std::u16string label = ButtonLabel(data.buttons[i]);
        HWND button =
            CreateWindowEx(0, kButtonClass, label.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, x,
                           client.bottom - kMargin - kButtonHeight, kButtonWidth, kButtonHeight, box,
                           reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(data.buttons[i])), nullptr, nullptr);
        if (i == data.defaultIndex)
            defaultButton = button;
        x += kButtonWidth + kMargin;
    }
    HWND ownerTop = nullptr;
    {
        ui_detail::WindowsLock lock;
        ownerTop = ui_detail::TopLevelOf(owner);
    }
    // EnableWindow returns nonzero if the window was already disabled, so this is true only when
    // this call did the disabling. An owner that something else had disabled stays that way
    // afterwards.
    bool disabledOwner = ownerTop && IsWindowEnabled(ownerTop) && !EnableWindow(ownerTop, FALSE);
    // Read before the box is shown and a button takes the focus.
    HWND previousFocus = GetFocus();
    ShowWindow(box, SW_SHOW);
    if (defaultButton)
        SetFocus(defaultButton);
    auto answer = static_cast<int>(RunModalLoop(box));
    // The owner is enabled before the box goes and the focus returns, so the focus doesn't go back
    // into a disabled window.
    if (disabledOwner)
        EnableWindow(ownerTop, TRUE);
    DestroyWindow(box);
    // The window may have been destroyed while the loop was running.
    if (previousFocus && IsWindow(previousFocus))
        SetFocus(previousFocus);
    return answer;
}

}  // namespace

int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    BoxData data;
    data.text = text ? text : u"";
    data.icon = type & MB_ICONMASK;
    data.buttons = ButtonsOf(type);
    // The default button bits count in steps of 0x100, so the second button gives 1. A number past
    // the end falls back to the last button: 3 in a Yes/No box becomes 1.
    data.defaultIndex = std::min<std::size_t>((type & MB_DEFMASK) >> 8, data.buttons.size() - 1);
    // An answer from here means no window is created at all.
    if (auto answer =
            ui_detail::AnswerMessageBoxUnshown(caption ? caption : u"", data.text, data.buttons, data.defaultIndex)) {
        return *answer;
    }
    // An owner that no longer exists is treated as no owner.
    return ShowBox(owner && IsWindow(owner) ? owner : nullptr, data, caption);
}

}  // namespace osl

namespace osl::ui {

// Returns string literals, so the caller neither frees nor copies them. ShowBox takes its button
// labels from here.
const char* MessageBoxButtonName(int id) {
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "?";
    }
}

}  // namespace osl::ui
