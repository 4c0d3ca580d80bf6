// Switching to the wait cursor on the first Begin and back on the last End.
#include "osl/appfw/wait_cursor.h"

#include "osl/ui/input.h"

namespace osl {

void CWaitCursorCount::Begin() {
    if (m_count++ == 0)
        m_previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void CWaitCursorCount::End() {
    if (m_count == 0)
        return;
    if (--m_count == 0)
        SetCursor(m_previous);
}

void CWaitCursorCount::Restore() {
    if (m_count > 0)
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

}  // namespace osl
