// Loading a generated form and dataset document of about 5 MB: the system's
// XML document from bytes (UTF-8, as a transaction reply arrives) and from
// UTF-16 text, beside pugixml parsing the same bytes; and a small reply,
// whose load is mostly fixed cost. Each load is measured
// twice: as a steady state (many loads in one warmed process) and as a first
// load in a fresh child process, which also reports the peak memory the load
// added, beside pugixml's on the same bytes.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <string>

#include "fresh_process_probe.h"
#include "ze_xmldom.h"

namespace {

// A form definition with components, then a dataset with columns and rows,
// then variables, repeated until the text reaches about targetBytes.
std::string MakeDocument(std::size_t targetBytes) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>\n<Form id=\"main\" width=\"240\" height=\"320\">\n"
        "<Script><![CDATA[function fn_click(obj) { if (a < b) trace(\"x\"); }]]></Script>\n<Components>\n";
    for (int i = 0; i < 400; ++i) {
        const std::string n = std::to_string(i);
        xml += "  <Button id=\"btn" + n + "\" left=\"" + std::to_string(i % 200) + "\" top=\"" + std::to_string(i * 3) +
               "\" width=\"100\" height=\"24\" text=\"Button &amp; " + n + "\" OnClick=\"fn_click\"/>\n";
    }
    xml += "</Components>\n</Form>\n<Dataset id=\"ds_main\">\n<ColumnInfo>\n";
    for (int c = 0; c < 8; ++c)
        xml += "  <Column id=\"COL" + std::to_string(c) + "\" type=\"STRING\" size=\"64\"/>\n";
    xml += "</ColumnInfo>\n<Rows>\n";
    for (int r = 0; xml.size() < targetBytes; ++r) {
        xml += "  <Row>";
        for (int c = 0; c < 8; ++c) {
            const std::string col = "COL" + std::to_string(c);
            xml += "<" + col + ">value " + std::to_string(r * 8 + c) + (c == 3 ? " &lt;x&gt;" : "") + "</" + col + ">";
        }
        xml += "</Row>\n";
    }
    xml += "</Rows>\n</Dataset>\n<params><param id=\"ErrorCode\" type=\"INTEGER\">0</param></params>\n</Root>\n";
    return xml;
}

const std::string& Document() {
    static const std::string xml = MakeDocument(5u << 20);
    return xml;
}

// A reply of a few hundred bytes: the common case, where the fixed cost of a
// load (its first block of nodes, the name table) shows.
const std::string& SmallDocument() {
    static const std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root><params><param id=\"ErrorCode\" type=\"INTEGER\">0</param>"
        "<param id=\"ErrorMsg\" type=\"STRING\">SUCCESS</param></params><Dataset id=\"ds\"><ColumnInfo>"
        "<Column id=\"A\" type=\"STRING\" size=\"8\"/></ColumnInfo><Rows><Row><A>x</A></Row><Row><A>y</A></Row>"
        "</Rows></Dataset></Root>\n";
    return xml;
}

bool LoadXmlDOMBytes(const std::string& xml) {
    Ze_XmlDOM dom;
    const int ok = dom.Load(xml.data(), static_cast<int>(xml.size()), 65001);
    benchmark::DoNotOptimize(ok);
    return ok == 1;
}

bool LoadPugixmlBytes(const std::string& xml) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    benchmark::DoNotOptimize(result.status);
    return static_cast<bool>(result);
}

// Many loads in one process: the allocator's heap is warm.
void SteadyLoads(benchmark::State& state, bool (*load)(const std::string&), const std::string& xml = Document()) {
    for (auto _ : state) {
        if (!load(xml))
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

// One load per fresh process: time and peak memory of a first load.
void FirstLoads(benchmark::State& state, const char* loader) {
    bench::MeasureFreshRuns(state, loader, Document());
}

// The loads a fresh process can run, by name.
bench::FreshLoader LoaderOf(bool (*load)(const std::string&)) {
    return [load](const std::string& input) {
        return [load, &input] {
            return load(input);
        };
    };
}

void BM_XmlDOM_LoadBytes(benchmark::State& state) {
    SteadyLoads(state, LoadXmlDOMBytes);
}
void BM_Pugixml_LoadBytes(benchmark::State& state) {
    SteadyLoads(state, LoadPugixmlBytes);
}
void BM_XmlDOM_LoadSmallBytes(benchmark::State& state) {
    SteadyLoads(state, LoadXmlDOMBytes, SmallDocument());
}
void BM_Pugixml_LoadSmallBytes(benchmark::State& state) {
    SteadyLoads(state, LoadPugixmlBytes, SmallDocument());
}
void BM_XmlDOM_FirstLoadBytes(benchmark::State& state) {
    FirstLoads(state, "xmldom");
}
void BM_Pugixml_FirstLoadBytes(benchmark::State& state) {
    FirstLoads(state, "pugixml");
}

void BM_XmlDOM_LoadText(benchmark::State& state) {
    const std::string& xml = Document();
    const Ze_WString text(xml.data(), static_cast<int>(xml.size()), 65001);
    for (auto _ : state) {
        Ze_XmlDOM dom;
        const int ok = dom.Load(text, text.GetLength());
        benchmark::DoNotOptimize(ok);
        if (ok != 1)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

// Steady loads run for at least two seconds each so that a slow load still
// gets enough iterations; first loads take a fixed number of fresh children.
constexpr double kSteadySeconds = 2.0;
constexpr int kFreshChildren = 5;

BENCHMARK(BM_XmlDOM_LoadBytes)->Unit(benchmark::kMillisecond)->MinTime(kSteadySeconds);
BENCHMARK(BM_Pugixml_LoadBytes)->Unit(benchmark::kMillisecond)->MinTime(kSteadySeconds);
BENCHMARK(BM_XmlDOM_LoadText)->Unit(benchmark::kMillisecond)->MinTime(kSteadySeconds);
BENCHMARK(BM_XmlDOM_LoadSmallBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pugixml_LoadSmallBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlDOM_FirstLoadBytes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFreshChildren);
BENCHMARK(BM_Pugixml_FirstLoadBytes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFreshChildren);

}  // namespace

int main(int argc, char** argv) {
    return bench::BenchmarkMain(argc, argv,
                                {{"xmldom", LoaderOf(LoadXmlDOMBytes)}, {"pugixml", LoaderOf(LoadPugixmlBytes)}});
}
