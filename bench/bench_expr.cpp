// Expression evaluation: a per-row condition over a 100,000-row dataset and
// a pure arithmetic loop, each once with the resolution caches applied (the
// same context every time) and once without them (two contexts taking
// turns), beside Lua 5.4 doing the same work.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "ze_colinfo.h"
#include "ze_dataset.h"
#include "ze_expr.h"
#include "ze_exprcontext.h"

namespace {

constexpr int kRows = 100000;

const Ze_Dataset& Rows() {
    static const std::unique_ptr<Ze_Dataset> ds = [] {
        auto d = std::make_unique<Ze_Dataset>();
        d->SetId(u"items", -1);
        d->AddColumn(u"price", ZE_COL_DECIMAL, 8, ZE_SUMM_NONE);
        d->AddColumn(u"qty", ZE_COL_INT, 4, ZE_SUMM_NONE);
        d->AddColumn(u"name", ZE_COL_STRING, 10, ZE_SUMM_NONE);
        for (int k = 0; k < kRows; ++k) {
            const int row = d->AppendRow(0);
            const Ze_Variant price(static_cast<double>(k % 50) + 0.5);
            const Ze_Variant qty(k % 7);
            const Ze_Variant name(k % 5 == 0 ? u"" : u"item");
            d->SetColumn(row, 0, &price);
            d->SetColumn(row, 1, &qty);
            d->SetColumn(row, 2, &name);
        }
        return d;
    }();
    return *ds;
}

void RowCondition(benchmark::State& state, bool cached) {
    Ze_Dataset ds(Rows());
    Ze_ExprContext first(nullptr, nullptr, &ds, nullptr, nullptr);
    Ze_ExprContext second(nullptr, nullptr, &ds, nullptr, nullptr);
    Ze_Expr expr(u"price * qty > 100 && name != \"\"");
    Ze_Variant out;
    for (auto _ : state) {
        int hits = 0;
        for (int row = 0; row < kRows; ++row) {
            Ze_ExprContext& ctx = cached || row % 2 == 0 ? first : second;
            ctx.SetRowIdx(row);
            expr.ExecExpr(&ctx, out);
            hits += out.ToInteger();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RowCondition_Cached(benchmark::State& state) {
    RowCondition(state, true);
}
void BM_RowCondition_Uncached(benchmark::State& state) {
    RowCondition(state, false);
}

void Arithmetic(benchmark::State& state, bool cached) {
    Ze_VariableList vars(1);
    vars.AddVariable(u"x", Ze_Variant(0));
    Ze_ExprContext first(nullptr, nullptr, nullptr, &vars, nullptr);
    Ze_ExprContext second(nullptr, nullptr, nullptr, &vars, nullptr);
    Ze_Expr expr(u"(x * 3 + 7) % 11 - x / 4");
    Ze_Variable* x = vars.GetSafeItem(0);
    Ze_Variant out;
    for (auto _ : state) {
        double sum = 0;
        for (int k = 0; k < kRows; ++k) {
            x->SetVar(Ze_Variant(k));
            expr.ExecExpr(cached || k % 2 == 0 ? &first : &second, out);
            sum += out.ToDouble();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Arithmetic_Cached(benchmark::State& state) {
    Arithmetic(state, true);
}
void BM_Arithmetic_Uncached(benchmark::State& state) {
    Arithmetic(state, false);
}

// Lua keeps the same rows in three arrays and runs the same condition.
void BM_RowCondition_Lua(benchmark::State& state) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string setup =
        "price, qty, name = {}, {}, {}\n"
        "for k = 0, " +
        std::to_string(kRows - 1) +
        " do\n"
        "  price[k + 1] = (k % 50) + 0.5; qty[k + 1] = k % 7\n"
        "  name[k + 1] = (k % 5 == 0) and '' or 'item'\n"
        "end\n"
        "function run()\n"
        "  local hits = 0\n"
        "  for i = 1, #price do\n"
        "    if price[i] * qty[i] > 100 and name[i] ~= '' then hits = hits + 1 end\n"
        "  end\n"
        "  return hits\n"
        "end\n";
    luaL_dostring(L, setup.c_str());
    for (auto _ : state) {
        lua_getglobal(L, "run");
        lua_call(L, 0, 1);
        benchmark::DoNotOptimize(lua_tointeger(L, -1));
        lua_pop(L, 1);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    lua_close(L);
}

void BM_Arithmetic_Lua(benchmark::State& state) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string setup =
        "function run()\n"
        "  local sum = 0\n"
        "  for x = 0, " +
        std::to_string(kRows - 1) +
        " do sum = sum + ((x * 3 + 7) % 11 - x / 4) end\n"
        "  return sum\n"
        "end\n";
    luaL_dostring(L, setup.c_str());
    for (auto _ : state) {
        lua_getglobal(L, "run");
        lua_call(L, 0, 1);
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    lua_close(L);
}

}  // namespace

BENCHMARK(BM_RowCondition_Cached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowCondition_Uncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowCondition_Lua)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arithmetic_Cached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arithmetic_Uncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arithmetic_Lua)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
