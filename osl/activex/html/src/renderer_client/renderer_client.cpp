// The program's side of a page renderer: requests handed to the reader
// thread, events taken from it, and the reader let go without waiting.
#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "renderer_client/renderer_client_internal.h"
#include "renderer_client/renderer_watch_internal.h"
#include "renderer_client/thread_joiner_internal.h"

namespace osl::renderer {

Client::Client(Settings settings, std::function<void()> wake)
    : state_(std::make_shared<ClientState>(std::move(settings), std::move(wake))) {}

Client::~Client() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->Poke();
    JoinLater(std::move(reader_));
}

bool Client::Start(std::string* reason) {
    state_->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (state_->wakeFd < 0) {
        *reason = "no event descriptor for the renderer's reader";
        return false;
    }
    std::promise<std::string> started;
    std::future<std::string> failure = started.get_future();
    reader_ = std::thread(WatchRenderer, state_, std::move(started));
    *reason = failure.get();
    return reason->empty();
}

pid_t Client::Pid() const noexcept {
    return state_->pid.load();
}

void Client::Send(std::string message, Expect expect, int fd) {
    const int own = fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->ended) {
            if (own >= 0)
                close(own);
            // The request fails with the renderer: its failure is queued or
            // about to be (Busy holds until then); once it was taken, the
            // request's own failure is.
            if (state_->failureQueued && state_->events.empty())
                state_->events.emplace_back(std::in_place_type<Failure>,
                                            Failure{"the renderer had ended before the request"});
            return;
        }
        state_->outgoing = std::move(message);
        if (state_->outgoingFd >= 0)
            close(state_->outgoingFd);
        state_->outgoingFd = own;
        state_->awaited = std::move(expect);
    }
    state_->Poke();
}

bool Client::Busy() const {
    std::lock_guard lock(state_->mutex);
    // A renderer ended but its failure not queued yet is still busy: an
    // owner that went idle would not hear of it.
    return state_->awaited.has_value() || !state_->events.empty() || (state_->ended && !state_->failureQueued);
}

std::optional<Event> Client::Take() {
    std::lock_guard lock(state_->mutex);
    if (state_->events.empty())
        return std::nullopt;
    Event event = std::move(state_->events.front());
    state_->events.pop_front();
    return event;
}

}  // namespace osl::renderer
