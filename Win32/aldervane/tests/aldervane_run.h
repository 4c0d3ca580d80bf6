// The real program run end to end: a fixture that copies the demo and the
// form checks' application into a temporary device root and starts
// Aldervane there headless, answering its message boxes into a log and
// leaving at idle, and the readers of what a run leaves (its boxes,
// registry file, screenshot pixels, and its debugger output when the run's
// settings turn that on).
#pragma once

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace aldervane_testing {

namespace fs = std::filesystem;

constexpr char kDemoUrl[] = "file:///demo/app.xml";
// The form checks' application (buttons, a bound edit, a Dialog).
constexpr char kFormsUrl[] = "file:///forms/app.xml";
// The demo's form background (teal) fills the view below the command bar.
constexpr long kTeal = 0x008080;

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The pixel at (x, y) of a PNG as 0xRRGGBB; -1 when it cannot be read.
inline long PixelAt(const fs::path& png, int x, int y) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    long pixel = -1;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(surface) &&
        y < cairo_image_surface_get_height(surface)) {
        cairo_surface_flush(surface);
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        std::uint32_t argb = 0;
        std::memcpy(&argb, row + 4 * x, sizeof(argb));
        pixel = static_cast<long>(argb & 0xFFFFFF);
    }
    cairo_surface_destroy(surface);
    return pixel;
}

inline bool HasProgram(const char* name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

class AldervaneRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "aldervane-e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "demo");
        for (const auto& entry : fs::directory_iterator(ALDERVANE_DEMO_DIR))
            fs::copy_file(entry.path(), root_ / "demo" / entry.path().filename());
        fs::create_directories(root_ / "forms");
        for (const auto& entry : fs::directory_iterator(ALDERVANE_FORMS_DIR))
            fs::copy_file(entry.path(), root_ / "forms" / entry.path().filename());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Runs the program (under the wrapper's words first, when given) with
    // the arguments and the run's settings; answers its exit status, or -1
    // when it did not end by itself within a minute. It leaves at idle
    // unless the settings give ZE_EXIT (empty: the form ends the program).
    int Run(std::vector<std::string> arguments, std::vector<std::string> wrapper = {},
            std::map<std::string, std::string> settings = {{"ZE_DISPLAY", "headless"}}) {
        std::vector<std::string> words = {"timeout", "60"};
        words.insert(words.end(), wrapper.begin(), wrapper.end());
        words.push_back(ALDERVANE_PROGRAM);
        words.insert(words.end(), arguments.begin(), arguments.end());
        settings["ZE_DEVICE_ROOT"] = root_.string();
        settings["ZE_MSGBOX"] = (root_ / "msgbox.log").string();
        settings["ZE_SCREENSHOT"] = Screenshot().string();
        settings.try_emplace("ZE_EXIT", "idle");
        settings["ZE_ACP"] = "65001";

        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text(*entry);
            const std::string name = text.substr(0, text.find('='));
            if (settings.count(name) == 0 && name.rfind("ZE_", 0) != 0)
                environment.push_back(text);
        }
        for (const auto& [name, value] : settings)
            environment.push_back(name + "=" + value);
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        // With ZE_DEBUG the debugger output (standard error) is kept.
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        if (settings.count("ZE_DEBUG") != 0)
            ::posix_spawn_file_actions_addopen(&actions, 2, DebugLog().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = 0;
        const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
        ::posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return -2;
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status) == 124 ? -1 : WEXITSTATUS(status);
    }
    int RunDemo() { return Run({"-K", "demo", "-X", kDemoUrl, "-C", ALDERVANE_BIN_DIR}); }
    // The form checks' application with its replayed input, on the display
    // the settings name.
    int RunForms(std::vector<std::string> wrapper, std::map<std::string, std::string> settings) {
        settings["ZE_INPUT"] = (root_ / "forms" / "forms.input").string();
        return Run({"-K", "forms", "-X", kFormsUrl, "-C", ALDERVANE_BIN_DIR}, std::move(wrapper), std::move(settings));
    }

    std::string Boxes() const { return ReadText(root_ / "msgbox.log"); }
    fs::path DebugLog() const { return root_ / "debug.log"; }
    std::string Registry() const { return ReadText(root_ / "registry.txt"); }
    fs::path Screenshot() const { return root_ / "screen.png"; }

    fs::path root_;
};

}  // namespace aldervane_testing
