// The demo's forms in the real program on its 240x320 screen, headless:
// each form opened as the first form fits the view (no scroll bar takes
// its bottom-right corner); the tab form's button stays whole once a page
// has loaded; the first form's button takes the keys from the start; the
// items form lists what was saved; the caption stays active after the
// menu opens another form; the keys reach every form the menu opens, and
// the menu itself opens from the keyboard, headless and on an X server.
#include <cstdio>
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

// How the keyboard reaches the items form, the second item of the menu
// "Demo" (the fourth on the command bar: File, View, Help, Demo, Tool),
// with the first form shown: by the pointer, or from the keyboard (the
// menu key, which opens File, or Alt with the menu's letter, then the
// arrows and Return).
struct MenuWay {
    const char* name;
    const char* replay;
};
const MenuWay kToTheItemsForm[] = {
    {"pointer", "click 138 35\nclick 150 77\n"},
    {"F10", "key f10\nkey left left down return\n"},
    {"Alt", "key alt\nkey right right right down return\n"},
    {"Alt+D", "key alt+d\nkey down return\n"},
};
// The form's edit reads "Plums"; typed text lands in it as the form
// starts, and Add then Save keep it in the database.
constexpr char kTypeAddAndSave[] = "settle\ntext ZZZ\nclick #11\nclick #12\nsettle\n";
constexpr char kNamesBefore[] = "Apples\nPears\n";

class AldervaneDemoForms : public AldervaneRun {
protected:
    // The demo started on one of its forms (the definition's first form
    // replaced), with the replay when one is given; the database is made
    // from the demo's SQL text as scripts/run makes it.
    int RunForm(const std::string& form, const std::string& replay = "", bool onXServer = false) {
        std::string definition = ReadText(root_ / "demo" / "app.xml");
        const std::string key = "Initurl=\"";
        const auto start = definition.find(key) + key.size();
        definition.replace(start, definition.find('"', start) - start, "file:///demo/" + form);
        std::ofstream(root_ / "demo" / "app.xml") << definition;
        std::map<std::string, std::string> settings{{"ZE_DISPLAY", onXServer ? "x11" : "headless"}, {"ZE_DEBUG", "1"}};
        if (!replay.empty()) {
            std::ofstream(root_ / "replay.input") << replay;
            settings["ZE_INPUT"] = (root_ / "replay.input").string();
        }
        const std::vector<std::string> wrapper =
            onXServer ? std::vector<std::string>{"xvfb-run", "-a"} : std::vector<std::string>{};
        return Run({"-K", "demo", "-X", kDemoUrl, "-C", ALDERVANE_BIN_DIR}, wrapper, settings);
    }
    bool MakeDatabase() {
        const std::string command = "sqlite3 '" + (root_ / "demo" / "demo.db").string() + "' < '" +
                                    (fs::path(ALDERVANE_DEMO_DIR) / "demo.sql").string() + "'";
        return HasProgram("sqlite3") && std::system(command.c_str()) == 0;
    }
    // The names of the database's items in order, one a line.
    std::string SavedNames() const {
        const std::string command =
            "sqlite3 '" + (root_ / "demo" / "demo.db").string() + "' 'select name from item order by id'";
        std::string names;
        if (FILE* out = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, out) != nullptr)
                names += buffer;
            ::pclose(out);
        }
        return names;
    }
    // From the first form the way to the items form, then typing, Add and
    // Save: the name saved holds the typed text.
    void ExpectTypingSavedAfter(const MenuWay& way, bool onXServer) {
        SCOPED_TRACE(way.name);
        fs::remove(root_ / "demo" / "demo.db");
        ASSERT_TRUE(MakeDatabase()) << "sqlite3 is needed for the items form";
        ASSERT_EQ(RunForm("first.xml", std::string("settle\n") + way.replay + kTypeAddAndSave, onXServer), 0);
        const std::string names = SavedNames();
        ASSERT_EQ(names.rfind(kNamesBefore, 0), 0u) << names;
        EXPECT_NE(names.find("ZZZ", sizeof kNamesBefore - 1), std::string::npos) << names;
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

// Each way to the items form leaves the keyboard in it: the typed text
// reaches its edit, and the name saved holds it.
TEST_F(AldervaneDemoForms, TheMenuOpensTheItemsFormForTheKeyboard) {
    for (const MenuWay& way : kToTheItemsForm)
        ExpectTypingSavedAfter(way, false);
}

// Home, Items and Home again from the menu: the first form's button has
// the keys once more, and Space or Return presses it. A menu opened from
// the keyboard and closed with Escape leaves the keys where they were.
TEST_F(AldervaneDemoForms, TheButtonTakesTheKeysAfterTheMenu) {
    ASSERT_TRUE(MakeDatabase()) << "sqlite3 is needed for the items form";
    const std::string homeItemsHome =
        "click 138 35\nclick 150 57\nsettle\nclick 138 35\nclick 150 77\nsettle\nclick 138 35\nclick 150 57\n";
    const std::pair<std::string, const char*> cases[] = {
        {homeItemsHome, "key space"},
        {homeItemsHome, "key return"},
        {"key f10\nkey escape\n", "key space"},
        {"key alt\nkey escape\n", "key return"},
    };
    for (const auto& [menu, keys] : cases) {
        SCOPED_TRACE(menu + keys);
        fs::remove(root_ / "msgbox.log");
        ASSERT_EQ(RunForm("first.xml", "settle\n" + menu + "settle\n" + keys + "\nsettle\n"), 0);
        EXPECT_EQ(Boxes(), "[Aldervane demo] Hello from the Aldervane demo {OK} -> OK\n");
    }
}

// On an X server the same: the menu by the pointer and by the keys.
TEST_F(AldervaneDemoForms, OnAnXServerTheMenuOpensTheItemsFormForTheKeyboard) {
    if (!HasProgram("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed";
    for (const MenuWay& way : {kToTheItemsForm[0], kToTheItemsForm[1]})
        ExpectTypingSavedAfter(way, true);
}

}  // namespace
