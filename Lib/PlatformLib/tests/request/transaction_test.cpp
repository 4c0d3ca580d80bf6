// Transactions of a form through the "loop" adapter on real worker
// threads: what is sent (names, save types, order), how the reply comes
// back (variables only where they exist, output datasets, accepted input
// changes, the callback's three texts), the server's and the transport's
// failures, and the failures found before anything is sent; datasets that
// load from a service and #include downloads, which the form waits for.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "container_test_support.h"
#include "request_test_support.h"
#include "ze_appgroup.h"
#include "ze_dataset_codes.h"
#include "ze_protocoladpwrap.h"
#include "ze_scriptloader.h"
#include "ze_stream.h"
#include "ze_transaction.h"

namespace {

// Besides being the form's script, this text is the marker by which the include tests find the
// place in the document where their own lines go. The functions append to log, so the order of
// calls can be read from it.
const std::string kScript =
    "var answer = 'old';\n"
    "function cb(svc, code, msg) { log = log + 'cb ' + svc + ' ' + code + ' ' + msg + ';'; }\n"
    "function Err(o, code, msg, source) { log = log + 'error ' + source + ';'; }\n";

// A form container whose hand-offs run through a pump window, with the
// dataset lookup of a real context, noting what each request sends.
class TransactionContainer : public HandOffOps<TestContainer> {
public:
    using HandOffOps<TestContainer>::HandOffOps;
    // Notes the inputs when the request turns busy and before the base class acts on it. Each
    // dataset gives "id:saveType:rowCount;", so two rows sent as dsSrv with save type 2 read
    // "dsSrv:2:2;". The call with busy 0 adds nothing, which leaves one note per busy call.
    int SetCommBusy(Ze_CommParam* request, int busy) override {
        if (busy != 0) {
            std::string note;
            for (int i = 0; i < request->datasets.Count(); ++i) {
                note += Utf8(request->datasets.GetItemNN(i).GetId()) + ":" +
                        std::to_string(request->saveTypes.GetItem(i)) + ":" +
                        std::to_string(request->datasets.GetItemNN(i).GetRowCount()) + ";";
            }
            sent.push_back(note);
        }
        return HandOffOps<TestContainer>::SetCommBusy(request, busy);
    }
    // Records the report first and then passes it on, so the form's own OnError still runs and
    // writes to log.
    void FireOnError(tag_ZE_ERRORMSG* report) override {
        reportSources.push_back(Utf8(report->source));
        reportCodes.push_back(report->result.GetLastCode());
        HandOffOps<TestContainer>::FireOnError(report);
    }
    using HandOffOps<TestContainer>::FireOnError;
    // One entry per request in starting order; a request without input datasets adds an empty
    // string, so an empty vector means nothing was sent.
    std::vector<std::string> sent;
    // The source of every report delivered.
    std::vector<std::string> reportSources;
    // Filled together with reportSources, so equal indexes belong to the same report.
    std::vector<int> reportCodes;
};

class TransactionTest : public ::testing::Test {
protected:
    // The manager has to be connected before the form loads. The document has neither a service
    // dataset nor an include, so nothing is waited for and the form is already running when Load
    // returns.
    TransactionTest() {
        loop.Connect(manager, dataGroups);
        form.Init(&application, Ze_WString());
        EXPECT_EQ(
            form.Load(FormDocument(Dataset("dsLocal", "Ann,Bob") + Dataset("dsOther", "Cy") + Dataset("dsOut", "")))
                .GetLastCode(),
            0);
        EXPECT_EQ(form.GetState(), ZE_CONTEXT_RUNNING);
    }
    // Clears the manager while form, application and dataGroups still exist, since members are
    // destroyed only after this body. The manager itself is process-wide and is initialised again
    // for the next test.
    ~TransactionTest() override {
        manager.Clear();
        manager.Init(Ze_CacheInitInfo());
    }

    // The script sits in a CDATA section, so its quotes need no escaping and the text of kScript
    // appears unchanged in the result. The variable log is declared here because the script
    // functions only append to it.
    static std::string FormDocument(const std::string& datasets) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Variables><Var Id=\"log\" "
               "Value=\"\"/></Variables><Script><![CDATA[" +
               kScript + "]]></Script><Form Id=\"f\" OnError=\"Err\"><Datasets>" + datasets +
               "</Datasets></Form></Window>";
    }
    // Builds one record per comma-separated name. For "Ann,Bob" the first comma is at 3, which
    // gives "Ann" and moves on to 4; the next search finds none and takes the rest, "Bob". An
    // empty names string gives a dataset with its column and no rows.
    static std::string Dataset(const std::string& id, const std::string& names, const std::string& attributes = "") {
        std::string rows = "<colinfo id=\"name\" size=\"20\" type=\"STRING\"/>";
        size_t from = 0;
        while (from < names.size()) {
            // The minimum turns npos into the length of the text, so the last name ends there and
            // the next start, one past it, ends the loop.
            const size_t comma = std::min(names.find(',', from), names.size());
            rows += "<record><name>" + names.substr(from, comma - from) + "</name></record>";
            from = comma + 1;
        }
        return "<Dataset Id=\"" + id + "\" " + attributes + "><Contents>" + rows + "</Contents></Dataset>";
    }

    // The canned reply of a service url: variables and one dataset
    // "output" with the given names.
    void Reply(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs,
               std::initializer_list<const char16_t*> outputNames = {}, const char* url = "q") {
        // Builds the reply with the library's own XML writer, so the canned file has the form that
        // the reading side expects.
        Ze_VariableList variables;
        for (const auto& [id, value] : pairs)
            variables.AddStr(Ze_WString(id), Ze_WString(value));
        Ze_DatasetList datasets;
        // Without names the reply holds no dataset at all, which differs from an "output" dataset
        // with no rows.
        if (outputNames.size() > 0) {
            Ze_Dataset output;
            output.SetId(Ze_WString(u"output"));
            (void)output.AddColumn(u"name", ZE_COL_STRING, 20, 0);
            for (const char16_t* name : outputNames)
                (void)output.SetColumn(output.AppendRow(0), u"name", Ze_WString(name));
            (void)datasets.AddDataset(u"output", &output);
        }
        // Code page 65001 is UTF-8. The file is written in binary so that the bytes reach the
        // adapter exactly as they were serialised.
        Ze_Buffer out;
        ZeXmlStreamSave(variables, datasets, out, 65001, nullptr, 0);
        std::ofstream(loop.Canned() / (std::string(url) + ".xml"), std::ios::binary)
            .write(static_cast<const char*>(out), out.GetLength());
    }
    // Changes a row of dsLocal so that it has a pending change.
    void EditLocal() {
        // Changes row 0 from "Ann" to "Ada" and leaves the row count at 2. The ASSERT macros need
        // a void function and leave only this helper when they fail, not the calling test.
        const Ze_Variant value(u"Ada");
        Ze_DatasetComp* local = form.GetDatasetComp(u"dsLocal");
        ASSERT_EQ(local->SetColumn(0, Ze_WString(u"name"), &value, nullptr), 1);
        ASSERT_EQ(local->GetSafeDataset()->IsUpdated(), 1);
    }
    // Transactions end on worker threads, and their results reach the form only through its pump,
    // so a test must call this before it looks at log, datasets or variables. An empty request
    // list is the sign that all is done.
    bool Finished() {
        return form.PumpUntil([&] { return manager.GetRequests().Count() == 0; });
    }
    // Gives each row's name followed by a comma, in row order. A missing dataset also gives an
    // empty string, so "" alone does not prove that the dataset exists.
    std::string Names(const char16_t* id) {
        Ze_DatasetComp* ds = form.GetDatasetComp(id);
        std::string names;
        for (int row = 0; ds != nullptr && row < ds->GetRowCount(); ++row)
            names += Utf8(ds->GetSafeDataset()->GetColumnNN(row, u"name").ToString()) + ",";
        return names;
    }

    // The cache is switched off because tests change q.xml and ask for the same url again; each
    // request has to see the file as it is at that moment.
    LoopAdapterSetup loop{"zetx", ZE_ADAPTER_FIXTURE_DIR, {{u"UseCache", u"0"}}};
    Ze_CacheMng& manager = *GetPlatformGlobalMng()->GetCacheMng();
    Ze_AppGroupList dataGroups;
    Ze_PlatformGlobal application;
    // Declared last so that it is destroyed first, before the application and the data groups that
    // it was set up with.
    TransactionContainer form{manager};
};

// Follows a whole successful round trip: one edited input goes out, one dataset and two variables
// come back, and the callback closes it.
TEST_F(TransactionTest, SuccessCopiesOutputsAcceptsInputsAndSetsOnlyExistingVariables) {
    Reply({{u"answer", u"42"}, {u"unknown", u"x"}}, {u"Zed", u"Yan"});
    EditLocal();
    // The two pairings run in opposite directions: an input is server name = local name with a
    // save type, an output is local name = name in the reply. So dsLocal goes out as dsSrv, and
    // the reply's "output" lands in dsOut.
    const Ze_Result started = form.Transaction(u"svc1", u"data::q", u"dsSrv=dsLocal:U", u"dsOut=output", u"a=1", u"cb");
    ASSERT_EQ(started.GetLastCode(), 0) << ::testing::PrintToString(MessageCodes(started));
    ASSERT_TRUE(Finished());
    // Save type U is 2, and both rows of dsLocal are counted, not just the edited one.
    EXPECT_EQ(form.sent, std::vector<std::string>{"dsSrv:2:2;"});
    EXPECT_EQ(form.Global(u"log"), "cb svc1 0 ;");
    EXPECT_EQ(Names(u"dsOut"), "Zed,Yan,");
    // A successful reply accepts the input's changes, so the edit made before the transaction is
    // no longer pending.
    EXPECT_EQ(form.GetDatasetComp(u"dsLocal")->GetSafeDataset()->IsUpdated(), 0);
    EXPECT_EQ(form.Global(u"answer"), "42");
    // The reply carried "unknown", but the form has no such variable, and a reply does not create
    // one.
    EXPECT_EQ(form.GetVariable(u"unknown", 0), nullptr);
    EXPECT_EQ(form.GetVariable(u"Sent_a", 0), nullptr);
}

TEST_F(TransactionTest, InputsAreSentSortedByServerNameWithTheirSaveTypes) {
    Reply({});
    // The letter n gives 0 and A gives 1, whatever their case. The letter x is no save type and
    // becomes -1, the case described below. The pairs are given as b, a, c to show the sorting,
    // and dsOut goes out although it has no rows.
    ASSERT_EQ(form.Transaction(u"svc1", u"q", u"b=dsOther:n a=dsLocal:A c=dsOut:x", u"", u"", u"").GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    // Save type -1 becomes the data group's transfer method (0 without a group).
    EXPECT_EQ(form.sent, std::vector<std::string>{"a:1:2;b:0:1;c:0:0;"});
}

// Counterpart of the successful case: the reply again carries a dataset, but its negative
// ErrorCode keeps that dataset out of dsOut and leaves the edit in dsLocal pending, so it can be
// sent again.
TEST_F(TransactionTest, ServerErrorGoesToTheCallbackAndKeepsTheInputChanges) {
    Reply({{u"ErrorCode", u"-1"}, {u"ErrorMsg", u"no rows"}}, {u"Zed"});
    EditLocal();
    ASSERT_EQ(form.Transaction(u"svc1", u"q", u"dsSrv=dsLocal:U", u"dsOut=output", u"", u"cb").GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(form.Global(u"log"), "cb svc1 -1 no rows;");
    EXPECT_EQ(Names(u"dsOut"), "");
    EXPECT_EQ(form.GetDatasetComp(u"dsLocal")->GetSafeDataset()->IsUpdated(), 1);
}

// The steps share one form, so log grows from one to the next until it is cleared halfway. Each
// Transaction returns 0 because the request could be started; the failure arrives later, while
// Finished pumps.
TEST_F(TransactionTest, FailuresReachTheCallbackOrOnError) {
    // No canned reply: the transport fails; without a callback the form's
    // OnError hears of it.
    ASSERT_EQ(form.Transaction(u"svc1", u"missing", u"", u"", u"", u"").GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(form.Global(u"log"), "error Aldervane;");
    // A server error without a callback names the service as its source.
    Reply({{u"ErrorCode", u"-7"}, {u"ErrorMsg", u"down"}});
    ASSERT_EQ(form.Transaction(u"svc1", u"q", u"", u"", u"", u"").GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    // The first entry is still the one from the transport failure; only the second belongs to this
    // step.
    EXPECT_EQ(form.Global(u"log"), "error Aldervane;error svc1;");
    (void)form.GetScript()->SetVarValue(Ze_WString(u"log"), Ze_Variant(Ze_WString()));
    // An output whose component is missing gives its code to the callback.
    Reply({}, {u"Zed"});
    ASSERT_EQ(form.Transaction(u"svc1", u"q", u"", u"nothere=output", u"", u"cb").GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // with service and code and leaves the wording of the message open.
    EXPECT_EQ(form.Global(u"log").rfind("cb svc1 " + std::to_string(ze_ErrNoReplyDataset) + " ", 0), 0u)
        << form.Global(u"log");
    // A misspelt callback is ignored without a report.
    const std::string before = form.Global(u"log");
    // The reply to q is still the one without an error, so the only thing wrong here is the
    // callback's name.
    ASSERT_EQ(form.Transaction(u"svc1", u"q", u"", u"", u"", u"nosuch").GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(form.Global(u"log"), before);
    EXPECT_TRUE(form.errorBoxes.empty());
}

// The local dataset is looked up before a request is made, so the failure comes back in the result
// itself. Its messages run from the specific cause to the general transaction error.
TEST_F(TransactionTest, MissingLocalDatasetSendsNothing) {
    const Ze_Result result = form.Transaction(u"svc1", u"q", u"dsSrv=nothere", u"", u"", u"cb");
    EXPECT_EQ(MessageCodes(result), (std::vector<int>{ze_ErrNoLocalDataset, ze_ErrTransaction}));
    EXPECT_EQ(manager.GetRequests().Count(), 0);
    EXPECT_TRUE(form.sent.empty());
}

// Level 3 holds the form's own variables, level 1 the application's and level 0 the shared ones.
TEST_F(TransactionTest, VariablesAreReadFromTheirLevelDownAndSetOnlyWhereTheyExist) {
    (void)application.GetVariableList()->AddStr(Ze_WString(u"g"), Ze_WString(u"global"));
    (void)application.GetShareVarList()->AddStr(Ze_WString(u"s"), Ze_WString(u"shared"));
    struct Case {
        const char16_t* name;
        int level;
        const char* expected;  // null: not found
    };
    // Each name is found only at its own level: "g" is missing at 3 and 2 and found at 1, and "s"
    // is missing at 1 and found at 0. In these cases a lookup does not go on to the next level.
    const Case cases[] = {
        {u"answer", 3, "old"}, {u"g", 3, nullptr},  {u"g", 2, nullptr},      {u"g", 1, "global"},
        {u"s", 1, nullptr},    {u"s", 0, "shared"}, {u"answer", 0, nullptr},
    };
    for (const Case& c : cases) {
        const Ze_Variant* value = form.GetVariable(c.name, c.level);
        if (c.expected == nullptr)
            EXPECT_EQ(value, nullptr) << Utf8(Ze_WString(c.name)) << c.level;
        else if (value == nullptr)
            ADD_FAILURE() << Utf8(Ze_WString(c.name)) << c.level;
        else
            EXPECT_EQ(Utf8(value->ToString()), c.expected);
    }
    // SetVariable takes no level; it finds "s" in the shared list by itself and changes it there.
    // It returns 1 when a variable was set and 0 when none has that name, in which case none is
    // created.
    const Ze_Variable changed(Ze_WString(u"s"), Ze_Variant(Ze_WString(u"new")));
    EXPECT_EQ(form.SetVariable(&changed), 1);
    EXPECT_EQ(Utf8(application.GetShareVarList()->Var(u"s").ToString()), "new");
    const Ze_Variable unknown(Ze_WString(u"zz"), Ze_Variant(1));
    EXPECT_EQ(form.SetVariable(&unknown), 0);
    EXPECT_EQ(form.GetVariable(u"zz", 0), nullptr);
    // Level 7 does not exist and is refused with -1, while level 3 gives an index of zero or more.
    // A null value still creates the variable.
    EXPECT_EQ(form.AddVariable(u"zz", nullptr, 7), -1);
    EXPECT_GE(form.AddVariable(u"zz", nullptr, 3), 0);
    EXPECT_NE(form.GetVariable(u"zz", 3), nullptr);
}

TEST_F(TransactionTest, DatasetsAreDetachedAliveAttachedUnderANewIdAndDeleted) {
    // The id is matched in any letter case. Ownership passes to the caller, so the component lives
    // on with its row although the form no longer finds it.
    std::unique_ptr<Ze_DatasetComp> taken = form.DetachDataset(u"DSOTHER");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(form.GetDatasetComp(u"dsOther"), nullptr);
    EXPECT_EQ(taken->GetRowCount(), 1);
    // Ownership goes back to the form, which now knows the component by the new id only.
    EXPECT_GE(form.AttachDataset(u"dsBack", std::move(taken)), 0);
    ASSERT_NE(form.GetDatasetComp(u"dsback"), nullptr);
    EXPECT_EQ(Names(u"dsBack"), "Cy,");
    EXPECT_EQ(form.DeleteDataset(u"dsBack").GetLastCode(), 0);
    EXPECT_EQ(form.GetDatasetComp(u"dsBack"), nullptr);
    // Detaching an unknown id gives null, and deleting one counts as success, so neither needs a
    // check beforehand.
    EXPECT_EQ(form.DetachDataset(u"nothere"), nullptr);
    EXPECT_EQ(form.DeleteDataset(u"nothere").GetLastCode(), 0);
}

TEST_F(TransactionTest, AutoDatasetWithAServiceLoadsBeforeTheFormStarts) {
    // The reply must be in place before Load, because loading the form already starts the request.
    Reply({}, {u"Zed", u"Yan"}, "rows");
    // The fixture's form has been loaded and is running, so the waiting state needs a container of
    // its own.
    TransactionContainer other{manager};
    other.Init(&application, Ze_WString());
    ASSERT_EQ(other.Load(FormDocument(Dataset("dsAuto", "", "serviceID=\"rows\" Auto=\"true\""))).GetLastCode(), 0);
    // Load returns success while the request is still open; the form starts only when the pump
    // delivers the reply.
    EXPECT_EQ(other.GetState(), ZE_CONTEXT_LOADING);
    ASSERT_TRUE(other.PumpUntil([&] { return manager.GetRequests().Count() == 0; }));
    EXPECT_EQ(other.GetState(), ZE_CONTEXT_RUNNING);
    Ze_DatasetComp* loaded = other.GetDatasetComp(u"dsAuto");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetRowCount(), 2);
    EXPECT_EQ(Utf8(loaded->GetSafeDataset()->GetColumnNN(1, u"name").ToString()), "Yan");
}

TEST_F(TransactionTest, FormWaitsForItsIncludesAndStartsDespiteOneThatFails) {
    std::ofstream(loop.Canned() / "lib.js") << "var fromLib = 'lib';\n";
    TransactionContainer other{manager};
    other.Init(&application, Ze_WString());
    // Three includes for two different files, one of which has no canned answer. The functions of
    // kScript follow, so OnError can still be handled.
    const std::string script =
        "#include \"loop://lib.js\"\n#include \"loop://missing.js\"\n#include \"LOOP://LIB.JS\"\n" + kScript;
    const std::string document = FormDocument("");
    // Cuts the document at kScript and puts the longer script in its place, which keeps the
    // includes inside the CDATA section.
    const std::string withIncludes =
        document.substr(0, document.find(kScript)) + script + document.substr(document.find(kScript) + kScript.size());
    ASSERT_EQ(other.Load(withIncludes).GetLastCode(), 0);
    // The same include in another letter case is fetched once.
    EXPECT_EQ(other.GetScriptLoaders().Count(), 2);
    // While includes are open the state is INITIALISING, unlike the LOADING of a form that waits
    // for a dataset's service.
    EXPECT_EQ(other.GetState(), ZE_CONTEXT_INITIALISING);
    ASSERT_TRUE(other.PumpUntil([&] { return manager.GetRequests().Count() == 0; }));
    EXPECT_EQ(other.GetState(), ZE_CONTEXT_RUNNING);
    // Complete means that no include is still open, not that each one succeeded: missing.js failed
    // and is the single report below.
    EXPECT_EQ(other.IsDownLoadCompleted(), 1);
    EXPECT_EQ(other.Global(u"fromLib"), "lib");
    EXPECT_EQ(other.reportSources, std::vector<std::string>{"ScriptLoader"});
}

TEST_F(TransactionTest, IncludeAnsweredWithTheServersErrorDocumentIsReportedOnce) {
    Reply({{u"ErrorCode", u"-5"}, {u"ErrorMsg", u"gone"}}, {}, "err");
    // Reply writes only .xml files, so the error document is renamed to the name that the include
    // asks for. The download itself succeeds, and only its content tells of the failure.
    std::filesystem::rename(loop.Canned() / "err.xml", loop.Canned() / "err.js");
    TransactionContainer other{manager};
    other.Init(&application, Ze_WString());
    const std::string document = FormDocument("");
    // The include line goes in front of kScript, which stays in the document, so its functions are
    // still defined.
    const std::string withInclude = document.substr(0, document.find(kScript)) + "#include \"loop://err.js\"\n" +
                                    document.substr(document.find(kScript));
    ASSERT_EQ(other.Load(withInclude).GetLastCode(), 0);
    ASSERT_TRUE(other.PumpUntil([&] { return manager.GetRequests().Count() == 0; }));
    EXPECT_EQ(other.GetState(), ZE_CONTEXT_RUNNING);
    EXPECT_EQ(other.reportSources, std::vector<std::string>{"ScriptLoader"});
    // The code is the loader's own for an error reported by the server, not the -5 from the
    // document.
    EXPECT_EQ(other.reportCodes, std::vector<int>{ze_ErrLoaderServerReport});
}

TEST(ScriptLoaderList, FindsInAnyCaseAndIsTheGate) {
    Ze_ScriptLoaderList loaders;
    // An empty list counts as completed, so a form without includes has nothing to wait for.
    EXPECT_EQ(loaders.IsDownLoadCompleted(), 1);
    auto first = std::make_unique<Ze_ScriptLoader>(nullptr);
    first->Init(nullptr, Ze_WString(u"main::a.js"), Ze_WString(u"OrvaScript"));
    // The list takes ownership with Add, so the test keeps a plain pointer to reach the loader
    // afterwards; it is valid until Delete.
    Ze_ScriptLoader* held = first.get();
    EXPECT_EQ(loaders.Add(std::move(first)), 0);
    EXPECT_EQ(loaders.Find(Ze_WString(u"MAIN::A.JS")), 0);
    EXPECT_EQ(loaders.Find(Ze_WString(u"b.js")), -1);
    EXPECT_EQ(loaders.IsDownLoadCompleted(), 0);
    Ze_CommParam failed;
    // A failed result is enough to make the loader ready and to open the gate; otherwise one
    // missing include would hold up its form for good.
    failed.result = Ze_Result(-1);
    held->SetStream(&failed);
    EXPECT_EQ(held->IsReady(), 1);
    EXPECT_EQ(loaders.IsDownLoadCompleted(), 1);
    EXPECT_EQ(loaders.Delete(held), 1);
    EXPECT_EQ(loaders.Delete(held), 0);
    EXPECT_EQ(loaders.Count(), 0);
}

// The executor hears the reply (when there is one) and then that the
// download is over, after the loader has let go of it: it may go there.
TEST(ScriptLoader, TellsItsExecutorTheDownloadIsOverAndLetsGo) {
    // Stands for an executor that ends itself as soon as it hears that the download is over, the
    // hardest moment for the loader that is calling it.
    struct Receiver final : Ze_ScriptLoaderExecutor {
        Receiver(std::string& log, std::unique_ptr<Receiver>& self) : log(log), self(self) {}
        void OnLoadScript(Ze_CommParam*) override { log += "reply;"; }
        void OnLoadFinished() override {
            log += "over;";
            // Destroys this very object, so nothing after it may touch a member.
            self.reset();
        }
        std::string& log;
        std::unique_ptr<Receiver>& self;
    };
    for (const int code : {0, -1}) {
        std::string log;
        std::unique_ptr<Receiver> receiver;
        // The receiver gets a reference to the pointer that will own it. The pointer is declared
        // beforehand, so it exists when the reference is bound, and it holds the receiver by the
        // time OnLoadFinished resets it.
        receiver = std::make_unique<Receiver>(log, receiver);
        Ze_ScriptLoader loader(receiver.get());
        loader.Init(nullptr, Ze_WString(u"loop://a.gif"), Ze_WString(u"User"));
        Ze_CommParam reply;
        reply.result = Ze_Result(code);
        loader.SetStream(&reply);
        // With code 0 both calls arrive, the reply first; with -1 the reply is skipped, but the
        // end is still announced.
        EXPECT_EQ(log, code == 0 ? "reply;over;" : "over;");
        EXPECT_EQ(receiver, nullptr);
        EXPECT_EQ(loader.GetExecutor(), nullptr);
        EXPECT_EQ(loader.IsReady(), 1);
    }
}

// An executor that ends without its loader being told (its holder's
// context already gone) hears nothing of a reply that arrives later; the
// form still hears of a failure.
TEST(ScriptLoader, SkipsAnExecutorThatHasEnded) {
    // Unlike the receiver above, this one does not end itself; the test ends it before the reply
    // comes.
    struct Receiver final : Ze_ScriptLoaderExecutor {
        explicit Receiver(std::string& log) : log(log) {}
        void OnLoadScript(Ze_CommParam*) override { log += "reply;"; }
        void OnLoadFinished() override { log += "over;"; }
        std::string& log;
    };
    for (const int code : {0, -1}) {
        std::string log;
        auto receiver = std::make_unique<Receiver>(log);
        Ze_ScriptLoader loader(receiver.get());
        loader.Init(nullptr, Ze_WString(u"loop://a.gif"), Ze_WString(u"User"));
        receiver.reset();
        // The loader was not told, yet it already gives null here, before SetStream could call the
        // executor.
        EXPECT_EQ(loader.GetExecutor(), nullptr);
        Ze_CommParam reply;
        reply.result = Ze_Result(code);
        loader.SetStream(&reply);
        EXPECT_EQ(log, "");
        // The loader becomes ready even with nobody left to tell, so it does not keep a list of
        // loaders waiting.
        EXPECT_EQ(loader.IsReady(), 1);
    }
}

TEST(TransactionArgs, InputPairsSplitIntoNameAndSaveType) {
    struct Case {
        const char16_t* text;
        std::string expected;  // server/local/type per pair
    };
    // U is 2, A is 1 and N is 0 in either case; any other letter or none gives -1. In the quoted
    // pair the space before the colon stays in the name "l " while the one before U is skipped. A
    // colon at the very start does not split, so ":U" is the whole local name. Names compare
    // without case: B=ds3 replaces the value of b, but the first spelling stays.
    const Case cases[] = {
        {u"dsSrv=dsLocal:U", "dsSrv/dsLocal/2;"},
        {u"s=l:u s2=l:A s3=l:a s4=l:N s5=l:n", "s/l/2;s2/l/1;s3/l/1;s4/l/0;s5/l/0;"},
        {u"s=l:x t=l", "s/l/-1;t/l/-1;"},
        {u"s=\"l : U\"", "s/l /2;"},
        {u"s=:U", "s/:U/-1;"},
        // Sorted by server name; a name given twice keeps its last pair.
        {u"b=ds1 a=ds2 B=ds3", "a/ds2/-1;b/ds3/-1;"},
        {u"", ""},
    };
    for (const Case& c : cases) {
        // Joins the pairs in the order the parser returns them, so the comparison checks sorting
        // and replacement as well as the split.
        std::string got;
        for (const Ze_TransactionInput& input : ZeParseTransactionInputs(Ze_WString(c.text)))
            got += Utf8(input.server) + "/" + Utf8(input.local) + "/" + std::to_string(input.saveType) + ";";
        EXPECT_EQ(got, c.expected) << Utf8(Ze_WString(c.text));
    }
}

}  // namespace
