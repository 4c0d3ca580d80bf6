// The program's scan of the addresses a page names, made once a page
// arrives (before its renderer has it) and once a style sheet of it
// arrives: a 200 KB page of text, links and pictures, a page of 5000 links,
// and a 100 KB style sheet of url() rules. The check of each address the
// renderer wants is a look-up in what the scan found.
//
// Figures of a release build (processor time; 8 cores shared with other
// builds): the 200 KB page 1.5 ms, 5000 links 6.6 ms, the 100 KB sheet
// 2.1 ms; the load and first paint of a 200 KB page through the renderer
// take some 400 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "browser/html_named_addresses_internal.h"

namespace {

constexpr const char* kPageUrl = "http://h/site/page.html";

std::string TextPage(std::size_t bytes) {
    std::string html = "<html><head><title>Bench</title><link rel=stylesheet href=\"s.css\"></head><body>";
    for (int section = 0; html.size() < bytes; ++section) {
        const std::string n = std::to_string(section);
        html += "<h2>Section " + n + "</h2><p>Orders shipped this week are listed below, with <a href=\"order" + n +
                ".html\">details</a> for each and a <img src=\"icon" + n + ".png\" width=8 height=8> short ";
        html +=
            "<b>summary</b> of <i>what changed</i>.</p><table><tr><td>A" + n + "</td><td>1,234.50</td></tr></table>";
    }
    return html + "</body></html>";
}

std::string LinkPage(int links) {
    std::string html = "<html><body><ul>";
    for (int i = 0; i < links; ++i)
        html += "<li><a href=\"../items/item" + std::to_string(i) + ".html?from=list&amp;page=2\">item</a></li>";
    return html + "</ul></body></html>";
}

std::string Sheet(std::size_t bytes) {
    std::string css = "@import \"base.css\";\n";
    for (int rule = 0; css.size() < bytes; ++rule)
        css += ".r" + std::to_string(rule) + " { color: #333; background: url( \"img/r" + std::to_string(rule) +
               ".png\" ) no-repeat }\n";
    return css;
}

void ScanPage(benchmark::State& state, const std::string& page) {
    for (auto _ : state) {
        osl::html_detail::NamedAddresses named;
        named.StartPage(kPageUrl, page);
        benchmark::DoNotOptimize(named.Names("http://h/site/s.css"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void BM_Named_TextPage(benchmark::State& state) {
    ScanPage(state, TextPage(static_cast<std::size_t>(state.range(0))));
}

void BM_Named_LinkPage(benchmark::State& state) {
    ScanPage(state, LinkPage(static_cast<int>(state.range(0))));
}

void BM_Named_StyleSheet(benchmark::State& state) {
    const std::string sheet = Sheet(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        osl::html_detail::NamedAddresses named;
        named.StartPage(kPageUrl, "<link rel=stylesheet href=s.css>");
        named.Fetched("http://h/site/s.css", sheet);
        benchmark::DoNotOptimize(named.Names("http://h/site/img/r0.png"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sheet.size()));
}

}  // namespace

BENCHMARK(BM_Named_TextPage)->Arg(200 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Named_LinkPage)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Named_StyleSheet)->Arg(100 << 10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
