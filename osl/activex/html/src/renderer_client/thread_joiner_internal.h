// Threads let go of by their owners are joined here, on a thread of the
// library's own, so that the owner's thread never waits for them. Each must
// come to its end by itself (a reader told to stop). All are joined when
// the library is unloaded or the program ends.
#pragma once

#include <thread>

namespace osl::renderer {

void JoinLater(std::thread thread);

}  // namespace osl::renderer
