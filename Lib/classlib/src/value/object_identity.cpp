// The identity series of scriptable objects and script contexts, and the
// table of live scriptable objects.
#include "value/object_identity.h"

#include <atomic>
#include <unordered_map>

#include "osl/kernel/annotated_mutex.h"

namespace {

// Contexts are made on worker threads too.
std::atomic<std::uint64_t> g_lastIdentity{0};

class LiveObjects {
public:
    void Enter(const void* address, std::uint64_t identity) {
        const osl::MutexLock lock(m_mutex);
        m_objects[address] = identity;
    }
    void Leave(const void* address) noexcept {
        const osl::MutexLock lock(m_mutex);
        m_objects.erase(address);
    }
    std::uint64_t IdentityAt(const void* address) noexcept {
        const osl::MutexLock lock(m_mutex);
        const auto at = m_objects.find(address);
        return at != m_objects.end() ? at->second : 0;
    }

private:
    osl::Mutex m_mutex;
    std::unordered_map<const void*, std::uint64_t> m_objects ZE_GUARDED_BY(m_mutex);
};

// Made by the first object that enters, so it outlives every object made
// after it.
LiveObjects& Live() {
    static LiveObjects table;
    return table;
}

}  // namespace

std::uint64_t ze_value::NextIdentity() noexcept {
    return g_lastIdentity.fetch_add(1, std::memory_order_relaxed) + 1;
}

void ze_value::EnterLiveObject(const void* address, std::uint64_t identity) {
    Live().Enter(address, identity);
}

void ze_value::LeaveLiveObject(const void* address) noexcept {
    Live().Leave(address);
}

std::uint64_t ze_value::LiveObjectIdentity(const void* address) noexcept {
    return address != nullptr ? Live().IdentityAt(address) : 0;
}
