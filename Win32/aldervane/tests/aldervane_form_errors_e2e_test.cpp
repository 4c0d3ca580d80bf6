// Aldervane end to end: where the program shows the errors of a form. A
// form whose script does not parse starts, is shown, and hands the report
// to its OnError; without OnError nothing is shown and the report goes to
// the debugger output; a form that cannot be built shows the error box.
#include "aldervane_run.h"

namespace {

using namespace aldervane_testing;

// 0x83b03103 (the script does not parse) and 0x83b03018 (a Script element
// failed) in decimal, as reports give them.
constexpr char kSyntaxCode[] = "-2085605117";
constexpr char kScriptElementCode[] = "-2085605352";

class FormErrorsRun : public AldervaneRun {
protected:
    // Starts the form checks' application on a form of the given document,
    // with the debugger output kept.
    int RunForm(const std::string& document) {
        std::ofstream(root_ / "forms" / "errors.xml") << document;
        std::string definition = ReadText(root_ / "forms" / "app.xml");
        const std::string first = "file:///forms/main.xml";
        definition.replace(definition.find(first), first.size(), "file:///forms/errors.xml");
        std::ofstream(root_ / "forms" / "app.xml") << definition;
        return Run({"-K", "forms", "-X", kFormsUrl, "-C", ALDERVANE_BIN_DIR}, {},
                   {{"ZE_DISPLAY", "headless"}, {"ZE_DEBUG", "1"}});
    }

    // A teal form whose script has a syntax error after the functions it
    // keeps, with the form attributes given.
    static std::string BrokenScriptForm(const std::string& attributes) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Script><![CDATA[\n"
               "function Loaded(o) { Alert(\"loaded\"); }\n"
               "function Err(o, code, text, source) {\n"
               "    Alert(\"error \" + code + \" \" + source + \" \" + (pos(text, \"" +
               std::string(kScriptElementCode) +
               "\") >= 0));\n"
               "}\n"
               "function Broken( { Alert(\"never\"); }\n"
               "]]></Script><Form Id=\"main\" Title=\"Broken\" BKColor=\"8421376\" Width=\"240\" Height=\"300\" "
               "OnLoadCompleted=\"Loaded\" " +
               attributes +
               "><Button Id=\"ok\" Left=\"10\" Top=\"10\" Width=\"80\" Height=\"24\" Text=\"OK\"/></Form></Window>";
    }
};

TEST_F(FormErrorsRun, AScriptThatDoesNotParseStartsTheFormAndReachesItsOnError) {
    ASSERT_EQ(RunForm(BrokenScriptForm("OnError=\"Err\"")), 0);
    // The report's text holds the failed Script element (the last word).
    EXPECT_EQ(Boxes(),
              "[Broken] loaded {OK} -> OK\n[Broken] error " + std::string(kSyntaxCode) + " Aldervane 1 {OK} -> OK\n");
    // The form is shown in its colours.
    EXPECT_EQ(PixelAt(Screenshot(), 120, 200), kTeal);
}

TEST_F(FormErrorsRun, WithoutOnErrorTheReportGoesToTheDebuggerOutputAndNoBoxShows) {
    ASSERT_EQ(RunForm(BrokenScriptForm("")), 0);
    EXPECT_EQ(Boxes(), "[Broken] loaded {OK} -> OK\n");
    const std::string debug = ReadText(DebugLog());
    EXPECT_NE(debug.find(std::string("error report of Aldervane not shown, code ") + kSyntaxCode), std::string::npos)
        << debug;
    EXPECT_NE(debug.find(kScriptElementCode), std::string::npos) << debug;
    EXPECT_EQ(PixelAt(Screenshot(), 120, 200), kTeal);
}

// The last component's tag is not registered: the form is not built, and
// its report shows the error box.
TEST_F(FormErrorsRun, AFormThatCannotBeBuiltShowsTheErrorBox) {
    ASSERT_EQ(RunForm("<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Form Id=\"main\" Title=\"Unbuilt\">"
                      "<Nope Id=\"x\"/></Form></Window>"),
              0);
    const std::string boxes = Boxes();
    EXPECT_NE(boxes.find(std::to_string(static_cast<int>(0x83b01019))), std::string::npos) << boxes;
}

}  // namespace
