// Aldervane end to end: the real program run over a temporary device root,
// headless, answering its message boxes into a log and leaving at idle.
// First-run settings and that exit writes nothing, the start URL checks
// and their boxes, pending updates, and the demo application opened from
// a file URL whose first form shows on the screenshot; once under Xvfb
// when it is installed.
#include <cairo.h>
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

namespace {

namespace fs = std::filesystem;

constexpr char kDemoUrl[] = "file:///demo/app.xml";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The pixel at (x, y) of a PNG as 0xRRGGBB; -1 when it cannot be read.
long PixelAt(const fs::path& png, int x, int y) {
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

bool HasProgram(const char* name) {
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
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Runs the program (under the wrapper's words first, when given) with
    // the arguments and the run's settings; answers its exit status, or -1
    // when it did not end by itself within a minute.
    int Run(std::vector<std::string> arguments, std::vector<std::string> wrapper = {},
            std::map<std::string, std::string> settings = {{"ZE_DISPLAY", "headless"}}) {
        std::vector<std::string> words = {"timeout", "60"};
        words.insert(words.end(), wrapper.begin(), wrapper.end());
        words.push_back(ALDERVANE_PROGRAM);
        words.insert(words.end(), arguments.begin(), arguments.end());
        settings["ZE_DEVICE_ROOT"] = root_.string();
        settings["ZE_MSGBOX"] = (root_ / "msgbox.log").string();
        settings["ZE_SCREENSHOT"] = Screenshot().string();
        settings["ZE_EXIT"] = "idle";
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

        pid_t child = 0;
        if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            return -2;
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status) == 124 ? -1 : WEXITSTATUS(status);
    }
    int RunDemo() { return Run({"-K", "demo", "-X", kDemoUrl, "-C", ALDERVANE_BIN_DIR}); }

    std::string Boxes() const { return ReadText(root_ / "msgbox.log"); }
    std::string Registry() const { return ReadText(root_ / "registry.txt"); }
    fs::path Screenshot() const { return root_ / "screen.png"; }

    fs::path root_;
};

// The demo's form background (teal) fills the view below the command bar;
// the frame's caption carries the definition's title.
constexpr long kTeal = 0x008080;
// The demo button's face: BKColor 255 is pure red.
constexpr long kButtonFace = 0xFF0000;

TEST_F(AldervaneRun, TheDemoStartsFromItsFileUrlAndShowsItsForm) {
    ASSERT_EQ(RunDemo(), 0);
    EXPECT_EQ(Boxes(), "");
    for (const auto& [x, y] : {std::pair{60, 120}, {200, 300}, {120, 200}})
        EXPECT_EQ(PixelAt(Screenshot(), x, y), kTeal) << x << "," << y;
    EXPECT_NE(PixelAt(Screenshot(), 120, 10), kTeal);  // the caption
}

// The demo's button (red face, white text; form coordinates 20,170 to
// 140,210 below the view's origin at 3,48) is drawn over the form, and a
// replayed click on it runs its OnClick, whose Alert lands in the box log.
TEST_F(AldervaneRun, TheDemoButtonIsDrawnAndItsClickAlerts) {
    // The frame shows before the form arrives, and a click on a control
    // that is not there yet is dropped: the replay waits for the form.
    const fs::path replay = root_ / "click.input";
    std::ofstream(replay) << "wait 1000\nclick #10\n";
    ASSERT_EQ(Run({"-K", "demo", "-X", kDemoUrl, "-C", ALDERVANE_BIN_DIR}, {},
                  {{"ZE_DISPLAY", "headless"}, {"ZE_INPUT", replay.string()}}),
              0);
    EXPECT_NE(Boxes().find("Hello from the Aldervane demo"), std::string::npos) << Boxes();
    for (const auto& [x, y] : {std::pair{30, 225}, {135, 250}})
        EXPECT_EQ(PixelAt(Screenshot(), x, y), kButtonFace) << x << "," << y;
    EXPECT_EQ(PixelAt(Screenshot(), 60, 120), kTeal);
}

// The first start writes the first-run values (and reads them); a later
// start and every exit write nothing.
TEST_F(AldervaneRun, FirstRunWritesTheDefaultsAndExitWritesNothing) {
    ASSERT_EQ(RunDemo(), 0);
    const std::string first = Registry();
    for (const char* line :
         {"\"ExecPath\"=sz:\"Windows\"", "\"Timeout\"=dword:0000001E", "\"Retry\"=dword:00000002",
          "\"CacheDir\"=sz:\"\\Program Files\\Aldervane3\\cache\"", "\"UseAutoDial\"=dword:00000001"})
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
    const auto written = fs::last_write_time(root_ / "registry.txt");
    ASSERT_EQ(RunDemo(), 0);
    EXPECT_EQ(Registry(), first);
    EXPECT_EQ(fs::last_write_time(root_ / "registry.txt"), written);
}

// Start URLs that cannot serve: one without a separator is named in a box
// and start-up goes on; an empty one shows its two messages and ends.
TEST_F(AldervaneRun, StartUrlsThatCannotServeAreShown) {
    (void)Run({"-K", "k1", "-X", "abc", "-C", ALDERVANE_BIN_DIR});
    EXPECT_NE(Boxes().find("wrong k1.startXML registry value![abc]"), std::string::npos) << Boxes();

    fs::remove(root_ / "msgbox.log");
    EXPECT_NE(Run({"-K", "demo", "-C", ALDERVANE_BIN_DIR}), -1);
    const std::string boxes = Boxes();
    EXPECT_NE(boxes.find("URL is NULL"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find(std::to_string(static_cast<int>(0x83b03004))), std::string::npos) << boxes;
    EXPECT_NE(boxes.find(std::to_string(static_cast<int>(0x83b03046))), std::string::npos) << boxes;
}

// Files waiting under a leading '_' in the program's folder replace their
// namesakes before anything loads: libraries land in \Windows, the rest
// beside them; a directory is left alone.
TEST_F(AldervaneRun, PendingUpdatesLandBeforeStartUp) {
    ASSERT_EQ(RunDemo(), 0);  // writes ExecPath "Windows"
    const fs::path folder = root_ / "Windows";
    fs::create_directories(folder / "_folder");
    std::ofstream(folder / "start.xml") << "old";
    std::ofstream(folder / "_start.xml") << "new";
    std::ofstream(folder / "_ZeComCtlU.DLL") << "library";
    ASSERT_EQ(RunDemo(), 0);
    EXPECT_EQ(ReadText(folder / "start.xml"), "new");
    EXPECT_EQ(ReadText(folder / "ZeComCtlU.DLL"), "library");
    EXPECT_FALSE(fs::exists(folder / "_start.xml"));
    EXPECT_TRUE(fs::is_directory(folder / "_folder"));
    EXPECT_EQ(Boxes(), "");
}

TEST_F(AldervaneRun, TheDemoRunsOnAnXServer) {
    if (!HasProgram("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed";
    EXPECT_EQ(Run({"-K", "demo", "-X", kDemoUrl, "-C", ALDERVANE_BIN_DIR}, {"xvfb-run", "-a"}, {{"ZE_DISPLAY", "x11"}}),
              0);
    EXPECT_EQ(Boxes(), "");
}

}  // namespace
