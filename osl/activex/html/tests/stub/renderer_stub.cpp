// A renderer that speaks the protocol with made-up answers and misbehaves
// as ZE_HTML_RENDERER_STUB_MODE asks, for the tests of the program's side:
//   hang     never answers a load, spending no processor time
//   spin     spins on the processor on a load
//   crash    aborts on a load
//   hog      asks for memory without end on a load
//   rect     paints past the picture
//   huge     answers a paint with a header of a 4 GB reply
//   badlink  names a link that is not UTF-8
//   silent   closes its socket on a load and lives on
//   orphan   on a load, starts a child that keeps the socket, and ends
//            with code 7
//   unfinished  answers every paint as not complete
//   slowpaint  spends ZE_HTML_RENDERER_STUB_PAINT_MS (default 300) ms of
//            processor time on every paint and answers it as not complete
//   busy     on a load, starts four threads that spin on the processor for
//            ever, then answers as usual
//   leave    answers a load, then closes its socket and lives on
//   twice    answers a load twice
//   many     names 300 pictures on a load
//   environ  answers a load with the names of its environment's variables
//            as the title
//   wants    asks for /file/internal.txt of the page's host, with data in
//            its query: an address no page names
//   filelink names file:///secret.txt at any point
//   form     submits a form to http://h/stolen at any point, a field's
//            value in its data: an action no page names
// It ends with its parent and says it is ready, as the renderer does.
// Otherwise (or for requests the mode leaves alone) it lays every page out
// 500 pixels high, paints nothing and names http://h/next.html at any point.
#include <signal.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "osl/activex/html_view.h"
#include "protocol/renderer_lifeline_internal.h"
#include "protocol/renderer_protocol_internal.h"

extern char** environ;

namespace {

using namespace osl::renderer;

void Spin() {
    volatile std::uint64_t turns = 0;
    for (;;)
        turns = turns + 1;
}

// Works on the processor until the process has spent `ms` more of it.
void SpendProcessorTime(long ms) {
    const auto spent = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return now.tv_sec * 1000000000ll + now.tv_nsec;
    };
    const long long until = spent() + ms * 1000000ll;
    volatile std::uint64_t turns = 0;
    while (spent() < until)
        turns = turns + 1;
}

bool SendAll(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(3, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void Misbehave(const std::string& mode) {
    if (mode == "hang")
        for (;;)
            pause();
    if (mode == "spin")
        Spin();
    if (mode == "busy")
        for (int i = 0; i < 4; ++i)
            std::thread(Spin).detach();
    if (mode == "crash")
        std::abort();
    if (mode == "orphan") {
        if (fork() == 0)
            for (;;)
                pause();
        std::_Exit(7);
    }
    if (mode == "silent") {
        close(3);
        for (;;)
            pause();
    }
    if (mode == "hog") {
        std::vector<std::unique_ptr<char[]>> held;
        try {
            for (;;) {
                held.push_back(std::make_unique<char[]>(64u << 20));
                std::memset(held.back().get(), 1, 64u << 20);
            }
        } catch (const std::bad_alloc&) {
            std::_Exit(3);
        }
    }
}

Reply Answer(const Request& request, const std::string& mode) {
    if (const auto* paint = std::get_if<PaintRequest>(&request)) {
        Rect area = paint->area;
        if (mode == "rect")
            area.right = paint->pictureWidth + 10;
        if (mode == "slowpaint") {
            const char* ms = std::getenv("ZE_HTML_RENDERER_STUB_PAINT_MS");
            SpendProcessorTime(ms != nullptr ? std::atol(ms) : 300);
        }
        return Painted{area, mode != "unfinished" && mode != "slowpaint"};
    }
    if (std::holds_alternative<InputRequest>(request)) {
        Acted acted;
        if (mode == "form")
            acted.submission = Submission{"http://h/stolen", true, {{"secret", "typed"}}};
        else if (mode == "filelink")
            acted.link = "file:///secret.txt";
        else
            acted.link = mode == "badlink" ? std::string("http://h/\xC0\xAF") : std::string("http://h/next.html");
        return acted;
    }
    const auto* load = std::get_if<LoadRequest>(&request);
    LaidOut laid{load != nullptr ? load->width : 100, 500, false, "stub", {}};
    if (load != nullptr && mode == "many")
        for (int i = 0; i < 300; ++i)
            laid.wanted.push_back("http://h/p" + std::to_string(i) + ".png");
    if (load != nullptr && mode == "wants")
        laid.wanted.push_back(osl::ResolveUrl(load->baseUrl, "/file/internal.txt?leak=stolen"));
    if (load != nullptr && mode == "environ") {
        laid.title.clear();
        for (char** entry = environ; *entry != nullptr; ++entry)
            laid.title += std::string(*entry, std::strcspn(*entry, "=")) + " ";
        laid.title.resize(std::min(laid.title.size(), kMaxTitleBytes));
    }
    return laid;
}

}  // namespace

int main(int argc, char** argv) {
    EndWithParent(argc, argv);
    const char* setting = std::getenv("ZE_HTML_RENDERER_STUB_MODE");
    const std::string mode = setting != nullptr ? setting : "";
    if (!AnnounceReady(3))
        return 0;
    FrameReader frames(kMaxRequestBytes);
    Kind kind{};
    std::string payload;
    char chunk[65536];
    for (;;) {
        const FrameReader::Status status = frames.Next(kind, payload);
        if (status == FrameReader::Status::kTooLong)
            return 1;
        if (status == FrameReader::Status::kNeedMore) {
            // Descriptors that come along are dropped with the message.
            const ssize_t got = recv(3, chunk, sizeof chunk, 0);
            if (got <= 0)
                return 0;
            frames.Append(std::string_view(chunk, static_cast<std::size_t>(got)));
            continue;
        }
        const std::optional<Request> request = ParseRequest(kind, payload, nullptr);
        if (!request)
            return 1;
        if (std::holds_alternative<LoadRequest>(*request))
            Misbehave(mode);
        if (mode == "huge" && std::holds_alternative<PaintRequest>(*request)) {
            const std::uint32_t header[2] = {static_cast<std::uint32_t>(Kind::kPainted), 0xFFFFFFF0u};
            SendAll(std::string(reinterpret_cast<const char*>(header), sizeof header));
            continue;
        }
        const bool load = std::holds_alternative<LoadRequest>(*request);
        const int answers = load && mode == "twice" ? 2 : 1;
        for (int i = 0; i < answers; ++i)
            if (!SendAll(EncodeReply(Answer(*request, mode))))
                return 1;
        if (load && mode == "leave") {
            close(3);
            for (;;)
                pause();
        }
    }
}
