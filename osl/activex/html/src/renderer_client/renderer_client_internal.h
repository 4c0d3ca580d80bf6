// The program's side of one page renderer: starts the renderer program
// (beside this library, or the one ZE_HTML_RENDERER names) under its
// memory cap, in a process group of its own, hands it one request at a
// time, and watches it on a reader thread of its own, which checks each
// reply (see ParseReply) and ends the renderer's whole group when a reply
// is late, malformed, when the renderer works while no request is out, or
// when the renderer ends by itself. A request is late when the renderer
// spent more processor time on it than its deadline allows, or gave no
// answer within its backstop of wall time. The owner
// hears that an event is ready through `wake`, called on the reader thread,
// and takes it on its own thread; the owner's thread never waits for the
// renderer, not even when it lets the client go.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "osl/kernel/sanitizers.h"
#include "protocol/renderer_protocol_internal.h"

namespace osl::renderer {

struct Settings {
    std::string program;                   // ZE_HTML_RENDERER, else beside this library
    std::uint64_t memoryCap = 1ull << 30;  // ZE_HTML_RENDERER_MEMORY_CAP
    // Processor time of the renderer's own on one request.
    int loadDeadlineMs = 10000;  // ZE_HTML_LOAD_DEADLINE_MS
    int paintDeadlineMs = 2000;  // ZE_HTML_PAINT_DEADLINE_MS
    // Wall time from handing a request over to its answer, for a renderer
    // that is stopped or blocked.
    int loadBackstopMs = 60000;   // ZE_HTML_LOAD_BACKSTOP_MS
    int paintBackstopMs = 10000;  // ZE_HTML_PAINT_BACKSTOP_MS
    // Processor time of the renderer's own while no request is out.
    int idleAllowanceMs = 200;  // ZE_HTML_IDLE_ALLOWANCE_MS
    // Processor time of the renderer's own on one page, from the request
    // that loads it to the next: its layouts, every repaint and its rest.
    int pageBudgetMs = 20000;  // ZE_HTML_PAGE_BUDGET_MS
    // Who a program running as root runs its renderer as.
    std::string user = "nobody";    // ZE_HTML_RENDERER_USER
    std::string group = "nogroup";  // ZE_HTML_RENDERER_GROUP
    static Settings FromEnvironment();
};

// The exit code of a renderer that reached its memory cap.
inline constexpr int kExitMemoryCap = 3;
// The exit code of a renderer that could not give up its privileges.
inline constexpr int kExitPrivileged = 5;

// Whether a cap on the address space can apply: a build under the address
// or thread sanitizer reserves far more address space than any cap allows.
inline constexpr bool kAddressSpaceCapApplies = !kAddressSanitizer && !kThreadSanitizer;

// Why the renderer ended; the text is for the debug output.
struct Failure {
    std::string reason;
};
using Event = std::variant<Reply, Failure>;

// What the program and the reader thread of one renderer share.
struct ClientState;

class Client {
public:
    // wake may run on the reader thread until it ends, after the client is
    // gone too: it must not refer to its owner.
    Client(Settings settings, std::function<void()> wake);
    // Returns at once: the reader thread ends the renderer and is joined on
    // a thread of the library's (see JoinLater).
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Starts the renderer; false (with the reason) when it could not start.
    bool Start(std::string* reason);
    // The process id while it runs (for tests that end it from outside).
    pid_t Pid() const noexcept;

    // What the reply to a request must be.
    struct Expect {
        Kind kind = Kind::kLaidOut;
        int pictureWidth = 0;  // a painted area lies within the picture
        int pictureHeight = 0;
        int deadlineMs = 0;  // processor time of the renderer's own
        int backstopMs = 0;  // wall time
        std::string what;    // for the reason of a late reply: "lay the page out"
    };
    // Hands a request (a whole message) over; only when not Busy. fd, when
    // not -1, goes along with it (the caller keeps its own). A request to a
    // renderer that has ended fails: the failure comes as an event.
    void Send(std::string message, Expect expect, int fd = -1);
    // A request is out, or its reply or failure not taken yet, or the
    // renderer ended and its failure is not queued yet.
    bool Busy() const;
    // The next event, once ready.
    std::optional<Event> Take();

private:
    std::shared_ptr<ClientState> state_;
    std::thread reader_;
};

}  // namespace osl::renderer
