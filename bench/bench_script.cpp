// A script loop of many iterations with arithmetic, string concatenation
// and a function call, run by the script engine and by Lua 5.4 on the same
// work. The state argument is the iteration count.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <string>

#include "script_engine.h"

namespace {

// The string is cleared whenever i is a multiple of 64, after the append, so it never grows past
// 64 characters and concatenation cost stays bounded. The added term cycles through 0, 2, 4, 6, 1,
// 3, 5.
constexpr const char16_t* kScript =
    u"function add(a, b) { return a + b; }\n"
    u"function run(n) {\n"
    u"    var sum = 0; var s = '';\n"
    u"    for (var i = 0; i < n; i += 1) {\n"
    u"        sum = add(sum, i * 2 % 7);\n"
    u"        s = s + 'x';\n"
    u"        if (i % 64 == 0) s = '';\n"
    u"    }\n"
    u"    return sum;\n"
    u"}\n";

// Lua's for includes its upper bound, hence n - 1 for the same n steps. run is global so that
// lua_getglobal can find it.
constexpr const char* kLua =
    "local function add(a, b) return a + b end\n"
    "function run(n)\n"
    "    local sum = 0; local s = ''\n"
    "    for i = 0, n - 1 do\n"
    "        sum = add(sum, i * 2 % 7)\n"
    "        s = s .. 'x'\n"
    "        if i % 64 == 0 then s = '' end\n"
    "    end\n"
    "    return sum\n"
    "end\n";

void BM_ScriptLoop(benchmark::State& state) {
    Ze_Script script;
    if (script.Parse(Ze_WString(kScript), nullptr, nullptr).GetLastCode() != 0) {
        state.SkipWithError("the benchmark script does not parse");
        return;
    }
    // Parsing and the global code run once, before timing, so the loop measures calls of run
    // alone.
    script.ExecGlobal();
    Ze_Variant n(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Ze_Variant ret;
        script.ExecFunc(Ze_WString(u"run"), 1, &n, ret);
        benchmark::DoNotOptimize(ret);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LuaLoop(benchmark::State& state) {
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    luaL_dostring(lua, kLua);
    for (auto _ : state) {
        // lua_call consumes the function and its argument, so both are pushed again each time.
        lua_getglobal(lua, "run");
        lua_pushinteger(lua, state.range(0));
        lua_call(lua, 1, 1);
        benchmark::DoNotOptimize(lua_tointeger(lua, -1));
        // Drops the result; otherwise the stack would grow by one slot per iteration.
        lua_pop(lua, 1);
    }
    lua_close(lua);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// With 1000000 steps the sum is 142857 * 21 = 2999997.
BENCHMARK(BM_ScriptLoop)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaLoop)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
