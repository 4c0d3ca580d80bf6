// A view larger than its window: it keeps a total size in pixels, shows
// scroll bars when the window is smaller, moves its origin and its child
// windows as it scrolls.
#pragma once

#include "osl/appfw/view.h"

namespace osl {

class CScrollView : public CView {
public:
    // A zero page or line size takes the client size or a tenth of it.
    void SetScrollSizes(SIZE total, SIZE page = SIZE{}, SIZE line = SIZE{});
    SIZE GetTotalSize() const { return m_total; }
    POINT GetScrollPosition() const { return m_position; }
    void ScrollToPosition(POINT position);

protected:
    void OnPrepareDC(HDC hdc) override;
    void OnSize(UINT kind, int cx, int cy) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateBars();
    void OnScroll(int bar, WORD code);
    void MoveTo(POINT position);

    SIZE m_total;
    SIZE m_page;
    SIZE m_line;
    POINT m_position;
    bool m_updatingBars = false;
};

}  // namespace osl
