// The context's environment (first entry wins, a hosted child reads and
// adds through its window), property texts that ask for an expression, the
// form's size, and variables set from texts at each level.
#include "container_test_support.h"

namespace {

// Each test starts from a loaded form with the script variables g and a and a rectangle of 200 by
// 100, and from one application variable, appVar.
class ContextEnvironmentTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        (void)application.GetVariableList()->AddVariable(u"appVar", Ze_Variant(u"app"));
        ASSERT_EQ(container
                      .Load(Form("var g = 'script';\nvar a = 'kept';\n",
                                 "Id=\"Main\" Left=\"10\" Top=\"20\" Width=\"200\" Height=\"100\""))
                      .GetLastCode(),
                  0);
    }
};

TEST_F(ContextEnvironmentTest, FirstEntryWinsAndChildrenUseTheWindowsList) {
    EXPECT_EQ(Utf8(container.GetEnv(u"VERSION")), "1000");
    const Ze_WString firstPath = container.GetEnv(u"Path");
    // The return is above 0 although Path is already listed in another letter case; the look-up
    // after it still gives the first value, so a positive return does not mean that the new value
    // can be read.
    EXPECT_GT(container.SetEnv(u"path", u"second"), 0);
    EXPECT_EQ(container.GetEnv(u"Path"), firstPath);
    EXPECT_EQ(Utf8(container.GetEnv(u"missing")), "");

    Ze_Context* child = container.CreateChildContext(&container, u"div", nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(Utf8(child->GetEnv(u"version")), "1000");
    (void)child->AddEnv(u"fromChild", u"1");
    EXPECT_EQ(Utf8(container.GetEnv(u"FromChild")), "1");
    (void)child->SetEnv(u"ownOnly", u"2");  // always the child's own list
    EXPECT_EQ(Utf8(container.GetEnv(u"ownOnly")), "");

    const Ze_NamedStrList replacement = Attributes({{u"URL", u"u"}, {u"x", u"1"}});
    // Loading through the child replaces the window's whole list: the return counts the 2 new
    // entries, x can be read from the container and Version is gone.
    EXPECT_EQ(child->LoadEnvs(&replacement), 2);
    EXPECT_EQ(Utf8(container.GetEnv(u"x")), "1");
    EXPECT_EQ(Utf8(container.GetEnv(u"Version")), "");
    EXPECT_EQ(container.LoadEnvs(nullptr), 0);
    EXPECT_EQ(container.DestroyChildContext(child), 1);
}

TEST_F(ContextEnvironmentTest, PropertyTextsWithAPrefixAreEvaluatedAtTheTop) {
    // The prefix counts in any letter case. With nothing after it the text comes back as it
    // stands, and an expression that fails gives an empty text, not its source.
    const struct {
        const char16_t* text;
        const char* value;
    } rows[] = {
        {u"expr:1+1", "2"},      {u"EXPR:g", "script"},       {u"script:'a' + 'b'", "ab"}, {u"expr:", "expr:"},
        {u"script:", "script:"}, {u"plain 1+1", "plain 1+1"}, {u"expr:nosuch(", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Utf8(container.GetPropValue(row.text)), row.value) << Utf8(row.text);

    Ze_Context* child = container.CreateChildContext(&container, u"div", nullptr);
    ASSERT_NE(child, nullptr);
    // g is declared in the container's script, so the child's expression can only give this text
    // if it runs there.
    EXPECT_EQ(Utf8(child->GetPropValue(u"expr:g + '!'")), "script!");
    EXPECT_EQ(container.DestroyChildContext(child), 1);
}

TEST_F(ContextEnvironmentTest, SizeIsTheFormsRectangle) {
    EXPECT_EQ(container.Width(), 200);
    EXPECT_EQ(container.Height(), 100);
    TestContainer formless;
    EXPECT_EQ(formless.Width(), 5);
    EXPECT_EQ(formless.Height(), 5);
}

TEST_F(ContextEnvironmentTest, VariableTextsReplaceListsOrAddToTheForm) {
    // Level 1 replaces the application's list: 2 variables are set, and appVar from the set-up is
    // no longer found.
    EXPECT_EQ(container.SetVariableStr(u"a=1 b=2", 1), 2);
    EXPECT_EQ(application.GetVariableList()->FindId(u"appVar"), -1);
    EXPECT_EQ(Utf8(application.GetVariableList()->Var(u"b").ToString()), "2");

    // Level 3 adds to the form. The return is 2 although a exists already and keeps its value;
    // only c is new.
    EXPECT_EQ(container.SetVariableStr(u"a=1 c=3", 3), 2);
    EXPECT_EQ(container.Global(u"a"), "kept");
    EXPECT_EQ(container.Global(u"c"), "3");

    EXPECT_EQ(container.SetVariableStr(u"a=1", 2), -1);  // no group variables
    EXPECT_EQ(container.SetVariableStr(u"a=1", 4), -1);

    EXPECT_GE(container.AddVariableStr(u"shared1", u"text", 0), 0);
    EXPECT_EQ(application.GetShareVarList()->Var(u"shared1").vt, ZE_VT_STRING);
    const Ze_Variant seven(7);
    // Set by name, an existing form variable is overwritten, unlike a in the list of pairs above.
    EXPECT_GE(container.SetVariable(u"g", &seven, 3), 0);
    EXPECT_EQ(container.Global(u"g"), "7");
    EXPECT_GE(container.SetVariableStr(u"g", u"eight", 3), 0);
    EXPECT_EQ(container.Global(u"g"), "eight");
}

}  // namespace
