// Expression evaluation: a per-row condition over a 100,000-row dataset and
// a pure arithmetic loop, each once with the resolution caches applied (the
// same context every time) and once without them (two contexts taking
// turns), and a grid repaint (one condition per visible cell), beside Lua
// 5.4 doing the same work.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "expr/expr_runner.h"
#include "ze_colinfo.h"
#include "ze_dataset.h"
#include "ze_expr.h"
#include "ze_exprcontext.h"

namespace {

// Times the expression engine against Lua by running whole sweeps over the same values and
// reporting items per second. Rows fills one dataset; RowCondition and BM_GridRepaint copy it,
// point contexts at the copy, set a row and then call Exec, while Arithmetic feeds its variable
// through a shared list. Sweep drives the C++ bodies and RunLua the Lua ones, and both hand the
// sum to DoNotOptimize so the work cannot be dropped. Sizes come from shared constants, but the
// data formulas and conditions are written out on both sides, so a change to one needs the same
// change in the other.
constexpr int kRows = 100000;

const Ze_Dataset& Rows() {
    // The static local is filled on the first call only, so later benchmarks in the same process
    // skip the 100,000 appends.
    static const std::unique_ptr<Ze_Dataset> ds = [] {
        auto d = std::make_unique<Ze_Dataset>();
        d->SetId(u"items", -1);
        d->AddColumn(u"price", ZE_COL_DECIMAL, 8, ZE_SUMM_NONE);
        d->AddColumn(u"qty", ZE_COL_INT, 4, ZE_SUMM_NONE);
        d->AddColumn(u"name", ZE_COL_STRING, 10, ZE_SUMM_NONE);
        for (int k = 0; k < kRows; ++k) {
            const int row = d->AppendRow(0);
            // Row 48 gets price 48.5, qty 6 and "item": 291 passes the condition of RowCondition.
            // Row 45 gets 45.5 and 3, which is 136.5, but its name is empty because 45 divides by
            // 5, so it fails on the second half.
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

// Runs pass (one sweep, answering what it adds up) once per iteration and
// counts items per sweep; the sum goes to DoNotOptimize.
template <class Pass>
void Sweep(benchmark::State& state, std::int64_t items, Pass pass) {
    for (auto _ : state)
        benchmark::DoNotOptimize(pass());
    // Set after the loop, when the iteration count is final; the 64-bit item count keeps the
    // product from overflowing an int.
    state.SetItemsProcessed(state.iterations() * items);
}

void RowCondition(benchmark::State& state, bool cached) {
    // The copy, contexts and expression are made before Sweep starts, so their construction is not
    // timed. The dataset is declared ahead of the contexts that hold its address and therefore
    // outlives them.
    Ze_Dataset ds(Rows());
    Ze_ExprContext first(nullptr, nullptr, &ds, nullptr, nullptr);
    Ze_ExprContext second(nullptr, nullptr, &ds, nullptr, nullptr);
    Ze_Expr expr(u"price * qty > 100 && name != \"\"");
    Ze_Variant out;
    Sweep(state, kRows, [&] {
        int hits = 0;
        for (int row = 0; row < kRows; ++row) {
            // Uncached, even rows use first and odd rows second, so consecutive calls never share
            // a context. This holds across sweeps too: row 99999 ends on second and row 0 starts
            // on first.
            Ze_ExprContext& ctx = cached || row % 2 == 0 ? first : second;
            // The row must be set on the context chosen for this call, before Exec; the other one
            // still holds the row of its own last turn.
            ctx.SetRowIdx(row);
            Ze_ExprRunner::Exec(expr, &ctx, out);
            hits += out.ToInteger();
        }
        return hits;
    });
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
    // Fetched once so that the timed loop has no lookup in the list; the pointer is used as long
    // as vars lives.
    Ze_Variable* x = vars.GetSafeItem(0);
    Ze_Variant out;
    Sweep(state, kRows, [&] {
        double sum = 0;
        for (int k = 0; k < kRows; ++k) {
            // Both contexts were given the same list, so this one store reaches whichever of them
            // evaluates next.
            x->SetVar(Ze_Variant(k));
            Ze_ExprRunner::Exec(expr, cached || k % 2 == 0 ? &first : &second, out);
            sum += out.ToDouble();
        }
        return sum;
    });
}

void BM_Arithmetic_Cached(benchmark::State& state) {
    Arithmetic(state, true);
}
void BM_Arithmetic_Uncached(benchmark::State& state) {
    Arithmetic(state, false);
}

// The Lua rows: the same values in three arrays, indexed from 1.
std::string LuaRows() {
    // The three arrays are globals so that the run function appended after this text can read
    // them. A Lua for loop includes its limit, hence kRows - 1, and row 48 lands at index 49.
    return "price, qty, name = {}, {}, {}\n"
           "for k = 0, " +
           std::to_string(kRows - 1) +
           " do\n"
           "  price[k + 1] = (k % 50) + 0.5; qty[k + 1] = k % 7\n"
           "  name[k + 1] = (k % 5 == 0) and '' or 'item'\n"
           "end\n";
}

// Runs setup, then the global function run once per iteration.
void RunLua(benchmark::State& state, const std::string& setup, std::int64_t items) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // Runs the setup text once, untimed, which fills the arrays where there are any and defines
    // the global run.
    luaL_dostring(L, setup.c_str());
    for (auto _ : state) {
        // lua_call removes the function from the stack, so it has to be pushed again for each
        // iteration.
        lua_getglobal(L, "run");
        lua_call(L, 0, 1);
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        // Popped only after the number is read; without it the stack would grow by one value per
        // iteration.
        lua_pop(L, 1);
    }
    state.SetItemsProcessed(state.iterations() * items);
    lua_close(L);
}

// Lua keeps the same rows in three arrays and runs the same condition.
void BM_RowCondition_Lua(benchmark::State& state) {
    RunLua(state,
           LuaRows() +
               "function run()\n"
               "  local hits = 0\n"
               "  for i = 1, #price do\n"
               "    if price[i] * qty[i] > 100 and name[i] ~= '' then hits = hits + 1 end\n"
               "  end\n"
               "  return hits\n"
               "end\n",
           kRows);
}

void BM_Arithmetic_Lua(benchmark::State& state) {
    // Here x is the loop's own local, whereas Arithmetic stores x into a variable before each
    // Exec, so the C++ time includes that store.
    RunLua(state,
           "function run()\n"
           "  local sum = 0\n"
           "  for x = 0, " +
               std::to_string(kRows - 1) +
               " do sum = sum + ((x * 3 + 7) % 11 - x / 4) end\n"
               "  return sum\n"
               "end\n",
           kRows);
}

// A grid of 10 columns with one condition each, 20 rows visible: a repaint
// evaluates every visible cell's condition once with the grid's context;
// each repaint scrolls, and one iteration is 1,000 repaints.
constexpr int kGridRows = 20;
constexpr int kRepaints = 1000;
// These may name only the columns made in Rows, and each has its counterpart at the same place in
// the Lua list of BM_GridRepaint_Lua.
constexpr const char16_t* kGridConditions[] = {
    u"qty > 3",
    u"price * qty > 100",
    u"name != \"\"",
    u"price >= 25 && qty < 5",
    u"qty % 2 == 0",
    u"price + qty > 30",
    u"name == \"item\" || qty == 0",
    u"price / 2 > 10",
    u"-qty < -2",
    u"price * 2 - qty * 3 > 40",
};
// Follows the array, so an added condition raises the item count of both grid rows; the Lua list
// has to be extended by hand to match.
constexpr int kGridColumns = static_cast<int>(std::size(kGridConditions));

int FirstVisibleRow(int repaint) {
    // The modulo keeps the last visible row inside the data: first is at most 99979, so the window
    // ends at 99998 or earlier. Each repaint moves 7 rows, so windows 0-19 and 7-26 share 13 rows.
    return repaint * 7 % (kRows - kGridRows);
}

void BM_GridRepaint(benchmark::State& state) {
    Ze_Dataset ds(Rows());
    Ze_ExprContext ctx(nullptr, nullptr, &ds, nullptr, nullptr);
    std::vector<Ze_Expr> conditions;
    for (const char16_t* text : kGridConditions)
        conditions.emplace_back(text);
    Ze_Variant out;
    // 1,000 repaints of 20 rows and 10 columns make 200,000 evaluations per iteration.
    Sweep(state, kRepaints * kGridRows * kGridColumns, [&] {
        int marked = 0;
        for (int repaint = 0; repaint < kRepaints; ++repaint) {
            const int first = FirstVisibleRow(repaint);
            for (int row = first; row < first + kGridRows; ++row) {
                // Once per row is enough, since the ten conditions that follow read the same row.
                ctx.SetRowIdx(row);
                // Taken by reference so that Exec works on the stored expression and not on a copy
                // made for each cell.
                for (Ze_Expr& condition : conditions) {
                    Ze_ExprRunner::Exec(condition, &ctx, out);
                    marked += out.ToInteger();
                }
            }
        }
        return marked;
    });
}

// Lua keeps the rows in three arrays and the conditions as functions of the
// row number, called once per visible cell.
void BM_GridRepaint_Lua(benchmark::State& state) {
    // Lua cannot add booleans, so b turns each answer into 1 or 0. The row loop is shifted by one
    // for the arrays: repaint 3 has first 21, which is rows 21-40 in C++ and indexes 22-41 here.
    const std::string setup = LuaRows() +
                              "local b = function(c) return c and 1 or 0 end\n"
                              "local conditions = {\n"
                              "  function(i) return b(qty[i] > 3) end,\n"
                              "  function(i) return b(price[i] * qty[i] > 100) end,\n"
                              "  function(i) return b(name[i] ~= '') end,\n"
                              "  function(i) return b(price[i] >= 25 and qty[i] < 5) end,\n"
                              "  function(i) return b(qty[i] % 2 == 0) end,\n"
                              "  function(i) return b(price[i] + qty[i] > 30) end,\n"
                              "  function(i) return b(name[i] == 'item' or qty[i] == 0) end,\n"
                              "  function(i) return b(price[i] / 2 > 10) end,\n"
                              "  function(i) return b(-qty[i] < -2) end,\n"
                              "  function(i) return b(price[i] * 2 - qty[i] * 3 > 40) end,\n"
                              "}\n"
                              "function run()\n"
                              "  local marked = 0\n"
                              "  for repaint = 0, " +
                              std::to_string(kRepaints - 1) +
                              " do\n"
                              "    local first = repaint * 7 % " +
                              std::to_string(kRows - kGridRows) +
                              "\n"
                              "    for row = first + 1, first + " +
                              std::to_string(kGridRows) +
                              " do\n"
                              "      for c = 1, #conditions do marked = marked + conditions[c](row) end\n"
                              "    end\n"
                              "  end\n"
                              "  return marked\n"
                              "end\n";
    RunLua(state, setup, kRepaints * kGridRows * kGridColumns);
}

}  // namespace

// Registration order is the order of the report, which puts each Lua row right after the C++ rows
// it is compared with.
BENCHMARK(BM_RowCondition_Cached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowCondition_Uncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowCondition_Lua)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arithmetic_Cached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arithmetic_Uncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arithmetic_Lua)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRepaint_Lua)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
