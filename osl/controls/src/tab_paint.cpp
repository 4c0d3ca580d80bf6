// Painting of the tab control: the background in the parent's static
// colour, the frame around the display area, then the tabs from the last to
// the first with the selected one on top, larger. Owner-drawn tabs are
// painted by the parent on WM_DRAWITEM; the others get a raised outline and
// their centred label.
#include "control_support_internal.h"
#include "osl/controls/tab.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/paint.h"
#include "owner_draw_internal.h"
#include "tab_internal.h"

namespace osl::controls_detail {
namespace {

// A plain tab: open at the bottom, its label centred.
void DrawPlainTab(HDC hdc, const TabItem& item, RECT rect, HBRUSH background, bool focused) {
    FillRect(hdc, &rect, background);
    RECT outline = rect;
    DrawEdge(hdc, &outline, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
        RECT focus{rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 2};
        DrawFocusRect(hdc, &focus);
    }
}

void PaintTab(HWND tab, HDC hdc, const TabState& s, int index, RECT rect, HBRUSH background) {
    const bool selected = index == s.selected;
    const TabItem& item = s.items[static_cast<std::size_t>(index)];
    if (selected) {
        rect.left -= kTabSelectedGrowth;
        rect.top -= kTabSelectedGrowth;
        rect.right += kTabSelectedGrowth;
    }
    if (HasStyle(tab, TCS_OWNERDRAWFIXED))
        SendDrawItem(tab, OwnerDrawnItem{ODT_TAB, index, selected ? ODS_SELECTED : 0u, hdc, rect,
                                         static_cast<std::uintptr_t>(item.param)});
    else
        DrawPlainTab(hdc, item, rect, background, selected && GetFocus() == tab);
}

}  // namespace

void PaintTabs(HWND tab, const TabState& s) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(tab, &ps);
    RECT client;
    GetClientRect(tab, &client);
    const HBRUSH background = StaticBackground(tab, hdc);
    FillRect(hdc, &client, background);
    RECT body = client;
    TabAdjustRect(tab, s, false, body);
    RECT frame{client.left, body.top - kTabFrame, client.right, client.bottom};
    DrawEdge(hdc, &frame, EDGE_RAISED, BF_RECT);

    const std::vector<RECT> rects = TabItemRects(tab, s);
    const int saved = SaveDC(hdc);
    // Tabs never cover the arrows; the selected one reaches over the frame.
    IntersectClipRect(hdc, client.left, client.top, TabRowRight(tab, s), body.top);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(s.font));
    for (int i = static_cast<int>(rects.size()) - 1; i >= s.first; --i) {
        if (i != s.selected)
            PaintTab(tab, hdc, s, i, rects[static_cast<std::size_t>(i)], background);
    }
    if (s.selected >= s.first && s.selected < static_cast<int>(rects.size()))
        PaintTab(tab, hdc, s, s.selected, rects[static_cast<std::size_t>(s.selected)], background);
    SelectObject(hdc, oldFont);
    RestoreDC(hdc, saved);
    EndPaint(tab, &ps);
}

}  // namespace osl::controls_detail
