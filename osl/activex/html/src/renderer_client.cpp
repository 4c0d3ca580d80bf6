// The program's side of a page renderer: one request out at a time, its
// reply read and checked on the reader thread, and the renderer ended and
// reaped on a late or malformed reply or when it ends by itself.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>

#include "renderer_client_internal.h"
#include "renderer_launch_internal.h"

namespace osl::renderer {

namespace {

// How long a renderer whose socket closed may take to end by itself before
// it is ended.
constexpr int kExitGraceMs = 1000;
// One recv takes at most 65536 bytes, so a longer reply is put together over several passes of
// ReadLoop, with the deadline looked at between them.
constexpr std::size_t kReadChunk = 64 * 1024;

// Turns a waitpid status into the reason given to the owner. Signal 9 gives "the renderer ended on
// signal 9 (SIGKILL)"; a number without an abbreviation gives the number alone.
std::string Describe(int status, const Settings& settings) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = sigabbrev_np(signal);
        return "the renderer ended on signal " + std::to_string(signal) + (name != nullptr ? std::string(" (SIG") + name + ")" : "");
    }
    // Must come before the general exit case, which would otherwise report the memory cap as a
    // bare exit code.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kExitMemoryCap)
        return "the renderer reached its memory cap of " + std::to_string(settings.memoryCap) + " bytes";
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
    // The control buffer is read through cmsghdr pointers, hence its alignment. CMSG_SPACE counts
    // the padding after the descriptor, while cmsg_len below leaves that padding out.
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
    // Without MSG_DONTWAIT a renderer that stops reading would hold the reader thread here, past
    // the deadline check. Without MSG_NOSIGNAL a closed socket would raise SIGPIPE in the program.
    const ssize_t written = sendmsg(socket, &header, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (written < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    sent += static_cast<std::size_t>(written);
    // Any successful write has carried the descriptor, and the message in flight holds its own
    // reference. Setting fd to -1 keeps later parts of the same message from sending it again.
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
    return true;
}

}  // namespace

Client::Client(Settings settings, std::function<void()> wake)
    : settings_(std::move(settings)), wake_(std::move(wake)) {}

// The order matters: the reader uses pid_ and the descriptors without the lock, so it is stopped,
// woken and joined before the process is ended and the descriptors are closed. If the reader is
// inside Fail, the join also waits for its grace time.
Client::~Client() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (wakeFd_ >= 0) {
        const std::uint64_t one = 1;
        (void)!write(wakeFd_, &one, sizeof one);
    }
    if (reader_.joinable())
        reader_.join();
    (void)EndProcess(false);
    for (int fd : {socket_, wakeFd_, pidFd_, outgoingFd_})
        if (fd >= 0)
            close(fd);
}

bool Client::Start(std::string* reason) {
    Launched launched = Launch(settings_, reason);
    if (launched.pid <= 0)
        return false;
    // Stored before anything else can fail, so that the destructor ends the process and closes the
    // descriptors even when Start returns false.
    pid_ = launched.pid;
    socket_ = launched.socket;
    pidFd_ = launched.pidFd;
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        *reason = "no event descriptor for the renderer's reader";
        return false;
    }
    // Started last, because ReadLoop reads socket_ and wakeFd_ without the lock.
    reader_ = std::thread([this] { ReadLoop(); });
    return true;
}

void Client::Send(std::string message, Expect expect, int fd) {
    // The duplicate is made outside the lock and belongs to the client from here on; the caller
    // may close its own descriptor as soon as Send returns.
    const int own = fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    {
        std::lock_guard lock(mutex_);
        if (ended_) {
            if (own >= 0)
                close(own);
            return;
        }
        outgoing_ = std::move(message);
        if (outgoingFd_ >= 0)
            close(outgoingFd_);
        outgoingFd_ = own;
        // The time runs from the handover, not from the last byte sent, so a renderer that is slow
        // to read its request uses up its own deadline.
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(expect.deadlineMs);
        awaited_ = std::move(expect);
    }
    // With no request out, the reader sleeps in poll without a timeout; this write makes it look
    // at outgoing_ and take up the new deadline.
    const std::uint64_t one = 1;
    (void)!write(wakeFd_, &one, sizeof one);
}

bool Client::Busy() const {
    std::lock_guard lock(mutex_);
    // An event not yet taken still counts as busy, so the owner takes one reply before it sends
    // the next request.
    return awaited_.has_value() || !events_.empty();
}

std::optional<Event> Client::Take() {
    std::lock_guard lock(mutex_);
    if (events_.empty())
        return std::nullopt;
    Event event = std::move(events_.front());
    events_.pop_front();
    return event;
}

// Called with mutex_ released, since wake_ may lead straight to Take or Busy, which lock it.
void Client::Wake() {
    if (wake_)
        wake_();
}

// Ends and reaps the renderer at most once: pid_ becomes -1, and a later call returns an empty
// text. With letItEnd it first waits up to kExitGraceMs for the pidfd to become readable, so that
// the renderer's own exit status is reported rather than the kill. Without a pidfd the kill comes
// at once.
std::string Client::EndProcess(bool letItEnd) {
    if (pid_ <= 0)
        return {};
    if (letItEnd && pidFd_ >= 0) {
        pollfd ended{pidFd_, POLLIN, 0};
        (void)poll(&ended, 1, kExitGraceMs);
    }
    // A renderer that ended is a zombie until reaped: its id is not reused.
    kill(pid_, SIGKILL);
    int status = 0;
    pid_t reaped;
    do
        reaped = waitpid(pid_, &status, 0);
    while (reaped < 0 && errno == EINTR);
    pid_ = -1;
    return reaped > 0 ? Describe(status, settings_) : std::string("the renderer ended");
}

void Client::Fail(std::string reason, bool letItEnd) {
    {
        std::lock_guard lock(mutex_);
        if (ended_)
            return;
        // Set before the process is ended, so that Send refuses new requests meanwhile and a
        // second Fail returns early. The lock is not held over EndProcess, which can wait for a
        // second or more.
        ended_ = true;
    }
    const std::string how = EndProcess(letItEnd);
    // An empty reason means the socket closed or failed by itself; the exit status then tells why.
    if (reason.empty())
        reason = how;
    {
        std::lock_guard lock(mutex_);
        awaited_.reset();
        events_.push_back(Failure{std::move(reason)});
    }
    Wake();
}

std::optional<std::string> Client::Check(Kind kind, const std::string& payload) {
    std::optional<Expect> expect;
    {
        std::lock_guard lock(mutex_);
        // Copied, so that the parsing below runs without the lock and does not hold up the owner's
        // calls.
        expect = awaited_;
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
        painted != nullptr && (painted->area.right > expect->pictureWidth || painted->area.bottom > expect->pictureHeight))
        return "the renderer painted outside its picture";
    {
        std::lock_guard lock(mutex_);
        // The request is cleared and its reply queued under one lock; between the two, Busy would
        // otherwise report an idle client with a reply still to come.
        awaited_.reset();
        events_.push_back(std::move(*reply));
    }
    Wake();
    return std::nullopt;
}

void Client::ReadLoop() {
    FrameReader frames(kMaxReplyBytes);
    std::string sending;
    std::size_t sent = 0;
    int sendingFd = -1;
    std::array<char, kReadChunk> chunk;
    std::string payload;
    for (;;) {
        int timeout = -1;
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || ended_)
                break;
            // Moves the message and its descriptor to the reader's own variables, so that the
            // sending needs no lock.
            if (!outgoing_.empty()) {
                sending = std::move(outgoing_);
                outgoing_.clear();
                sent = 0;
                if (sendingFd >= 0)
                    close(sendingFd);
                sendingFd = std::exchange(outgoingFd_, -1);
            }
            if (awaited_) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline_ - std::chrono::steady_clock::now());
                // The cast cuts off fractions: with 0.4 ms left it gives 0, and poll would return
                // at once again and again until the deadline. One more millisecond makes it sleep
                // past it.
                timeout = static_cast<int>(std::max<long long>(0, left.count() + 1));
            }
        }
        // POLLOUT is asked for only while bytes are left to send; an idle socket is nearly always
        // writable, and poll would never sleep.
        pollfd watched[2] = {{socket_, static_cast<short>(POLLIN | (sent < sending.size() ? POLLOUT : 0)), 0},
                             {wakeFd_, POLLIN, 0}};
        const int ready = poll(watched, 2, timeout);
        // After an interrupted poll both revents are still 0, so the pass goes straight on to the
        // deadline check.
        if (ready < 0 && errno != EINTR) {
            Fail("the renderer's socket could not be watched", false);
            break;
        }
        if (watched[1].revents & POLLIN) {
            std::uint64_t count;
            (void)!read(wakeFd_, &count, sizeof count);
        }
        if (watched[0].revents & POLLOUT) {
            if (!SendSome(socket_, sending, sent, sendingFd)) {
                Fail({}, true);
                break;
            }
            if (sent == sending.size()) {
                // Sent: the program keeps no copy of what it handed over.
                std::string().swap(sending);
                sent = 0;
            }
        }
        // A hang-up is read like data: bytes sent before the close arrive first, and only then
        // does recv return 0. A last reply is thus not lost.
        if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t got = recv(socket_, chunk.data(), chunk.size(), MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                Fail({}, true);
                break;
            }
            if (got > 0)
                frames.Append(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
            Kind kind{};
            FrameReader::Status status;
            std::optional<std::string> wrong;
            // One read may complete several frames or none. The first reply clears the request, so
            // a second one behind it fails in Check as a reply no request asked for.
            while (!wrong && (status = frames.Next(kind, payload)) == FrameReader::Status::kFrame)
                wrong = Check(kind, payload);
            if (!wrong && status == FrameReader::Status::kTooLong)
                wrong = "the renderer sent a reply longer than a reply may be";
            if (wrong) {
                Fail(*wrong, false);
                break;
            }
        }
        bool late = false;
        std::string what;
        int deadlineMs = 0;
        {
            std::lock_guard lock(mutex_);
            // Looked at after the reading, so a reply that came in during this pass has cleared
            // awaited_ and is not counted as late.
            late = awaited_.has_value() && std::chrono::steady_clock::now() >= deadline_;
            if (late) {
                what = awaited_->what;
                deadlineMs = awaited_->deadlineMs;
            }
        }
        if (late) {
            Fail("the renderer took longer than " + std::to_string(deadlineMs) + " ms to " + what, false);
            break;
        }
    }
    if (sendingFd >= 0)
        close(sendingFd);
}

}  // namespace osl::renderer
