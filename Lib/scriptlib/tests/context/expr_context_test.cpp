// Name resolution through chains of contexts, the reserved row words and
// the row state.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "expr_test_support.h"
#include "ze_datasetlist.h"

namespace {

TEST(ExprContext, SerialsAreUniqueAcrossThreadsAndCopiesKeepThem) {
    Ze_ExprContext first;
    Ze_ExprContext second;
    // The step of exactly one holds because no other context is made between these two.
    EXPECT_EQ(second.GetSerial(), first.GetSerial() + 1);
    Ze_ExprContext copy(first);
    EXPECT_EQ(copy.GetSerial(), first.GetSerial());

    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::vector<int>> serials(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The outer vector has its full size before the threads start and each worker appends to
        // its own inner vector, so no lock is needed. Growing the outer vector here would move
        // lists that other threads are writing.
        workers.emplace_back([&serials, t] {
            for (int k = 0; k < kEach; ++k)
                serials[t].push_back(Ze_ExprContext().GetSerial());
        });
    }
    // The lists may be read only after every worker has finished.
    for (auto& w : workers)
        w.join();
    std::set<int> all;
    for (const auto& list : serials)
        all.insert(list.begin(), list.end());
    // The set drops duplicates, so a single serial given out twice would leave fewer than 4 * 500
    // = 2000 entries.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST(ExprContext, ResolvesThroughTheChain) {
    Ze_VariableList parentVars(1);
    Ze_VariableList childVars(1);
    parentVars.AddVariable(u"shared", Ze_Variant(1));
    childVars.AddVariable(u"own", Ze_Variant(2));
    // The child names the parent as its first argument, and each context has its own variable
    // list. This lets the test tell which of the two lists answered or was written.
    Ze_ExprContext parent(nullptr, nullptr, nullptr, &parentVars, nullptr);
    Ze_ExprContext child(&parent, nullptr, nullptr, &childVars, nullptr);

    Ze_ExprObjInfo info;
    EXPECT_EQ(child.GetVarType(Ze_WString(u"SHARED"), info), ZE_OBJ_VARIABLE);
    // The info names the context that owns the variable, not the one that was asked.
    EXPECT_EQ(info.GetObjVar().context, &parent);
    EXPECT_EQ(child.GetVarType(Ze_WString(u"nothing"), info), ZE_OBJ_NOTFOUND);
    EXPECT_EQ(child.GetVarType(Ze_WString(u"curdata"), info), ZE_OBJ_NOTFOUND);
    // Without a dataset the name still yields a wrapper, so the result can be used directly; it is
    // the wrapper that holds null.
    EXPECT_EQ(child.GetDataset(Ze_WString(u"curdata"))->GetDataset(), nullptr);

    Ze_Variant v;
    EXPECT_EQ(child.GetVarValue(Ze_WString(u"shared"), v).GetLastCode(), 0);
    EXPECT_EQ(v.ToInteger(), 1);
    // An unknown name and an empty name fail with different codes: ZE_OBJ_NOTFOUND for the first,
    // -1 for the second.
    EXPECT_EQ(child.GetVarValue(Ze_WString(u"nothing"), v).GetLastCode(), ZE_OBJ_NOTFOUND);
    EXPECT_EQ(child.GetVarValue(Ze_WString(), v).GetLastCode(), -1);

    // With 0 as the last argument a write reaches only a variable that exists somewhere in the
    // chain, here the parent's. With 1 a missing variable is created, and it lands in the child's
    // list and not in the parent's.
    EXPECT_EQ(child.SetVarValue(Ze_WString(u"shared"), Ze_Variant(5), 0).GetLastCode(), 0);
    EXPECT_EQ(parentVars.Var(u"shared").ToInteger(), 5);
    EXPECT_EQ(child.SetVarValue(Ze_WString(u"fresh"), Ze_Variant(3), 0).GetLastCode(), ZE_OBJ_NOTFOUND);
    EXPECT_EQ(childVars.FindId(u"fresh"), -1);
    EXPECT_EQ(child.SetVarValue(Ze_WString(u"fresh"), Ze_Variant(3), 1).GetLastCode(), 0);
    EXPECT_GE(childVars.FindId(u"fresh"), 0);
    EXPECT_EQ(parentVars.FindId(u"fresh"), -1);

    Ze_VariableListChain chain;
    child.AddVariableListChain(chain);
    EXPECT_EQ(chain.Count(), 2);
    // The chain starts with the list of the context that was asked, so nearer variables come
    // before the parent's.
    EXPECT_EQ(chain.GetList(0), &childVars);

    // With no parent and nothing attached, function calls fail with -1, while a method lookup
    // answers ZE_OBJ_NOTFOUND.
    Ze_ExprContext lonely;
    EXPECT_EQ(lonely.GetExtFuncValue(Ze_WString(u"f"), nullptr, v, &lonely).GetLastCode(), -1);
    EXPECT_EQ(lonely.GetScriptFuncValue(Ze_WString(u"f"), nullptr, v).GetLastCode(), -1);
    EXPECT_EQ(lonely.GetMethodType(Ze_WString(u"f"), info), ZE_OBJ_NOTFOUND);
}

TEST(ExprContext, ReservedWordsComeBeforeColumnsAndDatasetsByIdKeepOneWrapper) {
    Ze_Dataset ds;
    FillDataset(ds, {u"a", u"b", u"c"});
    // This column shares its name with a reserved word, so the lookup of "ROW" below shows which
    // of the two wins.
    ds.AddColumn(u"row", ZE_COL_INT, 4, ZE_SUMM_NONE);
    Ze_DatasetList list;
    list.AddDataset(u"other", &ds);
    Ze_ExprContext ctx(nullptr, nullptr, &ds, nullptr, &list);

    Ze_ExprObjInfo info;
    EXPECT_EQ(ctx.GetVarType(Ze_WString(u"ROW"), info), ZE_OBJ_RESERVED);
    EXPECT_EQ(ctx.GetVarType(Ze_WString(u"price"), info), ZE_OBJ_COLUMN);
    EXPECT_EQ(ctx.GetVarType(Ze_WString(u"CurData"), info), ZE_OBJ_DATASET);
    EXPECT_EQ(ctx.GetVarType(Ze_WString(u"other"), info), ZE_OBJ_DATASET);
    // Asking again in another letter case must return the same wrapper object, since the wrapper
    // holds the current row. An unknown name gives the default dataset's wrapper instead of null.
    Ze_ExprDataset* wrapper = ctx.GetDataset(Ze_WString(u"OTHER"));
    ASSERT_NE(wrapper->GetDataset(), nullptr);
    EXPECT_EQ(ctx.GetDataset(Ze_WString(u"other")), wrapper);
    EXPECT_EQ(ctx.GetDataset(Ze_WString(u"unknown")), ctx.GetDefaultDataset());
}

TEST(ExprContext, FindsEveryReservedWordInAnyCase) {
    const char16_t* names[] = {u"COUNT",   u"countnf",  u"CurDataId", u"currow", u"CURROWTYPE",  u"firstrow",
                               u"lastrow", u"NextRow",  u"prevrow",   u"row",    u"rowcount",    u"ROWCOUNTNF",
                               u"rowidx",  u"rowindex", u"rowlevel",  u"rowpos", u"rowposition", u"rowtype"};
    // 18 is the number of table rows to search, and the list above holds 18 words.
    for (const char16_t* name : names)
        EXPECT_GE(Ze_ExprContext::FindReservedFuncIdx(Ze_ExprContext::_RsvFuncTable, 18, name), 0);
    for (const char16_t* name : {u"cnt", u"rows", u""})
        EXPECT_LT(Ze_ExprContext::FindReservedFuncIdx(Ze_ExprContext::_RsvFuncTable, 18, name), 0);
}

TEST(ExprContext, RowStateAndReservedValues) {
    Ze_Dataset ds;
    FillDataset(ds, {u"a", u"b", u"c"});
    Ze_ExprContext ctx(nullptr, nullptr, &ds, nullptr, nullptr);

    // Row 5 does not exist in a dataset of three rows, so the position stays at -1.
    ctx.SetRowPosition(5, -1, 0, -1);
    EXPECT_EQ(ctx.GetDefaultDataset()->GetRowPosition(), -1);
    EXPECT_EQ(ctx.GetCurRow(), -1);
    EXPECT_EQ(ctx.GetRowIdx(), -1);
    auto reserved = [&](const char16_t* name) {
        return Eval(name, &ctx).value.ToInteger();
    };
    // With no current row the neighbours are plain arithmetic on -1: the previous row is -1 - 1 =
    // -2 and the next is -1 + 1 = 0.
    EXPECT_EQ(reserved(u"prevrow"), -2);
    EXPECT_EQ(reserved(u"nextrow"), 0);

    // The first argument moves the dataset's position and the second is what GetCurRow returns.
    // The 7 lies outside the three rows, and GetRowIdx still answers -1.
    ctx.SetRowPosition(1, 2, 0, 7);
    EXPECT_EQ(ctx.GetDefaultDataset()->GetRowPosition(), 1);
    EXPECT_EQ(ctx.GetCurRow(), 2);
    EXPECT_EQ(ctx.GetRowIdx(), -1);

    ctx.SetRowPosition(2, -1, 0, -1);
    // On the last row "nextrow" stays at 2 instead of running past the end; on row 0 further down,
    // "prevrow" stays at 0 in the same way.
    EXPECT_EQ(reserved(u"nextrow"), 2);
    EXPECT_EQ(reserved(u"prevrow"), 1);
    EXPECT_EQ(reserved(u"lastrow"), 2);
    EXPECT_EQ(reserved(u"firstrow"), 0);
    EXPECT_EQ(reserved(u"count"), 3);
    EXPECT_EQ(reserved(u"rowidx"), 2);
    EXPECT_EQ(Eval(u"curdataid", &ctx).Text(), u"items");
    EXPECT_EQ(Eval(u"rowtype", &ctx).Text(), u"normal");
    ctx.SetRowPosition(0, -1, 0, -1);
    EXPECT_EQ(reserved(u"prevrow"), 0);
    EXPECT_EQ(reserved(u"nextrow"), 1);

    // With no rows there is neither a first nor a last row, and both words answer -1 rather than
    // 0.
    Ze_Dataset empty;
    FillDataset(empty, {});
    Ze_ExprContext none(nullptr, nullptr, &empty, nullptr, nullptr);
    EXPECT_EQ(Eval(u"firstrow", &none).value.ToInteger(), -1);
    EXPECT_EQ(Eval(u"lastrow", &none).value.ToInteger(), -1);
}

TEST(ExprContext, ColumnNamesFollowTheRowIndexOnEveryRead) {
    Ze_Dataset ds;
    FillDataset(ds, {u"a", u"b", u"c"});
    Ze_ExprContext ctx(nullptr, nullptr, &ds, nullptr, nullptr);
    Ze_Expr expr(u"name + qty");
    Ze_Variant out;
    // One expression object is run for all three rows, so a value kept from an earlier run would
    // show up. The plus joins the texts: row 0 gives "a1", row 1 "b2" and row 2 "c3".
    for (int row = 0; row < 3; ++row) {
        ctx.SetRowPosition(row, -1, 0, -1);
        ASSERT_EQ(Ze_ExprRunner::Exec(expr, &ctx, out).GetLastCode(), 0);
        EXPECT_EQ(ToU16(out.ToString()), std::u16string(1, u'a' + row) + std::u16string(1, u'1' + row));
    }
}

}  // namespace
