// What the names of a form's script denote: the scope words, the form, its
// components and properties, script globals and the application's and the
// process's variables, function kinds in their shadowing order, a sub-form
// reaching its host through the parent chain, and the application seen as
// the script object "global" that places the main window.
#include <array>

#include "container_test_support.h"
#include "ze_component_codes.h"
#include "ze_form.h"

namespace {

// A container whose program reports a main window and records its moves.
class WindowContainer : public TestContainer {
public:
    // Stores the four sides instead of moving a real window, so a test can check which rectangles
    // the application asked for and in what order.
    int MoveMainWindow(int left, int top, int right, int bottom) override {
        moves.push_back({left, top, right, bottom});
        return 1;
    }
    // Answers from inside the request: the sides 10, 20, 300 and 400 are stored in the application
    // before this returns. The counter lets a test tell a fresh request from a read of sides
    // already stored.
    void SaveWindowRect() override {
        ++rectRequests;
        if (GetPlatformGlobal() != nullptr)
            GetPlatformGlobal()->SetwindowRect(10, 20, 300, 400);
    }
    std::vector<std::array<int, 4>> moves;
    int rectRequests = 0;
};

class ScriptNamesTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        application.SetContainer(&container);
        (void)application.GetVariableList()->AddVariable(u"appVar", Ze_Variant(u"app"));
        (void)application.GetShareVarList()->AddVariable(u"shareVar", Ze_Variant(u"shared"));
        (void)application.GetShareVarList()->AddVariable(u"g", Ze_Variant(u"shadowed"));
        // The form reuses names on purpose: g is also a shared variable and a is also the id of
        // the first component, so a lookup shows which of the two wins. A failed load is fatal
        // here, and the test body is then skipped.
        ASSERT_EQ(
            container
                .Load(Form(
                    "var g = 'script';\nvar a = 'global a';\nvar onlyParent = 'p';\nfunction alert(t) { return 'own ' + t; }\n",
                    "Id=\"Main\" Title=\"hello\"", "<Fx Id=\"a\"/><Fx Id=\"b\"/>"))
                .GetLastCode(),
            0);
    }
    // Gives just the kind code of a name looked up as a variable; the details filled into info are
    // dropped.
    int Kind(Ze_ExprContext& context, const char16_t* name) {
        Ze_ExprObjInfo info;
        return context.GetVarType(Ze_WString(name), info);
    }
    // The same for a name looked up as a function. The two lookups are separate, so a test has to
    // ask the one that fits the name.
    int MethodKind(Ze_ExprContext& context, const char16_t* name) {
        Ze_ExprObjInfo info;
        return context.GetMethodType(Ze_WString(name), info);
    }
    // Runs the text as script in the given context and returns the result as UTF-8. The context
    // matters, since the same name can lead elsewhere from a sub-form.
    std::string Eval(Ze_Container& context, const char16_t* text) {
        Ze_WString expression(text);
        return Utf8(context.CallScript(expression).ToString());
    }
};

TEST_F(ScriptNamesTest, NamesResolveInTheirOrderWithoutCase) {
    struct Row {
        const char16_t* name;
        int kind;
    };
    // The spelling differs in case from the declared names in many rows. Parent is not found
    // because this form has no host, while title is a property of the form itself.
    const Row rows[] = {
        {u"Global", ZE_OBJ_COMPOSITE},  {u"SHARED", ZE_OBJ_COMPOSITE},    {u"Window", ZE_OBJ_COMPOSITE},
        {u"Parent", ZE_OBJ_NOTFOUND},   {u"main", ZE_OBJ_COMPONENT},      {u"A", ZE_OBJ_COMPONENT},  // not the global a
        {u"title", ZE_OBJ_SELFPROP},    {u"onlyParent", ZE_OBJ_VARIABLE}, {u"APPVAR", ZE_OBJ_VARIABLE},
        {u"shareVar", ZE_OBJ_VARIABLE}, {u"nothing", ZE_OBJ_NOTFOUND},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Kind(container, row.name), row.kind) << Utf8(row.name);

    EXPECT_EQ(container.GetComponent(u"Parent"), nullptr);
    EXPECT_EQ(container.GetChildContext(u"Parent"), nullptr);
    // The cast picks the base through which the lookup returns the application. The application
    // has several bases, and the check on shared below uses another one.
    EXPECT_EQ(container.GetComponent(u"global"), static_cast<Ze_VarObjectBase*>(&application));
    // Without a host, window is this form itself; from a sub-form the same word leads to the host.
    EXPECT_EQ(container.GetComponent(u"window"), container.GetForm());
    EXPECT_EQ(container.GetComponent(u"B"), container.GetComponents().GetItem(1)->GetComponent());
    EXPECT_EQ(container.GetChildContext(u"shared"), static_cast<Ze_ExprContext*>(&application));
    EXPECT_EQ(container.GetChildContext(u"a"), nullptr);  // a component that hosts nothing
}

TEST_F(ScriptNamesTest, VariablesAreReadAndSetWhereTheyLiveAndNeverCreated) {
    EXPECT_EQ(Eval(container, u"g"), "script");  // the script's global before the shared one
    EXPECT_EQ(Eval(container, u"appVar + '/' + SHAREVAR"), "app/shared");
    EXPECT_EQ(Eval(container, u"Global.appVar"), "app");
    EXPECT_EQ(Eval(container, u"title"), "hello");

    // The write finds the shared variable although the case differs, and changes the existing
    // entry, as the read from the shared list confirms.
    EXPECT_EQ(container.SetVarValue(u"ShareVar", Ze_Variant(u"changed"), 1).GetLastCode(), 0);
    EXPECT_EQ(Utf8(application.GetShareVarList()->Var(u"shareVar").ToString()), "changed");
    EXPECT_EQ(container.SetVarValue(u"unknown", Ze_Variant(1), 1).GetLastCode(), ZE_OBJ_NOTFOUND);
    // The value is filled beforehand to show that a failed read leaves the caller's variant as it
    // was.
    Ze_Variant value(u"untouched");
    EXPECT_EQ(container.GetVarValue(u"unknown", value).GetLastCode(), ZE_OBJ_NOTFOUND);
    EXPECT_EQ(Utf8(value.ToString()), "untouched");
    // Neither the failed write nor the failed read above may leave a new entry in the
    // application's list.
    EXPECT_EQ(application.GetVariableList()->FindId(u"unknown"), -1);
}

TEST_F(ScriptNamesTest, ScriptFunctionsShadowAndUnknownCallsFail) {
    // ALERT finds the script's alert without regard to case, and the call below returns 'own '
    // plus its argument, so 'x' gives "own x".
    EXPECT_EQ(MethodKind(container, u"ALERT"), ZE_OBJ_SCRIPTFUNC);
    EXPECT_EQ(Eval(container, u"alert('x')"), "own x");
    EXPECT_EQ(MethodKind(container, u"NoSuchFunction"), ZE_OBJ_NOTFOUND);
    Ze_Variant ret;
    // The type lookup reports an unknown function as a kind, but calling it fails with a message
    // code of its own.
    EXPECT_EQ(container.GetScriptFuncValue(u"NoSuchFunction", nullptr, ret).GetLastCode(), ZE_MSG_UNKNOWN_FUNC);
}

TEST_F(ScriptNamesTest, SubFormReachesItsHostThroughTheParentChain) {
    // The host creates the child context, so the host also has to destroy it at the end of the
    // test.
    Ze_Context* child = container.CreateChildContext(&container, u"div", nullptr);
    ASSERT_NE(child, nullptr);
    Ze_Form childForm;
    (void)childForm.InitObject(child);
    (void)childForm.SetID(u"Sub");
    child->Set_Form(&childForm);
    // The cast needs CreateChildContext to have made a TestContainer, because Load is called
    // through that type.
    auto* sub = static_cast<TestContainer*>(child);
    (void)sub->Load(Form("var own = 1;\n", "Id=\"Sub\"", "<Fx Id=\"c\"/>"));

    // Only c belongs to the sub-form. The names b, main and onlyParent are declared in the host
    // and are found by going up the parent chain.
    const struct {
        const char16_t* name;
        int kind;
    } rows[] = {{u"Parent", ZE_OBJ_COMPOSITE}, {u"window", ZE_OBJ_COMPOSITE}, {u"b", ZE_OBJ_COMPONENT},
                {u"c", ZE_OBJ_COMPONENT},      {u"main", ZE_OBJ_COMPONENT},   {u"onlyParent", ZE_OBJ_VARIABLE},
                {u"nothing", ZE_OBJ_NOTFOUND}};
    // A row passes when either the variable lookup or the function lookup gives the expected kind.
    for (const auto& row : rows)
        EXPECT_EQ(Kind(*sub, row.name) == row.kind || MethodKind(*sub, row.name) == row.kind, true) << Utf8(row.name);

    EXPECT_EQ(sub->GetComponent(u"b"), container.GetComponents().GetItem(1)->GetComponent());
    EXPECT_EQ(sub->GetChildContext(u"window"), static_cast<Ze_ExprContext*>(&container));
    // The write goes up to the variable's owner: the host's global changes, and Parent.onlyParent
    // reads the new text back from the child.
    EXPECT_EQ(sub->SetVarValue(u"onlyParent", Ze_Variant(u"from child"), 0).GetLastCode(), 0);
    EXPECT_EQ(container.Global(u"onlyParent"), "from child");
    EXPECT_EQ(Eval(*sub, u"Parent.onlyParent"), "from child");
    // The sub-form's script defines no alert, so the host's function answers.
    EXPECT_EQ(Eval(*sub, u"alert('y')"), "own y");

    (void)childForm.FreeObject();
    // The form was released first, while its context still existed; a result of 1 means the host
    // knew the child and removed it.
    EXPECT_EQ(container.DestroyChildContext(child), 1);
}

TEST(ApplicationScriptObject, NamesOfTheApplication) {
    Ze_PlatformGlobal application;
    WindowContainer container;
    container.Init(&application, Ze_WString());
    application.SetContainer(&container);
    Ze_Form form;
    (void)form.InitObject(&container);
    (void)form.SetID(u"Start");
    container.Set_Form(&form);
    (void)application.GetVariableList()->AddVariable(u"appVar", Ze_Variant(1));
    (void)application.GetShareVarList()->AddVariable(u"onlyShared", Ze_Variant(2));

    Ze_ExprObjInfo info;
    // The id of the main form is a name of the application too, and it leads to the container that
    // runs this form.
    EXPECT_EQ(application.GetVarType(u"START", info), ZE_OBJ_COMPOSITE);
    EXPECT_EQ(application.GetChildContext(u"start"), static_cast<Ze_ExprContext*>(&container));
    EXPECT_EQ(application.GetVarType(u"bottom", info), ZE_OBJ_SELFPROP);
    EXPECT_EQ(application.GetVarType(u"AppVar", info), ZE_OBJ_VARIABLE);
    EXPECT_EQ(application.GetVarType(u"onlyshared", info), ZE_OBJ_VARIABLE);
    EXPECT_EQ(application.GetVarType(u"nothing", info), ZE_OBJ_NOTFOUND);
    // movewindow is a method of the application object. Alert is not, so it is not found here.
    EXPECT_EQ(application.GetMethodType(u"movewindow", info), ZE_OBJ_VALUE);
    EXPECT_EQ(application.GetMethodType(u"Alert", info), ZE_OBJ_NOTFOUND);

    Ze_Variant value;
    // Reading and writing an unknown name fail with different codes, and the write adds nothing to
    // the shared list.
    EXPECT_EQ(application.GetVarValue(u"nothing", value).GetLastCode(), ZE_MSG_UNKNOWN_FUNC);
    EXPECT_EQ(application.SetVarValue(u"nothing", Ze_Variant(1), 1).GetLastCode(), ZE_OBJ_NOTFOUND);
    EXPECT_EQ(application.GetShareVarList()->FindId(u"nothing"), -1);
    EXPECT_EQ(application.SetVarValue(u"ONLYSHARED", Ze_Variant(5), 0).GetLastCode(), 0);
    EXPECT_EQ(application.GetShareVarList()->Var(u"onlyShared").ToInteger(), 5);
    EXPECT_EQ(Utf8(application.GetID()), "global");
    // The form is a local declared after the container, so it is destroyed first; the container
    // has to let go of it before that.
    container.Set_Form(nullptr);
    (void)form.FreeObject();
}

TEST(ApplicationScriptObject, WindowSidesReadOnceAndMoveTheWindow) {
    Ze_PlatformGlobal application;
    WindowContainer container;
    container.Init(&application, Ze_WString());
    application.SetContainer(&container);
    Ze_Variant value;
    // The first read of a side makes the application ask the container for the rectangle, which
    // stores all four sides at once. The later read of bottom uses them, so the request count
    // stays at 1.
    ASSERT_EQ(application.GetProperty(nullptr, u"LEFT", nullptr, value).GetLastCode(), 0);
    EXPECT_EQ(value.ToInteger(), 10);  // reported by the program on the first read
    ASSERT_EQ(application.GetProperty(nullptr, u"bottom", nullptr, value).GetLastCode(), 0);
    EXPECT_EQ(value.ToInteger(), 400);
    EXPECT_EQ(container.rectRequests, 1);

    // Setting one side moves the window with the other three taken from the stored rectangle: 10,
    // 55, 300, 400.
    ASSERT_EQ(application.SetProperty(nullptr, u"Top", nullptr, Ze_Variant(55)).GetLastCode(), 0);
    // Two arguments replace left and top; right and bottom are left out and come from the stored
    // sides, which gives 1, 2, 300, 400.
    Ze_VariantList args;
    args.Add(Ze_Variant(1));
    args.Add(Ze_Variant(2));
    Ze_Variant ret;
    ASSERT_EQ(application.CallMethod(nullptr, u"movewindow", &args, ret).GetLastCode(), 0);
    ASSERT_EQ(container.moves.size(), 2u);
    EXPECT_EQ(container.moves[0], (std::array<int, 4>{10, 55, 300, 400}));
    EXPECT_EQ(container.moves[1], (std::array<int, 4>{1, 2, 300, 400}));
    ASSERT_EQ(application.GetProperty(nullptr, u"left", nullptr, value).GetLastCode(), 0);
    EXPECT_EQ(value.ToInteger(), 10);  // the method does not store

    EXPECT_EQ(application.GetProperty(nullptr, u"Width", nullptr, value).GetLastCode(), ze_ErrNoProperty);
    // A null name gives -1, unlike an unknown name, which gives ze_ErrNoProperty.
    EXPECT_EQ(application.SetProperty(nullptr, nullptr, nullptr, value).GetLastCode(), -1);
    EXPECT_EQ(application.CallMethod(nullptr, u"Close", nullptr, ret).GetLastCode(), ze_ErrNoMethod);
}

}  // namespace
