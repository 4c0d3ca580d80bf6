// A page of 1 000 form fields (text fields, check boxes, radio buttons,
// drop-down lists and text areas in rows, as an order page has them): its
// layout and first paint, and one keystroke typed into a field of it and
// the screen painted again, as the renderer does for each key.
#include <benchmark/benchmark.h>

#include <string>

#include "html_bench_pages.h"
#include "osl/activex/html_view.h"
#include "osl/ui/keys.h"

namespace {

using bench::html::Screen;

const std::string& FormPage() {
    static const std::string page = [] {
        std::string html = "<html><body><form action=\"order\" method=\"post\">";
        for (int row = 0; row < 200; ++row) {
            const std::string n = std::to_string(row);
            html += "<div>Item " + n + " <input name=\"qty" + n + "\" value=\"1\" size=\"4\">" +
                    "<input type=\"checkbox\" name=\"gift" + n + "\"><input type=\"radio\" name=\"ship" + n +
                    "\" value=\"post\" checked><select name=\"colour" + n +
                    "\"><option>red<option>green<option>blue</select><textarea name=\"note" + n +
                    "\" rows=\"1\" cols=\"10\"></textarea></div>";
        }
        return html + "<input type=\"submit\"></form></body></html>";
    }();
    return page;
}

void BM_FormPage_LayoutAndFirstPaint(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        osl::HtmlView view(nullptr);
        view.Load(FormPage(), "http://host/order.html", 240);
        view.Paint(screen.dc, screen.area, 0, 0);
    }
}
BENCHMARK(BM_FormPage_LayoutAndFirstPaint)->Unit(benchmark::kMillisecond);

// A character typed into the first field, then taken back, each followed by
// the paint of the screen that shows it.
void BM_FormPage_KeystrokeToPaint(benchmark::State& state) {
    Screen screen;
    osl::HtmlView view(nullptr);
    view.Load(FormPage(), "http://host/order.html", 240);
    (void)view.KeyDown(osl::VK_TAB, false);
    view.Paint(screen.dc, screen.area, 0, 0);
    bool typed = false;
    for (auto _ : state) {
        const osl::HtmlInputResult result = typed ? view.KeyDown(osl::VK_BACK, false) : view.Character(U'7');
        typed = !typed;
        if (result.changed)
            view.Paint(screen.dc, screen.area, 0, 0);
    }
}
BENCHMARK(BM_FormPage_KeystrokeToPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
