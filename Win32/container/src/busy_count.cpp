// The busy counts' rules: the first start begins a period, and the shown
// count alone decides when the busy state begins and ends.
#include "ze_busy_count.h"

#include "ze_commbase.h"
#include "ze_commparam.h"

bool Ze_BusyCount::IsShown(const Ze_CommParam* request) {
    if (request == nullptr || request->IsStopped() != 0 || request->requester == nullptr)
        return true;
    return request->requester->IsUserRequest() == 0 && request->waitCursor != 0;
}

Ze_BusyCount::Edge Ze_BusyCount::Report(int busy, bool shown) {
    const std::lock_guard<std::mutex> hold(m_lock);
    if (busy == 1) {
        ++m_all;
        if (!shown)
            return Edge::none;
        ++m_shown;
        // A shown request that joins a period already running (hidden
        // requests only so far) does not begin the busy state.
        return (m_all == 1 && m_shown == 1) ? Edge::begins : Edge::none;
    }
    if (m_all <= 0)
        return Edge::none;
    --m_all;
    if (!shown || m_shown <= 0)
        return Edge::none;
    --m_shown;
    return m_shown == 0 ? Edge::ends : Edge::none;
}

void Ze_BusyCount::Reset() {
    const std::lock_guard<std::mutex> hold(m_lock);
    m_all = 0;
    m_shown = 0;
}

int Ze_BusyCount::All() const {
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_all;
}

int Ze_BusyCount::Shown() const {
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_shown;
}
