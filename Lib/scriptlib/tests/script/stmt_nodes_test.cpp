// Statement nodes: records by code, copies and lists.
#include "script/script_ops.h"

#include <gtest/gtest.h>

#include <string>

#include "script_host.h"

namespace {

using ze_script_host::ToU16;

// A record getter answers null unless the current code carries that kind of record. SET, ADDSET
// and FOR have one, while BREAK has none, so a caller must check the code or the pointer first.
TEST(ScriptOp, RecordFollowsTheCode) {
    Ze_ScriptOp op;
    EXPECT_EQ(op.GetOpCode(), 0);
    op.SetOpCode(ZE_SOP_BREAK);
    EXPECT_EQ(op.GetSet(), nullptr);
    op.ClearInfo();  // nothing to free
    op.SetOpCode(ZE_SOP_SET);
    ASSERT_NE(op.GetSet(), nullptr);
    // SET and ADDSET both answer to GetSet, so changing between them still leaves a set record to
    // read.
    op.ChangeOpCode(ZE_SOP_ADDSET);
    EXPECT_NE(op.GetSet(), nullptr);
    op.SetOpCode(ZE_SOP_FOR);
    EXPECT_EQ(op.GetSet(), nullptr);
    EXPECT_NE(op.GetFor(), nullptr);
    // ClearInfo drops the record but keeps the code, so a FOR code alone does not prove that
    // GetFor is non-null.
    op.ClearInfo();
    EXPECT_EQ(op.GetOpCode(), ZE_SOP_FOR);
    EXPECT_EQ(op.GetFor(), nullptr);
}

TEST(ScriptOp, CopyOfArrayDeclarationHasItsOwnRecord) {
    Ze_ScriptOp op;
    op.SetOpCode(ZE_SOP_VAR);
    // An array declaration is read through GetVar, like a plain variable.
    op.ChangeOpCode(ZE_SOP_ARRAY);
    op.GetVar()->name = u"a";
    op.GetVar()->expression.SetExpr(u"3");
    Ze_ScriptOp copy(op);
    ASSERT_NE(copy.GetVar(), nullptr);
    EXPECT_NE(copy.GetVar(), op.GetVar());
    EXPECT_EQ(copy.GetOpCode(), ZE_SOP_ARRAY);
    EXPECT_EQ(ToU16(copy.GetVar()->name), u"a");
    EXPECT_EQ(ToU16(copy.GetVar()->expression.GetExpr()), u"3");
    // Renaming the original after the copy shows that the two share no record: the copy still says
    // "a".
    op.GetVar()->name = u"b";
    EXPECT_EQ(ToU16(copy.GetVar()->name), u"a");
}

TEST(ScriptOp, CopiesOfBranchesKeepItemsAndSwitchValue) {
    Ze_ScriptOp branch;
    branch.SetOpCode(ZE_SOP_IF);
    Ze_ScriptOpItem* first = branch.GetIf()->items.AddItem(0);
    first->condition.SetExpr(u"a > 1");
    // The break sits two levels down, in an item's own statement list, so the copy must follow the
    // nesting.
    first->statements.AddOp(ZE_SOP_BREAK);
    branch.GetIf()->items.AddItem(1);
    Ze_ScriptOp copy = branch;
    ASSERT_NE(copy.GetIf(), nullptr);
    ASSERT_EQ(copy.GetIf()->items.Count(), 2);
    EXPECT_EQ(copy.GetIf()->items[0].kind, 0);
    EXPECT_EQ(ToU16(copy.GetIf()->items[0].condition.GetExpr()), u"a > 1");
    EXPECT_EQ(copy.GetIf()->items[0].statements[0].GetOpCode(), ZE_SOP_BREAK);
    EXPECT_EQ(copy.GetIf()->items[1].kind, 1);

    Ze_ScriptOp choice;
    choice.SetOpCode(ZE_SOP_SWITCH);
    choice.GetSwitch()->value.SetExpr(u"v");
    choice.GetSwitch()->items.AddItem(0)->condition.SetExpr(u"1");
    // This goes through assignment onto an op that already exists, where the branch above used
    // copy construction.
    Ze_ScriptOp other;
    other = choice;
    EXPECT_EQ(ToU16(other.GetSwitch()->value.GetExpr()), u"v");
    EXPECT_EQ(other.GetSwitch()->items.Count(), 1);
}

TEST(ScriptOpList, LookupsAndOutOfRange) {
    Ze_ScriptOpList list;
    list.AddOp(ZE_SOP_VAR)->GetVar()->name = u"Total";
    list.AddOp(ZE_SOP_VAR)->GetVar()->name = u"x";
    // Names match in any letter case and the answer is a position: "total" finds "Total" at 0, and
    // an unknown name gives -1.
    EXPECT_EQ(list.FindVarOp(u"total"), 0);
    EXPECT_EQ(list.FindVarOp(u"X"), 1);
    EXPECT_EQ(list.FindVarOp(u"y"), -1);
    // Past the end, indexing still gives an op, with code 0, while GetItem gives null.
    EXPECT_EQ(list[5].GetOpCode(), 0);
    EXPECT_EQ(list.GetItem(5), nullptr);
    Ze_ScriptOpList shared;
    EXPECT_EQ(shared.Assign(&list), 2);
    // A null source leaves the count at the 2 taken from list.
    EXPECT_EQ(shared.Assign(nullptr), 2);
}

}  // namespace
