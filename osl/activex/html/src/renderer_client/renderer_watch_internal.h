// The reader thread of one renderer: launches the renderer (so that the
// renderer's parent-death signal comes when this thread ends), sends it the
// requests the client hands over, reads and checks its messages, and ends
// its whole process group, then reaps it, when a reply is late or
// malformed, when the renderer ends by itself (seen on its process
// descriptor, whoever holds its socket) or when the client lets it go.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "renderer_client/renderer_client_internal.h"

namespace osl::renderer {

struct ClientState {
    ClientState(Settings settings, std::function<void()> wake);
    ~ClientState();
    ClientState(const ClientState&) = delete;
    ClientState& operator=(const ClientState&) = delete;

    // Rouses the reader from its wait.
    void Poke() const;

    const Settings settings;
    const std::function<void()> wake;
    int wakeFd = -1;  // an event descriptor, made before the reader starts
    std::atomic<pid_t> pid{-1};

    std::mutex mutex;
    std::string outgoing;  // a request not yet taken by the reader
    int outgoingFd = -1;
    std::optional<Client::Expect> awaited;
    std::deque<Event> events;
    bool stopping = false;       // the client let go
    bool ended = false;          // the renderer was ended
    bool failureQueued = false;  // ... and its failure queued, the last event
};

// The reader thread's body: started tells Client::Start the reason the
// renderer could not start, or nothing.
void WatchRenderer(std::shared_ptr<ClientState> state, std::promise<std::string> started);

}  // namespace osl::renderer
