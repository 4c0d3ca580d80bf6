// The demo's forms in the real program on its 240x320 screen, headless:
// each form opened as the first form fits the view (no scroll bar takes
// its bottom-right corner); the tab form's button stays whole once a page
// has loaded; the first form's button takes the keys from the start; the
// items form lists what was saved; the caption stays active after the
// menu opens another form.
#include <cstdlib>

#include "aldervane_run.h"
#include "osl/gdi/gdi.h"

namespace {

using namespace aldervane_testing;

// Screen points: the view's client area starts at (3,48) and ends at
// (237,317); near its bottom-right corner is where scroll bars would meet.
constexpr int kViewTop = 48;
constexpr std::pair<int, int> kViewCorner{235, 315};
constexpr long kWhite = 0xFFFFFF;
constexpr long kSilver = 0xC0C0C0;

// A system colour as the screenshot holds it (0xRRGGBB).
long SystemColour(int index) {
    const unsigned long bgr = osl::GetSysColor(index);
    return static_cast<long>(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
}

class AldervaneDemoForms : public AldervaneRun {
protected:
    // The demo started on one of its forms (the definition's first form
    // replaced), with the replay when one is given; the database is made
    // from the demo's SQL text as scripts/run makes it.
    int RunForm(const std::string& form, const std::string& replay = "") {
        std::string definition = ReadText(root_ / "demo" / "app.xml");
        const std::string key = "Initurl=\"";
        const auto start = definition.find(key) + key.size();
        definition.replace(start, definition.find('"', start) - start, "file:///demo/" + form);
        std::ofstream(root_ / "demo" / "app.xml") << definition;
        std::map<std::string, std::string> settings{{"ZE_DISPLAY", "headless"}, {"ZE_DEBUG", "1"}};
        if (!replay.empty()) {
            std::ofstream(root_ / "replay.input") << replay;
            settings["ZE_INPUT"] = (root_ / "replay.input").string();
        }
        return Run({"-K", "demo", "-X", kDemoUrl, "-C", ALDERVANE_BIN_DIR}, {}, settings);
    }
    bool MakeDatabase() {
        const std::string command = "sqlite3 '" + (root_ / "demo" / "demo.db").string() + "' < '" +
                                    (fs::path(ALDERVANE_DEMO_DIR) / "demo.sql").string() + "'";
        return HasProgram("sqlite3") && std::system(command.c_str()) == 0;
    }
    long At(int x, int y) const { return PixelAt(Screenshot(), x, y); }
};

// Every form's parts lie inside the view: its bottom-right corner shows the
// form's background, not scroll bars.
TEST_F(AldervaneDemoForms, EveryFormFitsTheView) {
    ASSERT_TRUE(MakeDatabase()) << "sqlite3 is needed for the items form";
    const std::vector<std::pair<const char*, long>> forms = {
        {"first.xml", kTeal},      {"items.xml", kTeal},  {"grid.xml", kSilver}, {"tree.xml", kTeal},
        {"calendar.xml", kTeal},   {"image.xml", kWhite}, {"div.xml", kTeal},    {"tab.xml", kTeal},
        {"tab_look.xml", kSilver}, {"chart.xml", kWhite}};
    for (const auto& [form, background] : forms) {
        SCOPED_TRACE(form);
        ASSERT_EQ(RunForm(form), 0);
        EXPECT_EQ(At(kViewCorner.first, kViewCorner.second), background);
    }
}

// The first form's button has the focus as the form starts and is its
// default button: Space, Tab then Space, and Return each press it.
TEST_F(AldervaneDemoForms, TheFirstFormsButtonTakesTheKeys) {
    for (const char* keys : {"key space", "key tab\nkey space", "key return"}) {
        SCOPED_TRACE(keys);
        fs::remove(root_ / "msgbox.log");
        ASSERT_EQ(RunForm("first.xml", std::string("settle\n") + keys + "\nsettle\n"), 0);
        EXPECT_EQ(Boxes(), "[Aldervane demo] Hello from the Aldervane demo {OK} -> OK\n");
    }
}

// Once the tab form's second page has loaded, the button below the tabs is
// still whole, its bottom edge inside the view.
TEST_F(AldervaneDemoForms, TheTabFormsButtonStaysVisible) {
    ASSERT_EQ(RunForm("tab.xml", "settle\nclick 80 263\nsettle\n"), 0);
    EXPECT_EQ(At(kViewCorner.first, kViewCorner.second), kTeal);
    // The button's dark bottom edge (form y 229), and the form below it.
    EXPECT_EQ(At(80, kViewTop + 228), 0x000000);
    EXPECT_EQ(At(80, kViewTop + 240), kTeal);
}

// The items form lists the database's rows, and again after a save.
TEST_F(AldervaneDemoForms, TheItemsFormListsWhatWasSaved) {
    ASSERT_TRUE(MakeDatabase()) << "sqlite3 is needed for the items form";
    ASSERT_EQ(RunForm("items.xml",
                      "settle\nclick #10\nkey end back back back back back\ntext Figs\n"
                      "click #11\nclick #12\nsettle\n"),
              0);
    EXPECT_EQ(Boxes(), "");
    const std::string debug = ReadText(DebugLog());
    const auto before = debug.find("(item_list) : SendTo Protocal Adaptor --- output : rowcount = 2");
    ASSERT_NE(before, std::string::npos) << debug;
    EXPECT_NE(debug.find("(item_list) : SendTo Protocal Adaptor --- output : rowcount = 3", before), std::string::npos)
        << debug;
}

// Opening another form from the menu leaves the frame active: its caption
// keeps the active colour.
TEST_F(AldervaneDemoForms, TheCaptionStaysActiveAfterTheMenuOpensAForm) {
    // "Demo" on the command bar, then its first item, "Home".
    ASSERT_EQ(RunForm("first.xml", "settle\nclick 138 35\nclick 150 57\nsettle\n"), 0);
    EXPECT_EQ(At(200, 8), SystemColour(2));
    EXPECT_EQ(At(60, 120), kTeal);
}

}  // namespace
