// The request engine with the "loop" adapter on real worker threads: the
// synchronous and threaded roads of a request, multi-part dataset replies
// with their cache writes, the exact bytes of a real-mode cache file and
// its use by the next request, the server's own reports, and stopping or
// closing a form while a transfer runs.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

#include "request_test_support.h"
#include "ze_appgroup.h"
#include "ze_compress.h"
#include "ze_context_codes.h"
#include "ze_protocoladp_codes.h"
#include "ze_protocoladpwrap.h"
#include "ze_stream.h"
#include "ze_web_cookie_jar.h"
#include "ze_xmldom.h"

namespace {

// Each byte gives two lowercase digits, high half first, so 0x0f becomes "0f". The loop also stops
// at the buffer's end: a short file gives a shorter string, and the comparison fails without a
// read past the data.
std::string ToHex(const Ze_Buffer& bytes, long from, long count) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (long i = from; i < from + count && i < bytes.GetLength(); ++i) {
        hex += kDigits[bytes.GetAt(i) >> 4];
        hex += kDigits[bytes.GetAt(i) & 0xF];
    }
    return hex;
}

// Takes the length from the buffer, so zero bytes inside a packed body survive. An empty buffer
// may have no data pointer, and std::string must not be built from null.
std::string Whole(const Ze_Buffer& bytes) {
    const char* data = bytes;
    return data != nullptr ? std::string(data, static_cast<std::size_t>(bytes.GetLength())) : std::string();
}

// A text field of a header: up to its first zero byte.
std::string Text(const Ze_Buffer& bytes, long from, long count) {
    std::string text;
    // A value that fills its field has no zero byte, so count ends it. The 29-character date in
    // the 30-byte field at offset 28 ends at its zero.
    for (long i = from; i < from + count && i < bytes.GetLength() && bytes.GetAt(i) != 0; ++i)
        text += static_cast<char>(bytes.GetAt(i));
    return text;
}

// A reply of variables in the XML stream form the loop adapter reads.
std::string VariableReply(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs) {
    Ze_VariableList variables;
    for (const auto& [id, value] : pairs)
        variables.AddStr(Ze_WString(id), Ze_WString(value));
    Ze_Buffer out;
    // The empty dataset list makes a reply of variables alone, which is enough for the tests that
    // look at ErrorCode, ErrorMsg or a plain value.
    ZeXmlStreamSave(variables, Ze_DatasetList(), out, 65001, nullptr, 0);
    return std::string(static_cast<const char*>(out), static_cast<std::size_t>(out.GetLength()));
}

class RequestEngineTest : public ::testing::Test {
protected:
    // Connecting the manager to the loop adapter and tying the requester to the context must come
    // before a request: GetScript refuses a requester that has no context.
    RequestEngineTest() {
        loop.Connect(manager, dataGroups);
        requester.Initialize(&context);
    }
    // Clears what a test left behind, such as the request of a closed form, while the context and
    // the requester are still alive. The members are destroyed after this body has run.
    ~RequestEngineTest() override { manager.Clear(); }

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next request reads it. An earlier file of that name is replaced, which is how tests change
    // the server's copy. Names such as "form.xml.etag" and "form.xml.lastmod" supply the
    // validators that go with "form.xml".
    void Canned(const std::string& name, const std::string& content) const {
        std::ofstream(loop.Canned() / name, std::ios::binary) << content;
    }
    void Setting(const char16_t* name, const char16_t* value) {
        Ze_VariantList args;
        args.Add(Ze_Variant(Ze_WString(value)));
        (void)loop.adapters.GetSafeItem(loop.adapters.FindComponent(u"loop"))->Action(name, 2, &args, nullptr);
    }
    // A group "main" whose script sub-group serves "loop://" at level.
    void UseGroup(const char16_t* level) {
        Ze_WString xml(u"<AppGroup Prefix='main' CacheLevel='");
        // The level goes into the attribute as it is, so it must be a plain word such as "static"
        // or "session".
        xml += level;
        xml += u"'><Script Baseurl='loop://'/></AppGroup>";
        Ze_XmlDOM dom;
        // A failed ASSERT here leaves this helper alone: the test is marked as failed, but its
        // body runs on without the group.
        ASSERT_EQ(dom.Load(xml, xml.GetLength()), 1);
        ASSERT_EQ(group.SetAppGroup(1252, dom.FindTagRecurs(u"AppGroup", 0), manager.GetAgentInfo()), 1);
        // The manager is handed the address of a fixture member, so the group lives as long as the
        // requests that name it. From here on "main::form.xml" is served from the canned
        // "form.xml".
        manager.SetAppGroup(&group);
    }
    // The wait has to pump messages, because a worker's busy and delivery hand-offs are sent to
    // this thread and block the worker until they are handled. The count falls when the posted
    // release message deletes the request, so true means delivered as well as released. After two
    // seconds the answer is false.
    bool Finished() {
        return context.PumpUntil([&] { return manager.GetRequests().Count() == 0; });
    }
    // Builds the path with the manager's own MakeCacheFilePath, so the tests hold no second copy
    // of the naming rules. The read's result is dropped: a missing file comes back as an empty
    // buffer, and tests take length 0 to mean that nothing was cached. Transaction replies are
    // looked up with hashName 1 and deviceDirectory 0, a group's scripts with 0 and 1.
    Ze_Buffer CacheFile(const char16_t* name, const char16_t* directory, int hashName, int deviceDirectory,
                        const char16_t* extension = u"log") {
        Ze_Buffer bytes;
        (void)Ze_CacheMng::GetFileData(
            manager.MakeCacheFilePath(name, directory, extension, Ze_WString(), hashName, deviceDirectory), bytes);
        return bytes;
    }

    // The order of these members matters. The context is built on the manager and the requester on
    // the context's trail, so each must be declared after what it refers to; destruction then runs
    // the other way round.
    LoopAdapterSetup loop{"zereq", ZE_ADAPTER_FIXTURE_DIR};
    Ze_CacheMng manager;
    Ze_AppGroupList dataGroups;
    Ze_AppGroup group;
    HandOffContext context{manager};
    RecordingRequester requester{context.trail};
    Ze_VariableList variables;
};

TEST_F(RequestEngineTest, SynchronousAdapterDeliversBeforeGetScriptReturns) {
    Canned("form.xml", "<Window/>");
    Setting(u"Sync", u"1");
    const Ze_Result result = manager.GetScript(&requester, u"loop://form.xml", variables, 0, 0);
    EXPECT_EQ(result.GetLastCode(), 0);
    // No message loop has run at this point. The hand-offs are sent from the window's own thread,
    // so its procedure is called directly and the trail is already full when GetScript returns.
    EXPECT_EQ(context.trail, (std::vector<std::string>{"busy1", "busy0", "stream"}));
    EXPECT_EQ(requester.bodies, std::vector<std::string>{"<Window/>"});
    // The request is gone without a "release" in the trail: on the synchronous road it does not
    // wait for a posted message.
    EXPECT_EQ(manager.GetRequests().Count(), 0);
}

TEST_F(RequestEngineTest, ContextAsksForItsFormAsOrvaFormAndReceivesIt) {
    // The server's error document in place of the form: the context reads
    // it while GetScript runs, and its report is the request's result.
    Canned("form.xml", VariableReply({{u"ErrorCode", u"-3"}, {u"ErrorMsg", u"busy"}}));
    Setting(u"Sync", u"1");
    // This test goes through the platform's global manager instead of the fixture's, so it has to
    // set that manager up and put it back afterwards.
    Ze_CacheMng& shared = *GetPlatformGlobalMng()->GetCacheMng();
    Ze_CacheInitInfo info;
    info.baseURL = u"loop://";
    info.cacheDir = u"\\Cache";
    info.adapters = &loop.adapters;
    shared.Init(info);
    {
        // The inner block destroys the form before the manager is cleared and set up anew, since
        // the form's pump refers to that manager.
        HandOffContext form(shared);
        const Ze_Result result = form.Go(nullptr, u"loop://form.xml", 0);
        // The server's own number does not become the result code. The code says that the server
        // reported something, and "-3" travels as the first argument of the single result entry.
        EXPECT_EQ(result.GetLastCode(), ze_ErrServerReport);
        ASSERT_EQ(result.Count(), 1);
        EXPECT_EQ(Utf8(result[0].args[0]), "-3");
        EXPECT_EQ(Utf8(form.GetRequestName()), "orvaForm");
        EXPECT_EQ(Utf8(form.GetFormURL()), "loop://form.xml");
        EXPECT_EQ(shared.GetRequests().Count(), 0);
    }
    shared.Clear();
    // The global manager outlives this test, while the adapters given to it belong to the fixture.
    // Default settings replace the ones that point there.
    shared.Init(Ze_CacheInitInfo());
}

TEST_F(RequestEngineTest, ThreadedRequestIsBusyDeliveredAndReleasedInThatOrder) {
    Canned("form.xml", "<Window/>");
    // Code 0 here means that the request was started; how the transfer ended is in the code noted
    // at delivery.
    ASSERT_EQ(manager.GetScript(&requester, u"loop://form.xml", variables, 0, 0).GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    // "release" comes last because it is posted, whereas the busy and delivery steps are sent and
    // finish before the worker goes on.
    EXPECT_EQ(context.trail, (std::vector<std::string>{"busy1", "busy0", "stream", "release"}));
    EXPECT_EQ(requester.codes, std::vector<int>{0});
    EXPECT_EQ(requester.bodies, std::vector<std::string>{"<Window/>"});
}

// A requester may take a whole reply on the thread that received it: the
// window's thread then gets the reply empty and copies nothing of it. One
// that declines gets the bytes as before.
TEST_F(RequestEngineTest, ARequesterMayTakeAWholeReplyOnTheThreadThatReceivedIt) {
    Canned("pic.bin", "picture bytes");
    for (const bool takes : {true, false}) {
        SCOPED_TRACE(takes ? "taken" : "declined");
        // Both variables are written on the receiving thread and read here after Finished(), when
        // the delivery has already passed through this thread's window.
        std::thread::id takenOn;
        std::string taken;
        Ze_RequestTerms terms;
        // The callback captures locals of this pass by reference, so the pass has to wait for the
        // request to finish before it ends.
        terms.takeReply = [&](std::string_view bytes) {
            takenOn = std::this_thread::get_id();
            taken = bytes;
            return takes;
        };
        RecordingRequester taker(context.trail);
        taker.Initialize(&context);
        taker.SetRequestTerms(terms);
        ASSERT_EQ(manager.GetScript(&taker, u"loop://pic.bin", variables, 0, 0).GetLastCode(), 0);
        ASSERT_TRUE(Finished());
        // Holds in both passes: a requester that declines has still been shown the bytes, and its
        // answer decides only what is delivered later.
        EXPECT_EQ(taken, "picture bytes");
        EXPECT_NE(takenOn, std::this_thread::get_id());
        // A taken reply is still delivered once, with an empty body, so the requester learns on
        // its own thread that the request is over.
        EXPECT_EQ(taker.bodies, std::vector<std::string>{takes ? "" : "picture bytes"});
    }
}

TEST_F(RequestEngineTest, StartsAreRefusedWithoutRequesterContextOrAdapter) {
    // Without Initialize this requester has no context, which gives the same code as no requester
    // at all.
    RecordingRequester orphan(context.trail);
    EXPECT_EQ(manager.GetScript(nullptr, u"loop://a", variables, 0, 0).GetLastCode(), ze_ErrNullObject);
    EXPECT_EQ(manager.GetScript(&orphan, u"loop://a", variables, 0, 0).GetLastCode(), ze_ErrNullObject);
    EXPECT_EQ(manager.GetScript(&requester, u"nosuch://a", variables, 0, 0).GetLastCode(),
              static_cast<int>(0x83b0303b));
    EXPECT_EQ(manager.GetRequests().Count(), 0);
    // The refusals come before the first hand-off: no busy mark was set that someone would have to
    // take back.
    EXPECT_TRUE(context.trail.empty());
}

TEST_F(RequestEngineTest, ThreePartReplyGivesOneListAndTwoFurtherPartsEachCached) {
    manager.SetRealMode(0);
    Canned("svc.1.xml", VariableReply({{u"part", u"1"}}));
    Canned("svc.2.xml", VariableReply({{u"part", u"2"}}));
    Canned("svc.3.xml", VariableReply({{u"part", u"3"}}));
    // During each delivery the cache file holds the part delivered before.
    std::vector<std::string> fileAtDelivery;
    // Looks at the cache file before it notes the delivery. The worker waits in its sent message
    // meanwhile, so the file cannot change while it is being read.
    struct Spy : RecordingRequester {
        using RecordingRequester::RecordingRequester;
        std::function<void()> onDelivery;
        void SetDSList(Ze_CommParam* r) override { onDelivery(), RecordingRequester::SetDSList(r); }
        void SetNextData(Ze_CommParam* r) override { onDelivery(), RecordingRequester::SetNextData(r); }
    } spy(context.trail);
    spy.Initialize(&context);
    spy.onDelivery = [&] {
        const Ze_Buffer file = CacheFile(u"svc", u"", 1, 0, u"");
        fileAtDelivery.push_back(Whole(file));
    };
    ASSERT_EQ(manager.GetDataset(&spy, u"svc", u"svc", u"", nullptr, nullptr, u"", u"", u"cb", variables).GetLastCode(),
              0);
    ASSERT_TRUE(Finished());
    // The first part arrives through SetDSList and the two further ones through SetNextData, yet
    // busy and release appear once, since all three parts belong to one request.
    EXPECT_EQ(context.trail, (std::vector<std::string>{"busy1", "busy0", "dslist", "next", "next", "release"}));
    ASSERT_EQ(fileAtDelivery.size(), 3u);
    // Each part is written after its own delivery. The first delivery finds no file, the second
    // finds part 1, the third finds part 2, and part 3 is there once the request has finished.
    EXPECT_EQ(fileAtDelivery[0], "");
    EXPECT_EQ(fileAtDelivery[1], spy.bodies[0]);
    EXPECT_EQ(fileAtDelivery[2], spy.bodies[1]);
    const Ze_Buffer last = CacheFile(u"svc", u"", 1, 0, u"");
    // The file equals the body byte for byte, so with real mode set to 0 no header stands in front
    // of it.
    EXPECT_EQ(Whole(last), spy.bodies[2]);
}

TEST_F(RequestEngineTest, RealModeStaticFileHasItsHeaderAndServesTheNextRequest) {
    UseGroup(u"static");
    Canned("form.xml", "<Window>cached</Window>");
    Canned("form.xml.etag", "etag-1");
    Canned("form.xml.lastmod", "Mon, 05 Jan 2026 10:00:00 GMT");
    ASSERT_EQ(manager.GetScript(&requester, u"main::form.xml", variables, 1, 0).GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    const Ze_Buffer file = CacheFile(u"form.xml", u"main", 0, 1);
    // Checked first so that the fixed offsets below lie inside the file.
    ASSERT_GE(file.GetLength(), Ze_CacheMng::kHeaderSize);
    EXPECT_EQ(ToHex(file, 0, 4), "0f0f0201");
    // The validator's field covers bytes 4 to 27 and the date's field starts right behind it, at 4
    // + 24 = 28.
    EXPECT_EQ(Text(file, 4, 24), "etag-1");
    EXPECT_EQ(Text(file, 28, 30), "Mon, 05 Jan 2026 10:00:00 GMT");
    EXPECT_EQ(ToHex(file, 60, 2), "ffac");

    // The server's copy is gone: the next request is answered by the file.
    std::filesystem::remove(loop.Canned() / "form.xml");
    ASSERT_EQ(manager.GetScript(&requester, u"main::form.xml", variables, 1, 0).GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    // The second body can come only from the cache file, because the canned form was removed
    // before that request.
    EXPECT_EQ(requester.bodies, (std::vector<std::string>{"<Window>cached</Window>", "<Window>cached</Window>"}));
    EXPECT_EQ(requester.codes, (std::vector<int>{0, 0}));
}

TEST_F(RequestEngineTest, SessionLevelUnchangedReplyDeliversTheCachedBody) {
    UseGroup(u"session");
    Canned("form.xml", "<Window>first</Window>");
    Canned("form.xml.etag", "v1");
    ASSERT_EQ(manager.GetScript(&requester, u"main::form.xml", variables, 1, 0).GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    // A new run: the file is no longer fetched in this run, so the server
    // is asked with its validator and answers "unchanged" (empty).
    ASSERT_EQ(manager.InitSessionFiles(u"\\Cache"), 0);
    // The body changes but the validator file still says "v1". A request that sends "v1" is told
    // "unchanged", while one without it would bring the new text, so the delivered body shows
    // which of the two was made.
    Canned("form.xml", "<Window>changed on the server</Window>");
    ASSERT_EQ(manager.GetScript(&requester, u"main::form.xml", variables, 1, 0).GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(requester.bodies, (std::vector<std::string>{"<Window>first</Window>", "<Window>first</Window>"}));
}

// A cached form whose body cannot be used counts as absent: the file goes
// and the server is asked without validators, so the changed form arrives
// although the old validator still matches. A whole file is revalidated.
TEST_F(RequestEngineTest, UnusableCachedFormIsFetchedAgainWithoutValidators) {
    UseGroup(u"session");
    // The name a context gives to the request for its own form, as
    // ContextAsksForItsFormAsOrvaFormAndReceivesIt shows.
    requester.SetRequestName(u"orvaForm");
    const std::string first = "<Window>" + std::string(300, 'f') + "</Window>";
    const std::string second = "<Window>second</Window>";
    std::string noise;
    // A fixed seed gives the same 300 bytes on every run, so a failure can be repeated. The
    // unsigned arithmetic wraps by definition, and the shift takes a byte from the middle of the
    // seed.
    for (unsigned seed = 11; noise.size() < 300; seed = seed * 1103515245u + 12345u)
        noise += static_cast<char>(seed >> 16);
    // Compresses a body as the cache file holds it, so that a case can put a readable container
    // behind the kept header.
    const auto packed = [](const std::string& text) {
        Ze_Buffer in(reinterpret_cast<const unsigned char*>(text.data()), static_cast<long>(text.size()));
        Ze_Buffer out;
        Ze_Compress().Encode(in, out);
        return Whole(out);
    };
    const Ze_WString path = manager.MakeCacheFilePath(u"form.xml", u"main", u"log", Ze_WString(), 0, 1);
    // The delivered text tells the outcome: "first" means that the file was accepted and confirmed
    // by the server, "second" that it was dropped and fetched anew. The last case unpacks without
    // trouble but holds no XML, so a sound container alone is not enough.
    const struct {
        const char* what;
        std::function<std::string(const std::string& header)> body;  // what follows the kept header
        std::string delivered;
    } cases[] = {
        {"a whole file", [&](const std::string&) { return packed(first); }, first},
        {"cut to its header", [](const std::string&) { return std::string(); }, second},
        {"zeros behind the header", [](const std::string&) { return std::string(300, '\0'); }, second},
        {"other bytes behind the header", [&](const std::string&) { return noise; }, second},
        {"a short body that is no XML", [](const std::string&) { return std::string("not a form"); }, second},
        {"a whole container that is no XML", [&](const std::string&) { return packed(std::string(300, '{')); }, second},
    };
    for (const auto& c : cases) {
        // Each case starts without a cache file; otherwise the first fetch would meet what the
        // case before left there.
        std::filesystem::remove_all(loop.root / "Cache");
        Canned("form.xml", first);
        Canned("form.xml.etag", "v1");
        ASSERT_EQ(manager.GetScript(&requester, u"main::form.xml", variables, 1, 0).GetLastCode(), 0);
        ASSERT_TRUE(Finished());
        // A new run; the server's form changes while its validator stays.
        ASSERT_EQ(manager.InitSessionFiles(u"\\Cache"), 0);
        const std::string header = Whole(CacheFile(u"form.xml", u"main", 0, 1)).substr(0, Ze_CacheMng::kHeaderSize);
        // The kept header must really carry the validator. Without it the server would send the
        // new form in any case, and the damaged cases would prove nothing.
        ASSERT_EQ(header.substr(4, 2), "v1") << c.what;
        const std::string damaged = header + c.body(header);
        // Writes the header with the case's body over the cached file. SaveFile reports failure
        // with -1, so a result of 0 or more will do.
        ASSERT_GT(manager.SaveFile(path,
                                   Ze_Buffer(reinterpret_cast<const unsigned char*>(damaged.data()),
                                             static_cast<long>(damaged.size())),
                                   0),
                  -1);
        Canned("form.xml", second);
        // Drops the body of the preparing fetch, so that the comparison below sees the second
        // request alone.
        requester.bodies.clear();
        ASSERT_EQ(manager.GetScript(&requester, u"main::form.xml", variables, 1, 0).GetLastCode(), 0);
        ASSERT_TRUE(Finished());
        EXPECT_EQ(requester.bodies, std::vector<std::string>{c.delivered}) << c.what;
        // The file now holds what was delivered.
        Ze_Buffer kept;
        Ze_WString eTag, date;
        ZE_CACHELEVEL level = ZE_CACHE_SESSION;
        int session = 0;
        EXPECT_GT(manager.ReadCacheFile(u"form.xml", u"utf-8", u"main", u"log", Ze_WString(), kept, date, 0, 1, level,
                                        eTag, session),
                  0)
            << c.what;
        // ReadCacheFile hands back the body without header and packing, which is why it can be
        // compared with the plain text that was delivered.
        EXPECT_EQ(Whole(kept), c.delivered) << c.what;
    }
}

// A cached transaction reply that does not load as a stream is not used:
// the transfer runs.
TEST_F(RequestEngineTest, CachedDatasetReplyThatDoesNotLoadGoesToTheServer) {
    Canned("svc.xml", VariableReply({{u"Answer", u"42"}}));
    // The caller's variable must exist with another value, so that "42" can only have come from
    // the server's reply.
    variables.AddStr(Ze_WString(u"Answer"), Ze_WString(u"0"));
    for (const std::string& cached : {std::string("junk"), std::string(200, 'j')}) {
        // Marked as fetched in this run: a good copy would be used as it is.
        ASSERT_GT(manager.WriteCacheFile(u"svc", Ze_WString(), Ze_WString(), Ze_WString(),
                                         Ze_Buffer(reinterpret_cast<const unsigned char*>(cached.data()),
                                                   static_cast<long>(cached.size())),
                                         1, 0, ZE_CACHE_SESSION, u"v1", 1, Ze_WString(), 1),
                  0);
        // The first pass left "42" in the variable. Without this reset the second pass would
        // succeed even if no reply arrived.
        variables.GetSafeItem(u"Answer")->SetVar(Ze_Variant(Ze_WString(u"0")));
        ASSERT_EQ(manager.GetDataset(&requester, u"svc", u"svc", u"", nullptr, nullptr, u"", u"", u"cb", variables)
                      .GetLastCode(),
                  0);
        ASSERT_TRUE(Finished());
        EXPECT_EQ(Utf8(variables.Var(u"Answer").ToString()), "42") << cached.size();
    }
    // The unusable copy is not reported: both requests end with code 0, as if nothing had been
    // cached.
    EXPECT_EQ(requester.codes, (std::vector<int>{0, 0}));
}

TEST_F(RequestEngineTest, UserRequestsAreCachedBare) {
    UseGroup(u"static");
    // The request's name decides the file's form. Under this name the body starts at byte 0, with
    // neither the header nor the packing that a form's file gets.
    requester.SetRequestName(u"user");
    Canned("pic.bin", "raw bytes");
    ASSERT_EQ(manager.GetScript(&requester, u"main::pic.bin", variables, 1, 0).GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    const Ze_Buffer file = CacheFile(u"pic.bin", u"main", 0, 1);
    EXPECT_EQ(Whole(file), "raw bytes");
}

// A web page's request neither reads nor fills the application's cache.
TEST_F(RequestEngineTest, AWebPageRequestStaysOutOfTheApplicationsCache) {
    UseGroup(u"static");
    requester.SetRequestName(u"user");
    Canned("pic.bin", "the application's copy");
    ASSERT_EQ(manager.GetScript(&requester, u"main::pic.bin", variables, 1, 0).GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    ASSERT_EQ(Whole(CacheFile(u"pic.bin", u"main", 0, 1)), "the application's copy");
    const Ze_Buffer cachedBefore = CacheFile(u"pic.bin", u"main", 0, 1);

    Ze_RequestTerms web;
    // A cookie jar in the terms is what makes the following requests those of a web page; name,
    // group and arguments stay as before.
    web.webCookies = std::make_shared<Ze_WebCookieJar>();
    requester.SetRequestTerms(web);
    // The server's copy now differs from the cached one, so a request answered from the cache
    // would show by delivering the old text.
    Canned("pic.bin", "the site's bytes");
    Canned("web.bin", "another picture");
    for (const char16_t* url : {u"main::pic.bin", u"main::web.bin"})
        ASSERT_EQ(manager.GetScript(&requester, url, variables, 1, 0).GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    // The two web requests run on threads of their own: either may end first.
    ASSERT_EQ(requester.bodies.size(), 3u);
    std::sort(requester.bodies.begin() + 1, requester.bodies.end());
    EXPECT_EQ(requester.bodies,
              (std::vector<std::string>{"the application's copy", "another picture", "the site's bytes"}));
    EXPECT_EQ(Whole(CacheFile(u"pic.bin", u"main", 0, 1)), Whole(cachedBefore));
    EXPECT_EQ(CacheFile(u"web.bin", u"main", 0, 1).GetLength(), 0);
}

TEST_F(RequestEngineTest, HttpStatusCodes) {
    const std::pair<int, long> cases[] = {
        {404, static_cast<long>(0x83b04010)},
        {402, static_cast<long>(0x83b04014)},
        {502, static_cast<long>(0x83b04015)},
        {400, static_cast<long>(0x83b04009)},
        {503, static_cast<long>(0x83b04013)},
        {302, 0},
        {200, 0},
    };
    // A redirect such as 302 gives 0 just as 200 does, so it does not count as a failed request.
    for (const auto& [status, code] : cases)
        EXPECT_EQ(Ze_CacheMng::GetHttpReturnError(status), code) << status;
}

TEST_F(RequestEngineTest, ServerReportInATransactionReplyIsNotAnError) {
    Canned("svc.xml", VariableReply({{u"ErrorCode", u"-1"}, {u"ErrorMsg", u"no rows"}, {u"Answer", u"42"}}));
    variables.AddStr(Ze_WString(u"Answer"), Ze_WString(u"0"));
    struct Report : RecordingRequester {
        using RecordingRequester::RecordingRequester;
        void SetDSList(Ze_CommParam* r) override {
            RecordingRequester::SetDSList(r);
            errorCode = r->errorCode;
            // Copied here because the request is deleted by its release, before the test compares
            // the values.
            errorMsg = Utf8(r->errorMsg);
            // A negative index means "not found": the report's two variables must have been taken
            // out of the reply's variables and moved to the request's own fields.
            left = r->outVariables.FindId(u"ErrorCode") < 0 && r->outVariables.FindId(u"ErrorMsg") < 0;
        }
        int errorCode = 0;
        std::string errorMsg;
        bool left = false;
    } report(context.trail);
    report.Initialize(&context);
    ASSERT_EQ(
        manager.GetDataset(&report, u"svc", u"svc", u"", nullptr, nullptr, u"", u"", u"cb", variables).GetLastCode(),
        0);
    ASSERT_TRUE(Finished());
    // The transfer's result stays 0 although the server reported -1; the two are kept apart, and
    // the rest of the reply is still used.
    EXPECT_EQ(report.codes, std::vector<int>{0});
    EXPECT_EQ(report.errorCode, -1);
    EXPECT_EQ(report.errorMsg, "no rows");
    EXPECT_TRUE(report.left);
    // The caller's variable took the reply's value on this thread.
    EXPECT_EQ(Utf8(variables.Var(u"Answer").ToString()), "42");
}

TEST_F(RequestEngineTest, ServerErrorDocument) {
    Ze_Buffer whole;
    const std::string reply = VariableReply({{u"ErrorCode", u"-7"}, {u"ErrorMsg", u"down"}});
    whole.Set(reinterpret_cast<const unsigned char*>(reply.data()), static_cast<long>(reply.size()));
    int code = 0;
    Ze_WString message;
    // Returns 1 when the document holds both ErrorCode and ErrorMsg, and fills in the two outputs
    // from them.
    EXPECT_EQ(Ze_CacheMng::GetWebListnerError(whole, code, message), 1);
    EXPECT_EQ(code, -7);
    EXPECT_EQ(Utf8(message), "down");
    const std::string partial = VariableReply({{u"ErrorCode", u"-7"}});
    whole.Set(reinterpret_cast<const unsigned char*>(partial.data()), static_cast<long>(partial.size()));
    // With ErrorMsg absent the answer is 0, yet the outputs are still written: a general code
    // replaces -7 and the whole reply text becomes the message.
    EXPECT_EQ(Ze_CacheMng::GetWebListnerError(whole, code, message), 0);
    EXPECT_EQ(code, static_cast<int>(0x83b03017));
    EXPECT_EQ(Utf8(message), partial);
}

TEST_F(RequestEngineTest, FormClosedDuringTheTransferGetsNothing) {
    ASSERT_EQ(manager.GetScript(&requester, u"loop://block/form.xml", variables, 0, 0).GetLastCode(), 0);
    // Waits for the worker's first hand-off, so that the form is closed during the transfer and
    // not before it. The "block" path holds the transfer until it is stopped.
    ASSERT_TRUE(context.PumpUntil([&] { return context.busyCount == 1; }));
    Ze_CommParam* request = manager.GetRequests().GetItem(0);
    // The context object stays alive but is no longer registered, which is how a closed form looks
    // to the worker.
    Ze_VarObjectCtx::UnRegisterContainer(&context);
    request->protocolObject->Stop();  // the transfer ends; the request is not stopped
    // Reading the request here is possible because no release arrives for a closed form, so
    // nothing has deleted it yet.
    ASSERT_TRUE(context.PumpUntil([&] { return request->IsWorkerDone() != 0; }));
    // Gives late messages a tenth of a second to arrive, so that an unwanted delivery would show
    // up in the trail.
    context.PumpBriefly();
    Ze_VarObjectCtx::RegisterContainer(&context);
    EXPECT_EQ(context.trail, std::vector<std::string>{"busy1"});
    // The request outlives its worker and stays in the list until the manager is cleared.
    EXPECT_EQ(manager.GetRequests().Count(), 1);
    manager.Clear();
    EXPECT_EQ(manager.GetRequests().Count(), 0);
}

TEST_F(RequestEngineTest, StoppingMidTransferDeliversAndCachesNothing) {
    UseGroup(u"static");
    Canned("block", "");
    ASSERT_EQ(manager.GetScript(&requester, u"main::block/form.xml", variables, 1, 0).GetLastCode(), 0);
    // Stopping before this point could meet a worker that has not yet reported busy, and the trail
    // would differ from run to run.
    ASSERT_TRUE(context.PumpUntil([&] { return context.busyCount == 1; }));
    manager.Stop(nullptr, 0);
    manager.KillThread(nullptr);
    context.PumpBriefly();
    // Told idle by the stop (and once more by its worker, counted once),
    // never delivered, and released as any finished request.
    EXPECT_EQ(context.trail, (std::vector<std::string>{"busy1", "busy0", "release"}));
    EXPECT_EQ(context.busyCount, 0);
    EXPECT_TRUE(requester.bodies.empty());
    EXPECT_EQ(CacheFile(u"form.xml", u"main", 0, 1).GetLength(), 0);
    EXPECT_EQ(manager.GetRequests().Count(), 0);
}

}  // namespace
