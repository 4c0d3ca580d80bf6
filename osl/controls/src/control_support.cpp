// Helpers shared by the controls: parent notification, fonts, backgrounds
// and case-free text comparison.
#include <algorithm>

#include "control_support_internal.h"
#include "osl/ui/dialog.h"
#include "osl/ui/message_loop.h"

namespace osl::controls_detail {
namespace {

// Maps a to z and the Latin-1 letters 0xE0 to 0xFE to capitals 0x20 below them, so 0xE9 becomes
// 0xC9. Other characters come back unchanged and so compare by their code.
char16_t Fold(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - u'a' + u'A');
    // 0xF7 is the division sign; folding it would give 0xD7, the multiplication sign, and the two
    // would compare equal. 0xFF stays out because its capital does not lie 0x20 below it.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 0x20);
    return c;
}

}  // namespace

// The send is synchronous: the parent's handler has run by the time this returns and may even have
// destroyed the control.
void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (!parent)
        return;
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

// `header` must be the first member of any larger notification structure, since the parent gets
// only its address and casts it back by the code.
LRESULT NotifyParentWith(HWND control, NMHDR& header, UINT code) {
    header.hwndFrom = control;
    header.idFrom = static_cast<std::uintptr_t>(GetDlgCtrlID(control));
    header.code = code;
    const HWND parent = GetParent(control);
    return parent != nullptr ? SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

bool HandleFontMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font, LRESULT& result) {
    switch (message) {
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    case WM_GETFONT: result = reinterpret_cast<LRESULT>(font); return true;
    default: return false;
    }
}

// The text is stored before the repaint is asked for, so the next paint finds the new text.
LRESULT SetTextAndRepaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT done = DefWindowProc(hwnd, message, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return done;
}

HFONT ControlFont(HFONT given) {
    return given ? given : GetStockObject(DEFAULT_GUI_FONT);
}

// The parent may also set up `hdc` while it answers. A zero answer, like a missing parent, gives
// the button face brush.
HBRUSH StaticBackground(HWND control, HDC hdc) {
    HWND parent = GetParent(control);
    LRESULT answer = parent ? SendMessage(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                                          reinterpret_cast<LPARAM>(control))
                            : 0;
    return answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(COLOR_BTNFACE);
}

// The first differing folded character decides; if there is none, the shorter text comes first.
// "Ab" against "aBc" matches for two characters, then 2 < 3 gives -1.
int CompareNoCase(const std::u16string& a, const std::u16string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char16_t x = Fold(a[i]);
        char16_t y = Fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool StartsWithNoCase(const std::u16string& text, const std::u16string& prefix) {
    if (prefix.size() > text.size())
        return false;
    return CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// The result has one entry more than the text, and entry 0 is 0. Ends of 6, 0 and 14 give 0, 6, 6,
// 14, so widths never fall and can be searched in order.
std::vector<int> MeasurePrefixWidths(HDC dc, const std::u16string& text) {
    std::vector<int> widths(text.size() + 1, 0);
    if (text.empty())
        return widths;
    std::vector<int> ends(text.size(), 0);
    // With a null fit count the extent limit of 0 is ignored, and the end of each character is
    // written.
    SIZE size{0, 0};
    GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), 0, nullptr, ends.data(), &size);
    // A character the font measures as part of its neighbour keeps the
    // neighbour's end.
    for (std::size_t i = 0; i < text.size(); ++i)
        widths[i + 1] = std::max(ends[i], widths[i]);
    return widths;
}

// True only when all of `bits` are set, so a mask of several bits does not ask for any one of
// them.
bool HasStyle(HWND hwnd, DWORD bits) {
    return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & bits) == bits;
}

}  // namespace osl::controls_detail
