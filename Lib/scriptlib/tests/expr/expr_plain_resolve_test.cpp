// A context's first evaluation through the plain form (which resolves the
// names itself) against the general pass alone: two copies of each text,
// one evaluated with ExecExpr, one with ExecExprObj, go through the same
// contexts in the same order while variables appear and rows move. After
// every run both must have given the same outcome, asked the contexts the
// same number of questions and left the same caches behind. Hand-picked
// texts and texts made by a small grammar.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "expr_test_support.h"
#include "script_engine.h"

namespace {

std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::u16string Number(long long n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

std::u16string Pointer(const void* p) {
    return p == nullptr ? u"-" : Number(reinterpret_cast<long long>(p) & 0xFFFFFF);
}

// One cache as text: kind, skip and what it points at.
std::u16string DescribeCache(const Ze_ExprOp& op) {
    const Ze_ExprObjInfo* cache = op.PeekCache();
    if (cache == nullptr)
        return u"none;";
    std::u16string d = Number(cache->GetKind()) + u"/" + Number(op.skip) + u":";
    switch (cache->GetKind()) {
    case ZE_OBJ_VALUE:
        d += std::u16string(cache->GetConstValue().GetTypeString()) + u"=" + ToU16(cache->GetConstValue().ToString());
        break;
    case ZE_OBJ_VARIABLE:
    case ZE_OBJ_AUTOVAR: {
        const Ze_ExprObjVar& var = cache->GetConstObjVar();
        d += Pointer(var.context) + u"," + ToU16(var.name) + u"," + Pointer(var.variable);
        break;
    }
    case ZE_OBJ_RESERVED: {
        const Ze_ExprObjRsvVar& rsv = cache->GetConstObjRsvVar();
        d += Pointer(rsv.context) + u"," + ToU16(rsv.name) + (rsv.accessor != nullptr ? u",a" : u",-");
        break;
    }
    case ZE_OBJ_COLUMN: {
        const Ze_ExprObjColumn& column = cache->GetConstObjColumn();
        d += Pointer(column.object.GetComponent()) + u"," + ToU16(column.name) + u"," + Number(column.row) + u"," +
             Number(column.colHint);
        break;
    }
    default:
        if (const Ze_VarObject* object = cache->GetVarObject(); object != nullptr)
            d += Pointer(object->GetComponent());
        break;
    }
    return d + u";";
}

std::u16string DescribeCaches(const Ze_Expr& expr) {
    std::u16string d;
    const Ze_ExprOpList& ops = expr.GetOpList();
    for (int i = 0; i < ops.Count(); ++i)
        d += DescribeCache(ops[i]);
    return d;
}

std::u16string DescribeResult(const Ze_Result& r, const Ze_Variant& value) {
    std::u16string d = Number(r.GetLastCode());
    d.append(u" ").append(value.GetTypeString()).append(u" ").append(ToU16(value.ToString()));
    for (int k = 0; k < r.Count(); ++k) {
        d.append(u" ").append(Number(r[k].code)).append(u":");
        for (int a = 0; a < r[k].args.Count(); ++a)
            d.append(ToU16(r[k].args.GetItemNN(a))).append(u",");
    }
    return d;
}

std::u16string ViaPlain(Ze_Expr& expr, Ze_ExprContext& ctx) {
    Ze_Variant out;
    const Ze_Result r = Ze_ExprRunner::Exec(expr, &ctx, out);
    return DescribeResult(r, out);
}

std::u16string ViaGeneral(Ze_Expr& expr, Ze_ExprContext& ctx) {
    Ze_Variant out;
    const Ze_Result r = RunGeneralPass(expr, ctx, out);
    return DescribeResult(r, out);
}

// Two contexts over one dataset; the first belongs to a script whose joins
// may be 8 units long at most, and its variables come from a parent.
struct World {
    World() {
        FillDataset(ds, {u"pen", u"", u"ink"});
        parentVars.AddVariable(u"x", Ze_Variant(2));
        parentVars.AddVariable(u"s", Ze_Variant(u"abcde"));
        ownVars.AddVariable(u"x", Ze_Variant(3));
        script.SetRunLimit(0, 0, 8);
        first.SetRowIdx(1);
        second.SetRowIdx(0);
    }
    Ze_Dataset ds;
    Ze_VariableList parentVars{1};
    Ze_VariableList limitedVars{1};
    Ze_VariableList ownVars{1};
    Ze_Script script;
    Ze_ExprContext parent{nullptr, nullptr, nullptr, &parentVars, nullptr};
    CountingContext first{&parent, &script, &ds, &limitedVars, nullptr};
    CountingContext second{nullptr, nullptr, &ds, &ownVars, nullptr};
};

// Each move changes something, then evaluates in one context; the caches
// are set aside whenever the context differs from the last.
using Moves = std::vector<std::pair<std::function<void()>, CountingContext*>>;

Moves WorldMoves(World& world) {
    return {
        {[] {}, &world.first},
        {[] {}, &world.first},
        {[] {}, &world.second},
        {[&] { world.ownVars.AddVariable(u"y", Ze_Variant(40)); }, &world.second},
        {[] {}, &world.first},
        {[&] { world.limitedVars.AddVariable(u"x", Ze_Variant(u"longer")); }, &world.first},
        {[] {}, &world.second},
        {[&] { world.limitedVars.AddVariable(u"y", Ze_Variant(5)); }, &world.first},
        {[&] { world.second.SetRowIdx(7); }, &world.second},
        {[&] { world.first.SetRowIdx(7); }, &world.first},
        {[] {}, &world.second},
    };
}

// Two copies of text, one evaluated with ExecExpr, one with ExecExprObj,
// through the same moves: after every run the outcomes, the lookups and the
// caches must be the same.
void ExpectSameAlong(const std::u16string& text, const Moves& moves) {
    Ze_Expr plain(text.c_str());
    Ze_Expr general(text.c_str());
    int move = 0;
    for (const auto& [change, ctx] : moves) {
        change();
        const int before = ctx->lookups;
        const std::u16string viaGeneral = ViaGeneral(general, *ctx);
        const int generalLookups = ctx->lookups - before;
        const std::u16string viaPlain = ViaPlain(plain, *ctx);
        const int plainLookups = ctx->lookups - before - generalLookups;
        const std::string where = "move " + std::to_string(move) + " of " + Narrow(text);
        EXPECT_EQ(Narrow(viaGeneral), Narrow(viaPlain)) << where;
        EXPECT_EQ(generalLookups, plainLookups) << where;
        EXPECT_EQ(Narrow(DescribeCaches(general)), Narrow(DescribeCaches(plain))) << where;
        ++move;
    }
}

void ExpectPlainMatchesGeneral(const std::u16string& text) {
    World world;
    ExpectSameAlong(text, WorldMoves(world));
}

// A context whose dataset can be swapped between runs; it then takes a new
// serial, as its owner does when its names may stand for other things.
class SwappingContext : public CountingContext {
public:
    using CountingContext::CountingContext;
    void Swap(Ze_Dataset* dataset) {
        GetDefaultDataset()->SetDataset(dataset);
        RenewSerial();
    }
};

// Contexts whose names stand for other things from one run to the next:
// two datasets whose columns sit at other indexes, a context where the
// columns' names are variables (one added on the way), and a dataset that
// is swapped for another under a context between runs.
struct ShiftingWorld {
    ShiftingWorld() {
        FillDataset(narrow, {u"pen", u"", u"ink"});
        wide.SetId(u"wide", -1);
        wide.AddColumn(u"aa", ZE_COL_INT, 4, ZE_SUMM_NONE);
        wide.AddColumn(u"name", ZE_COL_STRING, 20, ZE_SUMM_NONE);
        wide.AddColumn(u"price", ZE_COL_DECIMAL, 8, ZE_SUMM_NONE);
        wide.AddColumn(u"qty", ZE_COL_INT, 4, ZE_SUMM_NONE);
        const int row = wide.AppendRow(0);
        const Ze_Variant aa(9);
        const Ze_Variant name(u"wide");
        const Ze_Variant price(2.5);
        const Ze_Variant qty(-4);
        wide.SetColumn(row, 0, &aa);
        wide.SetColumn(row, 1, &name);
        wide.SetColumn(row, 2, &price);
        wide.SetColumn(row, 3, &qty);
        vars.AddVariable(u"qty", Ze_Variant(100));
        vars.AddVariable(u"name", Ze_Variant(u"var"));
        vars.AddVariable(u"x", Ze_Variant(6));
        overNarrow.SetRowIdx(2);
        overWide.SetRowIdx(0);
        swapped.SetRowIdx(0);
    }
    Ze_Dataset narrow;
    Ze_Dataset wide;
    Ze_VariableList vars{1};
    CountingContext overNarrow{nullptr, nullptr, &narrow, nullptr, nullptr};
    CountingContext overWide{nullptr, nullptr, &wide, nullptr, nullptr};
    CountingContext onlyVars{nullptr, nullptr, nullptr, &vars, nullptr};
    SwappingContext swapped{nullptr, nullptr, &narrow, &vars, nullptr};
};

Moves ShiftingMoves(ShiftingWorld& world) {
    return {
        {[] {}, &world.overNarrow},
        {[] {}, &world.overWide},
        {[] {}, &world.onlyVars},
        {[] {}, &world.overNarrow},
        {[&] { world.vars.AddVariable(u"price", Ze_Variant(0.5)); }, &world.onlyVars},
        {[] {}, &world.overWide},
        {[] {}, &world.swapped},
        {[&] { world.swapped.Swap(&world.wide); }, &world.swapped},
        {[] {}, &world.onlyVars},
        {[] {}, &world.overNarrow},
    };
}

TEST(ExprPlainResolve, FirstRunsMatchTheGeneralPassInOutcomeLookupsAndCaches) {
    const char16_t* texts[] = {
        u"x * 2 + qty",
        u"price > 15 && name != ''",
        u"rowidx + qty - x",
        u"x + y * 2",
        u"y",
        u"s + s + x",
        u"s + (x + s)",
        u"x + curdata",
        u"curdata",
        u"qty + zz + x",
        u"count - rowidx",
        u"x + name + s",
        u"(s + 1) + (y + x) * 2",
        u"!qty || (x)",
        u"'lit' + 1.5",
        u"x x",
    };
    for (const char16_t* text : texts)
        ExpectPlainMatchesGeneral(text);
}

// A small grammar's expressions, made from a fixed seed: names of every
// kind, literals, the value operators, unary signs and brackets.
class ExpressionMaker {
public:
    std::u16string Make(int depth) {
        if (depth == 0 || Pick(3) == 0)
            return Operand();
        std::u16string text;
        switch (Pick(4)) {
        case 0:
            text.push_back(u'(');
            text += Make(depth - 1);
            text.push_back(u')');
            break;
        case 1:
            text.push_back(Pick(2) == 0 ? u'-' : u'!');
            text += Make(depth - 1);
            break;
        default: {
            text += Make(depth - 1);
            text.push_back(u' ');
            text += kOperators[Pick(std::size(kOperators))];
            text.push_back(u' ');
            text += Make(depth - 1);
            break;
        }
        }
        return text;
    }

private:
    std::size_t Pick(std::size_t n) {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>(m_state >> 33) % n;
    }
    std::u16string Operand() { return kOperands[Pick(std::size(kOperands))]; }

    static constexpr const char16_t* kOperands[] = {u"x",   u"s",      u"y",       u"qty",  u"price", u"name",
                                                    u"zz",  u"rowidx", u"curdata", u"1",    u"2.5",   u"0",
                                                    u"'a'", u"''",     u"true",    u"null", u"QTY",   u"7"};
    static constexpr const char16_t* kOperators[] = {u"+", u"-",  u"*", u"/",  u"%",  u"==", u"!=",
                                                     u"<", u"<=", u">", u">=", u"&&", u"||"};
    std::uint64_t m_state = 12345;
};

TEST(ExprPlainResolve, GeneratedExpressionsMatchTheGeneralPass) {
    ExpressionMaker maker;
    for (int k = 0; k < 300; ++k)
        ExpectPlainMatchesGeneral(maker.Make(1 + k % 4));
}

// The caches a context leaves are set aside and written over by the next:
// names that move to other columns, become variables or are no longer
// found, and literals between them, must come out as if written afresh.
TEST(ExprPlainResolve, NamesThatChangeMeaningBetweenContextsMatchTheGeneralPass) {
    for (const char16_t* text : {u"price * qty > 1 && name != ''", u"qty + x", u"name + 'x' + price", u"aa - qty * 2",
                                 u"x + price / 2", u"(qty) + 'lit' + 1.5"}) {
        ShiftingWorld world;
        ExpectSameAlong(text, ShiftingMoves(world));
    }
    ExpressionMaker maker;
    for (int k = 0; k < 100; ++k) {
        ShiftingWorld world;
        ExpectSameAlong(maker.Make(1 + k % 4), ShiftingMoves(world));
    }
}

// What the plain form's first runs give, recorded: a join past the
// script's limit fails with the out-of-memory code after the names before
// it were cached and before the name after it was looked up, and an
// unknown name is asked again on every run until it can be read.
TEST(ExprPlainResolve, FailuresAndUnknownNamesOnAFirstRun) {
    World world;
    Ze_Expr join(u"s + s + x");
    Ze_Variant out;
    EXPECT_EQ(static_cast<int>(0x81000112), Ze_ExprRunner::Exec(join, &world.first, out).GetLastCode());
    EXPECT_EQ(2, world.first.lookups);
    EXPECT_EQ(std::u16string(u"null"), out.GetTypeString());
    const Ze_ExprOpList& ops = join.GetOpList();
    int cached = 0;
    for (int i = 0; i < ops.Count(); ++i)
        cached += ops[i].PeekCache() != nullptr ? 1 : 0;
    EXPECT_EQ(2, cached);

    Ze_Expr unknown(u"x + zz");
    EXPECT_EQ(ZE_MSG_CANNOT_READ, Ze_ExprRunner::Exec(unknown, &world.second, out).GetLastCode());
    const int afterFirst = world.second.lookups;
    EXPECT_EQ(2, afterFirst);
    EXPECT_EQ(ZE_MSG_CANNOT_READ, Ze_ExprRunner::Exec(unknown, &world.second, out).GetLastCode());
    EXPECT_EQ(afterFirst + 1, world.second.lookups);
    world.ownVars.AddVariable(u"zz", Ze_Variant(10));
    EXPECT_EQ(0, Ze_ExprRunner::Exec(unknown, &world.second, out).GetLastCode());
    EXPECT_EQ(u"13", ToU16(out.ToString()));
}

}  // namespace
