// A mark on the display's idle exit: from the definition request until the
// first form has arrived, and while the program is busy, it is not idle,
// even while no message waits, since the replies come from worker threads.
#pragma once

#include "osl/display/display.h"

class Ze_StartPending {
public:
    Ze_StartPending() = default;
    Ze_StartPending(const Ze_StartPending&) = delete;
    Ze_StartPending& operator=(const Ze_StartPending&) = delete;
    ~Ze_StartPending() { End(); }

    void Begin() {
        if (!m_pending)
            osl::display::BeginPendingWork();
        m_pending = true;
    }
    void End() {
        if (m_pending)
            osl::display::EndPendingWork();
        m_pending = false;
    }

private:
    bool m_pending = false;
};
