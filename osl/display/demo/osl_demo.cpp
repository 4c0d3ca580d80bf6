// The platform layer's demo: a window with shapes, Latin and Korean text, a
// ticking timer and a menu bar. Headless it draws into the screen (written
// as PNG when ZE_SCREENSHOT is set); with a display it opens an X window.
// ZE_EXIT=idle ends it once there is nothing left to do.
#include <string>

#include "osl/display/display.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/ui.h"

namespace {

using namespace osl;

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kCommandReset = 100;
constexpr UINT kCommandAbout = 101;
constexpr UINT kCommandExit = 102;

// Counted up by the timer, set to 0 by the Reset command and drawn by Paint; each change must
// invalidate the window to show.
int ticks = 0;

// BeginPaint and EndPaint must enclose the drawing: they mark the window as painted, and without
// them WM_PAINT would keep coming back.
void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // The timer invalidates without erasing, so this fill is what clears the previous tick text
    // before the new one is drawn.
    FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));

    HBRUSH red = CreateSolidBrush(RGB(220, 40, 40));
    RECT box{10, 10, 70, 50};
    FillRect(hdc, &box, red);
    DeleteObject(red);

    HBRUSH blue = CreateSolidBrush(RGB(40, 80, 220));
    // A brush must not be deleted while it is selected, so the old one goes back into the device
    // context first. The pen below follows the same order.
    HGDIOBJ oldBrush = SelectObject(hdc, blue);
    Ellipse(hdc, 90, 10, 150, 50);
    SelectObject(hdc, oldBrush);
    DeleteObject(blue);

    HPEN green = CreatePen(PS_SOLID, 2, RGB(30, 160, 60));
    HGDIOBJ oldPen = SelectObject(hdc, green);
    MoveToEx(hdc, 160, 10, nullptr);
    LineTo(hdc, 220, 50);
    SelectObject(hdc, oldPen);
    DeleteObject(green);

    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    RECT line{10, 60, client.right - 10, 80};
    DrawTextW(hdc, u"Hello, platform layer", -1, &line, DT_LEFT | DT_SINGLELINE);
    line = RECT{10, 84, client.right - 10, 104};
    DrawTextW(hdc, u"안녕하세요", -1, &line, DT_LEFT | DT_SINGLELINE);
    std::u16string tickText = u"Ticks: ";
    // Decimal digits are ASCII, so each char widens to one UTF-16 unit unchanged.
    for (char c : std::to_string(ticks))
        tickText.push_back(static_cast<char16_t>(c));
    line = RECT{10, 108, client.right - 10, 128};
    DrawTextW(hdc, tickText.c_str(), static_cast<int>(tickText.size()), &line, DT_LEFT | DT_SINGLELINE);
    EndPaint(hwnd, &ps);
}

// Messages drive everything: the timer and Reset only change the count and invalidate, and the
// drawing follows in WM_PAINT. Exit destroys the window, which leads to WM_DESTROY and from there
// to the end of the loop.
LRESULT DemoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: SetTimer(hwnd, kTickTimer, 500, nullptr); return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_TIMER:
        ++ticks;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_COMMAND:
        // The low word carries the command id; the high word tells where the command came from.
        switch (LOWORD(wParam)) {
        case kCommandReset:
            ticks = 0;
            InvalidateRect(hwnd, nullptr, FALSE);
            break;
        case kCommandAbout: MessageBox(hwnd, u"Platform layer demo", u"About", MB_OK | MB_ICONINFORMATION); break;
        case kCommandExit: DestroyWindow(hwnd); break;
        default: break;
        }
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, kTickTimer);
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// For MF_POPUP items the id argument carries the submenu's handle. The bar then owns both
// submenus, and the window owns the bar, so nothing here destroys them.
HMENU BuildMenu() {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, kCommandReset, u"Reset");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, kCommandExit, u"Exit");
    HMENU help = CreatePopupMenu();
    AppendMenu(help, MF_STRING, kCommandAbout, u"About");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"File");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), u"Help");
    return bar;
}

}  // namespace

// fontconfig keeps its configuration for the life of the process; the leak
// checker of sanitizer builds is told not to report it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main() {
    display::Install();
    WNDCLASS wc;
    wc.lpfnWndProc = DemoProc;
    wc.lpszClassName = u"osl.demo";
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    if (!RegisterClass(&wc))
        return 1;
    // WS_VISIBLE shows the window on creation, so no ShowWindow call follows.
    HWND main = CreateWindowEx(0, u"osl.demo", u"Demo", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, BuildMenu(), nullptr, nullptr);
    if (!main)
        return 1;
    MSG msg;
    // GetMessage answers 0 for WM_QUIT and -1 on an error; comparing with > 0 ends the loop on
    // both.
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // WM_QUIT carries the value given to PostQuitMessage in wParam, which becomes the exit code.
    return static_cast<int>(msg.wParam);
}
