// The plain form against the general evaluator: with the resolutions cached
// for a context, ExecExpr (which runs the plain form when it can) must give
// what the general pass gives (ExecExprObj, then reading the entry) while
// the rows, the variables and the dataset change under the caches.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "expr_test_support.h"

namespace {

struct Outcome {
    int code = 0;
    std::u16string type, value, messages;
    bool operator==(const Outcome&) const = default;
};

std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::string Show(const Outcome& o) {
    return std::to_string(o.code) + " " + Narrow(o.type + u" " + o.value + u" " + o.messages);
}

Outcome Describe(const Ze_Result& r, const Ze_Variant& value) {
    Outcome o{r.GetLastCode(), value.GetTypeString(), ToU16(value.ToString()), u""};
    for (int k = 0; k < r.Count(); ++k) {
        o.messages += ToU16(Ze_Variant(r[k].code).ToString()) + u":";
        for (int a = 0; a < r[k].args.Count(); ++a)
            o.messages += ToU16(r[k].args.GetItemNN(a)) + u",";
    }
    return o;
}

Outcome Plain(Ze_Expr& expr, Ze_ExprContext& ctx) {
    Ze_Variant out;
    const Ze_Result r = Ze_ExprRunner::Exec(expr, &ctx, out);
    return Describe(r, out);
}

// The general pass: an entry, read as ExecExpr reads it.
Outcome General(Ze_Expr& expr, Ze_ExprContext& ctx) {
    Ze_Variant out;
    const Ze_Result r = RunGeneralPass(expr, ctx, out);
    return Describe(r, out);
}

// A dataset whose columns stand at other indexes than FillDataset's (an
// extra column sorts first), with or without price and qty.
void FillShifted(Ze_Dataset& ds, bool keepNumbers) {
    ds.SetId(u"items", -1);
    ds.AddColumn(u"amount", ZE_COL_INT, 4, ZE_SUMM_NONE);
    ds.AddColumn(u"name", ZE_COL_STRING, 20, ZE_SUMM_NONE);
    if (keepNumbers) {
        ds.AddColumn(u"qty", ZE_COL_INT, 4, ZE_SUMM_NONE);
        ds.AddColumn(u"price", ZE_COL_DECIMAL, 8, ZE_SUMM_NONE);
    }
    for (int k = 0; k < 3; ++k) {
        const int row = ds.AppendRow(0);
        const Ze_Variant values[] = {Ze_Variant(u"other"), Ze_Variant(100 + k), Ze_Variant(0.25 * k)};
        const char16_t* columns[] = {u"name", u"qty", u"price"};
        for (int c = 0; c < (keepNumbers ? 3 : 1); ++c)
            ds.SetColumn(row, ds.GetColIndex(columns[c]), &values[c]);
    }
}

TEST(ExprPlain, CachedRunsMatchTheGeneralPassWhileTheirInputsChange) {
    const char16_t* texts[] = {
        u"qty * 2 + x",
        u"price > 15 && name != ''",
        u"(qty + x) * (-price)",
        u"rowidx + qty",
        u"x + 'a'",
        u"name",
        u"qty",
        u"\"lit\" + x",
        u"x / 0",
        u"!qty || (x)",
        u"y + 1",
        u"((x))",
        u"1 + 2 * 3 - 4 / 2",
        u"count - rowidx",
        u"x x",
        u"'a' < 'b' = 1",
        u"x + 1",
        u"price % 2",
        u"name * 2 + 1",
        u"(x + 1) * 2 > 4.5",
        u"x / 0 + 1",
        u"(price) - 0.25 == qty",
        u"x && 1 || 0",
    };
    Ze_Dataset ds;
    FillDataset(ds, {u"pen", u"", u"ink"});
    Ze_VariableList vars(1);
    vars.AddVariable(u"x", Ze_Variant(2));
    Ze_ExprContext ctx(nullptr, nullptr, &ds, &vars, nullptr);
    ctx.SetRowIdx(1);
    Ze_Dataset reordered;
    FillShifted(reordered, true);
    Ze_Dataset reduced;
    FillShifted(reduced, false);

    // Each step changes something under the cached resolutions.
    const std::function<void()> steps[] = {
        [] {},
        [&] { ctx.SetRowIdx(2); },
        [&] { vars.GetSafeItem(vars.FindId(u"x"))->SetVar(Ze_Variant(u"text")); },
        [&] { vars.AddVariable(u"y", Ze_Variant(40)); },
        [&] { ctx.GetDefaultDataset()->SetDataset(&reordered); },
        [&] { ctx.SetRowIdx(7); },
        [&] { ctx.GetDefaultDataset()->SetDataset(&reduced); },
        [&] { ctx.GetDefaultDataset()->SetDataset(&ds); },
    };
    for (const char16_t* text : texts) {
        Ze_Expr expr(text);
        Ze_ExprContext other(nullptr, nullptr, &ds, &vars, nullptr);
        // The first run with ctx writes the caches, the later ones apply them.
        const int uncached = General(expr, other).code;
        EXPECT_EQ(uncached, Plain(expr, other).code) << Narrow(text);
        Plain(expr, ctx);
        int step = 0;
        ctx.SetRowIdx(1);
        ctx.GetDefaultDataset()->SetDataset(&ds);
        vars.GetSafeItem(vars.FindId(u"x"))->SetVar(Ze_Variant(2));
        for (const auto& change : steps) {
            change();
            const Outcome general = General(expr, ctx);
            const Outcome plain = Plain(expr, ctx);
            EXPECT_EQ(general, plain) << "step " << step << " of " << Narrow(text) << ": " << Show(general) << " vs "
                                      << Show(plain);
            ++step;
        }
    }
}

// What the cached runs give, recorded: a cached column follows the row and
// finds its column again by name in a dataset of another layout, and a
// column that is gone is reported as before.
TEST(ExprPlain, CachedColumnsFollowRowsAndLayout) {
    Ze_Dataset ds;
    FillDataset(ds, {u"pen", u"", u"ink"});
    Ze_ExprContext ctx(nullptr, nullptr, &ds, nullptr, nullptr);
    Ze_Expr expr(u"qty * 10 + price");
    ctx.SetRowIdx(0);
    EXPECT_EQ(u"20", Plain(expr, ctx).value);
    ctx.SetRowIdx(2);
    EXPECT_EQ(u"60", Plain(expr, ctx).value);
    Ze_Dataset reordered;
    FillShifted(reordered, true);
    ctx.GetDefaultDataset()->SetDataset(&reordered);
    ASSERT_NE(2, reordered.GetColIndex(u"qty"));
    EXPECT_EQ(u"1020.5", Plain(expr, ctx).value);
    Ze_Dataset reduced;
    FillShifted(reduced, false);
    ctx.GetDefaultDataset()->SetDataset(&reduced);
    const Outcome gone = Plain(expr, ctx);
    EXPECT_EQ(ZE_MSG_NO_COLUMN_READ, gone.code);
    EXPECT_EQ(u"null", gone.type);
}

// A cached column read in place while the very dataset it reads changes its
// layout: after each change the run finds the column by name again.
TEST(ExprPlain, CachedColumnsFollowLayoutChangesInPlace) {
    Ze_Dataset ds(0, 0);
    FillDataset(ds, {u"pen", u"", u"ink"});
    Ze_Buffer saved;
    ASSERT_GT(ds.Save(saved, ZE_DS_WRITE_PLAIN), 0);
    Ze_Dataset reordered;
    FillShifted(reordered, true);
    const auto rename = [&ds](const char16_t* from, const char16_t* to) {
        ds.GetSafeColInfo(ds.GetColIndex(from))->SetId(to, -1);
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
        const char16_t* value;
    };
    const Step steps[] = {
        {"unchanged", [] {}, u"40"},
        {"a column inserted in front",
         [&] {
             const Ze_ColInfo first{Ze_WString(u"aaa")};
             ds.AddColumn(&first);
             rename(u"aaa", u"aaa");
         },
         u"40"},
        {"columns renamed onto each other",
         [&] {
             rename(u"qty", u"tmp");
             rename(u"price", u"qty");
             rename(u"tmp", u"price");
         },
         u"202"},
        {"another dataset assigned", [&] { ds.Assign(&reordered); }, u"1010.25"},
        {"the first layout loaded", [&] { ds.Load(saved, 0); }, u"40"},
        {"emptied", [&] { ds.ClearAll(); }, u""},
    };
    Ze_ExprContext ctx(nullptr, nullptr, &ds, nullptr, nullptr);
    ctx.SetRowIdx(1);
    Ze_Expr expr(u"qty * 10 + price");
    Plain(expr, ctx);
    for (const Step& step : steps) {
        step.apply();
        const Outcome plain = Plain(expr, ctx);
        EXPECT_EQ(General(expr, ctx), plain) << step.what;
        EXPECT_EQ(step.value, plain.value) << step.what;
    }
}

}  // namespace
