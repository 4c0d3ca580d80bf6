// Tracking a popup menu: each open level is a topmost popup window drawn by
// the layer; a modal loop runs until an item is picked or the menu is
// dismissed. The first level holds the mouse capture. A menu bar's popups
// are tracked one after another as the keys move between them.
#include <algorithm>

#include "input_state_internal.h"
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

// Runs a menu as a nested message loop. Track opens the first level, gives mouse messages to
// HandlePointer and key messages to HandleKeyboard, and dispatches the rest until a handler sets
// `done`, a quit message comes or the owner goes. The handlers share the thread's `tracking`
// pointer, which must be set before they are called; its `levels` vector is the stack of open
// popups, deepest last. Activate records the picked command there, and TrackPopupMenuEx,
// TrackMenuBar or ClickMenuBar returns or posts it once the loop has ended.
constexpr char16_t kPopupClass[] = u"osl.menu.popup";

// `items` is a copy made when the level opens, so later changes to the menu do not shift what is
// shown. `hot` indexes it, with -1 for no marked item.
struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    std::vector<MenuItem> items;
    int hot = -1;
};

struct Tracking {
    std::vector<Level> levels;
    bool done = false;
    // 0 stands for nothing picked, so an item whose id is 0 looks the same as a dismissed menu.
    UINT command = 0;
    // A popup of a menu bar: Left and Right may end the tracking for the
    // popup beside it, which `step` then names (-1 before, 1 after).
    bool ofBar = false;
    int step = 0;
};

// Points at a Tracking on Track's stack, and is null while this thread tracks no menu.
thread_local Tracking* tracking = nullptr;

int ItemHeight(const MenuItem& item) {
    return item.IsSeparator() ? ui_detail::kMenuSeparatorHeight : ui_detail::kMenuItemHeight;
}

SIZE MeasurePopup(const std::vector<MenuItem>& items) {
    HDC hdc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    // Starts from a least width of 60 and two rows for the frame. Two items around a separator
    // give a height of 2 + 20 + 7 + 20 = 49, and a text 40 wide gives a width of 40 + 36 + 2 = 78.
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

// Null is a normal answer: a popup's window is created before its level records it, and is
// destroyed after its level has left the stack.
Level* LevelOf(HWND hwnd) {
    if (!tracking)
        return nullptr;
    for (Level& level : tracking->levels) {
        if (level.window == hwnd)
            return &level;
    }
    return nullptr;
}

// Rows start at 1, below the frame, and must add up as they do in ItemTop and PaintPopup. With an
// item followed by a separator, y from 1 to 20 gives 0 and y from 21 to 27 gives 1; the frame rows
// give -1.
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

int FirstEnabled(const std::vector<MenuItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].IsEnabled())
            return static_cast<int>(i);
    }
    return -1;
}

// Folds only A to Z; other letters compare as they are.
char16_t FoldCase(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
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
            // The mouse can make a disabled item or a separator hot, so the highlight also asks
            // whether the item is enabled.
            bool hot = static_cast<int>(i) == level->hot && item.IsEnabled();
            if (hot)
                FillRect(hdc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(!item.IsEnabled() ? COLOR_GRAYTEXT
                                          : hot             ? COLOR_HIGHLIGHTTEXT
                                                            : COLOR_MENUTEXT));
            if (item.state & MF_CHECKED) {
                // The mark stays inside the text margin: 4 in from the left and 18 - 8 = 10 wide,
                // which ends 4 short of the text.
                RECT mark{row.left + 4, row.top + 4, row.left + 4 + ui_detail::kMenuTextMargin - 8, row.bottom - 4};
                HBRUSH brush = GetSysColorBrush(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
                HGDIOBJ oldBrush = SelectObject(hdc, brush);
                if (item.type & MFT_RADIOCHECK) {
                    // Ellipse fills with the brush selected above, while FillRect takes its brush
                    // as an argument.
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

// Opens a level; from the keyboard its first item is marked.
HWND OpenLevel(HMENU menu, POINT at, UINT flags, HWND owner, bool byKey) {
    // Sent before the items are copied, so that what the owner changes in the menu while handling
    // it still shows in this popup.
    if (!(flags & TPM_NONOTIFY) && owner) {
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    }
    Level level;
    level.menu = menu;
    level.items = ui_detail::MenuItems(menu);
    if (byKey)
        level.hot = FirstEnabled(level.items);
    SIZE size = MeasurePopup(level.items);
    SIZE screen = ScreenSize();
    int x = at.x;
    int y = at.y;
    // The alignment flags say which part of the popup lies at the point: for a width of 100 and x
    // = 300, right alignment starts it at 200 and centre alignment at 250.
    if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    else if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    else if (flags & TPM_VCENTERALIGN)
        y -= size.cy / 2;
    // Keeps the popup on the screen: 100 wide on a screen of 800, it starts at 700 at most. The
    // inner max keeps the upper bound from falling below 0 for a popup larger than the screen,
    // which std::clamp does not allow.
    x = std::clamp<int>(x, 0, std::max<int>(0, screen.cx - size.cx));
    y = std::clamp<int>(y, 0, std::max<int>(0, screen.cy - size.cy));
    tracking->levels.push_back(std::move(level));
    HWND window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupClass, u"", WS_POPUP, x, y, size.cx, size.cy,
                                 nullptr, nullptr, nullptr, nullptr);
    tracking->levels.back().window = window;
    // Shown without being activated, so the owner's window stays the active one.
    ShowWindow(window, SW_SHOWNA);
    return window;
}

void CloseLevelsAbove(std::size_t keep) {
    while (tracking->levels.size() > keep) {
        HWND window = tracking->levels.back().window;
        // The level leaves the stack before its window is destroyed, so messages sent during the
        // destruction no longer find it.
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
void Activate(std::size_t levelIndex, UINT flags, HWND owner, bool byKey) {
    Level& level = tracking->levels[levelIndex];
    if (level.hot < 0)
        return;
    // Copied because OpenLevel adds to `levels`, which may move the Level that this item lives in.
    const MenuItem item = level.items[static_cast<std::size_t>(level.hot)];
    if (!item.IsEnabled())
        return;
    if (item.submenu) {
        // Popping deeper levels leaves `level` in place, so the reference still holds for the
        // lines below. It must not be used after OpenLevel, whose arguments are worked out before
        // the call.
        CloseLevelsAbove(levelIndex + 1);
        RECT rect;
        GetWindowRect(level.window, &rect);
        // The new popup overlaps this one by two pixels and is placed level with the row of its
        // item.
        OpenLevel(item.submenu, POINT{rect.right - 2, rect.top + ItemTop(level, level.hot)}, flags, owner, byKey);
        return;
    }
    tracking->done = true;
    tracking->command = item.id;
}

// The deepest level under a screen point, or -1.
int LevelAt(POINT screen) {
    // Goes from the deepest level up because a submenu overlaps its parent, and the point belongs
    // to the one opened last.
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
        // Only a press outside the popups dismisses the menu. Moves and releases out there change
        // nothing, so the release of the click that opened the menu does not close it.
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
            tracking->done = true;
        return;
    }
    auto index = static_cast<std::size_t>(levelIndex);
    POINT client = screen;
    ScreenToClient(tracking->levels[index].window, &client);
    int item = ItemAt(tracking->levels[index], client.y);
    SetHot(index, item);
    // Both press and release activate, so a command can be picked by a click or by dragging to it
    // and letting go. Over the frame the hot item is -1 and Activate does nothing.
    if (message == WM_LBUTTONUP || message == WM_LBUTTONDOWN)
        Activate(index, flags, owner, false);
}

// The keys that move in the menu; false for the others, which may type a
// character.
bool HandleKey(int vk, UINT flags, HWND owner) {
    std::size_t index = tracking->levels.size() - 1;
    Level& level = tracking->levels[index];
    const int count = static_cast<int>(level.items.size());
    auto step = [&](int direction) {
        for (int n = 1; n <= count; ++n) {
            // Adding count keeps the value from going negative. With 3 items, Down from 2 gives (2
            // + 1 + 3) % 3 = 0; with nothing marked, Down starts at 0 and Up at (0 - 1 + 3) % 3 =
            // 2. Disabled items and separators are stepped over, and an empty menu does not enter
            // the loop.
            int candidate = ((level.hot < 0 ? (direction > 0 ? -1 : 0) : level.hot) + direction * n + count) % count;
            if (level.items[static_cast<std::size_t>(candidate)].IsEnabled()) {
                SetHot(index, candidate);
                return;
            }
        }
    };
    // Ends the tracking so that the bar opens the popup beside this one.
    auto toNeighbour = [](int direction) {
        tracking->step = direction;
        tracking->done = true;
    };
    const bool hotOpensSubmenu = level.hot >= 0 && level.items[static_cast<std::size_t>(level.hot)].submenu;
    switch (vk) {
    case VK_DOWN: step(1); break;
    case VK_UP: step(-1); break;
    case VK_RETURN: Activate(index, flags, owner, true); break;
    case VK_RIGHT:
        if (hotOpensSubmenu)
            Activate(index, flags, owner, true);
        else if (tracking->ofBar)
            toNeighbour(1);
        break;
    case VK_ESCAPE:
    case VK_LEFT:
        // Below the first level both keys close just the deepest popup. On the first level Escape
        // ends the tracking with no command, and Left matters only for a bar's popup.
        if (index > 0)
            CloseLevelsAbove(index);
        else if (vk == VK_ESCAPE)
            tracking->done = true;
        else if (tracking->ofBar)
            toNeighbour(-1);
        break;
    default: return false;
    }
    return true;
}

// A typed character picks the item it names on the deepest level; with
// several such items it marks the next of them.
void HandleCharacter(char16_t character, UINT flags, HWND owner) {
    // Drops the space and the control characters, such as those of Backspace and Tab, which name
    // no item.
    if (character <= u' ')
        return;
    const std::size_t index = tracking->levels.size() - 1;
    const Level& level = tracking->levels[index];
    const char16_t wanted = FoldCase(character);
    std::vector<int> named;
    for (std::size_t i = 0; i < level.items.size(); ++i) {
        if (level.items[i].IsEnabled() && MenuMnemonic(level.items[i].text.c_str()) == wanted)
            named.push_back(static_cast<int>(i));
    }
    if (named.empty())
        return;
    if (named.size() == 1) {
        SetHot(index, named.front());
        Activate(index, flags, owner, true);
        return;
    }
    // `named` is in rising order, so upper_bound finds the next one after the mark: for items 1, 4
    // and 6 a mark on 4 moves to 6, and one on 6 finds no later item and wraps to 1. With nothing
    // marked, -1 leads to 1.
    const auto next = std::upper_bound(named.begin(), named.end(), level.hot);
    SetHot(index, next != named.end() ? *next : named.front());
}

// Key and character messages while a menu is tracked; false for others.
bool HandleKeyboard(MSG& msg, UINT flags, HWND owner) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Only a key that does not move in the menu types the character
        // that may name an item: no Return or Escape is left behind for
        // the window below once the menu goes.
        if (!HandleKey(static_cast<int>(msg.wParam), flags, owner))
            TranslateMessage(&msg);
        return true;
    case WM_CHAR:
    case WM_SYSCHAR: HandleCharacter(static_cast<char16_t>(msg.wParam), flags, owner); return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // The menu key, pressed again, leaves the menu.
        if (ui_detail::IsMenuKeyRelease(msg.message, msg.wParam, msg.lParam))
            tracking->done = true;
        return true;
    default: return false;
    }
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintPopup(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Answers the command picked, 0 when the menu was dismissed; for a bar's
// popup, `step` names the neighbour the keys moved to (0: none).
UINT Track(HMENU menu, UINT flags, POINT at, HWND owner, bool ofBar, bool byKey, int* step) {
    EnsurePopupClass();
    Tracking state;
    state.ofBar = ofBar;
    Tracking* outer = tracking;
    // Set before OpenLevel, which pushes the first level through this pointer.
    tracking = &state;
    HWND first = OpenLevel(menu, at, flags, owner, byKey);
    // With the capture, mouse messages come to the first popup even when the pointer is elsewhere.
    // That is why the loop turns their positions into screen coordinates and looks up the level
    // itself.
    HWND previousCapture = SetCapture(first);
    const bool ownerShown = owner != nullptr && IsWindowVisible(owner);
    MSG msg;
    while (!state.done) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // The quit message is posted again for the loop outside this one, which would
            // otherwise not learn of it.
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
        if (HandleKeyboard(msg, flags, owner))
            continue;
        DispatchMessage(&msg);
        // A menu goes with its owner: one hidden or destroyed by what the
        // loop ran (a timer's handler) picks nothing, so that the code that
        // tracked the menu returns rather than wait for input under it. An
        // owner hidden from the start (a message window) is not watched.
        if (ownerShown && !IsWindowVisible(owner))
            break;
    }
    // Released only while the first popup still holds it, so a capture taken by code the loop ran
    // is not dropped here.
    if (GetCapture() == first)
        ReleaseCapture();
    // Back to its holder while that still shows: a hidden window holds no
    // capture.
    if (previousCapture && IsWindowVisible(previousCapture))
        SetCapture(previousCapture);
    // Must come before `tracking` is put back, since closing levels works through that pointer.
    CloseLevelsAbove(0);
    tracking = outer;
    if (step)
        *step = state.done ? state.step : 0;
    // Leaving the loop through a break keeps `done` false, which counts as dismissed whatever else
    // was recorded.
    return state.done ? state.command : 0;
}

// The item `step` items on from `index` that has a popup, wrapping around;
// `index` itself when no other has one.
int NeighbourWithPopup(int count, int index, int step, const std::function<MenuBarPopup(int)>& popupAt) {
    for (int n = 1; n < count; ++n) {
        // The second remainder brings a negative value into range: with 4 items, going back from 0
        // gives (-1 % 4 + 4) % 4 = 3.
        const int candidate = ((index + step * n) % count + count) % count;
        if (IsMenu(popupAt(candidate).menu))
            return candidate;
    }
    return index;
}

}  // namespace

namespace ui_detail {

bool ClickMenuBar(HWND hwnd, POINT screen) {
    HMENU menu = nullptr;
    RECT bar{};
    {
        // The menu and the bar's place are copied out under the lock, which has to end before the
        // popup's message loop starts running handlers.
        WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        if (!w || !w->menu || (w->style & WS_CHILD))
            return false;
        menu = w->menu;
        RECT client = ClientScreenRect(*w);
        RECT window = WindowScreenRect(*w);
        // The bar lies right above the client area and its sunken edge, if it has one. With a
        // client top of 60, a menu height of 20 and an edge of 2, it runs from 38 to 58.
        int top = client.top - GetSystemMetrics(SM_CYMENU) -
                  ((w->exStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : 0);
        bar = RECT{window.left, top, window.right, top + GetSystemMetrics(SM_CYMENU)};
    }
    if (!Contains(bar, screen))
        return false;
    int left = 0;
    int index = MenuBarItemAt(menu, screen.x - bar.left, &left);
    // A press on an empty part of the bar or on a disabled item still counts as handled, though
    // nothing opens.
    if (index < 0)
        return true;
    auto items = MenuItems(menu);
    const MenuItem& item = items[static_cast<std::size_t>(index)];
    if (!item.IsEnabled())
        return true;
    UINT command = item.id;
    if (item.submenu) {
        // TPM_RETURNCMD makes the call answer the command instead of posting it, so the post below
        // is the only one. A dismissed popup answers 0 and nothing is posted.
        command = static_cast<UINT>(TrackPopupMenuEx(item.submenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD,
                                                     bar.left + left, bar.bottom, hwnd, nullptr));
    }
    if (command)
        PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<int>(command), 0), 0);
    return true;
}

}  // namespace ui_detail

// "&File" gives 'f' and "Save" gives 's' from its first letter. A doubled ampersand is skipped as
// a pair, so "A && &B" gives 'b'. Null, empty text, or text that starts with an ampersand but
// marks no letter gives 0.
char16_t MenuMnemonic(const char16_t* text) {
    if (!text)
        return 0;
    const std::u16string_view view(text);
    for (std::size_t i = 0; i + 1 < view.size(); ++i) {
        if (view[i] != u'&')
            continue;
        if (view[i + 1] != u'&')
            return FoldCase(view[i + 1]);
        ++i;
    }
    return view.empty() || view[0] == u'&' ? 0 : FoldCase(view[0]);
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void*) {
    // One menu at a time per thread: a handler run by the loop cannot start a second one.
    if (!IsMenu(menu) || tracking)
        return FALSE;
    UINT command = Track(menu, flags, POINT{x, y}, owner, false, false, nullptr);
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(command);
    if (command && owner)
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(command), 0), 0);
    return command ? TRUE : FALSE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

UINT TrackMenuBar(int count, int first, bool fromKeyboard, const std::function<MenuBarPopup(int)>& popupAt,
                  const std::function<void(int)>& mark, HWND owner) {
    if (tracking || first < 0 || first >= count)
        return 0;
    UINT command = 0;
    // Each round tracks one popup of the bar. A `step` of 0 means a command was picked or the menu
    // was dismissed, which ends the loop; otherwise the popup beside it is next, or the same one
    // again when no other item has a popup.
    for (int index = first;;) {
        const MenuBarPopup popup = popupAt(index);
        if (!IsMenu(popup.menu))
            break;
        mark(index);
        int step = 0;
        command =
            Track(popup.menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, popup.at, owner, true, fromKeyboard, &step);
        if (step == 0)
            break;
        index = NeighbourWithPopup(count, index, step, popupAt);
        // The move was made with a key, so the next popup opens with its first enabled item marked
        // even if the first was opened with the mouse.
        fromKeyboard = true;
    }
    // Clears the mark on the bar on each way out of the loop.
    mark(-1);
    return command;
}

}  // namespace osl
