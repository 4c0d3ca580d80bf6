// What the controls share: telling the parent through WM_COMMAND, the font a
// control draws with (WM_SETFONT, else the default GUI font) and its font
// and text messages, the parent's
// background brush for a static-like control, and case-free comparison.
#pragma once

#include <string>
#include <vector>

#include "osl/gdi/gdi.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/window.h"

namespace osl::controls_detail {

void NotifyParent(HWND control, WORD code);
// Fills the header (sender, its id, code) and sends it to the parent as
// WM_NOTIFY; answers the parent's result, 0 without a parent.
LRESULT NotifyParentWith(HWND control, NMHDR& header, UINT code);

// The font a control was given, or the default GUI font.
HFONT ControlFont(HFONT given);

// The brush the parent answers to WM_CTLCOLORSTATIC for this control.
HBRUSH StaticBackground(HWND control, HDC hdc);

// WM_SETFONT (the font kept in `font`, repainted when lParam asks) and
// WM_GETFONT of a control that draws with its own font: true with the
// answer in `result`, false for any other message.
bool HandleFontMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font, LRESULT& result);

// WM_SETTEXT stored by the default procedure, then the control repainted.
LRESULT SetTextAndRepaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Orders texts without regard to letter case (Latin letters fold).
int CompareNoCase(const std::u16string& a, const std::u16string& b);
bool StartsWithNoCase(const std::u16string& text, const std::u16string& prefix);

inline bool Contains(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The selected index of a list after the item at `erased` is taken out:
// -1 when it was the selected one.
inline int SelectionAfterErase(int selected, int erased) {
    if (selected == erased)
        return -1;
    return selected > erased ? selected - 1 : selected;
}

// The bit of a window style, as a bool.
bool HasStyle(HWND hwnd, DWORD bits);

// A DC over the window with a control's font selected, released on scope
// exit: for measuring text outside painting.
class MeasuringDc {
public:
    MeasuringDc(HWND hwnd, HFONT font) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {
        m_old = SelectObject(m_dc, ControlFont(font));
    }
    ~MeasuringDc() {
        SelectObject(m_dc, m_old);
        ReleaseDC(m_hwnd, m_dc);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    HDC dc() const { return m_dc; }

private:
    HWND m_hwnd;
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

// Width of each prefix of `text` (index i: the first i characters) in the
// font of `dc`.
std::vector<int> MeasurePrefixWidths(HDC dc, const std::u16string& text);

}  // namespace osl::controls_detail
