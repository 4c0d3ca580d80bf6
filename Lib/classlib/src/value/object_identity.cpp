// The identity series of scriptable objects and script contexts.
#include "value/object_identity.h"

#include <atomic>

namespace {

// Contexts are made on worker threads too.
std::atomic<std::uint64_t> g_lastIdentity{0};

}  // namespace

std::uint64_t ze_value::NextIdentity() noexcept {
    return g_lastIdentity.fetch_add(1, std::memory_order_relaxed) + 1;
}
