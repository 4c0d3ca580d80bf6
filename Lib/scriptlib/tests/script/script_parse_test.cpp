// The script parser: top-level items, statements into nodes, and the syntax
// error lines.
#include "script_engine.h"

#include <gtest/gtest.h>

#include "script/script_ops.h"
#include "script/script_util.h"
#include "script_host.h"
#include "ze_scriptutil.h"

using ze_script_host::ToU16;

namespace {

// Parses script texts without running them and checks the resulting nodes, the return code and the
// exact error lines. Parsed does the parse in its constructor and keeps the script, so a test can
// look at the node lists through Body and at the joined messages through Errors. Two kinds of
// failure are kept apart: a broken top-level item makes Parse return -1, while an error inside a
// function body or its parameter list is added to the error list and the code stays 0. Tests of
// bodies therefore have to look at the list, not just at the code.
struct Parsed {
    Ze_Script script;
    Ze_WStrList errors;
    int code = 0;
    explicit Parsed(const char16_t* text) { code = script.Parse(Ze_WString(text), nullptr, &errors).GetLastCode(); }
    std::u16string Errors() const { return ToU16(Ze_ScriptUtil::GetSyntexError(errors)); }
    // The function must exist, since the result of GetFunc is used without a null check. The
    // reference points into script and is valid no longer than this Parsed.
    const Ze_ScriptOpList& Body(const char16_t* name) { return script.GetFunc(Ze_WString(name))->GetStatements(); }
};

TEST(ScriptParse, EmptyTextAndGlobals) {
    Parsed empty(u"");
    EXPECT_EQ(empty.code, 0);
    EXPECT_EQ(empty.errors.Count(), 0);

    Parsed p(u"var a = 1, b, c[3];");
    EXPECT_EQ(p.code, 0);
    // One var statement yields one initialiser per name, in text order. The expression holds the
    // start value for a plain variable and the size for an array.
    const Ze_ScriptOpList& init = p.script.GetInitialisers();
    ASSERT_EQ(init.Count(), 3);
    EXPECT_EQ(init[0].GetOpCode(), ZE_SOP_VAR);
    EXPECT_EQ(ToU16(init[0].GetVar()->expression.GetExpr()), u"1");
    EXPECT_EQ(ToU16(init[1].GetVar()->name), u"b");
    // A variable without a start value keeps an empty expression rather than a made-up default.
    EXPECT_TRUE(init[1].GetVar()->expression.GetExpr().IsEmpty());
    EXPECT_EQ(init[2].GetOpCode(), ZE_SOP_ARRAY);
    EXPECT_EQ(ToU16(init[2].GetVar()->expression.GetExpr()), u"3");
}

TEST(ScriptParse, TopLevelErrorLines) {
    struct Case {
        const char16_t* text;
        int code;
        const char16_t* errors;
    } cases[] = {
        {u"x = 1;", -1, u"SYNTEX Error (line 0) : x : Invalid Keyword"},
        {u"var a", -1, u"SYNTEX Error (line 0) : Not Found Line End ';'"},
        {u"\r\n\r\n  /* open", -1, u"SYNTEX Error (line 2) : Not Found Matching Comment '*/'"},
        {u"function f(a) {\n  x = 1;\n", -1, u"SYNTEX Error (line 0) : in Function (f) : Not Found Matching Brace '}'"},
        {u"function 9f() {}", -1, u"SYNTEX Error (line 0) : in Function (9f) : Invalid ID or Name"},
        {u"function f a {}", -1, u"SYNTEX Error (line 0) : in Function (f) : Not Found Block Start '('"},
        {u"function f(a) x;", -1, u"SYNTEX Error (line 0) : in Function (f) : Not Found Block Start '{'"},
        {u"#pragma x", -1, u"SYNTEX Error (line 0) : at Pragma"},
        {u"function f(a, , b) { }", 0, u"SYNTEX Error (line 0) : in Function (f) : Invalid Argument"},
    };
    for (const Case& c : cases) {
        Parsed p(c.text);
        EXPECT_EQ(p.code, c.code) << ToU16(Ze_WString(c.text)).size();
        // The whole line is compared character for character, so the spelling and spacing of the
        // messages are part of what callers get.
        EXPECT_EQ(p.Errors(), std::u16string(c.errors));
    }
    Parsed args(u"function f(a, , b) { }");
    // The parameter list stops at the empty argument: a is kept and b is not. Looking up F finds f
    // because function names ignore letter case.
    EXPECT_EQ(args.script.GetFunc(Ze_WString(u"F"))->GetParams().Count(), 1);
}

TEST(ScriptParse, BodyErrorsCarryLineAndFunctionAndEveryOneIsReported) {
    Parsed p(u"function f() {\r\n  x = 1 + ;\r\n}\nfunction g() {\n else x; }\nfunction h() { y = 2; }");
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(p.Errors(),
              u"SYNTEX Error (line 1) : x = 1 + : in Function (f) : Invalid Expression\r\n"
              u"SYNTEX Error (line 4) : else : in Function (g) : Invalid Keyword");
    // A function after the broken ones still gets its statement.
    EXPECT_EQ(p.Body(u"h").Count(), 1);
}

TEST(ScriptParse, NestedTextsCountLinesFromTheScriptStart) {
    Parsed p(
        u"var g;\nfunction f() {\n  while (a) {\n    switch (v) {\n      case 1:\n        if (b) {\n          y = 2 * ;\n"
        u"        }\n    }\n  }\n}");
    EXPECT_EQ(p.Errors(), u"SYNTEX Error (line 6) : y = 2 * : in Function (f) : Invalid Expression");
}

TEST(ScriptParse, StatementsBecomeNodes) {
    Parsed p(u"function f(a) { var i, k = 2; a += 1; g(a); { b = 3; } return a; break; continue; }");
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(p.errors.Count(), 0) << p.Errors().size();
    const Ze_ScriptOpList& body = p.Body(u"f");
    // The declaration of i and k gives two VAR nodes, so seven written statements become eight.
    // The parser accepts break and continue outside a loop.
    const short expected[] = {ZE_SOP_VAR,   ZE_SOP_VAR,    ZE_SOP_ADDSET, ZE_SOP_EXPR,
                              ZE_SOP_BLOCK, ZE_SOP_RETURN, ZE_SOP_BREAK,  ZE_SOP_CONTINUE};
    ASSERT_EQ(body.Count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(body[i].GetOpCode(), expected[i]) << i;
    // A compound assignment is split at its operator: the target is a and the value is 1, and the
    // addition is held by the op code alone.
    EXPECT_EQ(ToU16(body[2].GetSet()->target.GetExpr()), u"a");
    EXPECT_EQ(ToU16(body[2].GetSet()->value.GetExpr()), u"1");
    EXPECT_EQ(body[4].GetBlock()->Count(), 1);
}

TEST(ScriptParse, CompoundStatements) {
    Parsed p(
        u"function f() {\n"
        u"  if (a) x = 1; else if (b) x = 2; else x = 3;\n"
        u"  for (var i = 0; i < 3; i += 1) { }\n"
        u"  while (x) { x -= 1; }\n"
        u"  switch (v) { case 1: a(); break; default: b(); }\n"
        u"}");
    ASSERT_EQ(p.errors.Count(), 0) << p.Errors().size();
    const Ze_ScriptOpList& body = p.Body(u"f");
    ASSERT_EQ(body.Count(), 4);
    const Ze_ScriptOpIf* branch = body[0].GetIf();
    ASSERT_NE(branch, nullptr);
    // An else-if chain is one node with a flat list of items, not nested ifs. The closing else is
    // the item with kind 1, as default is in a switch.
    ASSERT_EQ(branch->items.Count(), 3);
    EXPECT_EQ(ToU16(branch->items[1].condition.GetExpr()), u"b");
    EXPECT_EQ(branch->items[2].kind, 1);
    const Ze_ScriptOpFor* loop = body[1].GetFor();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->init.Count(), 1);
    EXPECT_EQ(loop->init[0].GetOpCode(), ZE_SOP_VAR);
    EXPECT_EQ(loop->step[0].GetOpCode(), ZE_SOP_ADDSET);
    EXPECT_EQ(body[2].GetWhile()->body.Count(), 1);
    const Ze_ScriptOpSwitch* choice = body[3].GetSwitch();
    ASSERT_EQ(choice->items.Count(), 2);
    // The break is stored as a statement of its case, next to the call of a, so the count is 2.
    EXPECT_EQ(choice->items[0].statements.Count(), 2);
    EXPECT_EQ(choice->items[1].kind, 1);
}

TEST(ScriptParse, StatementErrors) {
    struct Case {
        const char16_t* body;
        const char16_t* line;
    } cases[] = {
        {u"for (i = 0; i < 3) {}", u"SYNTEX Error (line 0) : for : in Function (f) : Not Found Line End ';'"},
        {u"switch (v) { x(); case 1: y(); }", u"SYNTEX Error (line 0) : switch : in Function (f) : Invalid Keyword"},
        {u"switch (v) { case 1: y(); CASE 2: z(); }",
         u"SYNTEX Error (line 0) : CASE 2: z() : in Function (f) : Invalid Expression"},
        {u"switch (v) { case 1 y(); }", u"SYNTEX Error (line 0) : in Function (f) : Not Found Lavel Mark ':'"},
        {u"if () x = 1;", u"SYNTEX Error (line 0) : if : in Function (f) : Invalid Null Expr"},
        {u"if (a) x = 1; else", u"SYNTEX Error (line 0) : else : in Function (f) : Unexpected End of Block"},
        {u"while (a) x = 1", u"SYNTEX Error (line 0) : while : in Function (f) : "},
        {u"break 2;", u"SYNTEX Error (line 0) : break : in Function (f) : Invalid Keyword"},
        {u"var 1a;", u"SYNTEX Error (line 0) : in Function (f) : Invalid Variable Declaration"},
    };
    for (const Case& c : cases) {
        Ze_WString text(u"function f() { ");
        text += c.body;
        text += u" }";
        Ze_Script script;
        Ze_WStrList errors;
        // Errors in a body leave the code at 0, so the message list is the sole sign of failure
        // here.
        EXPECT_EQ(script.Parse(text, nullptr, &errors).GetLastCode(), 0);
        EXPECT_EQ(ToU16(ze_script::GetSyntexError(&errors)), std::u16string(c.line)) << ToU16(text).size();
    }
}

TEST(ScriptParse, IncludesGoToTheLoaderAfterACleanParse) {
    struct Loader : Ze_ScriptLoadHandler {
        Ze_Result LoadExternalScript(Ze_Script*, Ze_WStrList& includes) override {
            names = includes;
            ++calls;
            return Ze_Result();
        }
        Ze_WStrList names;
        int calls = 0;
    } loader;
    Ze_Script script;
    EXPECT_EQ(script.Parse(Ze_WString(u"#include \"lib\"\nvar a;"), &loader, nullptr).GetLastCode(), 0);
    ASSERT_EQ(loader.calls, 1);
    // The loader gets the name without its quotes.
    EXPECT_EQ(ToU16(loader.names[0]), u"lib");
    Ze_Script broken;
    EXPECT_EQ(broken.Parse(Ze_WString(u"#include 'x'\nx;"), &loader, nullptr).GetLastCode(), -1);
    // The count stays at 1: the stray x fails the parse, and then the loader is not called even
    // though an include was read before it.
    EXPECT_EQ(loader.calls, 1);
}

TEST(ScriptParse, SecondDefinitionAppendsAndFirstSourceStays) {
    Ze_Script script;
    ASSERT_EQ(script.Parse(Ze_WString(u"function f() { a = 1; }"), nullptr, nullptr).GetLastCode(), 0);
    ASSERT_EQ(script.Parse(Ze_WString(u"function F() { b = 2; c = 3; }"), nullptr, nullptr).GetLastCode(), 0);
    EXPECT_EQ(script.GetFuncList().Count(), 1);
    // Parsing again without Clear adds to the script. F is the same function as f, so its two
    // statements follow the first one and make three.
    EXPECT_EQ(script.GetFunc(Ze_WString(u"f"))->GetStatements().Count(), 3);
    EXPECT_EQ(ToU16(script.GetSource()), u"function f() { a = 1; }");
}

TEST(ScriptParse, DeepNestingFailsCleanly) {
    std::u16string body;
    for (int i = 0; i < 1000; ++i)
        body += u"{";
    for (int i = 0; i < 1000; ++i)
        body += u"}";
    Ze_WString text(u"function f() { ");
    text += body.c_str();
    text += u" }";
    Ze_Script script;
    Ze_WStrList errors;
    // The code is dropped on purpose: the test asks just that 1000 nested braces end in a message
    // instead of exhausting the stack.
    static_cast<void>(script.Parse(text, nullptr, &errors));
    EXPECT_NE(ToU16(ze_script::GetSyntexError(&errors)).find(u"Nesting Too Deep"), std::u16string::npos);
}

// A label word that no switch takes as a label (another letter case, or
// outside a switch) starts an ordinary statement, which then fails as an
// expression; only a stray else is an invalid keyword.
TEST(ScriptParse, LabelWordsOutsideTheirSwitchAreStatements) {
    struct Case {
        const char16_t* body;
        const char16_t* line;
    } cases[] = {
        {u"switch (v) {\n case 1: y();\n CASE 2: z();\n }",
         u"SYNTEX Error (line 2) : CASE 2: z() : in Function (f) : Invalid Expression"},
        {u"case 1: y();", u"SYNTEX Error (line 0) : case 1: y() : in Function (f) : Invalid Expression"},
        {u"Default: y();", u"SYNTEX Error (line 0) : Default: y() : in Function (f) : Invalid Expression"},
    };
    for (const Case& c : cases) {
        Ze_WString text(u"function f() { ");
        text += c.body;
        text += u" }";
        Ze_Script script;
        Ze_WStrList errors;
        EXPECT_EQ(script.Parse(text, nullptr, &errors).GetLastCode(), 0);
        EXPECT_EQ(ToU16(ze_script::GetSyntexError(&errors)), std::u16string(c.line)) << ToU16(text).size();
    }
}

}  // namespace
