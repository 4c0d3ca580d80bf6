// The browser control through its renderer process, on the 200 KB page of
// bench_html_view: an HtmlBrowser window with a 240 x 320 client on the
// headless screen, whose site hands the page over (Navigate, Deliver, then
// the window's messages taken until the renderer has nothing in hand and the
// window has painted its picture). Beside it the view in process and
// litehtml alone on the same page. Cases: load and first paint with the
// renderer running, and with a new control whose renderer starts for the
// page; a scroll by a line repainted through the renderer (the window's
// picture asked anew and shown); the renderer's start (spawn to its first
// reply, a page of one line); a navigation to a page of one line within
// the site (the renderer serves it) and across sites (the renderer ends and
// a new one starts); a 1 MB table naming 20 pictures at 8 addresses, half
// arriving and half missing, with the page's layouts and the renderer's
// processor time; and in fresh processes the first load with
// the peak memory of the program and of the renderer (its VmHWM, read
// before it ends), the renderer's own on a page of one line.
//
// Figures of a release build (medians of 3 runs, 8 cores shared with other
// builds, so a run varies by about 15%):
//   load and first paint, 200 KB: through the renderer 395 ms, the view in
//     process 430 ms, litehtml alone 663 ms; the ratio to the view in
//     process was 0.9 to 1.2 across runs (a profile of both shows the same
//     work: litehtml 38%, libc 30%, gumbo 15%; the program's own share is
//     about 1% of the samples: socket, copies, window paints)
//   the same with a new control (its renderer started for it): 419 ms
//   scroll by a line, repainted through the renderer: 1.0 ms (20 KB, 200 KB
//     and 2 MB alike), the view in process repainting 0.46 to 0.66 ms; the
//     rest is a round trip, the 300 KB picture copied and the window drawn
//     twice (moved at once, then anew)
//   the renderer's start, spawn to first reply: 26.5 ms
//   first load in a fresh process, 200 KB: through the renderer (started
//     for it) 405 ms, the program's peak 1.8 MB above what it held with its
//     window made, the renderer's peak (VmHWM) 28.1 MB; the view in
//     process 402 ms, 20.9 MB; litehtml alone 604 ms, 31.9 MB; a page of
//     one line leaves the renderer at 10.3 MB
//   a navigation to a page of one line, within the site 0.5 to 2.8 ms,
//     across sites 122 ms (the last site's renderer ended, a new one
//     started and warmed up; a load average of 36 on 8 cores)
//   the 1 MB table of 20 pictures, answered one a turn: 3 layouts and 5.8 s
//     of the renderer's processor time, as before layouts were coalesced
//     (3 layouts, 5.6 s; the arrivals joined the pending layout there too);
//     a picture that comes to nothing no longer lays the page out (a page
//     of 3 such pictures answered one by one: 1 layout, 4 before)
//   the same table answered one at a time, each answer 50 ms after the
//     renderer is done with the one before (a load average of 45 to 55, so
//     wall times are long; processor time reads better): with stated sizes
//     1 layout and 3.1 to 4.0 s of the renderer's processor time, where
//     each picture that arrived laid the page out before (5 layouts, 7.3 to
//     8.1 s); without sizes each picture still lays it out (5 layouts, 6.1
//     to 6.2 s, 7.8 to 8.0 before: an answer that shows nothing in view no
//     longer repaints)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fresh_process_probe.h"
#include "html_bench_pages.h"
#include "html_browser_window.h"
#include "osl/activex/html_browser.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "osl/ui/scroll.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

namespace {

using bench::html::BM_Litehtml_LayoutAlone;
using bench::html::BM_View_LayoutAndFirstPaint;
using bench::html::BM_View_ScrolledRepaint;

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr const char* kPageUrl = "http://host/page.html";
constexpr const char* kOneLine = "<p>One line</p>";

// A site that takes every navigation, fetches nothing by itself (the
// benchmark hands the page over), reads pages as UTF-8 and keeps why the
// last page failed.
class HandOverSite final : public osl::HtmlBrowserSite {
public:
    bool BeforeNavigate(const std::string&, const std::string&) override { return false; }
    void NavigateComplete(const std::string&) override {}
    void Fetch(const std::string& url, osl::HtmlFetch kind, std::uint64_t) override {
        if (kind == osl::HtmlFetch::kResource)
            resourcesAsked.push_back(url);
    }
    std::string DecodePage(const std::string& bytes) override { return bytes; }
    void PageFailed(const std::string& url, const std::string& reason) override {
        failure = url + " failed: " + reason;
    }
    bool WindowClosing(bool) override { return true; }

    std::string failure;
    // Resources asked for and not answered yet, first asked first.
    std::deque<std::string> resourcesAsked;
};

// A browser control filling a shown top-level window, its client 240 x 320
// beside the scroll bar.
class BrowserWindow {
public:
    BrowserWindow()
        : top_(bench::html::MakeTopWindow(kWidth + osl::GetSystemMetrics(osl::SM_CXVSCROLL), kHeight)),
          browser_(std::make_unique<osl::HtmlBrowser>(site_)) {
        if (top_ != nullptr)
            (void)browser_->Create(0, osl::WS_CHILD | osl::WS_VISIBLE,
                                   osl::RECT{0, 0, kWidth + osl::GetSystemMetrics(osl::SM_CXVSCROLL), kHeight}, top_,
                                   1);
    }
    // The control (and its renderer) goes before its parent window.
    ~BrowserWindow() {
        browser_.reset();
        if (top_ != nullptr)
            osl::DestroyWindow(top_);
    }
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;

    // The window stands with the client the figures assume.
    bool Ready() const {
        osl::RECT client{};
        return browser_->Handle() != nullptr && osl::GetClientRect(browser_->Handle(), &client) &&
               client.right - client.left == kWidth && client.bottom - client.top == kHeight;
    }

    // Navigates to the page and hands its bytes over, then takes the
    // window's messages until the renderer has nothing in hand and the
    // window has painted its last picture; false when the page failed.
    bool Show(const std::string& page, const std::string& url = kPageUrl) {
        Open(page, url);
        return Settle();
    }
    void Open(const std::string& page, const std::string& url = kPageUrl) {
        if (browser_->Navigate(url))
            browser_->Deliver(url, page);
    }
    bool Settle() {
        return PumpUntil([this] { return !browser_->Busy(); });
    }
    using Answer = std::function<void(osl::HtmlBrowser&, const std::string&)>;
    // Takes the window's messages, answering one resource the page asked
    // for at each turn (answer says how), until the renderer has nothing in
    // hand and nothing is left to answer.
    bool SettleAnswering(const Answer& answer) {
        return PumpUntil([this] { return !browser_->Busy(); }, [this, &answer] { return AnswerNext(answer); });
    }
    // The same, one answer at a time: each once the renderer has nothing
    // in hand (the answer before it taken, and the page laid out and
    // painted as it needed) and `pause` has passed since.
    bool SettleAnsweringOneByOne(const Answer& answer, std::chrono::milliseconds pause) {
        // The loop wakes now and then to see whether the pause is over.
        osl::SetTimer(top_, kPauseTimer, 5, nullptr);
        std::optional<std::chrono::steady_clock::time_point> idleSince;
        const bool settled = PumpUntil([this] { return !browser_->Busy() && site_.resourcesAsked.empty(); },
                                       [&] {
                                           if (browser_->Busy() || site_.resourcesAsked.empty()) {
                                               idleSince.reset();
                                               return false;
                                           }
                                           const auto now = std::chrono::steady_clock::now();
                                           if (!idleSince)
                                               idleSince = now;
                                           if (now - *idleSince < pause)
                                               return false;
                                           idleSince.reset();
                                           return AnswerNext(answer);
                                       });
        osl::KillTimer(top_, kPauseTimer);
        return settled;
    }
    // Until the renderer's first reply (the page laid out) is taken.
    bool UntilLaidOut() {
        return PumpUntil([this] { return browser_->ContentHeight() > 0; });
    }
    void ScrollLine(bool down) {
        osl::SendMessage(browser_->Handle(), osl::WM_VSCROLL, down ? osl::SB_LINEDOWN : osl::SB_LINEUP, 0);
    }

    // Some pixel of the window is not white: the renderer's picture shows.
    bool ShowsInk() const { return bench::html::ShowsInk(browser_->Handle(), kWidth, kHeight); }
    // The renderer's processor time so far, in milliseconds.
    double RendererProcessorMs() const {
        const int pid = browser_->RendererProcess();
        return pid > 0 ? bench::html::ProcessorMs(pid) : 0;
    }
    double RendererPeakBytes() const {
        const int pid = browser_->RendererProcess();
        return pid > 0 ? bench::html::PeakResidentBytes(pid) : 0;
    }
    osl::HtmlBrowser& Browser() { return *browser_; }
    // Why the last page failed, or why the window could not take one.
    std::string Failure() const {
        if (!Ready())
            return "the browser window does not stand at 240 x 320";
        return site_.failure.empty() ? "the page was not shown" : site_.failure;
    }

private:
    static constexpr osl::UINT_PTR kPauseTimer = 9;

    // Answers the resource asked for first, if any.
    bool AnswerNext(const Answer& answer) {
        if (site_.resourcesAsked.empty())
            return false;
        const std::string url = site_.resourcesAsked.front();
        site_.resourcesAsked.pop_front();
        answer(*browser_, url);
        return true;
    }

    // Takes the window's messages (paints among them), waiting for the
    // renderer's events while done is not yet true. work, when given, runs
    // at each turn; while it reports work done, the turn does not wait.
    bool PumpUntil(const std::function<bool()>& done, const std::function<bool()>& work = {}) {
        osl::MSG msg;
        for (;;) {
            while (osl::PeekMessage(&msg, nullptr, 0, 0, osl::PM_REMOVE))
                osl::DispatchMessage(&msg);
            if (browser_->ShowsFailure())
                return false;
            if (work && work())
                continue;
            if (done())
                return true;
            if (osl::GetMessage(&msg, nullptr, 0, 0) <= 0)
                return false;
            osl::DispatchMessage(&msg);
        }
    }

    osl::HWND top_;
    HandOverSite site_;
    std::unique_ptr<osl::HtmlBrowser> browser_;
};

constexpr std::size_t kPageBytes = 200 << 10;

// Shows the page in the window; false, and the benchmark skipped with the
// reason, when it failed or does not show.
bool Shown(benchmark::State& state, BrowserWindow& window, const std::string& page) {
    if (window.Ready() && window.Show(page))
        return true;
    state.SkipWithError(window.Failure().c_str());
    return false;
}

// Load and first paint of a page with the renderer running (started on a
// page of one line beforehand).
void BM_Browser_LayoutAndFirstPaint(benchmark::State& state) {
    const std::string& page = bench::html::PageOf(static_cast<std::size_t>(state.range(0)));
    BrowserWindow window;
    if (!Shown(state, window, kOneLine))
        return;
    for (auto _ : state)
        if (!Shown(state, window, page))
            return;
    if (!window.ShowsInk())
        state.SkipWithError("the window does not show the page");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

// The same with a new control each time: its renderer starts for the page
// (the control's teardown, which ends the renderer, is not timed).
void BM_Browser_OpenAndFirstPaint(benchmark::State& state) {
    const std::string& page = bench::html::PageOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto window = std::make_unique<BrowserWindow>();
        if (!Shown(state, *window, page))
            return;
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// A scroll by a line (down for eight, up for eight) until the renderer's
// picture at the new place is shown.
void BM_Browser_ScrolledRepaint(benchmark::State& state) {
    const std::string& page = bench::html::PageOf(static_cast<std::size_t>(state.range(0)));
    BrowserWindow window;
    if (!Shown(state, window, page))
        return;
    window.Browser().ScrollTo(window.Browser().ContentHeight() / 2);
    window.Settle();
    int step = 0;
    for (auto _ : state) {
        const int before = window.Browser().ScrollY();
        window.ScrollLine(step++ % 16 < 8);
        if (window.Browser().ScrollY() == before) {
            state.SkipWithError("the page did not scroll");
            return;
        }
        if (!window.Settle()) {
            state.SkipWithError(window.Failure().c_str());
            return;
        }
    }
    if (!window.ShowsInk())
        state.SkipWithError("the window does not show the page");
}

// From the control's first page to the renderer's first reply: spawn,
// start (fonts found, rights dropped) and a page of one line laid out.
void BM_Browser_RendererStart(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<BrowserWindow>();
        window->Open(kOneLine);
        if (!window->UntilLaidOut()) {
            state.SkipWithError(window->Failure().c_str());
            return;
        }
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// A navigation to a page of one line at another address of the same site
// (the renderer serves it) or of another site (the renderer of the last
// one ends and a new one starts for it).
void BM_Browser_Navigate(benchmark::State& state) {
    const bool acrossSites = state.range(0) != 0;
    BrowserWindow window;
    if (!Shown(state, window, kOneLine))
        return;
    int step = 0;
    for (auto _ : state) {
        const bool other = step++ % 2 == 0;
        const std::string url = acrossSites ? (other ? "http://other.example/page.html" : kPageUrl)
                                            : (other ? "http://host/other.html" : kPageUrl);
        if (!window.Show(kOneLine, url)) {
            state.SkipWithError(window.Failure().c_str());
            return;
        }
    }
}

// What this process and its renderers write to standard error while the
// capture lasts, with the debug output on.
class CapturedDebugOutput {
public:
    CapturedDebugOutput() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = dup(2);
        if (file_ != nullptr)
            dup2(fileno(file_), 2);
        setenv("ZE_DEBUG", "1", 1);
    }
    ~CapturedDebugOutput() {
        unsetenv("ZE_DEBUG");
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
        if (file_ != nullptr)
            std::fclose(file_);
    }
    CapturedDebugOutput(const CapturedDebugOutput&) = delete;
    CapturedDebugOutput& operator=(const CapturedDebugOutput&) = delete;

    // The count of the last "<url> laid out N times" line the renderer wrote.
    int Layouts(const std::string& url) const {
        std::fflush(stderr);
        std::string text;
        char buffer[4096];
        for (off_t at = 0; file_ != nullptr;) {
            const ssize_t got = pread(fileno(file_), buffer, sizeof buffer, at);
            if (got <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
        const std::string mark = url + " laid out ";
        const std::size_t last = text.rfind(mark);
        return last == std::string::npos ? 0 : std::atoi(text.c_str() + last + mark.size());
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

constexpr const char* kNotFound = "<html><body>Not Found</body></html>";

// Shows the 1 MB page of a 5,500-row table naming 20 pictures at 8
// addresses, 4 of which arrive (a 16 x 16 picture each) and 4 are missing
// (a server's page that says so comes instead), answered as `settle`
// does: a new control each time, its renderer started for the page.
// Counters: the page's layouts (from the renderer's debug output) and the
// renderer's processor time.
void MeasurePageOfManyPictures(benchmark::State& state, const std::string& page,
                               const std::function<bool(BrowserWindow&, const BrowserWindow::Answer&)>& settle) {
    static const std::string picture(bench::html::kSmallPng, sizeof bench::html::kSmallPng - 1);
    const BrowserWindow::Answer answer = [](osl::HtmlBrowser& browser, const std::string& url) {
        browser.Deliver(url, bench::html::PictureArrives(url) ? picture : std::string(kNotFound));
    };
    double layouts = 0;
    double processorMs = 0;
    for (auto _ : state) {
        const CapturedDebugOutput output;
        auto window = std::make_unique<BrowserWindow>();
        window->Open(page);
        const bool shown = settle(*window, answer);
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError(window->Failure().c_str());
            return;
        }
        processorMs += window->RendererProcessorMs();
        window.reset();
        layouts += output.Layouts(kPageUrl);
        state.ResumeTiming();
    }
    state.counters["layouts"] = benchmark::Counter(layouts, benchmark::Counter::kAvgIterations);
    state.counters["renderer_cpu_ms"] = benchmark::Counter(processorMs, benchmark::Counter::kAvgIterations);
}

// The pictures have no sizes of their own; one is answered at each turn of
// the window's loop.
void BM_Browser_PageOfManyPictures(benchmark::State& state) {
    static const std::string page = bench::html::PageOfPictures();
    MeasurePageOfManyPictures(state, page, [](BrowserWindow& window, const BrowserWindow::Answer& answer) {
        return window.SettleAnswering(answer);
    });
}

// One answer at a time, each 50 ms after the renderer is done with the one
// before; stated_sizes: the page gives each picture its width and height
// (an answer then changes no box), else the pictures have none.
void BM_Browser_PageOfManyPicturesOneByOne(benchmark::State& state) {
    static const std::string unsized = bench::html::PageOfPictures(false);
    static const std::string sized = bench::html::PageOfPictures(true);
    MeasurePageOfManyPictures(state, state.range(0) != 0 ? sized : unsized,
                              [](BrowserWindow& window, const BrowserWindow::Answer& answer) {
                                  return window.SettleAnsweringOneByOne(answer, std::chrono::milliseconds(50));
                              });
}

// Fresh-process loads of a page to its first paint: through a new browser
// control (its renderer's peak reported as renderer_peak_MB, read before it
// ends), the view in process, and litehtml alone.
const bench::FreshLoaders kLoaders = {
    {"browser",
     [](const std::string& page) -> bench::FreshLoad {
         auto window = std::make_shared<BrowserWindow>();
         return {[window, page] { return window->Ready() && window->Show(page) && window->ShowsInk(); },
                 [window] {
                     return bench::FreshFigures{{"renderer_peak_MB", window->RendererPeakBytes() / (1024.0 * 1024.0)}};
                 }};
     }},
    {"view",
     [](const std::string& page) -> bench::FreshLoad {
         return [page] {
             osl::HtmlView view(nullptr);
             view.Load(page, kPageUrl, kWidth);
             bench::html::Screen screen;
             view.Paint(screen.dc, screen.area, 0, 0);
             return view.ContentHeight() > 0;
         };
     }},
    {"litehtml",
     [](const std::string& page) -> bench::FreshLoad {
         return [page] {
             return bench::html::LitehtmlLayoutOnce(page);
         };
     }},
};

void BM_Browser_Page_Fresh(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "browser", bench::html::PageOf(kPageBytes));
}
void BM_View_Page_Fresh(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "view", bench::html::PageOf(kPageBytes));
}
void BM_Litehtml_Page_Fresh(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "litehtml", bench::html::PageOf(kPageBytes));
}
void BM_Browser_OneLine_Fresh(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "browser", kOneLine);
}

constexpr int kFreshChildren = 5;

BENCHMARK(BM_Browser_LayoutAndFirstPaint)->Arg(kPageBytes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View_LayoutAndFirstPaint)->Arg(kPageBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Litehtml_LayoutAlone)->Arg(kPageBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Browser_OpenAndFirstPaint)->Arg(kPageBytes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Browser_ScrolledRepaint)
    ->Arg(20 << 10)
    ->Arg(kPageBytes)
    ->Arg(2 << 20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View_ScrolledRepaint)->Arg(20 << 10)->Arg(kPageBytes)->Arg(2 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Browser_RendererStart)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Browser_Navigate)->ArgName("across_sites")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Browser_PageOfManyPictures)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Browser_PageOfManyPicturesOneByOne)
    ->ArgName("stated_sizes")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Browser_Page_Fresh)->UseManualTime()->Iterations(kFreshChildren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View_Page_Fresh)->UseManualTime()->Iterations(kFreshChildren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Litehtml_Page_Fresh)->UseManualTime()->Iterations(kFreshChildren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Browser_OneLine_Fresh)->UseManualTime()->Iterations(kFreshChildren)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The windows stand on the headless screen, here and in fresh children.
    setenv("ZE_DISPLAY", "headless", 1);
    return bench::BenchmarkMain(argc, argv, kLoaders);
}
