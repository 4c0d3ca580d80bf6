// The time an exchange may still wait: a per-receive wait and one deadline
// over the whole exchange, whichever ends first.
#pragma once

#include <chrono>

namespace ze_http {

class WaitBudget {
public:
    using Clock = std::chrono::steady_clock;

    // receiveWaitMs < 0: no per-receive limit; deadline at the clock's
    // maximum: none.
    WaitBudget(long long receiveWaitMs, Clock::time_point deadline)
        : m_receiveWaitMs(receiveWaitMs), m_deadline(deadline) {}

    // Milliseconds the next wait may take: -1 without limit, 0 when the
    // deadline has passed.
    long long NextWaitMs() const {
        if (m_deadline == Clock::time_point::max())
            return m_receiveWaitMs;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now()).count();
        const long long remaining = left > 0 ? left : 0;
        return m_receiveWaitMs < 0 || remaining < m_receiveWaitMs ? remaining : m_receiveWaitMs;
    }

private:
    long long m_receiveWaitMs;
    Clock::time_point m_deadline;
};

}  // namespace ze_http
