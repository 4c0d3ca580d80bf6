// The program's side of one page renderer: starts the renderer program
// (beside this library, or the one ZE_HTML_RENDERER names) under its
// memory cap, hands it one request at a time, and reads its replies on a
// thread of its own, which checks each (see ParseReply) and ends the
// renderer (SIGKILL, then reaps it) when a reply is late past the
// request's deadline, malformed, or when the renderer ends by itself. The
// owner hears that an event is ready through `wake`, called on the reader
// thread, and takes it on its own thread.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "renderer_protocol_internal.h"

namespace osl::renderer {

struct Settings {
    std::string program;                  // ZE_HTML_RENDERER, else beside this library
    std::uint64_t memoryCap = 1ull << 30;  // ZE_HTML_RENDERER_MEMORY_CAP
    int loadDeadlineMs = 10000;           // ZE_HTML_LOAD_DEADLINE_MS
    int paintDeadlineMs = 2000;           // ZE_HTML_PAINT_DEADLINE_MS
    static Settings FromEnvironment();
};

// The exit code of a renderer that reached its memory cap.
inline constexpr int kExitMemoryCap = 3;

// Whether a cap on the address space can apply: a build under the address
// sanitizer reserves far more address space than any cap allows.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSpaceCapApplies = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSpaceCapApplies = false;
#else
inline constexpr bool kAddressSpaceCapApplies = true;
#endif
#else
inline constexpr bool kAddressSpaceCapApplies = true;
#endif

// Why the renderer ended; the text is for the debug output.
struct Failure {
    std::string reason;
};
using Event = std::variant<Reply, Failure>;

class Client {
public:
    Client(Settings settings, std::function<void()> wake);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Starts the renderer; false (with the reason) when it could not start.
    bool Start(std::string* reason);
    // The process id while it runs (for tests that end it from outside).
    pid_t Pid() const noexcept { return pid_; }

    // What the reply to a request must be.
    struct Expect {
        Kind kind = Kind::kLaidOut;
        int pictureWidth = 0;  // a painted area lies within the picture
        int pictureHeight = 0;
        int deadlineMs = 0;
        std::string what;  // for the reason of a late reply: "lay the page out"
    };
    // Hands a request (a whole message) over; only when not Busy. fd, when
    // not -1, goes along with it (the caller keeps its own).
    void Send(std::string message, Expect expect, int fd = -1);
    // A request is out, or its reply or failure not taken yet.
    bool Busy() const;
    // The next event, once ready.
    std::optional<Event> Take();

private:
    void ReadLoop();
    // Checks a reply against the request out; the reason when it is wrong,
    // else the reply is queued.
    std::optional<std::string> Check(Kind kind, const std::string& payload);
    // Ends the renderer and queues the failure (the reason, or how the
    // renderer ended when empty); the reader stops. letItEnd: the renderer
    // closed its socket, give it a moment to end by itself first.
    void Fail(std::string reason, bool letItEnd);
    // Ends and reaps the renderer; how it ended.
    std::string EndProcess(bool letItEnd);
    void Wake();

    Settings settings_;
    std::function<void()> wake_;
    pid_t pid_ = -1;
    int socket_ = -1;
    int wakeFd_ = -1;
    int pidFd_ = -1;
    std::thread reader_;

    mutable std::mutex mutex_;
    std::string outgoing_;  // what is left to send of the request
    std::size_t sent_ = 0;
    int outgoingFd_ = -1;
    std::optional<Expect> awaited_;
    std::chrono::steady_clock::time_point deadline_;
    std::deque<Event> events_;
    bool stopping_ = false;
    bool ended_ = false;
};

}  // namespace osl::renderer
