// The secured adapter as a component: its settings and how they read back,
// its script methods, and its behaviour without a channel control.
#include "app_code_page_support.h"
#include "xecure_adp_codes.h"
#include "xecure_test_support.h"
#include "ze_component_codes.h"
#include "ze_variant.h"

namespace {

using AdapterTest = XecureFixture;

// Drives the adapter by property and method names, as a script would, and judges it by values read
// back and result codes. MakeAdapter() gives an adapter with a channel control, MakeAdapter(false)
// one without. Which error code comes back matters, since it tells whether the adapter itself
// handled a call or passed it on.
TEST_F(AdapterTest, ANewAdapterHasItsInitialSettings) {
    MakeAdapter();
    EXPECT_EQ(Get(u"Sync").ToInteger(), 1);
    EXPECT_EQ(Get(u"UseWaitCursor").ToInteger(), 0);
    EXPECT_EQ(Get(u"UseCache").ToInteger(), 1);
    EXPECT_EQ(Get(u"XMLFormat").ToInteger(), 1);
    EXPECT_EQ(Get(u"Compress").ToInteger(), 0);
    EXPECT_EQ(Get(u"Showflag").ToInteger(), 1);
    EXPECT_EQ(Utf8Of(Get(u"XgateAddr").ToString()), "0");
    Ze_Variant postData = Get(u"P_data");
    const Ze_Buffer* bytes = postData.GetBinary();
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(Bytes(*bytes), "0");
}

TEST_F(AdapterTest, FlagsReadBackAsTheirKindSays) {
    MakeAdapter();
    // The word true gives 1 in the letter cases tried, but "1" gives 0 for Sync and Showflag and 1
    // for XMLFormat and EndSessionFg. Sync and Showflag start at 1, so reading 0 proves that the
    // assignment took effect. The order counts too: Sync is at 0 when "TRUE" brings it back to 1.
    const struct {
        const char16_t* name;
        const char* value;
        int readBack;
    } cases[] = {
        {u"Sync", "1", 0},      {u"Sync", "TRUE", 1},    {u"UseWaitCursor", "true", 1}, {u"Showflag", "1", 0},
        {u"XMLFormat", "1", 1}, {u"XMLFormat", "no", 0}, {u"Compress", "True", 1},      {u"EndSessionFg", "1", 1},
        {u"Qs_Enc", "TRUE", 1}, {u"Showleft", "12", 12}, {u"GwPort", "8080", 8080},     {u"UseCache", "0", 0},
    };
    for (const auto& c : cases) {
        Set(c.name, c.value);
        EXPECT_EQ(Get(c.name).ToInteger(), c.readBack) << Utf8Of(c.name) << "=" << c.value;
    }
    Set(u"CodePage", "euc-kr");
    EXPECT_EQ(Utf8Of(Get(u"codepage").ToString()).empty(), false);
    // The code page reads back as a name and not as a number; 949 is the Windows code page for
    // Korean.
    EXPECT_NE(Get(u"CodePage").ToString().ToInteger(), 949);
    Set(u"XgateAddr", "gate.example:443");
    EXPECT_EQ(Utf8Of(Get(u"XgateAddr").ToString()), "gate.example:443");
    Ze_Variant none;
    EXPECT_EQ(adapter->GetProperty(nullptr, u"Nothing", nullptr, none).GetLastCode(), ze_ErrNoProperty);
}

// Without a CodePage the adapter takes the application's code page, not the
// locale's.
TEST_F(AdapterTest, CodePageDefaultsToTheApplications) {
    ForeignCodePageApp application;
    ASSERT_TRUE(application.Ready());
    // The application has to be in the context before the adapter is made, or there would be
    // nothing to take the default from.
    context.SetPlatformGlobal(application.Get());
    MakeAdapter(false);
    EXPECT_EQ(adapter->Settings().codePage, ForeignCodePageApp::kCodePage);
    EXPECT_EQ(ze_findcodepageW(Get(u"CodePage").ToString()), ForeignCodePageApp::kCodePage);
    // The application is local to this test and the context outlives it, so the pointer is cleared
    // before it can dangle.
    context.SetPlatformGlobal(nullptr);
}

TEST_F(AdapterTest, ScriptMethodsCheckTheirArguments) {
    MakeAdapter();
    // Three arguments are wrong for both methods: Blockenc takes four, as the call further down
    // shows, and SignData takes more than three.
    Ze_VariantList three;
    for (int i = 0; i < 3; ++i)
        (void)three.Add(Ze_Variant(Ze_WString(u"x")));
    Ze_Variant answer;
    EXPECT_EQ(adapter->Action(u"Blockenc", 0, &three, &answer).GetLastCode(), ze_ErrArgumentCount);
    EXPECT_EQ(adapter->Action(u"SignData", 0, &three, &answer).GetLastCode(), ze_ErrArgumentCount);
    EXPECT_EQ(adapter->Action(u"EndSession", 0, nullptr, &answer).GetLastCode(), ze_ErrArgumentCount);
    EXPECT_EQ(adapter->Action(u"Nothing", 0, nullptr, &answer).GetLastCode(), ze_ErrNoMethod);
    EXPECT_EQ(adapter->Action(nullptr, 0, nullptr, &answer).GetLastCode(), ze_ErrActionNameNull);
    // Nothing was called: the control's last error is still none.
    EXPECT_EQ(adapter->Action(u"Lasterrcode", 0, nullptr, &answer).GetLastCode(), 0);
    EXPECT_EQ(answer.ToInteger(), 0);
    // A failed encipher (no gate there) answers empty, with the code.
    Ze_VariantList four;
    for (const char16_t* text : {u"127.0.0.1:1", u"/servlets/A", u"data", u"GET"})
        (void)four.Add(Ze_Variant(Ze_WString(text)));
    // The action succeeds although the enciphering fails. A script learns of a channel failure
    // from the empty answer and from Lasterrcode, not from the action's own code.
    EXPECT_EQ(adapter->Action(u"Blockenc", 0, &four, &answer).GetLastCode(), 0);
    EXPECT_TRUE(answer.ToString().IsEmpty());
    (void)adapter->Action(u"Lasterrcode", 0, nullptr, &answer);
    EXPECT_EQ(answer.ToInteger(), osl::XG_E_GATE_UNREACHABLE);
    (void)adapter->Action(u"Lasterrmsg", 0, nullptr, &answer);
    // The message arrives percent-encoded, with %20 for each blank, so it needs decoding before it
    // is shown.
    EXPECT_EQ(Utf8Of(answer.ToString()), "the%20gate%20cannot%20be%20reached");
}

TEST_F(AdapterTest, WithoutAControlTransactionsFailAndMethodsGoToTheBase) {
    MakeAdapter(false);
    EXPECT_FALSE(adapter->HasControl());
    Ze_Variant answer;
    EXPECT_NE(adapter->Action(u"Lasterrcode", 0, nullptr, &answer).GetLastCode(), ze_ErrArgumentCount);
    auto object = MakeObject();
    ComAdaptorArg arg;
    arg.scheme = u"xecurehttp";
    arg.url = u"127.0.0.1:1/app/servlets/A";
    const Ze_Result result = object->CommunicationData(arg);
    EXPECT_EQ(result.GetLastCode(), ze_ErrSecuredChannel);
    // A missing control shows as -1 with a fixed text in the message arguments, in place of a code
    // from the channel.
    EXPECT_EQ(LastArguments(result), (std::vector<std::string>{"-1", Utf8Of(kNoChannelText)}));
    EXPECT_EQ(context.callBacks, 0);
}

TEST_F(AdapterTest, FinalizeEndsTheSessionAndLetsTheControlGo) {
    MakeAdapter();
    adapter->OnFinalize();
    // While the control was there, a wrong argument count gave ze_ErrArgumentCount. Any other code
    // for this call without arguments shows that the adapter no longer handles Blockenc itself.
    Ze_Variant answer;
    // The script methods now go to the component base.
    EXPECT_NE(adapter->Action(u"Blockenc", 0, nullptr, &answer).GetLastCode(), ze_ErrArgumentCount);
}

}  // namespace
