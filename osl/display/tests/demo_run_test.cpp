// Runs the demo program as the settings drive it: headless, with replayed
// input, logged message boxes, a screenshot and the idle exit.
#include <cairo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace {

// Starts the demo as a child process and checks what it leaves behind: its exit code, a screenshot
// pixel and the message box log. RunDemo launches it and waits, while PixelOf and ReadFile read
// the results. The child sees only the listed settings and PATH, so a DISPLAY variable of the test
// run does not reach it. Each test removes its output file beforehand, so a leftover cannot
// satisfy the check.
struct DemoResult {
    bool finished = false;
    int exitCode = -1;
};

// Starts the demo with the given settings and waits at most 20 seconds.
DemoResult RunDemo(const std::vector<std::string>& settings) {
    std::vector<std::string> env = settings;
    env.push_back("PATH=/usr/bin:/bin");
    // These pointers refer to the strings in env, so env must not change from here until the
    // spawn.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = OSL_DEMO_PATH;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    DemoResult run;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return run;
    // 2000 rounds of 10 ms make up the 20 seconds. WNOHANG lets waitpid return at once while the
    // child still runs.
    for (int i = 0; i < 2000; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            run.finished = true;
            // A child ended by a signal has no exit status and is reported as finished with -1.
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    // Collects the killed child so that no zombie remains; finished stays false.
    waitpid(pid, nullptr, 0);
    return run;
}

std::string Temp(const char* name) {
    return ::testing::TempDir() + "osl_demo_run_" + name;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

osl::COLORREF PixelOf(const std::string& png, int x, int y) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    // Kept when the PNG cannot be loaded, so a missing screenshot fails the colour comparison.
    osl::COLORREF colour = 0xFFFFFFFF;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        std::uint32_t argb;
        // ARGB32 pixels are 32-bit values in native byte order, four bytes apart: x = 40 is read
        // at byte 160 of its row.
        std::memcpy(&argb, row + 4 * x, sizeof(argb));
        colour = osl::RGB(static_cast<osl::BYTE>(argb >> 16), static_cast<osl::BYTE>(argb >> 8),
                          static_cast<osl::BYTE>(argb));
    }
    cairo_surface_destroy(surface);
    return colour;
}

TEST(DemoRun, EndsWhenIdleAndLeavesItsScreenshot) {
    std::string png = Temp("screen.png");
    std::remove(png.c_str());
    DemoResult run = RunDemo({"ZE_DISPLAY=headless", "ZE_EXIT=idle", "ZE_SCREENSHOT=" + png});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    // The red box of the demo, below the caption (20), frame (3) and menu bar (20).
    EXPECT_EQ(PixelOf(png, 40, 70), osl::RGB(220, 40, 40));
    std::remove(png.c_str());
}

TEST(DemoRun, ReplayedMenuPicksReachTheProgramAndBoxesAreLogged) {
    std::string replay = Temp("input.txt");
    std::string log = Temp("msgbox.txt");
    std::remove(log.c_str());
    // Help on the menu bar, then its only item: About.
    std::ofstream(replay) << "click 50 30\nclick 60 52\n";
    // The temporary stream above closes at the end of its statement, so the replay file is
    // complete before the demo starts.
    DemoResult run = RunDemo({"ZE_DISPLAY=headless", "ZE_EXIT=idle", "ZE_INPUT=" + replay, "ZE_MSGBOX=" + log});
    ASSERT_TRUE(run.finished);
    // No answers are set, so the box gets its default button. Comparing the whole file also shows
    // that exactly one box was logged.
    EXPECT_EQ(ReadFile(log), "[About] Platform layer demo {OK} -> OK\n");
    std::remove(replay.c_str());
    std::remove(log.c_str());
}

}  // namespace
