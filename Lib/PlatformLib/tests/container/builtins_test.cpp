// The built-in functions of form scripts run from a real form: which
// operation each calls with which converted arguments, what it gives back
// and what the script's expression is answered; wrong argument counts, an
// unknown name and the shadowing of built-ins by script functions.
#include <string>
#include <vector>

#include "container_test_support.h"
#include "ze_component_codes.h"
#include "ze_context_codes.h"
#include "ze_expr.h"
#include "ze_platformmode.h"
#include "ze_transaction.h"

namespace {

// Runs script text against a container that overrides the platform operations with recording ones,
// and compares the recorded calls, the value and the result code. SetUp loads a form with two
// components and a few script functions; Run evaluates an expression in it, the built-in converts
// its arguments and calls an override, and Record turns these into one line through the Text
// overloads. Failures that go to the form's OnError function collect in the script variable
// errors. Some tests call GetExtFuncValue directly to see the messages of a result, and the last
// one adds functions from an extension plug-in.
std::string Text(const Ze_WString& text) {
    return Utf8(text);
}
std::string Text(const Ze_Variant& value) {
    return Utf8(value.ToString());
}
std::string Text(const char16_t* text) {
    return Utf8(Ze_WString(text));
}
std::string Text(int value) {
    return std::to_string(value);
}
std::string Text(const std::string& text) {
    return text;
}

// Records every operation the built-ins call as "Name(a,b,...)"; the
// operations that fill a return value fill it with a fixed answer.
class RecordingContainer : public TestContainer {
public:
    // The fold runs from left to right, adding a comma before each argument but the first: SetReg
    // with "k" and "5" gives "SetReg(k,5)". Without arguments it does nothing and the line is
    // "Reload()". An argument type needs a Text overload before it can be recorded.
    template <class... A>
    void Record(const char* name, const A&... arguments) {
        std::string line = std::string(name) + "(";
        bool first = true;
        ((line += (first ? "" : ",") + Text(arguments), first = false), ...);
        calls.push_back(line + ")");
    }

    void Alert(const Ze_WString& text) override { Record("Alert", text); }
    Ze_Result Close(const Ze_Variant& value) override {
        Record("Close", value);
        return {};
    }
    int SetTimer(const Ze_Variant& id, const Ze_Variant& elapse) override {
        Record("SetTimer", id, elapse);
        return 1;
    }
    int KillTimer(const Ze_Variant& id) override {
        Record("KillTimer", id);
        return 1;
    }
    int SetWaitCursor(int on) override {
        Record("SetWaitCursor", on);
        return 1;
    }
    // A single key has a stored value; for others the empty answer lets the script's own default
    // show, as in GetReg('k', 'dflt').
    Ze_WString GetReg(const Ze_WString& key) override {
        Record("GetReg", key);
        return key.Compare(u"stored") == 0 ? Ze_WString(u"kept") : Ze_WString();
    }
    int SetReg(const Ze_WString& key, const Ze_WString& value) override {
        Record("SetReg", key, value);
        return 1;
    }
    // There is no result code here: what the script gets is the text put into ret.
    void Dialog(const Ze_WString& url, const Ze_WString& argument, int width, int height, Ze_WString options, int left,
                int top, Ze_Variant& ret) override {
        Record("Dialog", url, argument, width, height, options, left, top);
        ret = u"closed";
    }
    Ze_Result Open(const Ze_WString& url, const Ze_WString& argument, int width, int height, Ze_WString options,
                   int left, int top) override {
        Record("Open", url, argument, width, height, options, left, top);
        // A failure on purpose: the expression still succeeds, and the error goes to the form's
        // OnError function.
        return Ze_Result(-1);
    }
    Ze_Result NewWindow(Ze_WString url) override {
        Record("NewWindow", url);
        return {};
    }
    int Play(const Ze_WString& path) override {
        Record("Play", path);
        return 1;
    }
    void Confirm(const Ze_WString& text, Ze_Variant& ret) override {
        Record("Confirm", text);
        ret = 1;
    }
    // The built-in Go ends in this operation and then stops the script, so Run answers
    // ze_EndScript although 0 is returned here.
    int GoURL(const Ze_Variant& url, Ze_Variant& ret) override {
        Record("GoURL", url);
        ret = u"TRUE";
        return 0;
    }
    void ExecBrowser(const Ze_Variant& url, Ze_Variant& ret) override {
        Record("ExecBrowser", url);
        ret = u"browsed";
    }
    void ExecShell(const Ze_Variant& url, Ze_Variant& ret) override {
        Record("ExecShell", url);
        ret = u"shelled";
    }
    int Reload() override {
        Record("Reload");
        return 0;
    }
    void OptionDialog(Ze_Variant& ret) override {
        Record("OptionDialog");
        ret = u"options";
    }
    Ze_Result DeleteCacheAll() override {
        Record("DeleteCacheAll");
        // This failure does not reach the script, while the -5 of ResetCache becomes the code of
        // the expression; the differing values keep the two apart.
        return Ze_Result(-1);
    }
    Ze_Result ResetCache() override {
        Record("ResetCache");
        return Ze_Result(-5);
    }
    Ze_Result SetScroll(int x, int y) override {
        Record("SetScroll", x, y);
        return {};
    }
    int GetHScroll() override {
        Record("GetHScroll");
        // The two scroll positions differ, so a mix-up of the axes would show in the value.
        return 11;
    }
    int GetVScroll() override {
        Record("GetVScroll");
        return 12;
    }
    void UserNotify(int id, const char16_t* message) override { Record("UserNotify", id, message); }
    void TrackPopupMenu(const Ze_WString& datasetId, const Ze_WString& levelColumn, const Ze_WString& menuIdColumn,
                        const Ze_WString& textColumn, const Ze_WString& statusColumn, const Ze_WString& imageColumn,
                        int x, int y, const Ze_WString& callback, const Ze_Variant& object, int row,
                        int cell) override {
        Record("TrackPopupMenu", datasetId, levelColumn, menuIdColumn, textColumn, statusColumn, imageColumn, x, y,
               callback, object, row, cell);
    }
    void LoadMenu(const Ze_WString& name) override { Record("LoadMenu", name); }
    void UnloadMenu() override { Record("UnloadMenu"); }
    void InitSession() override { Record("InitSession"); }
    void CloseSession() override { Record("CloseSession"); }
    Ze_Result ExecProc(const Ze_WString& exe, const Ze_WString& command) override {
        Record("ExecProc", exe, command);
        return {};
    }
    int ClientToScreenX(const Ze_Variant& component, int x) override {
        Record("ClientToScreenX", ComponentId(component), x);
        // The four conversions shift by different amounts, so 10 becomes 110, 210, 9 or 8 and a
        // wrong axis or direction is seen in the value.
        return x + 100;
    }
    int ClientToScreenY(const Ze_Variant& component, int y) override {
        Record("ClientToScreenY", ComponentId(component), y);
        return y + 200;
    }
    int ScreenToClientX(const Ze_Variant& component, int x) override {
        Record("ScreenToClientX", ComponentId(component), x);
        return x - 1;
    }
    int ScreenToClientY(const Ze_Variant& component, int y) override {
        Record("ScreenToClientY", ComponentId(component), y);
        return y - 2;
    }
    void PrintScreen() override { Record("PrintScreen"); }
    int Idle() override {
        Record("Idle");
        return 0;
    }
    osl::HWND SetCapture() override {
        Record("SetCapture");
        return nullptr;
    }
    int ReleaseCapture() override {
        Record("ReleaseCapture");
        return 1;
    }
    Ze_ComponentWrapper* GetNextComponent() override {
        Record("GetNextComponent");
        // Item 1 is the form's second component, b, and GetCurrentComponent takes item 0, a.
        // GetPrevComponent returns null to show that the script then gets an empty value.
        return GetComponents().GetItem(1);
    }
    Ze_ComponentWrapper* GetPrevComponent() override {
        Record("GetPrevComponent");
        return nullptr;
    }
    Ze_ComponentWrapper* GetCurrentComponent() override {
        Record("GetCurrentComponent");
        return GetComponents().GetItem(0);
    }
    // The last argument is 1 unless the script passes 'FALSE' or '0' as its third; another text
    // such as 'no' still gives 1.
    void DeleteCacheFile(Ze_WString& url, Ze_WString& suffix, int formFile) override {
        Record("DeleteCacheFile", url, suffix, formFile);
    }

    // The id of the component a value refers to, "-" for another value.
    static std::string ComponentId(const Ze_Variant& value) {
        if (value.vt != ZE_VT_OBJECT)
            return "-";
        const Ze_VarObject* object = value.GetConstObject();
        const auto* component = object != nullptr ? dynamic_cast<const Ze_Component*>(object->GetObjectW()) : nullptr;
        // An object that is missing or is not a component gives "?", so it can be told from a
        // plain value's "-".
        return component != nullptr ? Utf8(component->GetID()) : "?";
    }

    std::vector<std::string> calls;
};

// A loaded form with the components a and b, in that order, for the tests to run scripts in.
class BuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry tells the application which module makes an Fx element. It has to be set
        // before the form is loaded, because the form contains two of them.
        Ze_DOMElement registry;
        registry.tag = u"Container";
        Ze_DOMElement entry;
        entry.tag = u"Component";
        entry.attrs = Attributes({{u"Id", u"Fx"}, {u"Name", u"FxComponent"}, {u"Module", u"FxComponent"}});
        registry.children.Add(entry, nullptr);
        application.SetContainerElement(registry);
        container.Init(&application, Ze_WString());
        Ze_NamedStrList env = Attributes({{u"Version", u"1000"}});
        (void)container.InitContainer(Ze_WString(ZE_COMPONENT_FIXTURE_DIR), &env);
        // The script's confirm has the name of a built-in, for the test of shadowing. Err adds
        // just the source of an error, so one report from "VelmoScript" leaves "VelmoScript;" in
        // errors.
        const std::string form =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Script><![CDATA[var errors = '';\n"
            "function confirm(t) { return 'own ' + t; }\n"
            "function Err(o, code, message, source) { errors = errors + source + ';'; }]]></Script>"
            "<Form Id=\"main\" OnError=\"Err\"><Fx Id=\"a\"/><Fx Id=\"b\"/></Form></Window>";
        ASSERT_EQ(container.Load(form).GetLastCode(), 0);
        // Calls made while the form was loading are dropped, so a test sees its own calls alone.
        container.calls.clear();
    }

    // Evaluates text in the form's context: the answer's code, the value.
    int Run(const char16_t* text, Ze_Variant& value) {
        return container.Evaluate(Ze_WString(text), value).GetLastCode();
    }

    // Declared before the container, which is given its address in SetUp, so it is destroyed after
    // the container.
    Ze_PlatformGlobal application;
    RecordingContainer container;
};

TEST_F(BuiltinsTest, EachBuiltinCallsItsOperationWithConvertedArguments) {
    struct Row {
        // Names are found without regard to case, which the three spellings of Dialog show.
        const char16_t* script;
        const char* call;  // "" when nothing is called
        const char* value;
        // The code Run answers: ze_EndScript for Go and Reload, which stop the script.
        int code;
    };
    // The expected calls show the conversions. Dialog's 5 and Open's 1 and 2 arrive as -1, just as
    // omitted sizes and positions do, while '40', 50 and 300 pass. SetScroll turns '3' into 3 and
    // cuts 4.7 to 4. For CHR, 65601 - 65536 leaves 65, the code of "A". CallScript evaluates its
    // text as a script, so GetHScroll's 11 plus 1 gives 12.
    const Row rows[] = {
        {u"Dialog('u', 'a', 5, 5)", "Dialog(u,a,-1,-1,,-1,-1)", "closed", 0},
        {u"dialog('u', 'a', 5, 300)", "Dialog(u,a,5,300,,-1,-1)", "closed", 0},
        {u"DIALOG('u', 'a', 300)", "Dialog(u,a,300,-1,,-1,-1)", "closed", 0},
        {u"Dialog('u', 'a', '40', 50, 'false', 1, 2)", "Dialog(u,a,40,50,false,1,2)", "closed", 0},
        {u"Open('u', 'a', 1, 2)", "Open(u,a,-1,-1,,-1,-1)", "", 0},  // its failure is reported only
        {u"NewWindow('n.xml')", "NewWindow(n.xml)", "", 0},
        {u"Play(7)", "Play(7)", "", 0},
        {u"Go('next.xml')", "GoURL(next.xml)", "TRUE", ze_EndScript},
        {u"Reload(1)", "Reload()", "", ze_EndScript},
        {u"ExecBrowser('b')", "ExecBrowser(b)", "browsed", 0},
        {u"ExecShell('s')", "ExecShell(s)", "shelled", 0},
        {u"GetReg('k', 'dflt')", "GetReg(k)", "dflt", 0},
        {u"GetReg('k')", "GetReg(k)", "", 0},
        {u"GetReg('stored', 'dflt')", "GetReg(stored)", "kept", 0},
        {u"SetReg('k', 5)", "SetReg(k,5)", "1", 0},
        {u"OptionDialog()", "OptionDialog()", "options", 0},
        {u"DeleteCacheAll()", "DeleteCacheAll()", "", 0},  // its result is dropped
        {u"ResetCache()", "ResetCache()", "", -5},
        {u"SetWaitCursor(1)", "SetWaitCursor(1)", "", 0},
        {u"SetWaitCursor('1')", "SetWaitCursor(0)", "", 0},  // the text is not converted
        {u"SetWaitCursor()", "SetWaitCursor(0)", "", 0},
        {u"SetTimer('7', 50)", "SetTimer(7,50)", "", 0},
        {u"KillTimer(7)", "KillTimer(7)", "", 0},
        {u"SetScroll('3', 4.7)", "SetScroll(3,4)", "", 0},
        {u"GetHScroll()", "GetHScroll()", "11", 0},
        {u"GetVScroll()", "GetVScroll()", "12", 0},
        {u"UserNotify(5)", "UserNotify(5,)", "", 0},
        {u"TrackPopupMenu('ds','lv','id','tx','st','im','1','2','cb','obj',3,4)",
         "TrackPopupMenu(ds,lv,id,tx,st,im,1,2,cb,obj,3,4)", "", 0},
        {u"LoadMenu('m')", "LoadMenu(m)", "", 0},
        {u"UnloadMenu()", "UnloadMenu()", "", 0},
        {u"InitSession()", "InitSession()", "", 0},
        {u"CloseSession()", "CloseSession()", "", 0},
        {u"ExecUpdater()", "", "", 0},
        {u"ExecProc('e', 'c')", "ExecProc(e,c)", "", 0},
        {u"ClientToScreenX(a, 10)", "ClientToScreenX(a,10)", "110", 0},
        {u"ClientToScreenY(b, '10')", "ClientToScreenY(b,10)", "210", 0},
        {u"ScreenToClientX(1, 10)", "ScreenToClientX(-,10)", "9", 0},
        {u"ScreenToClientY(a, 10)", "ScreenToClientY(a,10)", "8", 0},
        {u"PrintScreen()", "PrintScreen()", "", 0},
        {u"Idle()", "Idle()", "", 0},
        {u"SetCapture()", "SetCapture()", "", 0},
        {u"ReleaseCapture()", "ReleaseCapture()", "", 0},
        {u"Alert()", "Alert((null))", "", 0},
        {u"ALERT('hi', 2)", "Alert(hi)", "", 0},
        {u"close()", "Close(0)", "", 0},
        {u"Close('done')", "Close(done)", "", 0},
        {u"DeleteCacheFile('g::f.xml')", "DeleteCacheFile(g::f.xml,,1)", "", 0},
        {u"DeleteCacheFile('g::q', 'x=1', 'FALSE')", "DeleteCacheFile(g::q,x=1,0)", "", 0},
        {u"DeleteCacheFile('g::q', '', '0')", "DeleteCacheFile(g::q,,0)", "", 0},
        {u"DeleteCacheFile('g::q', '', 'no')", "DeleteCacheFile(g::q,,1)", "", 0},
        {u"ASC('A')", "", "65", 0},
        {u"asc('')", "", "0", 0},
        {u"CHR(66)", "", "B", 0},
        {u"CHR(65601)", "", "A", 0},  // the low 16 bits
        {u"CallScript('GetHScroll() + 1')", "GetHScroll()", "12", 0},
    };
    for (const Row& row : rows) {
        container.calls.clear();
        Ze_Variant value;
        EXPECT_EQ(Run(row.script, value), row.code) << Utf8(row.script);
        // An empty call text means an empty list, so the rows for ASC, CHR and ExecUpdater check
        // that no operation was called. The whole list is compared, so a second call would fail as
        // well.
        const std::vector<std::string> expected =
            *row.call != '\0' ? std::vector<std::string>{row.call} : std::vector<std::string>{};
        EXPECT_EQ(container.calls, expected) << Utf8(row.script);
        // A value is compared just for code 0; the values in the rows of Go, Reload and ResetCache
        // are not looked at.
        if (row.code == 0) {
            EXPECT_EQ(Utf8(value.ToString()), row.value) << Utf8(row.script);
        }
    }
}

TEST_F(BuiltinsTest, ComponentsAreFoundMadeAndDestroyedAsObjects) {
    Ze_Variant value;
    // The id is found without regard to case: 'B' gives the component b.
    ASSERT_EQ(Run(u"Find('B')", value), 0);
    EXPECT_EQ(RecordingContainer::ComponentId(value), "b");
    ASSERT_EQ(Run(u"Find('nothing')", value), 0);
    // A component that does not exist is no error for the script: the code is 0 and the value is
    // empty.
    EXPECT_EQ(value.vt, ZE_VT_EMPTY);
    ASSERT_EQ(Run(u"GetNextComponent()", value), 0);
    EXPECT_EQ(RecordingContainer::ComponentId(value), "b");
    ASSERT_EQ(Run(u"GetCurrentComponent()", value), 0);
    EXPECT_EQ(RecordingContainer::ComponentId(value), "a");
    ASSERT_EQ(Run(u"GetPrevComponent()", value), 0);
    EXPECT_EQ(value.vt, ZE_VT_EMPTY);

    // These steps build on each other: the first Create takes the id, the second is refused
    // because it is taken, Destroy frees it again, and a second Destroy has nothing left to remove
    // and answers a negative code.
    ASSERT_EQ(Run(u"Create('Fx', 'made', 'Text=\"x\"')", value), 0);
    EXPECT_NE(container.FindComponent(u"made"), nullptr);
    EXPECT_EQ(Run(u"Create('Fx', 'made')", value), ze_ErrComponentIdUsed);
    EXPECT_EQ(Run(u"Destroy('made')", value), 0);
    EXPECT_EQ(container.FindComponent(u"made"), nullptr);
    EXPECT_LT(Run(u"Destroy('made')", value), 0);
}

TEST_F(BuiltinsTest, DeviceInfoAndTraceFollowTheProcess) {
    Ze_Variant value;
    ASSERT_EQ(Run(u"GetDeviceInfo()", value), 0);
    // Searching backwards from position 0 can match at the front alone, so this is a test for how
    // the text starts.
    EXPECT_EQ(Utf8(value.ToString()).rfind("Aldervane 1.0;", 0), 0u);
    ASSERT_EQ(Run(u"GetDeviceInfo('CXScreen')", value), 0);
    // The width depends on the machine that runs the test, so it is just required to be positive.
    EXPECT_GT(value.ToInteger(), 0);
    ASSERT_EQ(Run(u"GetDeviceInfo('other')", value), 0);
    EXPECT_EQ(value.vt, ZE_VT_EMPTY);

    // With trace mode off the call succeeds all the same and writes nothing.
    ASSERT_EQ(Run(u"trace('quiet')", value), 0);
    EXPECT_TRUE(container.output.empty());
    SetTraceMode(1);
    (void)Run(u"TRACE('loud')", value);
    (void)Run(u"trace()", value);
    // Set back to 0 so that the tests after this one run without trace output.
    SetTraceMode(0);
    // Each trace ends with a line break, and a call without arguments writes "(null)". The first
    // trace is absent, as it ran before the mode was on.
    EXPECT_EQ(container.output, (std::vector<std::string>{"loud\n", "(null)\n"}));
}

TEST_F(BuiltinsTest, WrongArgumentCountsCallNothing) {
    struct Row {
        const char16_t* name;
        int count;
        const char* usage;
    };
    // The counts lie just outside what a function takes, such as 11 for the twelve of
    // TrackPopupMenu. The usage texts are compared letter by letter, so a change to a message has
    // to be made here too.
    const Row rows[] = {
        {u"SetReg", 1, "SetReg(Key,Value)"},
        {u"setreg", 0, "SetReg(Key,Value)"},
        {u"ASC", 2, "asc = asc(chr)"},
        {u"CHR", 0, "chr=CHR(asc)"},
        {u"Dialog", 1, "Dialog(URL,Arguement[,widht,height,CloseButtonEnableFlag,left,top])"},
        {u"TrackPopupMenu", 11,
         "TrackPopupMenu(datasetid, levelcol, menuidcol, textcol, statuscol, imagecol, x, y, callback, obectID, row, "
         "cell)"},
        {u"LoadMenu", 2, "LoadMenu(MenuName)"},
        {u"ScreenToClientY", 1, "ScreenToClientY(compid,posy)"},
        {u"Find", 0, "FindComponent(componentID)"},
    };
    for (const Row& row : rows) {
        Ze_VariantList args;
        for (int i = 0; i < row.count; ++i)
            args.Add(Ze_Variant(i));
        Ze_Variant ret;
        // The call skips the script evaluator to get at the messages of the result. No arguments
        // are passed as a null list, not as an empty one.
        const Ze_Result result = container.GetExtFuncValue(row.name, row.count > 0 ? &args : nullptr, ret, nullptr);
        ASSERT_EQ(result.GetLastCode(), ze_ErrArgumentCount) << Utf8(row.name);
        ASSERT_EQ(result.Count(), 1);
        // The first message argument is the name as the caller wrote it, so "setreg" stays in
        // lower case; the second is the usage text.
        EXPECT_EQ(Utf8(result[0].args.GetItemNN(0)), Utf8(row.name));
        EXPECT_EQ(Utf8(result[0].args.GetItemNN(1)), row.usage);
    }
    // Checked once after all rows: the count is tested before an operation is called.
    EXPECT_TRUE(container.calls.empty());
}

TEST_F(BuiltinsTest, TransactionChecksItsArgumentsAndReportsFailure) {
    Ze_Variant value;
    // Five arguments are one short of the six passed below and give the same code as no arguments
    // at all.
    EXPECT_EQ(Run(u"Transaction('svc', 'data::q', '', '', 'a=1')", value), ze_ErrTransactionArgs);
    Ze_Variant ret;
    const Ze_Result none = container.GetExtFuncValue(u"transaction", nullptr, ret, nullptr);
    EXPECT_EQ(MessageCodes(none), std::vector<int>{ze_ErrTransactionArgs});
    // A wrong argument list is answered by its code alone and does not reach the form's OnError
    // function. This has to be checked before the failing transaction below adds its report.
    EXPECT_EQ(container.Global(u"errors"), "");

    // A local dataset that does not exist: nothing is sent, the script's
    // value is "FALSE" and the failure reaches the error report.
    Ze_VariantList args;
    // The third text names dsMissing, a dataset the form does not have, which makes the
    // transaction fail before anything is sent.
    for (const char16_t* text : {u"svc1", u"data::q", u"dsSrv=dsMissing:U", u"", u"", u"cb"})
        args.Add(Ze_Variant(text));
    const Ze_Result failed = container.GetExtFuncValue(u"Transaction", &args, ret, nullptr);
    EXPECT_EQ(failed.GetLastCode(), ze_ErrTransaction);
    EXPECT_EQ(Utf8(ret.ToString()), "FALSE");
    // One entry stands for one report, so the failure is not reported twice.
    EXPECT_EQ(container.Global(u"errors"), "VelmoScript;");
}

TEST_F(BuiltinsTest, OpenReportsItsFailureAndUnknownNamesAnswer1010) {
    Ze_Variant value;
    // The recording Open answers -1, yet the expression's code is 0; the failure is seen in errors
    // alone.
    EXPECT_EQ(Run(u"Open('popup.xml', '')", value), 0);
    EXPECT_EQ(container.Global(u"errors"), "VelmoScript;");

    Ze_ExprObjInfo info;
    // A name that is neither a script function nor a built-in is not found when asked for, and
    // calling it directly still gives an error code instead of being ignored.
    EXPECT_EQ(container.GetMethodType(u"nosuchfunction", info), ZE_OBJ_NOTFOUND);
    EXPECT_EQ(container.GetExtFuncValue(u"nosuchfunction", nullptr, value, nullptr).GetLastCode(),
              ze_ErrNoPlatformFunction);
}

TEST_F(BuiltinsTest, ScriptFunctionsShadowBuiltinsAndSubFormsAnswerThemThemselves) {
    Ze_ExprObjInfo info;
    // The script defines confirm in lower case and is found as CONFIRM, so shadowing does not
    // depend on case either.
    EXPECT_EQ(container.GetMethodType(u"CONFIRM", info), ZE_OBJ_SCRIPTFUNC);
    EXPECT_EQ(container.GetMethodType(u"Alert", info), ZE_OBJ_API);
    Ze_Variant value;
    ASSERT_EQ(Run(u"confirm('x')", value), 0);
    EXPECT_EQ(Utf8(value.ToString()), "own x");
    // The script's function answered, so the container's Confirm was not called.
    EXPECT_TRUE(container.calls.empty());

    // A context made by the container for an embedded form has no script of its own here, so its
    // answers for built-ins and for confirm show what it takes over from its host.
    Ze_Context* child = container.CreateChildContext(&container, u"div", nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetMethodType(u"Alert", info), ZE_OBJ_API);
    EXPECT_EQ(child->GetMethodType(u"confirm", info), ZE_OBJ_SCRIPTFUNC);  // the host's function
    // The container made the child context and takes it back; 1 means that it was found and
    // destroyed.
    EXPECT_EQ(container.DestroyChildContext(child), 1);
}

// An application whose definition loads the test extension plug-in from
// the component directory: its functions answer where no built-in does.
TEST(ExtensionServices, FunctionsOfAnExtensionPlugInRunAfterTheBuiltins) {
    // The application comes from the global manager under a name of its own and is given back at
    // the end, so it does not stay behind for other tests.
    Ze_PlatformGlobal* application = GetPlatformGlobalMng()->GetPlatformGlobal(u"builtins-extension-test");
    // The component directory has to be known before SetStream, because reading the definition
    // loads the plug-in from there.
    application->SetComponentPath(Ze_WString(ZE_COMPONENT_FIXTURE_DIR));
    const std::string definition =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><ConnectGroup><AppGroups><AppGroup Prefix=\"main\" "
        "URL=\"http://host/main/\"/></AppGroups><EXTAPIS><EXTAPI Name=\"FxExtApi\" Version=\"1000\"/>"
        "</EXTAPIS></ConnectGroup>";
    const Ze_Buffer bytes(reinterpret_cast<const unsigned char*>(definition.data()),
                          static_cast<long>(definition.size()));
    ASSERT_EQ(application->SetStream(u"http://host/app.xml", bytes, static_cast<int>(bytes.GetLength())).GetLastCode(),
              0);
    // The definition names one plug-in. Without it the checks below would fail for a less obvious
    // reason, so the test stops here.
    ASSERT_EQ(application->GetExtApiServices().Count(), 1);
    {
        // The container lives in an inner block so that it is gone before its application is
        // destroyed.
        RecordingContainer container;
        container.Init(application, Ze_WString());
        Ze_ExprObjInfo info;
        // Functions of a plug-in count as built-ins for the script and are found without regard to
        // case, while a name it does not offer stays unknown.
        EXPECT_EQ(container.GetMethodType(u"TWICE", info), ZE_OBJ_API);
        EXPECT_EQ(container.GetMethodType(u"thrice", info), ZE_OBJ_NOTFOUND);
        Ze_Variant value;
        ASSERT_EQ(container.Evaluate(Ze_WString(u"Twice(21)"), value).GetLastCode(), 0);
        EXPECT_EQ(value.ToInteger(), 42);
        // The code a plug-in function fails with is passed on as it is.
        EXPECT_EQ(container.GetExtFuncValue(u"Refuse", nullptr, value, nullptr).GetLastCode(), -7);
        EXPECT_EQ(container.GetExtFuncValue(u"thrice", nullptr, value, nullptr).GetLastCode(),
                  ze_ErrNoPlatformFunction);

        Ze_Context* child = container.CreateChildContext(&container, u"div", nullptr);
        ASSERT_NE(child, nullptr);
        // A child context finds the plug-in's functions too, not just the container that was set
        // up with the application.
        EXPECT_EQ(child->GetMethodType(u"twice", info), ZE_OBJ_API);
        EXPECT_EQ(container.DestroyChildContext(child), 1);
        (void)container.FreeContainer();
    }
    (void)GetPlatformGlobalMng()->DestroyPlatformGlobal(application);
}

}  // namespace
