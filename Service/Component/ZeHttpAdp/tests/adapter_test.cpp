// The HTTP adapter as a component: the adapter manager's defaults load it
// for http, file and https; its properties start, read back and resolve as
// the platform expects; Action reads, writes and hands over what it does
// not know.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app_code_page_support.h"
#include "context_test_support.h"
#include "http_adp.h"
#include "ze_codepage.h"
#include "ze_component_codes.h"
#include "ze_context_codes.h"
#include "ze_platformglobal.h"
#include "ze_protocoladpwrap.h"

namespace {

int ReadInt(Ze_Component& component, const char16_t* name) {
    // The preset shows whether Action wrote a value at all: -100 coming back means that it did
    // not.
    Ze_Variant value(-100);
    (void)component.Action(name, 1, nullptr, &value);
    return value.ToInteger();
}

Ze_WString ReadText(Ze_Component& component, const char16_t* name) {
    Ze_Variant value;
    (void)component.Action(name, 1, nullptr, &value);
    return value.ToString();
}

// The result is dropped; the tests judge a write by what reads back or by Settings().
void Write(Ze_Component& component, const char16_t* name, const char16_t* text) {
    Ze_VariantList args;
    args.Add(Ze_Variant(Ze_WString(text)));
    (void)component.Action(name, 2, &args, nullptr);
}

// An adapter as the manager makes one for a protocol.
std::unique_ptr<Ze_HttpAdp> MakeAdapter(const char16_t* protocol) {
    // Made without a context, so "script:" and "expr:" texts would be stored as written; tests
    // that need a context call SetContainer themselves.
    auto adapter = std::make_unique<Ze_HttpAdp>();
    (void)adapter->CreateComponent(protocol, nullptr, nullptr, -1, 0);
    return adapter;
}

// Goes the whole way through the adapter manager: load the library, make the default adapters,
// find each by its scheme, read its properties, then make and destroy a transport object.
TEST(HttpAdapterPlugin, DefaultAdaptersComeFromThisLibrary) {
    Ze_ProtocolAdpWrapMng manager;
    (void)manager.Init(1, 30, u"agent", Ze_WString(ZE_HTTPADP_PLUGIN_DIR), nullptr);
    const Ze_Result loaded = GetPlatformGlobalMng()->LoadComponentDll(Ze_WString(ZE_HTTPADP_PLUGIN_DIR), u"1000", u"",
                                                                      u"ZeHttpAdp", u"ZeHttpAdp");
    // The library may already be loaded in this process, which serves the test just as well.
    ASSERT_TRUE(loaded.GetLastCode() == 0 || loaded.GetLastCode() == ze_ErrLibraryLoaded);

    const Ze_Result made = manager.MakeDefaultAdaptor(nullptr);
    ASSERT_EQ(made.GetLastCode(), 0);
    ASSERT_EQ(manager.GetCount(), 3);
    const char16_t* schemes[] = {u"http", u"file", u"https"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(Utf8(schemes[i]));
        Ze_ProtocolAdpWrap* wrapper = manager.GetSafeItem(manager.FindComponent(schemes[i]));
        ASSERT_NE(wrapper, nullptr);
        ASSERT_NE(dynamic_cast<Ze_HttpAdp*>(wrapper->GetAdaptor()), nullptr);
        // With -1 as preset, a property that Action leaves unwritten fails the checks below
        // instead of passing as 0.
        Ze_Variant sync(-1);
        Ze_Variant useCache(-1);
        (void)wrapper->Action(u"Sync", 1, nullptr, &sync);
        (void)wrapper->Action(u"UseCache", 1, nullptr, &useCache);
        EXPECT_EQ(sync.ToInteger(), 0);
        // Index 1 is "file", the one scheme of the three that starts without caching.
        EXPECT_EQ(useCache.ToInteger(), i == 1 ? 0 : 1);
        Ze_ProtocolObject* object = wrapper->CreateAdaptorObject();
        EXPECT_NE(object, nullptr);
        wrapper->DestroyAdaptorObject(object);
    }
}

TEST(HttpAdapter, StartsWithItsInitialSettings) {
    auto http = MakeAdapter(u"http");
    // The answer is 0 although Sync's row in the property table holds "TRUE": a fresh adapter's
    // value does not come from that text.
    EXPECT_EQ(ReadInt(*http, u"Sync"), 0);
    EXPECT_EQ(ReadInt(*http, u"UseCache"), 1);
    EXPECT_EQ(ReadInt(*http, u"XMLFormat"), 1);
    EXPECT_EQ(ReadInt(*http, u"Compress"), 0);
    // The table spells this name "GwPort"; names are found without regard to case.
    EXPECT_EQ(ReadInt(*http, u"GWPort"), 0);
    // The upper-case protocol name must still be known as file, which starts with the cache off.
    EXPECT_EQ(ReadInt(*MakeAdapter(u"FILE"), u"UseCache"), 0);
    // Not a row of the table: the caller's preset stays.
    EXPECT_EQ(ReadInt(*http, u"UseWaitCursor"), -100);
}

TEST(HttpAdapter, FlagsReadBackAsZeroOrOne) {
    struct Case {
        const char16_t* text;
        int expected;
    };
    // Only "1" and "true" in either case count as set; "yes" and the empty text count as off.
    const Case cases[] = {{u"TRUE", 1}, {u"true", 1}, {u"1", 1}, {u"yes", 0}, {u"FALSE", 0}, {u"", 0}};
    auto adapter = MakeAdapter(u"http");
    // All cases run on one adapter, so "yes", coming after "1", must really turn the flag off and
    // not just leave it alone.
    for (const char16_t* name : {u"XMLFormat", u"compress", u"UseCache", u"Sync"}) {
        for (const Case& c : cases) {
            Write(*adapter, name, c.text);
            EXPECT_EQ(ReadInt(*adapter, name), c.expected) << Utf8(name) << " " << Utf8(c.text);
        }
    }
}

TEST(HttpAdapter, GatewayAndTextSettings) {
    auto adapter = MakeAdapter(u"http");
    Write(*adapter, u"GWServer", u"relay.example");
    // Written as text and read back as a number.
    Write(*adapter, u"gwport", u"8080");
    Write(*adapter, u"ScriptPath", u"/scripts");
    EXPECT_EQ(Utf8(ReadText(*adapter, u"GWServer")), "relay.example");
    EXPECT_EQ(ReadInt(*adapter, u"GwPort"), 8080);
    EXPECT_EQ(Utf8(ReadText(*adapter, u"ScriptPath")), "/scripts");
    // Emptied, the server is gone but the gateway stays on.
    Write(*adapter, u"GWServer", u"");
    EXPECT_TRUE(adapter->Settings().gatewayServer.IsEmpty());
    // Writing the first server name turned the gateway on, and emptying the name does not turn it
    // off, so requests still take the gateway road.
    EXPECT_EQ(adapter->Settings().gatewayOn, 1);
}

TEST(HttpAdapter, CodePageIsSettledByTheAttributes) {
    auto adapter = MakeAdapter(u"http");
    Write(*adapter, u"CodePage", u"utf-8");
    // The setting keeps the number, while reading the property gives the charset name back.
    EXPECT_EQ(adapter->Settings().codePage, 65001u);
    EXPECT_EQ(Utf8(ReadText(*adapter, u"CodePage")), "utf-8");

    // An unknown charset leaves 0 until the attributes are applied.
    const Ze_NamedStrList attributes = Attributes({{u"CodePage", u"no-such-charset"}});
    Write(*adapter, u"CodePage", u"no-such-charset");
    // Here 0 marks a code page not yet settled; SetAttribute then fills it in, with the locale's
    // because this adapter has no context to ask.
    EXPECT_EQ(adapter->Settings().codePage, 0u);
    (void)adapter->SetAttribute(&attributes, nullptr);
    EXPECT_EQ(adapter->Settings().codePage, ZeGetLocaleCP());
}

// Without a CodePage the adapter takes the application's code page, not the
// locale's; one the attributes name stays.
TEST(HttpAdapter, CodePageDefaultsToTheApplications) {
    ForeignCodePageApp application;
    ASSERT_TRUE(application.Ready());
    StubContext context;
    context.SetPlatformGlobal(application.Get());
    auto adapter = MakeAdapter(u"http");
    // The container must be set before the attributes are applied, as the default code page is
    // taken through it at that moment.
    adapter->SetContainer(&context);
    // An unknown charset settles nothing, so the adapter has to fall back on its default.
    const Ze_NamedStrList none = Attributes({{u"CodePage", u"no-such-charset"}});
    (void)adapter->SetAttribute(&none, nullptr);
    EXPECT_EQ(adapter->Settings().codePage, ForeignCodePageApp::kCodePage);

    auto named = MakeAdapter(u"http");
    named->SetContainer(&context);
    const Ze_NamedStrList utf8 = Attributes({{u"CodePage", u"utf-8"}});
    (void)named->SetAttribute(&utf8, nullptr);
    // The same context as above, but a charset that is known wins over the application's code
    // page.
    EXPECT_EQ(named->Settings().codePage, 65001u);
}

TEST(HttpAdapter, ActionErrors) {
    auto adapter = MakeAdapter(u"http");
    EXPECT_EQ(MessageCodes(adapter->Action(nullptr, 1, nullptr, nullptr)), (std::vector<int>{ze_ErrActionNameNull}));
    // A write without a value gives two messages in this order: the missing value, then the base's
    // answer that it has no such method.
    EXPECT_EQ(MessageCodes(adapter->Action(u"Compress", 2, nullptr, nullptr)),
              (std::vector<int>{ze_ErrPropertyValueNull, ze_ErrNoMethod}));
    Ze_Variant out;
    EXPECT_EQ(adapter->GetProperty(nullptr, u"NoSuch", nullptr, out).GetLastCode(), ze_ErrNoProperty);
}

TEST(HttpAdapter, AgentAndObjects) {
    auto adapter = MakeAdapter(u"http");
    EXPECT_EQ(adapter->OnInitialize(3, 12, u"agent text").GetLastCode(), 0);
    // Different numbers for the two arguments show that retry and timeout are not swapped.
    EXPECT_EQ(adapter->Settings().retry, 3);
    EXPECT_EQ(adapter->Settings().timeout, 12);
    adapter->SetAgentName(u"other agent");
    EXPECT_EQ(Utf8(adapter->Settings().agent), "other agent");
    // Both presets differ from the expected answer, which proves that GetError overwrites them
    // when there is no error.
    int code = -1;
    Ze_WString message(u"x");
    adapter->GetError(code, message);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(message.IsEmpty());
    // Destroying a null object must be harmless.
    adapter->DestroyAdaptorObject(nullptr);
}

}  // namespace
