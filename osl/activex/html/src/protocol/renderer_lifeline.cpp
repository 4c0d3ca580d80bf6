// The renderer's parent-death signal and its ready message.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "protocol/renderer_lifeline_internal.h"
#include "protocol/renderer_protocol_internal.h"

namespace osl::renderer {

void EndWithParent(int argc, char** argv) {
    (void)prctl(PR_SET_PDEATHSIG, SIGKILL);
    const std::size_t prefix = std::strlen(kParentOption);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kParentOption, prefix) == 0 &&
            std::strtoll(argv[i] + prefix, nullptr, 10) != static_cast<long long>(getppid()))
            std::_Exit(kExitParentGone);
}

bool AnnounceReady(int socket) {
    const std::string message = EncodeReady();
    // A message of a header alone goes in one piece on a fresh socket.
    return send(socket, message.data(), message.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(message.size());
}

}  // namespace osl::renderer
