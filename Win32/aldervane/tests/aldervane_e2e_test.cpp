// Aldervane end to end: the real program run over a temporary device root,
// headless, answering its message boxes into a log and leaving at idle.
// First-run settings and that exit writes nothing, the start URL checks
// and their boxes, pending updates, and the demo application opened from
// a file URL whose first form shows on the screenshot, and the form checks'
// application driven by replayed input; once each under Xvfb when it is
// installed.
#include "aldervane_run.h"

namespace {

using namespace aldervane_testing;

// The frame's caption above the form carries the definition's title.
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
    // The frame shows before the form arrives: the click on the button
    // waits until the button shows.
    const fs::path replay = root_ / "click.input";
    std::ofstream(replay) << "click #10\n";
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

// Without a resource module and without a Menu element the program's own
// menu is on the command bar: File (at 12,35) drops Reload, Stop,
// Disconnect, Update and, below a separator, Exit (at 20,145), which ends
// the program, so the replay's second click on the button never comes.
TEST_F(AldervaneRun, TheProgramsOwnMenuEndsTheProgram) {
    const fs::path replay = root_ / "exit.input";
    std::ofstream(replay) << "click #10\nclick 12 35\nclick 20 145\nclick #10\n";
    ASSERT_EQ(Run({"-K", "demo", "-X", kDemoUrl, "-C", ALDERVANE_BIN_DIR}, {},
                  {{"ZE_DISPLAY", "headless"}, {"ZE_INPUT", replay.string()}}),
              0);
    const std::string boxes = Boxes();
    const std::string alert = "Hello from the Aldervane demo";
    const auto first = boxes.find(alert);
    ASSERT_NE(first, std::string::npos) << boxes;
    EXPECT_EQ(boxes.find(alert, first + 1), std::string::npos) << boxes;
}

// The program's own keys: Alt+Backspace is the undo command, which the
// view hands to the focused edit, so the typing undone never reaches the
// bound column.
TEST_F(AldervaneRun, TheProgramsOwnKeysReachTheFocusedEdit) {
    const fs::path replay = root_ / "undo.input";
    std::ofstream(replay) << "click #11\ntext abc\nkey tab\nclick #11\nkey end\ntext de\n"
                             "key alt+back\nkey tab\n";
    ASSERT_EQ(Run({"-K", "forms", "-X", kFormsUrl, "-C", ALDERVANE_BIN_DIR}, {},
                  {{"ZE_DISPLAY", "headless"}, {"ZE_INPUT", replay.string()}}),
              0);
    EXPECT_EQ(Boxes(), "[Buttons] column abc {OK} -> OK\n[Buttons] column abc {OK} -> OK\n");
}

// A start URL whose document is no application definition (a form, other
// XML, bytes that are not XML, a definition without a first form) shows
// the error box naming the document, and the program ends instead of waiting
// for a form for ever.
TEST_F(AldervaneRun, AStartDocumentThatIsNoDefinitionIsShownAndEnds) {
    std::ofstream(root_ / "demo" / "other.xml") << "<?xml version=\"1.0\"?><Items><Item Id=\"1\"/></Items>";
    std::ofstream(root_ / "demo" / "bytes.bin") << std::string("\x01\x02 not XML \xff\xfe\x00\x07", 15);
    std::ofstream(root_ / "demo" / "nofirst.xml")
        << "<?xml version=\"1.0\"?><ConnectGroup Title=\"T\"><AppGroups>"
           "<AppGroup Prefix=\"main\" URL=\"file:///demo/\"/></AppGroups></ConnectGroup>";
    for (const char* name : {"first.xml", "other.xml", "bytes.bin", "nofirst.xml"}) {
        SCOPED_TRACE(name);
        fs::remove(root_ / "msgbox.log");
        // The application could not be started: its own exit status.
        EXPECT_EQ(Run({"-K", "demo", "-X", std::string("file:///demo/") + name, "-C", ALDERVANE_BIN_DIR}), 1);
        const std::string boxes = Boxes();
        EXPECT_NE(boxes.find(std::to_string(static_cast<int>(0x83b03046))), std::string::npos) << boxes;
        EXPECT_NE(boxes.find(std::string("demo\\") + name), std::string::npos) << boxes;
    }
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

// The form checks' application: a click on a button, typing past an
// edit's MaxLength into its bound column, and a Dialog's answer.
constexpr char kFormsBoxes[] =
    "[Buttons] clicked {OK} -> OK\n"
    "[Buttons] column abcde {OK} -> OK\n"
    "[Buttons] answer yes {OK} -> OK\n";

TEST_F(AldervaneRun, FormsTakeAClickTypingAndADialog) {
    ASSERT_EQ(RunForms({}, {{"ZE_DISPLAY", "headless"}}), 0);
    EXPECT_EQ(Boxes(), kFormsBoxes);
}

TEST_F(AldervaneRun, FormsRunOnAnXServer) {
    if (!HasProgram("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed";
    ASSERT_EQ(RunForms({"xvfb-run", "-a"}, {{"ZE_DISPLAY", "x11"}}), 0);
    EXPECT_EQ(Boxes(), kFormsBoxes);
}

}  // namespace
