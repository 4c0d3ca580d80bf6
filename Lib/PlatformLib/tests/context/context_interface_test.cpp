// Members of the context's interface that plug-ins call: message texts of
// codes (bare and wrapped), the cache file of a request, a form reply in
// parts, datasets made from their parts, and the information tables a
// context answers without having any.
#include "context_test_support.h"
#include "ze_cachemng.h"
#include "ze_codepage.h"
#include "ze_commparam.h"
#include "ze_xmldom.h"

namespace {

// The value does not fit a signed int, so the cast makes it negative: -2085605312. Message texts
// show the code in this form.
constexpr int kImageCode = static_cast<int>(0x83b03040);

// A context whose form replies are counted.
class ReplyContext : public StubContext {
public:
    // Keeps the pointer itself, so a test can tell that its own request arrived and how often.
    void SetStream(Ze_CommParam* request) override { received.push_back(request); }
    std::vector<Ze_CommParam*> received;
};

TEST(ContextInterface, MessageTextsOfCodesBareAndWrapped) {
    StubContext context;
    Ze_WString table;
    // The expected text is built from the message table of the current locale, so the test does
    // not depend on the language of the messages.
    ASSERT_EQ(Ze_ErrorMsg().GetMsg(ZeGetLocaleCP(), table, kImageCode), 1);
    Ze_WString expected;
    expected.Format(table, Ze_WString(u"logo"));

    Ze_WString out(u"kept");
    ASSERT_EQ(context.MakeMsg(out, kImageCode, Ze_WString(u"logo")), 1);
    EXPECT_EQ(Utf8(out), Utf8(expected));
    EXPECT_NE(Utf8(out).find("logo"), std::string::npos);

    ASSERT_EQ(context.MakeErrMsg(out, kImageCode, Ze_WString(u"logo")), 1);
    Ze_WString framed;
    // The code has 11 characters with its sign, more than the six places of the format, so no
    // padding appears here.
    framed.Format(u"ErrorNo=[%6d], Msg=[%s]\n", kImageCode, expected);
    EXPECT_EQ(Utf8(out), Utf8(framed));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this frame.
    EXPECT_EQ(Utf8(out).rfind("ErrorNo=[" + std::to_string(kImageCode) + "], Msg=[", 0), 0u);

    // A short code is padded to six places; a code without text changes
    // nothing.
    ASSERT_EQ(context.MakeErrMsg(out, 1010), Ze_ErrorMsg().GetMsg(ZeGetLocaleCP(), table, 1010));
    out = u"kept";
    EXPECT_EQ(context.MakeMsg(out, 0x12345), 0);
    EXPECT_EQ(context.MakeErrMsg(out, 0x12345, 1), 0);
    EXPECT_EQ(Utf8(out), "kept");
}

TEST(ContextInterface, CacheFilePathThroughTheApplicationsCacheManager) {
    StubContext context;
    Ze_CommParam request;
    request.scheme = u"http";
    request.name = u"forms/a.xml";
    request.groupDirectory = u"main";
    request.extension = u"xml";
    // Without an application object there is no way to the cache manager, and the path is empty.
    EXPECT_TRUE(context.GetCacheFilePath(&request).IsEmpty());

    Ze_PlatformGlobal application;
    context.SetPlatformGlobal(&application);
    Ze_CacheMng* cache = GetPlatformGlobalMng()->GetCacheMng();
    // The cache manager belongs to the global manager and outlives this test, so the directory is
    // read here and handed back at the end. The checks in between are not fatal, so that last step
    // is reached even when one fails.
    const Ze_WString before = cache->GetCacheDir();
    cache->SetBaseDir(u"\\Cache");
    const Ze_WString path = context.GetCacheFilePath(&request);
    EXPECT_EQ(path.Compare(GetPlatformGlobalMng()->GetCacheMng()->GetCacheFilePath(&request)), 0);
    EXPECT_NE(Utf8(path).find("a.xml"), std::string::npos);
    EXPECT_TRUE(context.GetCacheFilePath(nullptr).IsEmpty());
    cache->SetBaseDir(before);
}

TEST(ContextInterface, AFormReplyInPartsIsAFormReply) {
    ReplyContext context;
    Ze_CommParam request;
    // The part is passed on to the virtual SetStream, once and as the same request.
    context.SetSubStream(&request);
    EXPECT_EQ(context.received, std::vector<Ze_CommParam*>{&request});
}

TEST(ContextInterface, DatasetsMadeFromTheirParts) {
    StubContext context;
    Ze_XmlDOM contents;
    const char xml[] = "<Contents><colinfo id=\"a\" size=\"5\" type=\"STRING\"/><record><a>x</a></record></Contents>";
    // The size counts the closing zero of the literal, which is not part of the document, hence
    // the 1 taken off.
    ASSERT_EQ(contents.Load(xml, static_cast<int>(sizeof(xml) - 1), 0), 1);
    const Ze_NamedStrList attributes = Attributes({{u"Id", u"dsOne"}});
    // The returns are positions in the dataset list: 0 for the first, 1 for the second, which is
    // added even without attributes or contents.
    EXPECT_EQ(context.AddDataset(u"dsOne", &attributes, contents.GetItem(0)), 0);
    EXPECT_EQ(context.AddDataset(u"dsEmpty", nullptr, nullptr), 1);
    Ze_DatasetComp* one = context.GetDatasetCompList().GetItem(Ze_WString(u"DSONE"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetRowCount(), 1);
    ASSERT_NE(context.GetDatasetCompList().GetItem(Ze_WString(u"dsEmpty")), nullptr);

    // The form's Dataset elements, the number aside.
    Ze_XmlDOM form;
    const char datasets[] = "<Datasets><Dataset Id=\"dsTwo\"/><Other Id=\"no\"/><Dataset Id=\"dsThree\"/></Datasets>";
    ASSERT_EQ(form.Load(datasets, static_cast<int>(sizeof(datasets) - 1), 0), 1);
    // Two Dataset elements are added and Other is passed over, so the list grows from 2 to 4. The
    // return of 1 is therefore not the number added.
    EXPECT_EQ(context.AddDatasetUsePID(form.GetItem(0)->children, 77), 1);
    EXPECT_EQ(context.GetDatasetCompList().Count(), 4);
    EXPECT_NE(context.GetDatasetCompList().GetItem(Ze_WString(u"dsThree")), nullptr);
    Ze_WString id(u"dsTwo");
    context.DatasetOnLoadComplete(id);
    EXPECT_EQ(Utf8(id), "dsTwo");
}

TEST(ContextInterface, InformationTablesAreAnsweredWithoutAny) {
    StubContext context;
    // The address serves only as a mark that is never read through: together with the null table
    // and the count of 7 it shows that the calls leave their output arguments untouched.
    const tag_ZE_DATAINFO* actions = reinterpret_cast<const tag_ZE_DATAINFO*>(&context);
    const tag_ZE_EVENTINFO* events = nullptr;
    const tag_ZE_PROPINFO* properties = nullptr;
    int count = 7;
    EXPECT_EQ(context.ActionInfo(u"x", actions, count).GetLastCode(), 0);
    EXPECT_EQ(context.EventInfo(u"x", events, count).GetLastCode(), 0);
    EXPECT_EQ(context.PropertyInfo(nullptr, properties, count).GetLastCode(), 0);
    EXPECT_EQ(actions, reinterpret_cast<const tag_ZE_DATAINFO*>(&context));
    EXPECT_EQ(events, nullptr);
    EXPECT_EQ(count, 7);
    Ze_NamedStrList list = Attributes({{u"a", u"1"}});
    // The request succeeds and leaves the caller's list with its single entry.
    EXPECT_EQ(context.ReqCache(u"x", list).GetLastCode(), 0);
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
