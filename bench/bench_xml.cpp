// Loading a generated form and dataset document of about 5 MB: the system's
// XML document from bytes (UTF-8, as a transaction reply arrives) and from
// UTF-16 text, beside pugixml parsing the same bytes.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <string>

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

void BM_XmlDOM_LoadBytes(benchmark::State& state) {
    const std::string& xml = Document();
    for (auto _ : state) {
        Ze_XmlDOM dom;
        const int ok = dom.Load(xml.data(), static_cast<int>(xml.size()), 65001);
        benchmark::DoNotOptimize(ok);
        if (ok != 1)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_XmlDOM_LoadBytes)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_XmlDOM_LoadText)->Unit(benchmark::kMillisecond);

void BM_Pugixml_LoadBytes(benchmark::State& state) {
    const std::string& xml = Document();
    for (auto _ : state) {
        pugi::xml_document doc;
        const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
        benchmark::DoNotOptimize(result.status);
        if (!result)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_Pugixml_LoadBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
