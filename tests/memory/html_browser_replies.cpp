// Peak memory of the program while a browser control's page takes large
// replies: the page names n pictures and a fake server answers each with a
// picture of the given size, as a transport does: within the reply cap the
// control asks with, else the fetch fails. The control fetches a few at a
// time within its held bytes and hands each reply on to its renderer
// process, so the program's peak stays near one reply's worth however many
// the page names; the pictures that fit the page's total arrive, the page
// shows, and the renderer stays within its memory cap (the page would fail
// otherwise).
//
//   memory_html_browser_replies <replies> <MB each> <bound in MB>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <utility>

#include "osl/activex/html_browser.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "padded_bitmap.h"
#include "peak_memory.h"

namespace {

// Answers fetches only when asked to, in the order they were made.
class FakeServerSite : public osl::HtmlBrowserSite {
public:
    bool BeforeNavigate(const std::string&, const std::string&) override { return false; }
    void NavigateComplete(const std::string&) override {}
    bool WindowClosing(bool) override { return true; }
    void Fetch(const std::string& url, osl::HtmlFetch kind, std::uint64_t replyCap) override {
        if (kind == osl::HtmlFetch::kResource)
            waiting.emplace_back(url, replyCap);
    }
    std::string DecodePage(const std::string& bytes) override { return bytes; }
    void PageFailed(const std::string&, const std::string& reason) override {
        std::printf("page failed: %s\n", reason.c_str());
        failed = true;
    }
    std::deque<std::pair<std::string, std::uint64_t>> waiting;
    bool failed = false;
};

long RendererPeak(int pid) {
    if (pid <= 0)
        return 0;
    FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (status == nullptr)
        return 0;
    char line[256];
    long peak = 0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            peak = std::strtol(line + 6, nullptr, 10) * 1024;
    std::fclose(status);
    return peak;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    setenv("ZE_DISPLAY", "headless", 0);
    const int count = std::atoi(argv[1]);
    const std::size_t each = static_cast<std::size_t>(std::atoi(argv[2])) << 20;
    const double boundBytes = std::atof(argv[3]) * 1024 * 1024;

    osl::WNDCLASS wc;
    wc.lpfnWndProc = &osl::DefWindowProc;
    wc.lpszClassName = u"ReplyCheckParent";
    osl::RegisterClass(&wc);
    const osl::HWND parent = osl::CreateWindowEx(0, u"ReplyCheckParent", u"", osl::WS_POPUP | osl::WS_VISIBLE, 0, 0,
                                                 240, 320, nullptr, nullptr, nullptr, nullptr);
    FakeServerSite site;
    osl::HtmlBrowser browser(site);
    browser.Create(0, osl::WS_CHILD | osl::WS_VISIBLE, osl::RECT{0, 0, 240, 320}, parent, 1);
    std::string page = "<html><body>";
    for (int i = 0; i < count; ++i)
        page += "<img src=\"r" + std::to_string(i) + ".bmp\" width=\"4\" height=\"4\">";
    page += "</body></html>";

    const ze_memory_check::PeakAbove peak;
    browser.Navigate("http://h/replies.html");
    browser.Deliver("http://h/replies.html", page);
    int arrived = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    while (std::chrono::steady_clock::now() < until) {
        osl::MSG message;
        while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE))
            osl::DispatchMessage(&message);
        if (!site.waiting.empty()) {
            const auto [url, cap] = site.waiting.front();
            site.waiting.pop_front();
            // A transport refuses a reply whose announced length passes the cap.
            if (each > cap) {
                browser.FetchFailed(url, true, 0);
            } else {
                browser.Deliver(url, ze_memory_check::PaddedBitmap(each));
                ++arrived;
            }
            continue;
        }
        if (!browser.Busy())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const long rendererPeak = RendererPeak(browser.RendererProcess());
    std::printf("%d of %d pictures arrived; the renderer's peak %.1f MB\n", arrived, count,
                ze_memory_check::Megabytes(static_cast<double>(rendererPeak)));
    const bool ok =
        ze_memory_check::WithinBound("browser replies handed to the renderer", static_cast<double>(each) * arrived,
                                     static_cast<double>(peak.Added()), boundBytes);
    const bool shown = !site.failed && !browser.Busy() && arrived > 0 && !browser.ShowsFailure();
    if (!shown)
        std::printf("  FAILED: the page did not show with its pictures\n");
    osl::DestroyWindow(parent);
    return ok && shown ? 0 : 1;
}
