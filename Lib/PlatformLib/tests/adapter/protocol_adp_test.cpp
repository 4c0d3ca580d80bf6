// The adapter base as plug-ins see it: attributes applied again, the Name
// and Version properties, the services answered without a context, and
// OnFinalize running once when the adapter is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context_test_support.h"
#include "ze_domelement.h"
#include "ze_protocoladp.h"

namespace {

// An adapter that records which of its operations ran and in what order.
class RecordingAdapter : public Ze_ProtocolAdp {
public:
    Ze_Result GetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant&) override { return {}; }
    Ze_Result SetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, const Ze_Variant&) override {
        return {};
    }
    Ze_Result CreateComponent(const char16_t*, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) override {
        return {};
    }
    Ze_Result Action(const char16_t*, int, const Ze_VariantList*, Ze_Variant*) override { return {}; }
    // Returns a message of its own, with a code different from the one LoadContents adds, so a
    // test can tell whether both survive when the base joins the two results.
    Ze_Result LoadEnv(const Ze_NamedStrList*) override {
        calls += "LoadEnv;";
        Ze_Result result;
        result.AddMsg(0x13b04001);
        return result;
    }
    Ze_Result OnInitialize(int, int, const Ze_WString&) override { return {}; }
    void SetAgentName(const char16_t*) override {}
    void SetContainer(Ze_Context*) override {}
    void GetError(int& code, Ze_WString& message) override {
        code = 0;
        message.Empty();
    }
    Ze_ProtocolObject* CreateAdaptorObject() override { return nullptr; }
    void DestroyAdaptorObject(Ze_ProtocolObject*) override {}
    Ze_Result LoadContents(const Ze_DOMElement*) override {
        calls += "LoadContents;";
        Ze_Result result;
        result.AddMsg(0x83b03001, u"contents");
        return result;
    }
    // Only adds to the log; a second run would show as "OnFinalize;OnFinalize;".
    void OnFinalize() override { calls += "OnFinalize;"; }

    // One entry per recorded call, each closed by a semicolon, so a single comparison checks which
    // operations ran, how often and in what order.
    std::string calls;
};

// Collects the codes in index order, which lets a test compare the whole message list and not just
// the last code.
std::vector<int> Codes(const Ze_Result& result) {
    std::vector<int> codes;
    for (int i = 0; i < result.Count(); ++i)
        codes.push_back(result[i].code);
    return codes;
}

TEST(ProtocolAdpTest, SetAttributeAppliesAttributesThenContentsKeepingBothMessages) {
    RecordingAdapter adapter;
    // With neither attributes nor contents, no hook may run and the result stays at 0.
    EXPECT_EQ(adapter.SetAttribute(nullptr, nullptr).GetLastCode(), 0);
    EXPECT_EQ(adapter.calls, "");

    const Ze_NamedStrList attributes = Attributes({{u"Sync", u"1"}});
    Ze_DOMElement contents;
    const Ze_Result both = adapter.SetAttribute(&attributes, &contents);
    EXPECT_EQ(adapter.calls, "LoadEnv;LoadContents;");
    // The contents are loaded second, so their message is the last one. The cast is needed because
    // 0x83b03001 does not fit a signed int, and a braced vector<int> refuses the narrowing;
    // 0x13b04001 fits as it is.
    EXPECT_EQ(both.GetLastCode(), static_cast<int>(0x83b03001));
    EXPECT_EQ(Codes(both), (std::vector<int>{0x13b04001, static_cast<int>(0x83b03001)}));
}

TEST(ProtocolAdpTest, NameAndVersionPropertiesKeepTheTextForm) {
    RecordingAdapter recording;
    // The calls go through a base reference because the overrides in RecordingAdapter hide the
    // base's overloads of the same names, such as the two-argument SetProperty.
    Ze_ProtocolAdp& adapter = recording;
    EXPECT_EQ(adapter.SetProperty(Ze_Variant(1200), Ze_ProtocolAdp::kPropVersion).GetLastCode(), 0);
    EXPECT_EQ(adapter.SetProperty(Ze_Variant(Ze_WString(u"loop")), Ze_ProtocolAdp::kPropName).GetLastCode(), 0);
    Ze_Variant version;
    Ze_Variant name;
    EXPECT_EQ(adapter.GetProperty(version, Ze_ProtocolAdp::kPropVersion).GetLastCode(), 0);
    EXPECT_EQ(adapter.GetProperty(name, Ze_ProtocolAdp::kPropName).GetLastCode(), 0);
    // The version went in as the number 1200 and is compared as text.
    EXPECT_EQ(Utf8(version.ToString()), "1200");
    EXPECT_EQ(Utf8(name.ToString()), "loop");
    // The three-argument Action is a no-op that succeeds.
    EXPECT_EQ(adapter.Action(u"Anything", nullptr, nullptr).GetLastCode(), 0);
}

// Every output argument is filled beforehand, so the checks can tell "left untouched" from
// "cleared": the body keeps its 4 bytes and the flag its 7.
TEST(ProtocolAdpTest, ServicesWithoutContextAnswerNothingThere) {
    RecordingAdapter adapter;
    Ze_Buffer body;
    body.AppendStr("kept");
    Ze_WString etag(u"e1");
    Ze_WString lastModified(u"m1");
    int flag = 7;
    EXPECT_EQ(adapter.GetSyncScript(u"http://h/a.xml", body, etag, flag, lastModified).GetLastCode(), 0);
    EXPECT_EQ(body.GetLength(), 4);
    EXPECT_EQ(Utf8(etag), "e1");
    EXPECT_EQ(Utf8(lastModified), "m1");
    EXPECT_EQ(flag, 7);

    const Ze_Result written =
        adapter.WriteCache(u"http://h/a.xml", body, ZE_CACHE_STATIC, 0, 0, etag, 0, lastModified, 1);
    EXPECT_EQ(written.GetLastCode(), static_cast<int>(0x83b01009));
    // The code is carried by the result alone, without an entry in the message list. Code that
    // walks the messages by Count() would miss this failure and has to look at GetLastCode().
    EXPECT_EQ(written.Count(), 0);
    EXPECT_EQ(adapter.CreateProtocolObject(u"http"), nullptr);
    EXPECT_EQ(adapter.DestroyProtocolObject(u"http", nullptr), 0);
}

TEST(ProtocolAdpTest, DestroyComponentFinalizesOnce) {
    RecordingAdapter adapter;
    // The call goes through the component interface, and the log is read while the adapter, which
    // owns it, still exists.
    Ze_Component& component = adapter;
    (void)component.DestroyComponent();
    EXPECT_EQ(adapter.calls, "OnFinalize;");
}

}  // namespace
