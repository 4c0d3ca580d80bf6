// Fitting a template dialog to the screen; see dialog_fit_internal.h.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dialog_fit_internal.h"
#include "osl/controls/static.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"

using namespace osl;

namespace ze_windows_detail {
namespace {

// Fits a dialog in two passes that share one method: take a snapshot of the child rectangles,
// change the copies, then move the windows. The first pass cuts excess width, and the second adds
// height where text no longer fits. Width has to come first, because the height of wrapped text
// depends on it.
struct Control {
    HWND hwnd;
    RECT rect;  // in the dialog's client coordinates
};

std::vector<Control> Controls(HWND dialog) {
    std::vector<Control> controls;
    // Walks direct children only, in z-order, which need not be their order on the screen.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        MapWindowPoints(nullptr, dialog, corners, 2);
        controls.push_back({child, RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y}});
    }
    return controls;
}

std::u16string TextOf(HWND hwnd) {
    // One unit more than the length leaves room for the terminator, which the later resize cuts
    // off.
    std::u16string text(static_cast<std::size_t>(std::max(GetWindowTextLength(hwnd), 0)) + 1, u'\0');
    const int length = GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

// Class names compare without regard to case.
bool IsText(HWND hwnd) {
    // A class name too long for the buffer is cut to 15 units and then fails the length
    // comparison.
    char16_t name[16] = {};
    const int length = GetClassName(hwnd, name, 16);
    const std::u16string_view expected(WC_STATIC);
    return static_cast<std::size_t>(length) == expected.size() &&
           std::equal(expected.begin(), expected.end(), name, [](char16_t a, char16_t b) {
               const auto lower = [](char16_t c) {
                   return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
               };
               return lower(a) == lower(b);
           });
}

// The height the control's text takes wrapped into its width.
LONG WrappedHeight(HWND hwnd, LONG width) {
    const std::u16string text = TextOf(hwnd);
    if (text.empty() || width <= 0)
        return 0;
    HDC hdc = GetDC(hwnd);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(hdc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    RECT bounds{0, 0, width, 0};
    // DT_CALCRECT draws nothing; it extends the bottom of bounds to the height of the wrapped
    // text.
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return bounds.bottom - bounds.top;
}

void Place(const Control& control) {
    MoveWindow(control.hwnd, control.rect.left, control.rect.top, control.rect.right - control.rect.left,
               control.rect.bottom - control.rect.top, FALSE);
}

}  // namespace

void NarrowDialogToScreen(HWND dialog) {
    RECT window{};
    RECT client{};
    if (!GetWindowRect(dialog, &window) || !GetClientRect(dialog, &client))
        return;
    const LONG excess = std::max<LONG>(0, (window.right - window.left) - GetSystemMetrics(SM_CXSCREEN));
    if (excess == 0)
        return;
    std::vector<Control> controls = Controls(dialog);
    LONG rightmost = 0;
    for (const Control& control : controls)
        rightmost = std::max(rightmost, control.rect.right);
    const LONG margin = std::max<LONG>(0, client.right - rightmost);
    // With a window 300 wide on a screen of 240, the excess is 60. If the client is 294 wide and
    // the rightmost control ends at 286, the margin is 8 and the edge is 294 - 60 - 8 = 226.
    const LONG edge = client.right - excess - margin;
    for (Control& control : controls) {
        // Controls already left of the edge keep their width. One that starts beyond it, say at
        // 230, is left 1 pixel wide rather than with a negative width.
        control.rect.right = std::max(control.rect.left + 1, std::min(control.rect.right, edge));
        Place(control);
    }
    MoveWindow(dialog, window.left, window.top, window.right - window.left - excess, window.bottom - window.top, TRUE);
}

void GrowTextBoxes(HWND dialog, const Ze_ContentHeight& contentHeight) {
    RECT window{};
    if (!GetWindowRect(dialog, &window))
        return;
    std::vector<Control> controls = Controls(dialog);
    // Top to bottom, so that a text grown pushes down what lies below it,
    // texts further down included.
    std::sort(controls.begin(), controls.end(),
              [](const Control& a, const Control& b) { return a.rect.top < b.rect.top; });
    // Sum of all growth, added to the dialog's height at the end so that the pushed controls still
    // have room.
    LONG grown = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        RECT& rect = controls[i].rect;
        if (!IsText(controls[i].hwnd))
            continue;
        const LONG width = rect.right - rect.left;
        // A negative answer, or no callback at all, falls back to measuring the window text.
        LONG needed = contentHeight ? contentHeight(controls[i].hwnd, width) : -1;
        if (needed < 0)
            needed = WrappedHeight(controls[i].hwnd, width);
        const LONG more = needed - (rect.bottom - rect.top);
        if (more <= 0)
            continue;
        // The old bottom decides what lies below. A box from 10 to 30 that needs 50 grows by 30: a
        // control at 30 moves to 60, while one beside it at 29 stays. Everything below shifts
        // equally, so the sorted order still holds for the texts that follow.
        const LONG bottom = rect.bottom;
        rect.bottom += more;
        for (Control& below : controls) {
            if (&below.rect != &rect && below.rect.top >= bottom) {
                below.rect.top += more;
                below.rect.bottom += more;
            }
        }
        grown += more;
    }
    if (grown == 0)
        return;
    // Windows move only after all heights are settled. Place does not repaint; the dialog's own
    // move does.
    for (const Control& control : controls)
        Place(control);
    MoveWindow(dialog, window.left, window.top, window.right - window.left, window.bottom - window.top + grown, TRUE);
}

void FitDialogToScreen(HWND dialog) {
    NarrowDialogToScreen(dialog);
    GrowTextBoxes(dialog);
}

}  // namespace ze_windows_detail
