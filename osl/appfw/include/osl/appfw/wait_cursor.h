// The wait cursor, counted: it shows from the first Begin until as many
// Ends, and the cursor shown before comes back after the last. Restore
// shows it again after something (a message box) changed the cursor.
#pragma once

#include "osl/types.h"

namespace osl {

class CWaitCursorCount {
public:
    void Begin();
    void End();
    void Restore();
    int Count() const { return m_count; }

private:
    int m_count = 0;
    HCURSOR m_previous = nullptr;
};

// Holds the wait cursor for a scope.
class CWaitCursor {
public:
    explicit CWaitCursor(CWaitCursorCount& count) : m_count(count) { m_count.Begin(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor() { m_count.End(); }
    void Restore() { m_count.Restore(); }

private:
    CWaitCursorCount& m_count;
};

}  // namespace osl
