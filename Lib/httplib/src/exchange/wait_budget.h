// The time an exchange may still wait: a per-receive wait and one deadline
// over the whole exchange, whichever ends first; and for receives, the
// exchange's rate floor: once its grace has passed, the bytes received
// since the exchange started must keep up with the floor's rate.
#pragma once

#include <chrono>
#include <cstdint>

namespace ze_http {

// The slowest an exchange's bytes may come: bytesPerSecond (0: no floor)
// counted from start, once graceMs have passed; receivedAtStart is the
// connection's count of bytes received when the exchange started.
struct RateFloor {
    std::chrono::steady_clock::time_point start;
    std::uint64_t receivedAtStart = 0;
    long long bytesPerSecond = 0;
    long long graceMs = 0;
};

class WaitBudget {
public:
    using Clock = std::chrono::steady_clock;

    // receiveWaitMs < 0: no per-receive limit; deadline at the clock's
    // maximum: none.
    WaitBudget(long long receiveWaitMs, Clock::time_point deadline, RateFloor floor = {})
        : m_receiveWaitMs(receiveWaitMs), m_deadline(deadline), m_floor(floor) {}

    // Whether bytes came too slowly: received (the connection's count) is
    // below the floor's rate over the time since the start, past the grace.
    bool TooSlow(std::uint64_t received) const {
        if (m_floor.bytesPerSecond <= 0)
            return false;
        const long long elapsed = ElapsedMs();
        return elapsed >= m_floor.graceMs &&
               static_cast<long double>(Got(received)) * 1000 <
                   static_cast<long double>(m_floor.bytesPerSecond) * static_cast<long double>(elapsed);
    }

    // Milliseconds a receive may wait for its next byte: NextWaitMs, and no
    // later than the floor wants that byte.
    long long ReceiveWaitMs(std::uint64_t received) const {
        const long long next = NextWaitMs();
        if (m_floor.bytesPerSecond <= 0)
            return next;
        const long double dueMs =
            static_cast<long double>(Got(received) + 1) * 1000 / static_cast<long double>(m_floor.bytesPerSecond);
        const long long due = dueMs > m_floor.graceMs ? static_cast<long long>(dueMs) : m_floor.graceMs;
        const long long left = due > ElapsedMs() ? due - ElapsedMs() : 0;
        return next < 0 || left < next ? left : next;
    }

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
    long long ElapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_floor.start).count();
    }
    std::uint64_t Got(std::uint64_t received) const {
        return received > m_floor.receivedAtStart ? received - m_floor.receivedAtStart : 0;
    }

    long long m_receiveWaitMs;
    Clock::time_point m_deadline;
    RateFloor m_floor;
};

}  // namespace ze_http
