// Hover tracking: the timer that follows the cursor off a highlighted tab.
#include "tab/tab_win32_hover.h"

#include "osl/controls/tab.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

namespace {

// UpdateWindow runs the paint before this returns, so a caller's changes to the hover state must
// be made before the call. For an index without an item the rectangle is empty and nothing is
// invalidated.
void Repaint(osl::HWND tab, int index) {
    const osl::RECT rect = Ze_TabHover::RepaintRect(tab, index);
    (void)osl::InvalidateRect(tab, &rect, osl::TRUE);
    (void)osl::UpdateWindow(tab);
}

bool CursorOver(osl::HWND tab, int index) {
    if (index < 0)
        return false;
    osl::RECT item{};
    if (osl::SendMessage(tab, osl::TCM_GETITEMRECT, static_cast<osl::WPARAM>(index),
                         reinterpret_cast<osl::LPARAM>(&item)) == 0)
        return false;
    osl::POINT cursor{};
    (void)osl::GetCursorPos(&cursor);
    (void)osl::ScreenToClient(tab, &cursor);
    return cursor.x >= item.left && cursor.x < item.right && cursor.y >= item.top && cursor.y < item.bottom;
}

}  // namespace

// The item's own rectangle with the room the selected tab grows by: a tab
// rectangle taken through TCM_ADJUSTRECT would lie below the row and
// repaint nothing.
osl::RECT Ze_TabHover::RepaintRect(osl::HWND tab, int index) {
    osl::RECT rect{};
    if (osl::SendMessage(tab, osl::TCM_GETITEMRECT, static_cast<osl::WPARAM>(index),
                         reinterpret_cast<osl::LPARAM>(&rect)) == 0)
        return osl::RECT{};
    return osl::RECT{rect.left - kSelectedGrowth, rect.top - kSelectedGrowth, rect.right + kSelectedGrowth,
                     rect.bottom + kSelectedGrowth};
}

// This doesn't set m_index: the repaint it forces reaches Ze_TabWin32::PaintItem, which calls
// Record for the item under the cursor. While the timer runs, further moves are ignored, so a move
// to a neighbouring tab waits until a tick has ended the current hover.
void Ze_TabHover::OnMouseMove(osl::HWND tab, osl::POINT point) {
    if (!m_on || m_timerRunning)
        return;
    osl::TCHITTESTINFO hit;
    hit.pt = point;
    const auto index =
        static_cast<int>(osl::SendMessage(tab, osl::TCM_HITTEST, 0, reinterpret_cast<osl::LPARAM>(&hit)));
    if (index < 0)
        return;
    m_timerRunning = true;
    (void)osl::SetTimer(tab, kTimerId, kTimerMs, nullptr);
    Repaint(tab, index);
}

void Ze_TabHover::OnTimer(osl::HWND tab) {
    // An m_index of -1 counts as not over, so a timer whose repaint recorded no tab stops at its
    // first tick.
    if (CursorOver(tab, m_index))
        return;
    (void)osl::KillTimer(tab, kTimerId);
    m_timerRunning = false;
    // The index is kept for the rectangle but cleared before the repaint, because the painter
    // compares Index() with the item it draws.
    const int left = m_index;
    m_index = -1;
    Repaint(tab, left);
}
