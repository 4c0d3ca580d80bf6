// Reads the display settings from the environment once, on first use, so
// that a test can set them before anything asks.
#include "settings_internal.h"

#include <cstdlib>

#include "osl/gdi/screen.h"

namespace osl::display_detail {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

DisplaySettings Read() {
    DisplaySettings s;
    std::string display = Env("DISPLAY");
    std::string choice = Env("ZE_DISPLAY");
    s.x11 = choice.empty() ? !display.empty() : choice == "x11";
    if (!choice.empty() && choice != "x11" && choice != "headless")
        s.unreadable.push_back("ZE_DISPLAY=" + choice + " is neither x11 nor headless; running headless");
    if (std::string screen = ScreenSettingProblem(); !screen.empty())
        s.unreadable.push_back(std::move(screen));
    s.x11Name = display;
    s.screenshotPath = Env("ZE_SCREENSHOT");
    s.inputPath = Env("ZE_INPUT");
    s.msgboxLogPath = Env("ZE_MSGBOX");
    s.msgboxAnswers = Env("ZE_MSGBOX_ANSWERS");
    s.fileDialogAnswers = Env("ZE_FILEDIALOG_ANSWERS");
    s.exitWhenIdle = Env("ZE_EXIT") == "idle";
    return s;
}

}  // namespace

const DisplaySettings& Settings() {
    static const DisplaySettings settings = Read();
    return settings;
}

}  // namespace osl::display_detail
