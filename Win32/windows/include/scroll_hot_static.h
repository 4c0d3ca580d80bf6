// CScrollHotStatic: a static control that draws a list of lines, each plain
// text (black) or a link (underlined blue) at its own left offset, one line
// height apart. In static mode the text stands still; in scroll mode a 30 ms
// timer repaints it and the text rises from the bottom, wrapping around.
//
// A tap on a link line marks it (drawn red) and opens its target through the
// shell opener; the line marked before it becomes visited (drawn purple).
#pragma once

#include <memory>
#include <vector>

#include "osl/appfw/wnd.h"
#include "ze_shell_opener.h"
#include "ze_staticitem.h"

namespace ze_windows_detail {
class OwnedGdiObject;
}

class CScrollHotStatic : public osl::CWnd {
public:
    // Line flags (the second value of each line).
    static constexpr int kFlagActive = 1;
    static constexpr int kFlagVisited = 2;
    static constexpr osl::UINT_PTR kScrollTimerId = 1000;
    static constexpr osl::UINT kScrollPeriodMs = 30;

    explicit CScrollHotStatic(Ze_ShellOpener* opener = nullptr);
    ~CScrollHotStatic() override;

    // Appends a line; the offset text is read as an integer, a null link is empty.
    void AddItem(const char16_t* text, const char16_t* link, const char16_t* offset);
    void AddItem(const char16_t* text, const char16_t* link, int offset);

    const Ze_StaticItemList& Lines() const noexcept { return m_lines; }
    // The distance between lines, -1 until a paint measured it.
    int LineHeight() const noexcept { return m_lineHeight; }
    // The height the lines take standing still, one line height each,
    // measured as a paint measures it.
    int LinesHeight() const;
    // The running timer's id, or -1.
    osl::UINT_PTR TimerId() const noexcept { return m_timerId; }
    // Where the line was drawn at the last paint (client coordinates).
    bool GetLineRect(int index, osl::RECT* rect) const;
    // The line drawn at a client point (the first one that covers it), or -1.
    int HitTest(int x, int y) const;
    // How far the text has risen in scroll mode, in pixels.
    int ScrollOffset() const noexcept { return m_scrollOffset; }

    osl::COLORREF m_linkColour = osl::RGB(0, 0, 255);
    osl::COLORREF m_textColour = osl::RGB(0, 0, 0);
    osl::COLORREF m_activeColour = osl::RGB(255, 0, 0);
    osl::COLORREF m_visitedColour = osl::RGB(128, 0, 128);
    // 1: the text stands still; 0: scroll mode. Set before the first paint.
    int m_staticMode = 1;

protected:
    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;

private:
    void OnPaint();
    void MakeFonts(osl::HDC hdc);
    void DrawLines(osl::HDC hdc, const osl::RECT& area, int top);
    void PaintScrolling(osl::HDC hdc, const osl::RECT& client);
    osl::COLORREF LineColour(const Ze_StaticItem& line) const;
    void OnTap(int x, int y);

    Ze_ShellOpener* m_opener;
    int m_erased = 0;
    std::unique_ptr<ze_windows_detail::OwnedGdiObject> m_linkFont;
    std::unique_ptr<ze_windows_detail::OwnedGdiObject> m_plainFont;
    int m_lineHeight = -1;
    osl::UINT_PTR m_timerId = static_cast<osl::UINT_PTR>(-1);
    Ze_StaticItemList m_lines;
    std::vector<osl::RECT> m_lineRects;
    int m_scrollOffset = 0;
    osl::COLORREF m_background = osl::RGB(255, 255, 255);
};
