// Reading the application definition into the application object: the
// ConnectGroup attributes, the start group's prefix, variables and groups,
// the code pages, damaged definitions that leave the running one in place,
// kept elements that outlive their bytes, and the libraries a definition
// may name (component directory only, plain base names only).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "context_test_support.h"
#include "ze_adapter_codes.h"
#include "ze_cachemng.h"
#include "ze_codepage.h"
#include "ze_context_codes.h"
#include "ze_platformglobal.h"
#include "ze_platformglobal_codes.h"

namespace {

// Feeds application definitions to the application object as bytes and checks the messages, the
// getters and the shared code page afterwards. Definition wraps content in a ConnectGroup, and
// Read hands its bytes to SetStream, which answers a result whose last code is 0 when the
// definition was taken. Tests of refused definitions read a good one first, so that there is
// something to preserve. Reading can change the code page of the whole process, so the fixture
// saves it and puts it back, and it gives up its application after each test.
const Ze_WString kUrl(u"http://host/app.xml");
const Ze_WString kFixtureDir(ZE_ADAPTER_FIXTURE_DIR);

// The length comes from the string's size, so the closing null is not part of the stream.
Ze_Buffer Bytes(const std::string& text) {
    return Ze_Buffer(reinterpret_cast<const unsigned char*>(text.data()), static_cast<long>(text.size()));
}

// The encoding is only named in the XML declaration and the bytes are not converted, which is
// enough because the texts used here are plain ASCII.
std::string Definition(const std::string& attributes, const std::string& content,
                       const std::string& encoding = "utf-8") {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?><ConnectGroup " + attributes + ">" + content +
           "</ConnectGroup>";
}

// A definition without an AppGroup is refused, as the damaged cases below show, so tests that need
// theirs to be taken add this one.
const std::string kOneGroup = "<AppGroups><AppGroup Prefix=\"main\" URL=\"http://host/main/\"/></AppGroups>";

class AppDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the first definition, which may replace it.
        savedCodePage = ZeGetLocaleCP();
        application = GetPlatformGlobalMng()->GetPlatformGlobal(u"app-definition-test");
        // Must be set before a definition is read, because adapters are loaded from this directory
        // during the reading.
        application->SetComponentPath(kFixtureDir);
    }
    void TearDown() override {
        (void)GetPlatformGlobalMng()->DestroyPlatformGlobal(application);
        (void)ZeSetLocaleCP(savedCodePage);
    }
    // The buffer is gone when this returns, so whatever the application still shows afterwards
    // cannot point into it. The test of the kept elements relies on that.
    Ze_Result Read(const std::string& text) {
        const Ze_Buffer bytes = Bytes(text);
        return application->SetStream(kUrl, bytes, static_cast<int>(bytes.GetLength()));
    }

    // Obtained from the global manager and given back through it in TearDown, never deleted here.
    Ze_PlatformGlobal* application = nullptr;
    unsigned int savedCodePage = 0;
};

TEST_F(AppDefinitionTest, StartUrlPrefixSplitsOnlyAfterTwoCharacters) {
    struct Case {
        const char* attributes;
        const char* initUrl;
        const char* prefix;
    };
    // "main" stands before the "::" and becomes the prefix. In "a::x" there is just one character
    // before it, so the URL stays whole and the prefix comes from the attribute.
    const Case cases[] = {
        {"Initurl=\"main::start.xml\"", "start.xml", "main"},
        {"Initurl=\"a::x\" Prefix=\"data\"", "a::x", "data"},
        {"Initurl=\"start.xml\" Prefix=\"main\"", "start.xml", "main"},
    };
    for (const Case& c : cases) {
        // The first and the third case lead to the same id, "split-start.xml", so it is the
        // destroy at the end of each pass that keeps one case's prefix from reaching the other.
        Ze_PlatformGlobal* app = GetPlatformGlobalMng()->GetPlatformGlobal(Ze_WString(u"split-") + c.initUrl);
        const Ze_Buffer bytes = Bytes(Definition(c.attributes, kOneGroup));
        EXPECT_EQ(app->SetStream(kUrl, bytes, static_cast<int>(bytes.GetLength())).GetLastCode(), 0) << c.attributes;
        EXPECT_EQ(Utf8(app->GetInitURL()), c.initUrl) << c.attributes;
        EXPECT_EQ(Utf8(app->GetPrefix()), c.prefix) << c.attributes;
        (void)GetPlatformGlobalMng()->DestroyPlatformGlobal(app);
    }
}

TEST_F(AppDefinitionTest, AttributesOfEveryConnectGroupApplyInOrder) {
    // Two ConnectGroup elements stand side by side at the top level, which XML itself does not
    // allow, and the reader still goes through both.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<ConnectGroup Title=\"first\" XMLFormat=\"FALSE\" AboutScroll=\"false\" Targeturl=\"t1\"/>"
        "<ConnectGroup Title=\"second\" XMLFormat=\"true\" AboutScroll=\"x\" Targeturl=\"t2\" Version=\"1.1\">" +
        kOneGroup + "</ConnectGroup>";
    ASSERT_EQ(Read(text).GetLastCode(), 0);
    // A later element does not win everywhere. Title takes the second value, while XMLFormat stays
    // off after the first FALSE and Targeturl keeps "t1".
    EXPECT_EQ(Utf8(application->GetTitle()), "second");
    EXPECT_EQ(Utf8(application->GetVersion()), "1.1");
    EXPECT_EQ(application->GetXmlFormat(), 0);
    EXPECT_EQ(Utf8(application->GetTargetURL()), "t1");
    // The second value "x" turns scrolling on again after "false". The flag belongs to the global
    // manager and not to the application.
    EXPECT_EQ(GetPlatformGlobalMng()->GetAboutScroll(), 1);
    ASSERT_NE(application->GetAppGroup(u"main"), nullptr);
    EXPECT_EQ(GetPlatformGlobalMng()->GetCacheMng()->GetCurrentAppGroup(), nullptr)
        << "the start group is the Prefix's, and none was named";
}

TEST_F(AppDefinitionTest, CodePagesFollowTheDocument) {
    (void)ZeSetLocaleCP(1252);
    // The process stood at 1252 just before, so the 65001 found afterwards must come from the
    // document's utf-8.
    ASSERT_EQ(Read(Definition("Prefix=\"main\"", kOneGroup)).GetLastCode(), 0);
    EXPECT_EQ(application->GetCodePage(), 65001u);
    EXPECT_EQ(ZeGetLocaleCP(), 65001u);
    EXPECT_EQ(GetPlatformGlobalMng()->GetCacheMng()->GetCurrentAppGroup(), application->GetAppGroup(u"main"));

    // CodePage names the application's code page only.
    (void)ZeSetLocaleCP(1252);
    ASSERT_EQ(Read(Definition("CodePage=\"euc-kr\"", kOneGroup, "utf-8")).GetLastCode(), 0);
    // The two sources part here: the CodePage attribute gives the application 949, while the
    // document's encoding still sets the process to 65001.
    EXPECT_EQ(application->GetCodePage(), 949u);
    EXPECT_EQ(ZeGetLocaleCP(), 65001u);
    // The group names no code page of its own and shows the application's.
    EXPECT_EQ(application->GetAppGroup(u"main")->GetCodePage(), 949u);
}

TEST_F(AppDefinitionTest, VariablesGoWhereTheirTypeSays) {
    // A variable without a type belongs where it is declared: g1 to the application, own to the
    // group main. GLOBAL and Share lift g2 and s2 out of the group, and the type matches in any
    // case.
    const std::string content =
        "<Variables><Var Id=\"g1\" Value=\"1\"/><Var Id=\"s1\" Value=\"2\" Type=\"share\"/></Variables>"
        "<AppGroups><AppGroup Prefix=\"main\"><Variables><Var Id=\"own\" Value=\"3\"/>"
        "<Var Id=\"g2\" Value=\"4\" Type=\"GLOBAL\"/><Var Id=\"s2\" Value=\"5\" Type=\"Share\"/>"
        "</Variables></AppGroup><DataGroup Prefix=\"data\"/></AppGroups>";
    ASSERT_EQ(Read(Definition("", content)).GetLastCode(), 0);
    Ze_VariableList* global = application->GetVariableList();
    Ze_VariableList* shared = application->GetShareVarList();
    Ze_VariableList* own = application->GetAppVariable(u"main");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Utf8(global->Var(u"g1").ToString()), "1");
    EXPECT_EQ(Utf8(global->Var(u"g2").ToString()), "4");
    EXPECT_EQ(Utf8(shared->Var(u"s1").ToString()), "2");
    EXPECT_EQ(Utf8(shared->Var(u"s2").ToString()), "5");
    EXPECT_EQ(Utf8(own->Var(u"own").ToString()), "3");
    // The variable g2 was moved and not copied, so the group's own list does not know it.
    EXPECT_LT(own->FindId(u"g2"), 0);
    EXPECT_NE(application->GetDataGroup(u"data"), nullptr);
}

// Each damaged definition leaves the running one as it was.
TEST_F(AppDefinitionTest, DamagedDefinitionsNeverHalfReplaceTheRunningOne) {
    ASSERT_EQ(Read(Definition("Title=\"running\" Prefix=\"main\"", kOneGroup)).GetLastCode(), 0);
    // The pointer is kept to show later that the very same group object is still there, not an
    // equal one built again.
    Ze_AppGroup* running = application->GetAppGroup(u"main");
    const unsigned int processCodePage = ZeGetLocaleCP();

    struct Case {
        const char* name;
        std::string text;
        std::vector<int> codes;
        int lastErrorCode;
    };
    // The case with only data groups claims euc-kr and a new title, so the checks below would
    // notice if a refused definition had already switched the code page or the title.
    const std::vector<Case> cases = {
        // Broken markup says where, beside the message.
        {"not xml", "<ConnectGroup><AppGroups>", {ze_ErrFormEmpty, ze_ErrWithCause}, ze_ErrFormEmpty},
        {"only data groups",
         Definition("Title=\"new\"", "<AppGroups><DataGroup Prefix=\"d\"/></AppGroups>", "euc-kr"),
         {ze_WarnNoAppGroup, ze_ErrFormEmpty, ze_ErrDefinitionUnreadable},
         0},
        {"no content read", Definition("Title=\"new\"", "<Menu/>"), {ze_ErrFormEmpty, ze_ErrDefinitionUnreadable}, 0},
        {"server error document",
         "<?xml version=\"1.0\"?><root><params><param id=\"ErrorCode\">-7</param>"
         "<param id=\"ErrorMsg\">down</param></params></root>",
         {static_cast<int>(0x83b03026)},
         -7},
    };
    for (const Case& c : cases) {
        const Ze_Result result = Read(c.text);
        EXPECT_EQ(MessageCodes(result), c.codes) << c.name;
        // The server's -7 is kept here, while the result carries a fixed code of its own. A
        // definition that parses but is refused leaves 0.
        EXPECT_EQ(application->GetLastErrorCode(), c.lastErrorCode) << c.name;
        EXPECT_EQ(Utf8(application->GetTitle()), "running") << c.name;
        EXPECT_EQ(application->GetAppGroup(u"main"), running) << c.name;
        EXPECT_EQ(application->GetDataGroup(u"d"), nullptr) << c.name;
        EXPECT_EQ(ZeGetLocaleCP(), processCodePage) << c.name;
    }
    // Relies on the server error being the last case in the list, since the text is read after the
    // loop.
    EXPECT_NE(application->GetLastErrorText().Find(u"]"), -1) << "the server's text names the url";
}

TEST_F(AppDefinitionTest, KeptElementsOutliveTheBytesAndTheNextDefinition) {
    const std::string content = kOneGroup +
                                "<Container Version=\"1000\"><Component Id=\"Button\" Name=\"ZeButton\" "
                                "Module=\"ZeNoSuchModule\"/></Container><Menu><Item Text=\"File\"/></Menu>"
                                "<Protocols/>";
    // The component names a module that does not exist and the definition is still taken, so its
    // element is kept without the module being loaded.
    ASSERT_EQ(Read(Definition("", content)).GetLastCode(), 0);
    const Ze_DOMElement* button = application->FindComponentElement(u"BUTTON");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Utf8(button->attrs.Str(u"Name")), "ZeButton");
    // Goes the other way round, from the Name attribute back to the component's Id.
    EXPECT_EQ(Utf8(Ze_WString(application->FindComponentTag(u"ZeButton"))), "Button");
    ASSERT_NE(application->GetMenuElement(), nullptr);
    EXPECT_EQ(application->GetMenuElement()->children.Count(), 1);

    // A damaged definition keeps them; a new one without them too.
    (void)Read("<<<");
    EXPECT_NE(application->FindComponentElement(u"Button"), nullptr);
    ASSERT_EQ(Read(Definition("", kOneGroup)).GetLastCode(), 0);
    EXPECT_NE(application->GetMenuElement(), nullptr);
    // It takes Clear to drop the kept elements; neither of the two definitions read above did.
    application->Clear();
    EXPECT_EQ(application->GetMenuElement(), nullptr);
    EXPECT_EQ(application->FindComponentElement(u"Button"), nullptr);
}

TEST_F(AppDefinitionTest, AdaptersLoadFromTheComponentDirectoryOnly) {
    // The element names a directory that does not exist; the adapter still
    // loads from the component directory.
    const std::string protocols =
        "<Protocols Path=\"/nonexistent\"><Protocol Id=\"loop\" Name=\"ZeLoopAdp\" Path=\"/nonexistent\" "
        "Sync=\"1\"/></Protocols>";
    const Ze_Result result = Read(Definition("Prefix=\"main\"", kOneGroup + protocols));
    EXPECT_EQ(result.GetLastCode(), 0) << Utf8(result.GetMessageStr());
    Ze_ProtocolAdpWrapMng& adapters = application->GetAdapterManager();
    // Found under LOOP although declared as "loop", so adapter ids match in any case.
    EXPECT_GE(adapters.FindComponent(u"LOOP"), 0);
    // The manager's path is the component directory, although both elements named another one.
    EXPECT_EQ(Utf8(adapters.GetEnv(u"Path")), Utf8(kFixtureDir));
    ASSERT_NE(application->FindProtocolElement(u"loop"), nullptr);

    // A module that is no plain base name is refused and fails the
    // definition, which then changes nothing else.
    const std::string escaping = "<Protocols><Protocol Id=\"evil\" Name=\"x\" Module=\"../ZeLoopAdp\"/></Protocols>";
    const Ze_Result refused = Read(Definition("Title=\"evil\"", kOneGroup + escaping));
    // The "../" would lead out of the component directory, so the module counts as one that cannot
    // be loaded, and the definition ends with a negative code.
    EXPECT_LT(refused.GetLastCode(), 0);
    EXPECT_NE(MessageCodes(refused).end(),
              std::find(MessageCodes(refused).begin(), MessageCodes(refused).end(), ze_ErrLoadComponentDll));
    EXPECT_LT(adapters.FindComponent(u"evil"), 0);
    EXPECT_NE(Utf8(application->GetTitle()), "evil");
}

TEST_F(AppDefinitionTest, ExtensionApisAreRefusedUnlessPlainAndPresent) {
    const std::string apis =
        "<EXTAPIS><EXTAPI Name=\"NoSuchApi\" Version=\"1000\"/><EXTAPI Name=\"../escape\"/></EXTAPIS>";
    // Unlike a refused protocol module, an extension API that is missing or not plainly named does
    // not fail the definition: the code is 0 and there is simply no service to count.
    EXPECT_EQ(Read(Definition("", kOneGroup + apis)).GetLastCode(), 0);
    EXPECT_EQ(application->GetExtApiServices().Count(), 0);
}

}  // namespace
