// The reader thread of one renderer: its requests sent, its messages read
// and checked, its deadlines kept, and its process group ended and the
// renderer reaped when it fails or is let go.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <utility>

#include "renderer_client/renderer_idle_clock_internal.h"
#include "renderer_client/renderer_launch_internal.h"
#include "renderer_client/renderer_page_clock_internal.h"
#include "renderer_client/renderer_request_clock_internal.h"
#include "renderer_client/renderer_watch_internal.h"

namespace osl::renderer {

namespace {

// How long a renderer whose socket closed may take to end by itself before
// it is ended (so that the reason says how it ended).
constexpr int kExitGraceMs = 1000;
constexpr std::size_t kReadChunk = 64 * 1024;

std::string Describe(int status, const Settings& settings) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = sigabbrev_np(signal);
        return "the renderer ended on signal " + std::to_string(signal) +
               (name != nullptr ? std::string(" (SIG") + name + ")" : "");
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kExitMemoryCap)
        return "the renderer reached its memory cap of " + std::to_string(settings.memoryCap) + " bytes";
    if (WIFEXITED(status) && WEXITSTATUS(status) == kExitPrivileged)
        return "the renderer could not give up its privileges";
    if (WIFEXITED(status))
        return "the renderer ended with code " + std::to_string(WEXITSTATUS(status));
    return "the renderer ended";
}

// Sends from `message` past `sent`, the descriptor along with the first
// byte; false on an error other than a full socket.
bool SendSome(int socket, const std::string& message, std::size_t& sent, int& fd) {
    iovec part{const_cast<char*>(message.data() + sent), message.size() - sent};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    if (fd >= 0) {
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        cmsghdr* rights = CMSG_FIRSTHDR(&header);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        rights->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(rights), &fd, sizeof(int));
    }
    const ssize_t written = sendmsg(socket, &header, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (written < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    sent += static_cast<std::size_t>(written);
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
    return true;
}

// The kind of a request: the first word of its header.
Kind RequestKind(const std::string& message) {
    std::uint32_t kind = 0;
    if (message.size() >= sizeof kind)
        std::memcpy(&kind, message.data(), sizeof kind);
    return static_cast<Kind>(kind);
}

bool Readable(const pollfd& watched) {
    return (watched.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

// The sooner of two waits, -1 meaning none.
int Sooner(int a, int b) {
    return a < 0 ? b : b < 0 ? a : std::min(a, b);
}

class Watch {
public:
    Watch(std::shared_ptr<ClientState> state, Launched launched)
        : state_(std::move(state)),
          pid_(launched.pid),
          socket_(launched.socket),
          pidFd_(launched.pidFd),
          clock_(launched.pid),
          idle_(launched.pid, state_->settings.idleAllowanceMs),
          page_(launched.pid, state_->settings.pageBudgetMs),
          frames_(kMaxReplyBytes),
          cgroup_(std::move(launched.cgroup)) {
        state_->pid.store(pid_);
    }
    ~Watch() {
        (void)EndRenderer(false);
        for (int fd : {socket_, pidFd_, sendingFd_})
            if (fd >= 0)
                close(fd);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    void Run();

private:
    // Takes a request handed over; false once the client let go or the
    // renderer was ended.
    bool TakeOutgoing();
    void Drain() const;
    void SendMore();
    void Receive();
    std::optional<std::string> Take(Kind kind, const std::string& payload);
    std::optional<std::string> Check(Kind kind, const std::string& payload);
    // Ends the renderer and queues the failure (the reason, or how the
    // renderer ended when empty). letItEnd: the renderer closed its socket,
    // give it a moment to end by itself first.
    void Fail(std::string reason, bool letItEnd);
    // Ends the renderer's group, reaps the renderer; how it ended.
    std::string EndRenderer(bool letItEnd);
    // Waits until the renderer ended, ms passed or the client let go.
    void WaitForEnd(int ms);
    // Wakes the client's owner unless the client let go.
    void Wake();

    std::shared_ptr<ClientState> state_;
    pid_t pid_;
    int socket_;
    int pidFd_;
    RequestClock clock_;
    IdleClock idle_;
    PageClock page_;
    bool ready_ = false;
    bool failed_ = false;  // nothing more is read once the renderer failed
    FrameReader frames_;
    std::string payload_;
    std::string sending_;
    std::size_t sent_ = 0;
    int sendingFd_ = -1;
    std::optional<RendererCgroup> cgroup_;  // let go after the renderer is reaped
};

void Watch::Run() {
    while (TakeOutgoing()) {
        std::array<pollfd, 3> watched{{
            {socket_, static_cast<short>(POLLIN | (sent_ < sending_.size() ? POLLOUT : 0)), 0},
            {state_->wakeFd, POLLIN, 0},
            {pidFd_, POLLIN, 0},
        }};
        const nfds_t count = pidFd_ >= 0 ? 3 : 2;
        const int look = Sooner(Sooner(clock_.NextLookMs(), idle_.NextLookMs()), page_.NextLookMs());
        if (poll(watched.data(), count, look) < 0 && errno != EINTR) {
            Fail("the renderer's socket could not be watched", false);
            continue;
        }
        if (watched[1].revents & POLLIN)
            Drain();
        if (watched[0].revents & POLLOUT)
            SendMore();
        if (!failed_ && Readable(watched[0]))
            Receive();
        // Its end is seen here even while another process holds its socket.
        if (!failed_ && count == 3 && (watched[2].revents & POLLIN))
            Fail({}, false);
        if (std::optional<std::string> late = failed_ ? std::nullopt : clock_.Late())
            Fail(std::move(*late), false);
        if (std::optional<std::string> working = failed_ ? std::nullopt : idle_.Over())
            Fail(std::move(*working), false);
        if (std::optional<std::string> spent = failed_ ? std::nullopt : page_.Over())
            Fail(std::move(*spent), false);
    }
}

bool Watch::TakeOutgoing() {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping || state_->ended)
        return false;
    if (!state_->outgoing.empty() && state_->awaited) {
        sending_ = std::exchange(state_->outgoing, {});
        sent_ = 0;
        if (sendingFd_ >= 0)
            close(sendingFd_);
        sendingFd_ = std::exchange(state_->outgoingFd, -1);
        const Client::Expect& expect = *state_->awaited;
        clock_.Begin(expect.deadlineMs, expect.backstopMs, expect.what);
        idle_.Stop();
        if (RequestKind(sending_) == Kind::kLoad)
            page_.Begin();
        if (ready_) {
            clock_.CountFromNow();
            page_.CountFromNow();
        }
    }
    return true;
}

void Watch::Drain() const {
    std::uint64_t count;
    (void)!read(state_->wakeFd, &count, sizeof count);
}

void Watch::SendMore() {
    if (!SendSome(socket_, sending_, sent_, sendingFd_)) {
        Fail({}, true);
        return;
    }
    if (sent_ == sending_.size()) {
        // Sent: the program keeps no copy of what it handed over.
        std::string().swap(sending_);
        sent_ = 0;
    }
}

void Watch::Receive() {
    std::array<char, kReadChunk> chunk;
    const ssize_t got = recv(socket_, chunk.data(), chunk.size(), MSG_DONTWAIT);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        Fail({}, true);
        return;
    }
    if (got > 0)
        frames_.Append(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    Kind kind{};
    FrameReader::Status status;
    std::optional<std::string> wrong;
    while (!wrong && (status = frames_.Next(kind, payload_)) == FrameReader::Status::kFrame)
        wrong = Take(kind, payload_);
    if (!wrong && status == FrameReader::Status::kTooLong)
        wrong = "the renderer sent a reply longer than a reply may be";
    if (wrong)
        Fail(std::move(*wrong), false);
}

std::optional<std::string> Watch::Take(Kind kind, const std::string& payload) {
    if (kind != Kind::kReady)
        return ready_ ? Check(kind, payload) : "the renderer answered before it was ready";
    if (ready_ || !payload.empty())
        return "the renderer sent a ready message out of turn";
    ready_ = true;
    clock_.CountFromNow();
    page_.CountFromNow();
    if (!clock_.Out())
        idle_.Start();
    return std::nullopt;
}

std::optional<std::string> Watch::Check(Kind kind, const std::string& payload) {
    std::optional<Client::Expect> expect;
    {
        std::lock_guard lock(state_->mutex);
        expect = state_->awaited;
    }
    if (!expect)
        return "the renderer sent a reply no request asked for";
    if (kind != expect->kind)
        return "the renderer sent a reply of another kind than asked for";
    std::string error;
    std::optional<Reply> reply = ParseReply(kind, payload, &error);
    if (!reply)
        return "the renderer sent a malformed reply: " + error;
    if (const auto* painted = std::get_if<Painted>(&*reply);
        painted != nullptr &&
        (painted->area.right > expect->pictureWidth || painted->area.bottom > expect->pictureHeight))
        return "the renderer painted outside its picture";
    clock_.End();
    idle_.Start();
    {
        std::lock_guard lock(state_->mutex);
        state_->awaited.reset();
        state_->events.push_back(std::move(*reply));
    }
    Wake();
    return std::nullopt;
}

void Watch::Fail(std::string reason, bool letItEnd) {
    failed_ = true;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->ended)
            return;
        state_->ended = true;
    }
    const std::string how = EndRenderer(letItEnd);
    if (reason.empty())
        reason = how;
    clock_.End();
    idle_.Stop();
    {
        std::lock_guard lock(state_->mutex);
        state_->awaited.reset();
        state_->events.push_back(Failure{std::move(reason)});
        state_->failureQueued = true;
    }
    Wake();
}

std::string Watch::EndRenderer(bool letItEnd) {
    if (pid_ <= 0)
        return {};
    if (letItEnd)
        WaitForEnd(kExitGraceMs);
    // The group first, while the renderer is not reaped: until then its id
    // names no other group. Then the renderer itself, should it have left
    // its group.
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    int status = 0;
    pid_t reaped;
    do
        reaped = waitpid(pid_, &status, 0);
    while (reaped < 0 && errno == EINTR);
    pid_ = -1;
    state_->pid.store(-1);
    return reaped > 0 ? Describe(status, state_->settings) : std::string("the renderer ended");
}

void Watch::WaitForEnd(int ms) {
    if (pidFd_ < 0)
        return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return;
        std::array<pollfd, 2> watched{{{pidFd_, POLLIN, 0}, {state_->wakeFd, POLLIN, 0}}};
        if (poll(watched.data(), watched.size(), static_cast<int>(left)) < 0 && errno != EINTR)
            return;
        if (watched[0].revents & POLLIN)
            return;
        if (watched[1].revents & POLLIN) {
            Drain();
            std::lock_guard lock(state_->mutex);
            if (state_->stopping)
                return;
        }
    }
}

void Watch::Wake() {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping)
            return;
    }
    if (state_->wake)
        state_->wake();
}

}  // namespace

ClientState::ClientState(Settings settings, std::function<void()> wake)
    : settings(std::move(settings)), wake(std::move(wake)) {}

ClientState::~ClientState() {
    for (int fd : {wakeFd, outgoingFd})
        if (fd >= 0)
            close(fd);
}

void ClientState::Poke() const {
    if (wakeFd < 0)
        return;
    const std::uint64_t one = 1;
    (void)!write(wakeFd, &one, sizeof one);
}

void WatchRenderer(std::shared_ptr<ClientState> state, std::promise<std::string> started) {
    std::string reason;
    Launched launched = Launch(state->settings, &reason);
    if (launched.pid <= 0) {
        started.set_value(reason.empty() ? std::string("the renderer could not start") : reason);
        return;
    }
    Watch watch(std::move(state), std::move(launched));
    started.set_value({});
    watch.Run();
}

}  // namespace osl::renderer
