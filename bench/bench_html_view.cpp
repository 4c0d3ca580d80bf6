// The HTML view on generated pages of headings, paragraphs, links, lists and
// tables: layout and first paint of a 200 KB page beside litehtml laying it
// out alone (its container measures text by a fixed advance and draws
// nothing; the view lays out no more of a page than its budget of elements
// and words, which this page exceeds), and one scrolled repaint of a 20 KB
// and a 2 MB page. Then hostile
// pages of 1 MB, each loaded in a fresh process for its time and peak memory:
// one deep (3 000 levels), wide (a long table) and holding 256 pictures,
// beside litehtml laying the same page out alone; and one of self-closing
// divs and end tags hidden in comments, which litehtml alone does not finish
// (the parser below it slows with the square of the depth, then its tree
// building overflows the stack). Last, the work a page's arrivals cost (20
// pictures of a 1 MB table taken together) and a repaint of a 1 px tile
// repeated down a 100 000 px box.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fresh_process_probe.h"
#include "html_bench_pages.h"

// After the platform's headers (see the file).
#include "image_samples.h"

namespace {

using bench::html::BM_Litehtml_LayoutAlone;
using bench::html::BM_View_LayoutAndFirstPaint;
using bench::html::BM_View_ScrolledRepaint;
using bench::html::Screen;

constexpr std::size_t kHostileBytes = 1 << 20;

std::string Repeated(std::string_view unit, std::size_t bytes) {
    std::string out;
    out.reserve(bytes + unit.size());
    while (out.size() < bytes)
        out += unit;
    return out;
}

// Deep, wide and full of pictures, 1 MB in all.
std::string HostilePage() {
    std::string html = "<html><body>" + Repeated("<div>", 3000 * 5) + "deep";
    for (int i = 0; i < 256; ++i)
        html += "<p>picture " + std::to_string(i) + " <img src=\"p" + std::to_string(i) + ".png\"></p>";
    html += "<table>";
    for (int row = 0; html.size() < kHostileBytes - 32; ++row)
        html += "<tr><td>" + std::to_string(row) + "</td><td>name</td><td>1,234.50</td></tr>";
    return html + "</table></body></html>";
}

// Self-closing divs (which open, as HTML has it) and end tags that comments
// hide, 1 MB in all.
std::string DeepPage() {
    return Repeated("<div/>", kHostileBytes / 2) + Repeated("<div><!--</div>-->", kHostileBytes / 2) + "bottom";
}

const std::string& PictureBytes() {
    static const osl::image_samples::Bytes png =
        osl::image_samples::EncodePng(osl::image_samples::Gradient(32, 32), false);
    static const std::string bytes(png.begin(), png.end());
    return bytes;
}

// Fresh-process loads: the view loads and paints a page whose pictures all
// come from its loader; litehtml alone lays it out with nothing to fetch.
const bench::FreshLoaders kLoaders = {
    {"view",
     [](const std::string& page) -> std::function<bool()> {
         return [page] {
             osl::HtmlView view([](const std::string& url) -> std::optional<std::string> {
                 if (url.ends_with(".png"))
                     return PictureBytes();
                 return std::nullopt;
             });
             view.Load(page, "http://host/page.html", 240);
             Screen screen;
             view.Paint(screen.dc, screen.area, 0, 0);
             return view.ContentHeight() > 0;
         };
     }},
    {"litehtml",
     [](const std::string& page) -> std::function<bool()> {
         return [page] {
             return bench::html::LitehtmlLayoutOnce(page);
         };
     }},
};

void BM_View_HostilePage_Fresh(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "view", HostilePage());
}
void BM_Litehtml_HostilePage_Fresh(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "litehtml", HostilePage());
}
void BM_View_DeepPage_Fresh(benchmark::State& state) {
    bench::MeasureFreshRuns(state, "view", DeepPage());
}

// A 1 MB table whose 20 pictures arrive after it is shown: all taken in one
// batch, as the browser control does.
void BM_View_PicturesArrive(benchmark::State& state) {
    std::string page = "<html><body>";
    std::vector<std::string> urls;
    for (int i = 0; i < 20; ++i) {
        page += "<img src=\"p" + std::to_string(i) + ".png\">";
        urls.push_back("http://host/p" + std::to_string(i) + ".png");
    }
    page += "<table>";
    for (int row = 0; page.size() < kHostileBytes; ++row)
        page += "<tr><td>" + std::to_string(row) + "</td><td>name</td><td>1,234.50</td></tr>";
    page += "</table></body></html>";
    bool arrived = false;
    osl::HtmlView view([&arrived](const std::string& url) -> std::optional<std::string> {
        if (arrived && url.ends_with(".png"))
            return PictureBytes();
        return std::nullopt;
    });
    for (auto _ : state) {
        state.PauseTiming();
        arrived = false;
        view.Load(page, "http://host/page.html", 240);
        arrived = true;
        state.ResumeTiming();
        view.ResourcesArrived(urls, 240);
    }
}

void BM_View_TiledBackgroundRepaint(benchmark::State& state) {
    const osl::image_samples::Bytes png =
        osl::image_samples::EncodePng(osl::image_samples::Solid(1, 1, 0xFF8080FF), false);
    const std::string tile(png.begin(), png.end());
    osl::HtmlView view([&tile](const std::string&) -> std::optional<std::string> { return tile; });
    view.Load("<body style='margin:0'><div style='height:100000px;background:url(t.png)'></div>",
              "http://host/page.html", 240);
    Screen screen;
    view.Paint(screen.dc, screen.area, 0, 50000);
    for (auto _ : state)
        view.Paint(screen.dc, screen.area, 0, 50000);
}

BENCHMARK(BM_View_LayoutAndFirstPaint)->Arg(200 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Litehtml_LayoutAlone)->Arg(200 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View_ScrolledRepaint)->Arg(20 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View_HostilePage_Fresh)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Litehtml_HostilePage_Fresh)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View_DeepPage_Fresh)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View_PicturesArrive)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View_TiledBackgroundRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::BenchmarkMain(argc, argv, kLoaders);
}
