// Tracking a popup menu: each open level is a topmost popup window drawn by
// the layer; a modal loop runs until an item is picked or the menu is
// dismissed. The first level holds the mouse capture.
#include <algorithm>

#include "menu_internal.h"
#include "osl/gdi/gdi.h"
#include "osl/gdi/screen.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "rect_util_internal.h"
#include "window_manager_internal.h"

namespace osl {
namespace {

using ui_detail::MenuItem;

constexpr char16_t kPopupClass[] = u"osl.menu.popup";

struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    std::vector<MenuItem> items;
    int hot = -1;
};

struct Tracking {
    std::vector<Level> levels;
    bool done = false;
    UINT command = 0;
};

thread_local Tracking* tracking = nullptr;

int ItemHeight(const MenuItem& item) {
    return item.IsSeparator() ? ui_detail::kMenuSeparatorHeight : ui_detail::kMenuItemHeight;
}

SIZE MeasurePopup(const std::vector<MenuItem>& items) {
    HDC hdc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{60, 2};
    for (const MenuItem& item : items) {
        SIZE text{};
        GetTextExtentPoint32W(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &text);
        size.cx = std::max<LONG>(size.cx, text.cx + 2 * ui_detail::kMenuTextMargin + 2);
        size.cy += ItemHeight(item);
    }
    SelectObject(hdc, oldFont);
    ReleaseDC(nullptr, hdc);
    return size;
}

Level* LevelOf(HWND hwnd) {
    if (!tracking)
        return nullptr;
    for (Level& level : tracking->levels) {
        if (level.window == hwnd)
            return &level;
    }
    return nullptr;
}

int ItemAt(const Level& level, int y) {
    int top = 1;
    for (std::size_t i = 0; i < level.items.size(); ++i) {
        int height = ItemHeight(level.items[i]);
        if (y >= top && y < top + height)
            return static_cast<int>(i);
        top += height;
    }
    return -1;
}

int ItemTop(const Level& level, int index) {
    int top = 1;
    for (int i = 0; i < index; ++i)
        top += ItemHeight(level.items[static_cast<std::size_t>(i)]);
    return top;
}

void PaintPopup(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    Level* level = LevelOf(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_MENU));
    if (level) {
        HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(hdc, TRANSPARENT);
        int top = 1;
        for (std::size_t i = 0; i < level->items.size(); ++i) {
            const MenuItem& item = level->items[i];
            RECT row{1, top, client.right - 1, top + ItemHeight(item)};
            top = row.bottom;
            if (item.IsSeparator()) {
                RECT line{row.left + 2, row.top + 3, row.right - 2, row.top + 5};
                DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
                continue;
            }
            bool hot = static_cast<int>(i) == level->hot && item.IsEnabled();
            if (hot)
                FillRect(hdc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(!item.IsEnabled() ? COLOR_GRAYTEXT
                                          : hot             ? COLOR_HIGHLIGHTTEXT
                                                            : COLOR_MENUTEXT));
            if (item.state & MF_CHECKED) {
                RECT mark{row.left + 4, row.top + 4, row.left + 4 + ui_detail::kMenuTextMargin - 8, row.bottom - 4};
                HBRUSH brush = GetSysColorBrush(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
                HGDIOBJ oldBrush = SelectObject(hdc, brush);
                if (item.type & MFT_RADIOCHECK) {
                    Ellipse(hdc, mark.left + 2, mark.top + 2, mark.right - 2, mark.bottom - 2);
                } else {
                    FillRect(hdc, &mark, brush);
                }
                SelectObject(hdc, oldBrush);
            }
            RECT text{row.left + ui_detail::kMenuTextMargin, row.top, row.right - ui_detail::kMenuTextMargin,
                      row.bottom};
            DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            if (item.submenu) {
                RECT arrow{row.right - ui_detail::kMenuTextMargin, row.top, row.right - 4, row.bottom};
                DrawTextW(hdc, u">", 1, &arrow, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
        }
        SelectObject(hdc, oldFont);
    }
    FrameRect(hdc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    EndPaint(hwnd, &ps);
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void EnsurePopupClass() {
    WNDCLASS wc;
    if (GetClassInfo(nullptr, kPopupClass, &wc))
        return;
    wc = WNDCLASS{};
    wc.lpfnWndProc = PopupProc;
    wc.lpszClassName = kPopupClass;
    RegisterClass(&wc);
}

HWND OpenLevel(HMENU menu, POINT at, UINT flags, HWND owner) {
    if (!(flags & TPM_NONOTIFY) && owner) {
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    }
    Level level;
    level.menu = menu;
    level.items = ui_detail::MenuItems(menu);
    SIZE size = MeasurePopup(level.items);
    SIZE screen = ScreenSize();
    int x = at.x;
    int y = at.y;
    if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    else if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    else if (flags & TPM_VCENTERALIGN)
        y -= size.cy / 2;
    x = std::clamp<int>(x, 0, std::max<int>(0, screen.cx - size.cx));
    y = std::clamp<int>(y, 0, std::max<int>(0, screen.cy - size.cy));
    tracking->levels.push_back(std::move(level));
    HWND window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupClass, u"", WS_POPUP, x, y, size.cx, size.cy,
                                 nullptr, nullptr, nullptr, nullptr);
    tracking->levels.back().window = window;
    ShowWindow(window, SW_SHOWNA);
    return window;
}

void CloseLevelsAbove(std::size_t keep) {
    while (tracking->levels.size() > keep) {
        HWND window = tracking->levels.back().window;
        tracking->levels.pop_back();
        DestroyWindow(window);
    }
}

void SetHot(std::size_t levelIndex, int item) {
    Level& level = tracking->levels[levelIndex];
    if (level.hot == item)
        return;
    level.hot = item;
    InvalidateRect(level.window, nullptr, TRUE);
}

// Opens the hot item's popup, or picks its command.
void Activate(std::size_t levelIndex, UINT flags, HWND owner) {
    Level& level = tracking->levels[levelIndex];
    if (level.hot < 0)
        return;
    const MenuItem item = level.items[static_cast<std::size_t>(level.hot)];
    if (!item.IsEnabled())
        return;
    if (item.submenu) {
        CloseLevelsAbove(levelIndex + 1);
        RECT rect;
        GetWindowRect(level.window, &rect);
        OpenLevel(item.submenu, POINT{rect.right - 2, rect.top + ItemTop(level, level.hot)}, flags, owner);
        return;
    }
    tracking->done = true;
    tracking->command = item.id;
}

// The deepest level under a screen point, or -1.
int LevelAt(POINT screen) {
    for (std::size_t i = tracking->levels.size(); i-- > 0;) {
        RECT rect;
        if (GetWindowRect(tracking->levels[i].window, &rect) && ui_detail::Contains(rect, screen))
            return static_cast<int>(i);
    }
    return -1;
}

void HandlePointer(UINT message, POINT screen, UINT flags, HWND owner) {
    int levelIndex = LevelAt(screen);
    if (levelIndex < 0) {
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
            tracking->done = true;
        return;
    }
    auto index = static_cast<std::size_t>(levelIndex);
    POINT client = screen;
    ScreenToClient(tracking->levels[index].window, &client);
    int item = ItemAt(tracking->levels[index], client.y);
    SetHot(index, item);
    if (message == WM_LBUTTONUP || message == WM_LBUTTONDOWN)
        Activate(index, flags, owner);
}

void HandleKey(int vk, UINT flags, HWND owner) {
    std::size_t index = tracking->levels.size() - 1;
    Level& level = tracking->levels[index];
    const int count = static_cast<int>(level.items.size());
    auto step = [&](int direction) {
        for (int n = 1; n <= count; ++n) {
            int candidate = ((level.hot < 0 ? (direction > 0 ? -1 : 0) : level.hot) + direction * n + count) % count;
            if (level.items[static_cast<std::size_t>(candidate)].IsEnabled()) {
                SetHot(index, candidate);
                return;
            }
        }
    };
    switch (vk) {
    case VK_DOWN: step(1); break;
    case VK_UP: step(-1); break;
    case VK_RETURN:
    case VK_RIGHT: Activate(index, flags, owner); break;
    case VK_ESCAPE:
    case VK_LEFT:
        if (index == 0) {
            if (vk == VK_ESCAPE)
                tracking->done = true;
        } else {
            CloseLevelsAbove(index);
        }
        break;
    default: break;
    }
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintPopup(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

UINT Track(HMENU menu, UINT flags, POINT at, HWND owner) {
    EnsurePopupClass();
    Tracking state;
    Tracking* outer = tracking;
    tracking = &state;
    HWND first = OpenLevel(menu, at, flags, owner);
    HWND previousCapture = SetCapture(first);
    const bool ownerShown = owner != nullptr && IsWindowVisible(owner);
    MSG msg;
    while (!state.done) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            state.command = 0;
            break;
        }
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            ClientToScreen(msg.hwnd, &screen);
            HandlePointer(msg.message, screen, flags, owner);
            continue;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            HandleKey(static_cast<int>(msg.wParam), flags, owner);
            continue;
        }
        if (msg.message == WM_KEYUP || msg.message == WM_CHAR || msg.message == WM_SYSKEYUP)
            continue;
        DispatchMessage(&msg);
        // A menu goes with its owner: one hidden or destroyed by what the
        // loop ran (a timer's handler) picks nothing, so that the code that
        // tracked the menu returns rather than wait for input under it. An
        // owner hidden from the start (a message window) is not watched.
        if (ownerShown && !IsWindowVisible(owner))
            break;
    }
    if (GetCapture() == first)
        ReleaseCapture();
    // Back to its holder while that still shows: a hidden window holds no
    // capture.
    if (previousCapture && IsWindowVisible(previousCapture))
        SetCapture(previousCapture);
    CloseLevelsAbove(0);
    tracking = outer;
    return state.done ? state.command : 0;
}

}  // namespace

namespace ui_detail {

bool ClickMenuBar(HWND hwnd, POINT screen) {
    HMENU menu = nullptr;
    RECT bar{};
    {
        WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        if (!w || !w->menu || (w->style & WS_CHILD))
            return false;
        menu = w->menu;
        RECT client = ClientScreenRect(*w);
        RECT window = WindowScreenRect(*w);
        int top = client.top - GetSystemMetrics(SM_CYMENU) -
                  ((w->exStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : 0);
        bar = RECT{window.left, top, window.right, top + GetSystemMetrics(SM_CYMENU)};
    }
    if (!Contains(bar, screen))
        return false;
    int left = 0;
    int index = MenuBarItemAt(menu, screen.x - bar.left, &left);
    if (index < 0)
        return true;
    auto items = MenuItems(menu);
    const MenuItem& item = items[static_cast<std::size_t>(index)];
    if (!item.IsEnabled())
        return true;
    UINT command = item.id;
    if (item.submenu) {
        command = static_cast<UINT>(TrackPopupMenuEx(item.submenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD,
                                                     bar.left + left, bar.bottom, hwnd, nullptr));
    }
    if (command)
        PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<int>(command), 0), 0);
    return true;
}

}  // namespace ui_detail

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void*) {
    if (!IsMenu(menu) || tracking)
        return FALSE;
    UINT command = Track(menu, flags, POINT{x, y}, owner);
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(command);
    if (command && owner)
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(command), 0), 0);
    return command ? TRUE : FALSE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

}  // namespace osl
