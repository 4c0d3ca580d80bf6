// Component costs: creating 500 components of the test plug-in from the
// attributes of a form element and destroying them (the cost per component
// is the time per iteration divided by 500), and reading and writing
// properties by name through the dispatch tables, side by side with a
// std::unordered_map lookup of the same names. Each round of destroys ends
// with the message loop's turn, which frees whatever they kept for it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "form_ops_stub.h"
#include "steady_state.h"
#include "ze_component.h"
#include "ze_context.h"
#include "ze_frameobject.h"
#include "ze_module.h"
#include "ze_platformglobal.h"

namespace {

const bool kHeadless = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

// A context with nothing behind its program operations.
using BenchContext = StubFormOps<Ze_Context>;

struct Plugin {
    Plugin() {
        loaded = module.LoadFrameModule(Ze_WString(ZE_COMPONENT_FIXTURE_DIR), u"FxComponentU", ze_FrameVersionComponent)
                     .GetLastCode() == 0;
    }
    std::unique_ptr<Ze_Component> Create() {
        return std::unique_ptr<Ze_Component>(
            static_cast<Ze_Component*>(module.CreateFrameObject(u"PLATFORMCOMPONENT", nullptr)));
    }
    Ze_Module module;
    bool loaded = false;
};

Plugin& GetPlugin() {
    static Plugin plugin;
    return plugin;
}

Ze_NamedStrList ElementAttributes() {
    Ze_NamedStrList attrs;
    attrs.AddStr(u"id", u"edit", 0);
    attrs.AddStr(u"left", u"10", 0);
    attrs.AddStr(u"top", u"20", 0);
    attrs.AddStr(u"width", u"100", 0);
    attrs.AddStr(u"height", u"24", 0);
    attrs.AddStr(u"color", u"#102030", 0);
    attrs.AddStr(u"border", u"sunken", 0);
    attrs.AddStr(u"onclick", u"edit_click", 0);
    return attrs;
}

void BM_CreateAndDestroy500(benchmark::State& state) {
    Plugin& plugin = GetPlugin();
    if (!plugin.loaded) {
        state.SkipWithError("test component plug-in not found");
        return;
    }
    BenchContext context;
    const Ze_NamedStrList attrs = ElementAttributes();
    std::vector<std::unique_ptr<Ze_Component>> components(500);
    const bench::DriftCheck drift(state);
    for (auto _ : state) {
        for (auto& component : components) {
            component = plugin.Create();
            (void)component->InitObject(&context);
            benchmark::DoNotOptimize(component->SuperCreateComponent(u"edit", &attrs, nullptr, 10, 0));
        }
        for (auto& component : components) {
            (void)component->SuperDestroyComponent();
            component.reset();
        }
        bench::RunLoopTurnWithoutPaint();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_CreateAndDestroy500)->Unit(benchmark::kMillisecond);

const char16_t* const kNames[] = {u"Left", u"top", u"Width", u"HEIGHT", u"Color", u"Text", u"Visible", u"Border"};

void BM_PropertyByNameDispatch(benchmark::State& state) {
    Plugin& plugin = GetPlugin();
    if (!plugin.loaded) {
        state.SkipWithError("test component plug-in not found");
        return;
    }
    BenchContext context;
    std::unique_ptr<Ze_Component> component = plugin.Create();
    (void)component->InitObject(&context);
    const Ze_Variant value(5);
    Ze_Variant out;
    for (auto _ : state) {
        for (const char16_t* name : kNames) {
            benchmark::DoNotOptimize(component->SetProperty(&context, name, nullptr, value));
            benchmark::DoNotOptimize(component->GetProperty(&context, name, nullptr, out));
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * static_cast<long>(std::size(kNames)));
}
BENCHMARK(BM_PropertyByNameDispatch);

// The same names looked up in a hash map of lower-cased names to values,
// read and written: the anchor for the table dispatch above.
void BM_PropertyByNameHashMap(benchmark::State& state) {
    std::unordered_map<std::u16string, Ze_Variant> properties;
    for (const char16_t* name : {u"left", u"top", u"width", u"height", u"color", u"text", u"visible", u"border"})
        properties.emplace(name, Ze_Variant(0));
    const Ze_Variant value(5);
    Ze_Variant out;
    for (auto _ : state) {
        for (const char16_t* name : kNames) {
            std::u16string key(name);
            for (char16_t& c : key)
                if (c >= u'A' && c <= u'Z')
                    c = static_cast<char16_t>(c - u'A' + u'a');
            properties[key] = value;
            out = properties.find(key)->second;
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * static_cast<long>(std::size(kNames)));
}
BENCHMARK(BM_PropertyByNameHashMap);

}  // namespace

BENCHMARK_MAIN();
