// Tasks posted to a thread's message queue: how a worker hands work to the
// user-interface thread without waiting for it. A task takes its place
// among the messages posted to that thread and runs when it comes first,
// inside that thread's unfiltered GetMessage, or PeekMessage with
// PM_REMOVE; no window procedure sees it, and a filtered loop passes over
// it. Tasks still queued when the thread ends are dropped unrun.
#pragma once

#include <functional>
#include <thread>

#include "osl/ui/window.h"

namespace osl {

// FALSE when the thread has no message queue (never made one, or ended).
BOOL PostThreadTask(std::thread::id thread, std::function<void()> task);

}  // namespace osl
