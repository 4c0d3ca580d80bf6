// The process-wide trace and real mode flags behind their plain exports.
// They live in the library, not in the manager, because worker threads read
// them while the manager itself belongs to the user-interface thread; the
// cache manager keeps a copy of real mode, which SetRealMode refreshes.
#include <atomic>

#include "ze_cachemng.h"
#include "ze_platformglobal.h"
#include "ze_platformmode.h"

namespace {
std::atomic<int> g_traceMode{0};
std::atomic<int> g_realMode{1};
}  // namespace

int IsTraceMode() {
    return g_traceMode.load(std::memory_order_relaxed);
}

void SetTraceMode(int on) {
    g_traceMode.store(on, std::memory_order_relaxed);
}

int IsRealMode() {
    return g_realMode.load(std::memory_order_relaxed);
}

void SetRealMode(int on) {
    g_realMode.store(on, std::memory_order_relaxed);
    GetPlatformGlobalMng()->GetCacheMng()->SetRealMode(on);
}

int Ze_PlatformGlobalMng::IsRealMode() const noexcept {
    return ::IsRealMode();
}

void Ze_PlatformGlobalMng::SetRealMode(int on) noexcept {
    ::SetRealMode(on);
}

int Ze_PlatformGlobalMng::IsTraceMode() const noexcept {
    return ::IsTraceMode();
}

void Ze_PlatformGlobalMng::SetTraceMode(int on) noexcept {
    ::SetTraceMode(on);
}
