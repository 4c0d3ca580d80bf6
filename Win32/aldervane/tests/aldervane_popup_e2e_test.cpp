// Aldervane end to end: a popup belongs to the form that opened it. A div's
// sub-form opens a popup from its timer; the popup ticks into the main
// form's variables. With or without the sub-form replaced afterwards (which
// ends the popup with it), the program runs on and ends cleanly.
#include "aldervane_run.h"

namespace {

using namespace aldervane_testing;

constexpr char kMainForm[] = R"(<?xml version="1.0" encoding="utf-8"?><Window>
<Variables><Var Id="popupTicks" Value="0"/></Variables>
<Script><![CDATA[
var after = 0;
function Loaded(o) { SetTimer(1, 40); }
function Tick(o, id) {
  if (popupTicks < 2) return;
  if (after == 0 && swap == 1) d.Url = "file:///forms/plain.xml";
  after = after + 1;
  if (after < 4) return;
  KillTimer(1);
  Alert("popup ticks " + popupTicks);
}
]]></Script>
<Form Id="main" Title="Popups" Width="240" Height="240" OnLoadCompleted="Loaded" OnTimer="Tick">
<Div Id="d" Left="0" Top="0" Width="200" Height="100" Url="file:///forms/opener.xml"/>
</Form></Window>)";

constexpr char kOpenerForm[] = R"(<?xml version="1.0" encoding="utf-8"?><Window><Script><![CDATA[
function Loaded(o) { SetTimer(3, 10); }
function Tick(o, id) { KillTimer(3); Open("file:///forms/pop.xml", "", 120, 80); }
]]></Script><Form Id="opener" OnLoadCompleted="Loaded" OnTimer="Tick"/></Window>)";

constexpr char kPopupForm[] = R"(<?xml version="1.0" encoding="utf-8"?><Window><Script><![CDATA[
function Loaded(o) { SetTimer(5, 10); }
function Tick(o, id) { popupTicks = popupTicks - 0 + 1; if (popupTicks == 2) KillTimer(5); }
]]></Script><Form Id="pop" Width="100" Height="60" OnLoadCompleted="Loaded" OnTimer="Tick"/></Window>)";

constexpr char kPlainForm[] = R"(<?xml version="1.0" encoding="utf-8"?><Window><Form Id="plain"/></Window>)";

class PopupRun : public AldervaneRun {
protected:
    // The form checks' application with the div registered, starting on
    // the main form above; swap says whether it replaces the sub-form.
    int RunPopups(int swap) {
        std::string main = kMainForm;
        const std::string marker = "var after = 0;";
        main.replace(main.find(marker), marker.size(), marker + "\nvar swap = " + std::to_string(swap) + ";");
        std::ofstream(root_ / "forms" / "popups.xml") << main;
        std::ofstream(root_ / "forms" / "opener.xml") << kOpenerForm;
        std::ofstream(root_ / "forms" / "pop.xml") << kPopupForm;
        std::ofstream(root_ / "forms" / "plain.xml") << kPlainForm;
        std::string definition = ReadText(root_ / "forms" / "app.xml");
        const std::string first = "file:///forms/main.xml";
        definition.replace(definition.find(first), first.size(), "file:///forms/popups.xml");
        const std::string container = "<Container>";
        definition.replace(definition.find(container), container.size(),
                           container + "<Component Id=\"Div\" Name=\"ZeDiv\"/>");
        std::ofstream(root_ / "forms" / "app.xml") << definition;
        return Run({"-K", "forms", "-X", kFormsUrl, "-C", ALDERVANE_BIN_DIR});
    }
};

TEST_F(PopupRun, APopupOfASubFormTicksAndTheProgramEndsCleanlyWithOrWithoutTheSwap) {
    for (const int swap : {0, 1}) {
        SCOPED_TRACE(swap);
        ASSERT_EQ(RunPopups(swap), 0);
        EXPECT_EQ(Boxes(), "[Popups] popup ticks 2 {OK} -> OK\n");
        fs::remove(root_ / "msgbox.log");
    }
}

}  // namespace
