// The div on a form: its window and child context, the Url rules, Contents
// writes (a bad text keeps what was shown, a refusing sub-form keeps
// itself), the result codes of bad input, borders, methods and the
// plug-in entry.
#include <algorithm>
#include <string>
#include <vector>

#include "div/div_test_support.h"
#include "div/div_win32.h"
#include "osl/ui/styles.h"
#include "tabdiv_types.h"
#include "ze_component_codes.h"
#include "ze_context_codes.h"
#include "ze_dataset_codes.h"
#include "ze_frameobject.h"
#include "ze_module.h"

namespace {

constexpr int kOnUnloadCompleted = 3;
constexpr char16_t kSubForm[] = u"<Contents><Datasets/></Contents>";

TEST_F(DivTest, TheDivIsItsChildContextsFormAndAHiddenChildOfTheFormWindow) {
    ASSERT_EQ(
        MakeDiv(Attributes({{u"Left", u"10"}, {u"Top", u"20"}, {u"Width", u"100"}, {u"Height", u"50"}})).GetLastCode(),
        0);
    ASSERT_NE(context.child, nullptr);
    EXPECT_EQ(Child().GetForm(), div.get());
    EXPECT_EQ(div->GetSelfContainer(), context.child.get());
    EXPECT_EQ(div->GetChildExprContext(), context.child.get());
    EXPECT_EQ(Child().window, Window());
    EXPECT_EQ(osl::GetParent(Window()), context.window);
    EXPECT_EQ(div->GetComponentStyle(), ZE_COMSTYLE_CONTAINER);
    osl::RECT rect{};
    osl::GetClientRect(Window(), &rect);
    EXPECT_EQ(rect.right - rect.left, 100);
    EXPECT_EQ(rect.bottom - rect.top, 50);
    div.reset();
    EXPECT_EQ(context.child, nullptr);
}

// Url: the same text does nothing, any other text (another letter case,
// or empty) is stored and asks the window for a load.
TEST_F(DivTest, UrlWritesPostALoadUnlessTheTextIsTheSame) {
    struct Case {
        const char16_t* before;
        const char16_t* written;
        int loads;
    };
    const Case cases[] = {
        {u"", u"a.xml", 1}, {u"a.xml", u"a.xml", 0}, {u"a.xml", u"A.XML", 1}, {u"a.xml", u"", 1}, {u"", u"", 1},
    };
    ASSERT_EQ(MakeDiv(Attributes({})).GetLastCode(), 0);
    for (const Case& c : cases) {
        (void)Write(u"Url", Ze_Variant(c.before));
        (void)TakeLoadRequests();
        EXPECT_EQ(Write(u"Url", Ze_Variant(c.written)).GetLastCode(), 0);
        EXPECT_EQ(TakeLoadRequests(), c.loads) << Utf8(Ze_WString(c.before)) << " -> " << Utf8(Ze_WString(c.written));
        EXPECT_EQ(Read(u"Url"), Utf8(Ze_WString(c.written)));
    }
    // Writes and reloads before the load runs share one load, of the Url
    // written last.
    (void)Write(u"Url", Ze_Variant(u"b.xml"));
    div->Reload();
    (void)Write(u"Url", Ze_Variant(u"c.xml"));
    EXPECT_EQ(TakeLoadRequests(), 1);
}

// The swap waits for the div window's message, so that a write from the
// sub-form's own events leaves their components alive; of several writes
// before it, the last one is shown.
TEST_F(DivTest, ContentsWritesReplaceTheSubFormOnceTheWriterHasReturned) {
    ASSERT_EQ(MakeDiv(Attributes({}), kSubForm).GetLastCode(), 0);
    EXPECT_NE(Read(u"Contents").find("Contents"), std::string::npos);
    EXPECT_EQ(Write(u"Contents", Ze_Variant(u"<Other><Datasets/></Other>")).GetLastCode(), 0);
    EXPECT_EQ(Write(u"Contents", Ze_Variant(u"<Sub><Datasets/></Sub>")).GetLastCode(), 0);
    EXPECT_NE(Read(u"Contents").find("Contents"), std::string::npos);
    const std::vector<std::string> before = Child().EventTrail();
    EXPECT_EQ(std::find(before.begin(), before.end(), "d:" + std::to_string(kOnUnloadCompleted)), before.end());

    EXPECT_EQ(RunContentsSwaps(), 1);
    const std::string shown = Read(u"Contents");
    EXPECT_NE(shown.find("<Sub>"), std::string::npos);
    EXPECT_EQ(shown.find("Contents"), std::string::npos);
    EXPECT_EQ(shown.find("Other"), std::string::npos);
    // The old sub-form was asked to close before the new one was built.
    const std::vector<std::string> trail = Child().EventTrail();
    EXPECT_NE(std::find(trail.begin(), trail.end(), "d:" + std::to_string(kOnUnloadCompleted)), trail.end());
}

// Bad text (sub-forms come from servers) and a sub-form that refuses to
// close both leave the shown contents as they were.
TEST_F(DivTest, BadTextOrARefusingSubFormKeepTheContents) {
    struct Case {
        const char16_t* text;
        bool refuse;
        std::vector<int> codes;
    };
    const std::vector<Case> cases = {
        {u"<Sub><Datasets></Sub>", false, {ze_ErrXmlUnparsed, ze_ErrContentsElement, ze_ErrSetValue}},
        {u"<a></b>", false, {ze_ErrXmlUnparsed, ze_ErrContentsElement, ze_ErrSetValue}},
        {u"<Sub/>", true, {}},
    };
    ASSERT_EQ(MakeDiv(Attributes({}), kSubForm).GetLastCode(), 0);
    const std::string before = Read(u"Contents");
    for (const Case& c : cases) {
        if (c.refuse)
            Child().answers[kOnUnloadCompleted] = Ze_Variant(u"FALSE");
        const Ze_Result result = Write(u"Contents", Ze_Variant(c.text));
        EXPECT_EQ(MessageCodes(result), c.codes) << Utf8(Ze_WString(c.text));
        EXPECT_EQ(RunContentsSwaps(), c.refuse ? 1 : 0) << Utf8(Ze_WString(c.text));
        EXPECT_EQ(Read(u"Contents"), before) << Utf8(Ze_WString(c.text));
    }
}

TEST_F(DivTest, AUrlLoadThatCannotStartIsReportedToTheForm) {
    ASSERT_EQ(MakeDiv(Attributes({})).GetLastCode(), 0);
    context.SetPlatformGlobal(nullptr);
    context.reportsReachTheForm = true;
    (void)Write(u"Url", Ze_Variant(u"sub.xml"));
    const Ze_Result result = div->LoadUrl();
    EXPECT_EQ(MessageCodes(result),
              (std::vector<int>{static_cast<int>(0x83b03050), ze_ErrLoaderNotStarted, ze_ErrFormBuild}));
    ASSERT_FALSE(context.events.empty());
    EXPECT_EQ(context.events.back().eventId, ze_FormOnError);
    context.SetPlatformGlobal(&application);
}

TEST_F(DivTest, BordersGiveTheWindowItsStyles) {
    struct Case {
        const char16_t* border;
        bool flat;
        osl::DWORD exStyle;
    };
    const Case cases[] = {
        {nullptr, false, 0},
        {u"NONE", false, 0},
        {u"FLAT", true, 0},
        {u"RAISED", false, osl::WS_EX_DLGMODALFRAME},
        {u"SUNKEN", false, osl::WS_EX_CLIENTEDGE},
        {u"DEFAULT", false, osl::WS_EX_CLIENTEDGE},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(MakeDiv(c.border != nullptr ? Attributes({{u"Border", c.border}}) : Attributes({})).GetLastCode(), 0);
        const auto style = static_cast<osl::DWORD>(osl::GetWindowLong(Window(), osl::GWL_STYLE));
        const auto exStyle = static_cast<osl::DWORD>(osl::GetWindowLong(Window(), osl::GWL_EXSTYLE));
        const std::string name = c.border != nullptr ? Utf8(Ze_WString(c.border)) : "(none)";
        EXPECT_EQ((style & osl::WS_BORDER) != 0, c.flat) << name;
        EXPECT_EQ(exStyle & (osl::WS_EX_DLGMODALFRAME | osl::WS_EX_CLIENTEDGE), c.exStyle) << name;
        EXPECT_NE(style & osl::WS_TABSTOP, 0u) << name;
        div.reset();
    }
}

TEST_F(DivTest, MethodsAndTheTitle) {
    ASSERT_EQ(MakeDiv(Attributes({})).GetLastCode(), 0);
    Ze_Variant ret;
    EXPECT_EQ(div->Action(u"IsComposite", 3, nullptr, &ret).GetLastCode(), 0);
    EXPECT_EQ(ret.ToInteger(), 1);
    Ze_VariantList two;
    two.Add(Ze_Variant(1));
    two.Add(Ze_Variant(2));
    const std::vector<int> codes = MessageCodes(div->Action(u"MoveWindow", 3, &two, nullptr));
    EXPECT_NE(std::find(codes.begin(), codes.end(), ze_ErrArgumentCount), codes.end());
    EXPECT_EQ(Write(u"Title", Ze_Variant(u"sub-form")).GetLastCode(), 0);
    EXPECT_EQ(Read(u"Title"), "");
}

TEST(TabDivPlugin, ServesTheDivByTypeNameInAnyCase) {
    Ze_Module module;
    ASSERT_EQ(
        module.LoadFrameModule(Ze_WString(ZE_TABDIV_PLUGIN_DIR), u"ZeTabDivU", ze_FrameVersionComponent).GetLastCode(),
        0);
    for (const char16_t* name : {u"ZeDiv", u"zediv", u"ZEDIV"}) {
        std::unique_ptr<Ze_Component> made(static_cast<Ze_Component*>(module.CreateFrameObject(name, nullptr)));
        EXPECT_NE(dynamic_cast<Ze_DivHandler*>(made.get()), nullptr);
    }
    for (const char16_t* name : {u"ZeButton", u"ZeDivX", u""})
        EXPECT_EQ(ZeTabDivCreateComponent(name), nullptr);
}

}  // namespace
