// The window's thread while a page's large replies arrive: the browser
// control with its renderer process shows a page naming eight pictures of
// 60 MiB each, which a fake site answers from threads of its own as a
// transport does (a reply over the cap it was asked with is refused as
// announced, having read nothing; else its bytes are written into shared
// memory on the fetch's thread and handed to the control on the window's
// thread), while a timer of 100 ms ticks on the window's message loop.
// Counters: the largest gap between ticks (the first counted from the
// navigation, the last up to the moment the page shows), how late the
// latest tick was past its period, the mean gap of whole periods, and the
// wall time until the page shows with its eight pictures. The page's total
// is raised to let all eight arrive; the bytes held at once are the
// default (64 MiB: each picture refused at its first share and fetched
// again alone) or 256 MiB (four arrive together). Steady state runs page
// after page in one control whose renderer is running; the fresh cases run
// the first page of a new process, its renderer started for it.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fresh_process_probe.h"
#include "html_browser_window.h"
#include "osl/activex/html_browser.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/thread_task.h"
#include "padded_bitmap.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kPictures = 8;
constexpr std::size_t kReplyBytes = 60u << 20;
constexpr unsigned kTickMs = 100;
constexpr osl::UINT_PTR kTickTimer = 7;
constexpr auto kGiveUpAfter = std::chrono::seconds(120);
constexpr const char* kPageUrl = "http://pictures/page.html";

std::string PageOfPictures() {
    std::string page = "<html><body><p>Eight pictures</p>";
    for (int i = 0; i < kPictures; ++i)
        page += "<img src=\"p" + std::to_string(i) + ".bmp\" width=\"4\" height=\"4\">";
    return page + "</body></html>";
}

// The page's total lets all eight replies arrive; heldMiB: what the
// control holds at once.
void UseBudget(std::int64_t heldMiB) {
    setenv("ZE_HTML_PAGE_RESOURCE_BYTES", std::to_string(std::uint64_t{1} << 30).c_str(), 1);
    setenv("ZE_HTML_RESOURCE_HELD_BYTES", std::to_string(static_cast<std::uint64_t>(heldMiB) << 20).c_str(), 1);
}

// What the fetch threads' answers reach on the window's thread: the control
// while it stands, and the site's tally.
struct Door {
    osl::HtmlBrowser* browser = nullptr;
    int out = 0;        // fetches not answered yet
    int delivered = 0;  // pictures handed to the control
};

// Answers each resource with the same reply from a thread of its own, as
// a transport would; the page itself is handed over by the benchmark.
class ThreadedSite final : public osl::HtmlBrowserSite {
public:
    explicit ThreadedSite(const std::string& reply) : reply_(reply), door_(std::make_shared<Door>()) {}
    // The fetch threads end first; answers still queued for the window's
    // thread then find no door and drop their files.
    ~ThreadedSite() override {
        fetches_.clear();
        door_.reset();
    }
    ThreadedSite(const ThreadedSite&) = delete;
    ThreadedSite& operator=(const ThreadedSite&) = delete;

    // The control answers go to, or none.
    void Open(osl::HtmlBrowser* browser) { door_->browser = browser; }
    const Door& Tally() const { return *door_; }
    // The last page's fetches have all been answered: their threads end.
    void StartPage() {
        fetches_.clear();
        door_->delivered = 0;
    }

    bool BeforeNavigate(const std::string&, const std::string&) override { return false; }
    void NavigateComplete(const std::string&) override {}
    bool WindowClosing(bool) override { return true; }
    std::string DecodePage(const std::string& bytes) override { return bytes; }
    void PageFailed(const std::string& url, const std::string& reason) override {
        failure = url + " failed: " + reason;
    }
    void Fetch(const std::string& url, osl::HtmlFetch kind, std::uint64_t replyCap) override {
        if (kind != osl::HtmlFetch::kResource)
            return;
        ++door_->out;
        fetches_.emplace_back(
            [&reply = reply_, url, replyCap, window = std::this_thread::get_id(), door = std::weak_ptr<Door>(door_)] {
                if (reply.size() > replyCap) {
                    (void)osl::PostThreadTask(window, [door, url] {
                        if (const auto open = door.lock(); open && open->browser != nullptr) {
                            --open->out;
                            open->browser->FetchFailed(url, true, 0);
                        }
                    });
                    return;
                }
                auto file = std::make_shared<osl::HtmlReplyFile>(osl::HtmlReplyFile::Write(reply));
                (void)osl::PostThreadTask(window, [door, url, file] {
                    if (const auto open = door.lock(); open && open->browser != nullptr) {
                        --open->out;
                        ++open->delivered;
                        open->browser->DeliverFile(url, std::move(*file));
                    }
                });
            });
    }

    std::string failure;

private:
    const std::string& reply_;
    std::shared_ptr<Door> door_;
    std::vector<std::jthread> fetches_;
};

// What the window's loop saw while a page came: the timer's ticks and how
// long the page took to show.
struct TickFigures {
    double maxGapMs = 0;
    double maxLateMs = 0;
    double meanGapMs = 0;
    double shownMs = 0;
    int gaps = 0;
};

TickFigures FiguresOf(Clock::time_point start, const std::vector<Clock::time_point>& ticks, Clock::time_point end) {
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    TickFigures figures;
    figures.shownMs = ms(end - start);
    Clock::time_point last = start;
    double whole = 0;
    for (const Clock::time_point tick : ticks) {
        figures.maxGapMs = std::max(figures.maxGapMs, ms(tick - last));
        whole += ms(tick - last);
        last = tick;
    }
    // A stall at the end shows in the time since the last tick.
    figures.maxGapMs = std::max(figures.maxGapMs, ms(end - last));
    figures.maxLateMs = std::max(0.0, figures.maxGapMs - kTickMs);
    figures.gaps = static_cast<int>(ticks.size());
    figures.meanGapMs = ticks.empty() ? 0 : whole / static_cast<double>(ticks.size());
    return figures;
}

// A browser control in a shown window on the headless screen, fed by the
// threaded site.
class TickedBrowser {
public:
    explicit TickedBrowser(const std::string& reply)
        : top_(bench::html::MakeTopWindow(kWidth, kHeight)),
          site_(reply),
          browser_(std::make_unique<osl::HtmlBrowser>(site_)) {
        if (top_ != nullptr)
            (void)browser_->Create(0, osl::WS_CHILD | osl::WS_VISIBLE, osl::RECT{0, 0, kWidth, kHeight}, top_, 1);
        site_.Open(browser_.get());
    }
    ~TickedBrowser() {
        site_.Open(nullptr);
        browser_.reset();
        if (top_ != nullptr)
            osl::DestroyWindow(top_);
    }
    TickedBrowser(const TickedBrowser&) = delete;
    TickedBrowser& operator=(const TickedBrowser&) = delete;

    // Shows the page while the timer ticks: true when it showed with its
    // pictures, the figures then filled in; else why not is in Failure().
    bool Show(const std::string& page, TickFigures* figures) {
        if (browser_->Handle() == nullptr) {
            failure_ = "the browser window could not be made";
            return false;
        }
        site_.StartPage();
        const bool settled = Ticked(
            figures,
            [&] {
                if (browser_->Navigate(kPageUrl))
                    browser_->Deliver(kPageUrl, page);
            },
            [this] { return site_.Tally().out > 0 || browser_->Busy(); });
        if (!settled || browser_->ShowsFailure()) {
            failure_ = settled ? "the page failed" : failure_;
            return false;
        }
        if (site_.Tally().delivered != kPictures || !bench::html::ShowsInk(browser_->Handle(), kWidth, kHeight)) {
            failure_ = std::to_string(site_.Tally().delivered) + " of " + std::to_string(kPictures) +
                       " pictures arrived, or the window shows nothing";
            return false;
        }
        return true;
    }
    // The same loop for a while with nothing arriving: what the machine
    // alone does to the ticks.
    bool Idle(Clock::duration span, TickFigures* figures) {
        const Clock::time_point until = Clock::now() + span;
        return Ticked(
            figures, [] {}, [until] { return Clock::now() < until; });
    }
    std::string Failure() const { return !site_.failure.empty() ? site_.failure : failure_; }
    double RendererPeakBytes() const {
        const int pid = browser_->RendererProcess();
        return pid > 0 ? bench::html::PeakResidentBytes(pid) : 0;
    }

private:
    // Starts the timer, then the work, and runs the window's loop while
    // there is more to come, timing each tick of the timer as the loop
    // takes it; false when the loop had to stop.
    bool Ticked(TickFigures* figures, const std::function<void()>& start, const std::function<bool()>& more) {
        std::vector<Clock::time_point> ticks;
        ticks.reserve(4096);
        const Clock::time_point began = Clock::now();
        osl::SetTimer(top_, kTickTimer, kTickMs, nullptr);
        start();
        osl::MSG msg;
        bool ran = true;
        while (ran && more() && !browser_->ShowsFailure()) {
            if (Clock::now() - began > kGiveUpAfter) {
                failure_ = "the page did not show in time";
                ran = false;
            } else if (osl::GetMessage(&msg, nullptr, 0, 0) <= 0) {
                failure_ = "the loop was asked to quit";
                ran = false;
            } else {
                if (msg.message == osl::WM_TIMER && msg.hwnd == top_ && msg.wParam == kTickTimer)
                    ticks.push_back(Clock::now());
                osl::DispatchMessage(&msg);
            }
        }
        const Clock::time_point end = Clock::now();
        osl::KillTimer(top_, kTickTimer);
        *figures = FiguresOf(began, ticks, end);
        return ran;
    }

    osl::HWND top_;
    ThreadedSite site_;
    std::unique_ptr<osl::HtmlBrowser> browser_;
    std::string failure_;
};

const std::string& Reply() {
    static const std::string reply = ze_memory_check::PaddedBitmap(kReplyBytes);
    return reply;
}

// Page after page in one control, its renderer running (started on a page
// of one line beforehand): the largest gap and lateness over all pages, the
// mean gap and time to show over them.
void BM_Browser_TicksWhileRepliesArrive(benchmark::State& state) {
    UseBudget(state.range(0));
    const std::string page = PageOfPictures();
    TickedBrowser browser(Reply());
    TickFigures figures;
    // The renderer starts on the first page, which is not counted.
    if (!browser.Show(page, &figures)) {
        state.SkipWithError(browser.Failure().c_str());
        return;
    }
    TickFigures worst;
    double gapSum = 0, shownSum = 0;
    int gaps = 0;
    for (auto _ : state) {
        if (!browser.Show(page, &figures)) {
            state.SkipWithError(browser.Failure().c_str());
            return;
        }
        worst.maxGapMs = std::max(worst.maxGapMs, figures.maxGapMs);
        worst.maxLateMs = std::max(worst.maxLateMs, figures.maxLateMs);
        gapSum += figures.meanGapMs * figures.gaps;
        gaps += figures.gaps;
        shownSum += figures.shownMs;
    }
    state.counters["max_gap_ms"] = worst.maxGapMs;
    state.counters["max_late_ms"] = worst.maxLateMs;
    state.counters["mean_gap_ms"] = gaps > 0 ? gapSum / gaps : 0;
    state.counters["shown_ms"] = shownSum / static_cast<double>(state.iterations());
    state.counters["renderer_peak_MB"] = browser.RendererPeakBytes() / (1024.0 * 1024.0);
}

// The same loop for five seconds with no page: the gaps the machine's load
// alone makes, to read the figures above against.
void BM_Browser_TicksIdle(benchmark::State& state) {
    TickedBrowser browser(Reply());
    TickFigures figures;
    for (auto _ : state)
        if (!browser.Idle(std::chrono::seconds(5), &figures)) {
            state.SkipWithError(browser.Failure().c_str());
            return;
        }
    state.counters["max_gap_ms"] = figures.maxGapMs;
    state.counters["max_late_ms"] = figures.maxLateMs;
    state.counters["mean_gap_ms"] = figures.meanGapMs;
}

// The first page of a fresh process (figures are medians over the
// processes).
bench::FreshLoader FirstPage(std::int64_t heldMiB) {
    return [heldMiB](const std::string& page) -> bench::FreshLoad {
        UseBudget(heldMiB);
        auto browser = std::make_shared<TickedBrowser>(Reply());
        auto figures = std::make_shared<TickFigures>();
        return {[browser, figures, page] { return browser->Show(page, figures.get()); },
                [browser, figures] {
                    return bench::FreshFigures{{"max_gap_ms", figures->maxGapMs},
                                               {"max_late_ms", figures->maxLateMs},
                                               {"mean_gap_ms", figures->meanGapMs},
                                               {"shown_ms", figures->shownMs},
                                               {"renderer_peak_MB", browser->RendererPeakBytes() / (1024.0 * 1024.0)}};
                }};
    };
}

const bench::FreshLoaders kLoaders = {{"held64", FirstPage(64)}, {"held256", FirstPage(256)}};

void BM_Browser_TicksWhileRepliesArrive_Fresh(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "held" + std::to_string(state.range(0)), PageOfPictures());
}

BENCHMARK(BM_Browser_TicksWhileRepliesArrive)
    ->Arg(64)
    ->Arg(256)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Browser_TicksIdle)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Browser_TicksWhileRepliesArrive_Fresh)
    ->Arg(64)
    ->Arg(256)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The windows stand on the headless screen, here and in fresh children.
    setenv("ZE_DISPLAY", "headless", 1);
    return bench::BenchmarkMain(argc, argv, kLoaders);
}
