// Aldervane end to end: a popup belongs to the form that opened it. A div's
// sub-form opens a popup from its timer; the popup loads and ticks into the
// main form's variables. With the div's Url rewritten afterwards the popup
// ends with the sub-form and hears its unload then; without it, the popup
// hears its unload when the main form closes the program. When the popup's
// own handler closes the program and pumps messages, the program ends once
// that handler has returned. Every way the program ends by itself, cleanly.
#include "aldervane_run.h"

namespace {

using namespace aldervane_testing;

constexpr char kPopupsUrl[] = "file:///forms/popup_app.xml";

class PopupRun : public AldervaneRun {
protected:
    // The popup checks' application; rewrite says whether the main form
    // rewrites the div's Url once the popup has ticked (1), or the popup
    // closes the program from its handler (2). The program is not
    // left at idle: the main form closes it.
    int RunPopups(int rewrite) {
        const fs::path main = root_ / "forms" / "popup_main.xml";
        std::string text = ReadText(main);
        const std::string flag = "var rewrite = ";
        text.replace(text.find(flag), flag.size() + 1, flag + std::to_string(rewrite));
        std::ofstream(main) << text;
        return Run({"-K", "forms", "-X", kPopupsUrl, "-C", ALDERVANE_BIN_DIR}, {},
                   {{"ZE_DISPLAY", "headless"}, {"ZE_EXIT", ""}});
    }
};

TEST_F(PopupRun, APopupOfASubFormLoadsHearsItsUnloadOnceAndTheProgramEndsCleanly) {
    const struct {
        int rewrite;
        const char* boxes;
    } cases[] = {
        {1,
         "[Popup] popup unloaded {OK} -> OK\n"
         "[Popups] popup ticks 2, unloads 1 {OK} -> OK\n"},
        {0,
         "[Popups] popup ticks 2, unloads 0 {OK} -> OK\n"
         "[Popup] popup unloaded {OK} -> OK\n"},
        {2,
         "[Popup] popup handler went on {OK} -> OK\n"
         "[Popup] popup unloaded {OK} -> OK\n"},
    };
    for (const auto& run : cases) {
        SCOPED_TRACE(run.rewrite);
        EXPECT_EQ(RunPopups(run.rewrite), 0);
        EXPECT_EQ(Boxes(), run.boxes);
        fs::remove(root_ / "msgbox.log");
    }
}

}  // namespace
