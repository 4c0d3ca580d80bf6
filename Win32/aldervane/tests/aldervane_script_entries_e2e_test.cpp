// Aldervane end to end: the program's own entries into the form's script.
// A menu command's "script:" address destroys a button, rewrites a div's
// Contents or Url, destroys the div with its sub-form or closes the form,
// in its own expression or in a function it calls, which goes on as it
// would from the form's events (the first form's Close ends the program
// once the script has returned). The first address's expression runs
// before any form is loaded: it names the form, or closes the program.
// Nothing is freed under the command or the start that ran the script, and
// the program ends cleanly.
#include "aldervane_run.h"

namespace {

using namespace aldervane_testing;

constexpr char kEntriesUrl[] = "file:///forms/entries_app.xml";
// "Ends" on the command bar, then its one item, "Run".
constexpr char kMenuRun[] = "settle\nclick 138 35\nclick 150 57\nsettle\n";
constexpr char kLoaded[] = "[Entries] loaded {OK} -> OK\n";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

class ScriptEntries : public AldervaneRun {
protected:
    // The entries' application with its first address and its menu
    // command (both as XML attribute text), the replay played on it.
    int RunEntries(const std::string& initUrl, const std::string& menuUrl, const std::string& replay) {
        std::string app = ReadText(fs::path(ALDERVANE_FORMS_DIR) / "entries_app.xml");
        ReplaceAll(app, "@INIT_URL@", initUrl);
        ReplaceAll(app, "@MENU_URL@", menuUrl);
        std::ofstream(root_ / "forms" / "entries_app.xml") << app;
        std::ofstream(root_ / "entries.input") << replay;
        fs::remove(root_ / "msgbox.log");
        return Run({"-K", "forms", "-X", kEntriesUrl, "-C", ALDERVANE_BIN_DIR}, {},
                   {{"ZE_DISPLAY", "headless"}, {"ZE_INPUT", (root_ / "entries.input").string()}});
    }
};

TEST_F(ScriptEntries, AMenuCommandEndsWhatItsFormHoldsAndTheProgramGoesOn) {
    const struct {
        const char* kind;
        const char* own;  // the end as the command's own expression
    } cases[] = {
        {"Destroy", "script:Destroy(&quot;b&quot;)"},
        {"Contents", "script:d.Contents = &quot;&lt;Contents/&gt;&quot;"},
        {"Url", "script:d.Url = &quot;file:///forms/entries_plain.xml&quot;"},
        {"DestroyDiv", "script:Destroy(&quot;d&quot;)"},
        {"Close", "script:Close()"},
    };
    const std::string main = "file:///forms/entries_main.xml";
    for (const auto& end : cases) {
        SCOPED_TRACE(end.own);
        EXPECT_EQ(RunEntries(main, end.own, kMenuRun), 0);
        EXPECT_EQ(Boxes(), kLoaded);

        const std::string kind = end.kind;
        SCOPED_TRACE(kind + " in a function");
        EXPECT_EQ(RunEntries(main, "script:End(&quot;" + kind + "&quot;)", kMenuRun), 0);
        EXPECT_EQ(Boxes(), kLoaded + ("[Entries] " + kind + " went on {OK} -> OK\n"));
    }
}

TEST_F(ScriptEntries, TheFirstAddresssExpressionNamesTheFormOrEndsTheProgram) {
    EXPECT_EQ(RunEntries("expr:&quot;file:///forms/entries_main.xml&quot;", "script:Close()", "settle\n"), 0);
    EXPECT_EQ(Boxes(), kLoaded);
    EXPECT_EQ(RunEntries("script:Close()", "script:Close()", "settle\n"), 0);
    EXPECT_EQ(Boxes(), "");
}

}  // namespace
