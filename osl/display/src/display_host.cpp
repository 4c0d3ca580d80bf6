// The display's share of the message loop: started on first use by the
// thread that owns the screen, it shows the screen, reads display events,
// replays input, writes the screenshot and ends the loop when idle.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "backend_internal.h"
#include "file_dialog_answers_internal.h"
#include "msgbox_log_internal.h"
#include "osl/display/display.h"
#include "osl/files/replacing_file.h"
#include "osl/gdi/png_writer.h"
#include "osl/kernel/annotated_mutex.h"
#include "osl/ui/device_input.h"
#include "osl/ui/loop_hooks.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "osl/ui/screen_state.h"
#include "replay_player_internal.h"
#include "settings_internal.h"

namespace osl::display {
namespace {

using display_detail::AnswerMessageBox;
using display_detail::AnswersMessageBoxes;
using display_detail::Backend;
using display_detail::CreateHeadlessBackend;
using display_detail::CreateX11Backend;
using display_detail::DisplaySettings;
using display_detail::ReplayPlayer;
using display_detail::Settings;

using Clock = std::chrono::steady_clock;

// Counts rather than flags, so overlapping holders must each finish before the loop may exit or
// the replay may go on.
std::atomic<int> pendingWork{0};
std::atomic<int> replayHolds{0};

// One per process. The mutex guards the start and the replay, which StartReplay and IsReplayDone
// also reach; the two versions are touched by RunWork alone and need no lock.
struct Host {
    Mutex mutex;
    bool started ZE_GUARDED_BY(mutex) = false;
    // Made once under the lock by the first start; afterwards used by the
    // thread that owns the screen only.
    std::unique_ptr<Backend> backend;
    ReplayPlayer player ZE_GUARDED_BY(mutex);
    // Set by the first replay loaded and never cleared; whether steps are left is the player's to
    // say.
    bool hasReplay ZE_GUARDED_BY(mutex) = false;
    std::uint64_t shownVersion = 0;
    std::uint64_t screenshotVersion = 0;
};

Host& TheHost() {
    static Host host;
    return host;
}

// Runs at exit, to catch changes made after the loop's last screenshot.
void WriteFinalScreenshot() {
    const std::string& path = Settings().screenshotPath;
    if (!path.empty())
        WriteScreenshot(path);
}

// A file that cannot be read or parsed is reported on stderr and leaves hasReplay false, so the
// program goes on as if no input had been asked for.
bool LoadReplayFile(Host& host, const std::string& path) ZE_REQUIRES(host.mutex) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = ParseReplay(text.str(), &error);
    if (!script) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    host.player.Start(std::move(*script));
    host.hasReplay = true;
    return true;
}

// The first call makes the screen, opens the display and loads the replay.
Host& StartedHost(bool* justStarted = nullptr) {
    Host& host = TheHost();
    // Held through the whole start, so a second caller waits and then finds the backend and replay
    // ready. It is released on return, and callers that need the player lock again.
    MutexLock lock(host.mutex);
    if (host.started)
        return host;
    if (justStarted)
        *justStarted = true;
    host.started = true;
    cairo_surface_t* screen = ui::ScreenSurface();
    const DisplaySettings& settings = Settings();
    if (settings.x11) {
        host.backend = CreateX11Backend(settings.x11Name, cairo_image_surface_get_width(screen),
                                        cairo_image_surface_get_height(screen));
        // A display that cannot be opened is not fatal: the headless backend below takes its
        // place, so backend is never null after the start.
        if (!host.backend)
            std::fprintf(stderr, "display: cannot open X display, running headless\n");
    }
    if (!host.backend)
        host.backend = CreateHeadlessBackend();
    if (!settings.inputPath.empty())
        LoadReplayFile(host, settings.inputPath);
    // Registered after the screen is fetched above, because exit runs this handler before it
    // destroys statics that were completed earlier.
    if (!settings.screenshotPath.empty())
        std::atexit(WriteFinalScreenshot);
    // A null window invalidates all windows, so the new display gets a full first picture.
    InvalidateRect(nullptr, nullptr, TRUE);
    return host;
}

}  // namespace

void BeginPendingWork() {
    ++pendingWork;
}

void EndPendingWork() {
    // An end without a begin is ignored: a count of -1 would swallow the next begin, which would
    // bring it to 0 and leave its work unseen.
    if (pendingWork.load() > 0)
        --pendingWork;
}

bool IsWorkPending() {
    return pendingWork.load() > 0;
}

void HoldReplay() {
    ++replayHolds;
}

void ReleaseReplay() {
    if (replayHolds.load() > 0)
        --replayHolds;
}

bool WriteScreenshot(const std::string& path) {
    if (WriteSurfacePng(ui::ScreenSurface(), path.c_str()))
        return true;
    std::fprintf(stderr, "display: cannot write the screenshot %s\n", path.c_str());
    return false;
}

bool StartReplay(const std::string& text, std::string* error) {
    // Parsed before anything else, so invalid text neither starts the display nor disturbs a
    // running replay.
    auto script = ParseReplay(text, error);
    if (!script)
        return false;
    // Starting the host first loads the ZE_INPUT file, which keeps its steps ahead of the ones
    // appended here.
    Host& host = StartedHost();
    MutexLock lock(host.mutex);
    host.player.Append(std::move(*script));
    host.hasReplay = true;
    return true;
}

bool IsReplayDone() {
    // Uses TheHost, not StartedHost, so that merely asking does not open the display.
    Host& host = TheHost();
    MutexLock lock(host.mutex);
    // Until the display starts in the loop, the input file it loads then
    // is still all to be played.
    if (!host.started)
        return Settings().inputPath.empty();
    return !host.hasReplay || host.player.Done();
}

namespace {

// The display's share of the loop (see ui::DisplayHooks::runWork).
ui::IdleOutcome RunWork(bool full) {
    bool justStarted = false;
    Host& host = StartedHost(&justStarted);
    ui::IdleOutcome outcome;
    // Starting repaints the whole screen: let that happen first.
    outcome.didWork = justStarted;
    // The serial tells whether the pumped events became input; if so, the loop must handle that
    // input before this pass does more.
    std::uint64_t serial = ui::InputSerial();
    host.backend->PumpEvents();
    if (ui::InputSerial() != serial)
        outcome.didWork = true;
    // Showing, replaying, the screenshot and the idle exit belong to a full pass that found
    // nothing else to do.
    if (!full || outcome.didWork)
        return outcome;

    // Read once and stored before showing, so a change made meanwhile has a higher version and is
    // shown on a later pass.
    std::uint64_t version = ui::ScreenVersion();
    if (version != host.shownVersion) {
        host.shownVersion = version;
        RECT caret;
        bool hasCaret = ui::CaretScreenRect(&caret);
        host.backend->Show(ui::ScreenSurface(), hasCaret ? &caret : nullptr);
    }
    auto now = Clock::now();
    bool replayDone = true;
    if (!IsReplayDone()) {
        replayDone = false;
        // Replayed input waits until a top-level window shows and no
        // form is on its way.
        if (ui::AnyTopLevelWindowShown() && replayHolds.load() == 0) {
            std::optional<ReplayStep> step;
            bool advanced = false;
            {
                // The lock covers only taking the step. It is run after release, because
                // StartReplay and IsReplayDone take the same mutex and input that leads to either
                // would find it held.
                MutexLock lock(host.mutex);
                const bool workPending = pendingWork.load() > 0;
                step = host.player.TakeDue(now, workPending, &advanced);
                outcome.wakeBy = host.player.NextDue();
            }
            if (step)
                ReplayPlayer::Run(*step);
            // Progress in the replay ends the pass, so its effects are handled before a screenshot
            // is taken or the idle exit considered.
            if (advanced) {
                outcome.didWork = true;
                return outcome;
            }
        }
    }
    const DisplaySettings& settings = Settings();
    if (!settings.screenshotPath.empty() && version != host.screenshotVersion) {
        // Stored before writing, so a failed write is not repeated on every pass but tried again
        // once the screen changes.
        host.screenshotVersion = version;
        WriteScreenshot(settings.screenshotPath);
    }
    // replayDone was read before any step was taken, so the pass that plays the last step cannot
    // also end the loop.
    if (settings.exitWhenIdle && replayDone && pendingWork.load() == 0) {
        PostQuitMessage(0);
        outcome.didWork = true;
        return outcome;
    }
    // The earlier deadline wins: with a step due in 100 ms and a poll interval of 20 ms, the loop
    // wakes after 20. With neither, wakeBy stays empty.
    if (auto poll = host.backend->PollInterval()) {
        auto pollAt = now + *poll;
        if (!outcome.wakeBy || pollAt < *outcome.wakeBy)
            outcome.wakeBy = pollAt;
    }
    return outcome;
}

std::optional<int> AnswerUnshown(const std::u16string& caption, const std::u16string& text,
                                 const std::vector<int>& buttons, std::size_t defaultIndex) {
    if (!AnswersMessageBoxes())
        return std::nullopt;
    return AnswerMessageBox(caption, text, buttons, defaultIndex);
}

std::optional<std::optional<std::u16string>> AnswerFileDialogUnshown(const std::u16string& title,
                                                                     const std::u16string& filter,
                                                                     const std::u16string& proposed) {
    // The message box setting governs file dialogs too. An empty outer optional means the settings
    // give no answer; an outer value holding nothing means the dialog was answered as cancelled.
    if (!AnswersMessageBoxes())
        return std::nullopt;
    return display_detail::AnswerFileDialog(title, filter, proposed);
}

// Install passes on the address of this object, which lives as long as the process.
constexpr ui::DisplayHooks kHooks{RunWork, AnswerUnshown, AnswerFileDialogUnshown};

// A screenshot's temporary files that runs killed while writing it left:
// this run has written none yet, so every one of them is older.
void RemoveLeftScreenshotTemporaries() {
    const std::string& path = Settings().screenshotPath;
    if (path.empty())
        return;
    timespec now{};
    (void)clock_gettime(CLOCK_REALTIME, &now);
    (void)RemoveLeftTemporariesOf(path, now);
}

}  // namespace

// Opens nothing yet: the display starts with the first RunWork or StartReplay. Old temporaries are
// removed before the hooks go in, because from then on the loop may be writing screenshots of its
// own.
void Install() {
    for (const std::string& line : Settings().unreadable)
        std::fprintf(stderr, "display: %s\n", line.c_str());
    RemoveLeftScreenshotTemporaries();
    ui::InstallDisplayHooks(&kHooks);
}

}  // namespace osl::display
