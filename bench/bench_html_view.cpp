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
#include <litehtml/litehtml.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fresh_process_probe.h"
#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"

// After the platform's headers (see the file).
#include "image_samples.h"

namespace {

std::string Page(std::size_t bytes) {
    std::string html = "<html><head><title>Bench</title></head><body>";
    for (int section = 0; html.size() < bytes; ++section) {
        html += "<h2>Section " + std::to_string(section) + "</h2><p>Orders shipped this week are listed below, ";
        html += "with <a href=\"order" + std::to_string(section) + ".html\">details</a> for each and a short ";
        html += "<b>summary</b> of <i>what changed</i>.</p><ul><li>first item</li><li>second item</li></ul>";
        html += "<table><tr><td>Code</td><td>Name</td><td>Amount</td></tr><tr><td>A" + std::to_string(section);
        html += "</td><td>Widget</td><td>1,234.50</td></tr></table>";
    }
    return html + "</body></html>";
}

const std::string& PageOf(std::size_t bytes) {
    static std::map<std::size_t, std::string> pages;
    auto& page = pages[bytes];
    if (page.empty())
        page = Page(bytes);
    return page;
}

constexpr const char* kBareMasterStyleSheet =
    "html,body,div,p,h2,ul,table{display:block} li{display:list-item} "
    "table{display:table} tr{display:table-row} td{display:table-cell} "
    "head,title{display:none} a{color:#00E} b{font-weight:bold}";

// A container that lays out with a fixed advance per byte and draws nothing:
// litehtml's own share of the work.
class BareContainer final : public litehtml::document_container {
public:
    litehtml::uint_ptr create_font(const char*, int size, int, litehtml::font_style, unsigned int,
                                   litehtml::font_metrics* fm) override {
        if (fm) {
            fm->ascent = size * 4 / 5;
            fm->descent = size / 5;
            fm->height = size;
            fm->x_height = size / 2;
        }
        return static_cast<litehtml::uint_ptr>(size);
    }
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const char* text, litehtml::uint_ptr font) override {
        return static_cast<int>(std::strlen(text) * font / 2);
    }
    void draw_text(litehtml::uint_ptr, const char*, litehtml::uint_ptr, litehtml::web_color,
                   const litehtml::position&) override {}
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 14; }
    const char* get_default_font_name() const override { return "DejaVu Sans"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
    void load_image(const char*, const char*, bool) override {}
    void get_image_size(const char*, const char*, litehtml::size&) override {}
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
    void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&, bool) override {}
    void set_caption(const char*) override {}
    void set_base_url(const char*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    void set_cursor(const char*) override {}
    void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override { client = litehtml::position(0, 0, 240, 320); }
    std::shared_ptr<litehtml::element> create_element(const char*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = 240;
        media.height = media.device_height = 320;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "en";
        culture.clear();
    }
};

// A 240 x 320 screen to paint on.
struct Screen {
    Screen() : dc(osl::CreateCompatibleDC(nullptr)), bitmap(osl::CreateBitmap(240, 320, 1, 32, nullptr)) {
        old = osl::SelectObject(dc, bitmap);
    }
    ~Screen() {
        osl::SelectObject(dc, old);
        osl::DeleteObject(bitmap);
        osl::DeleteDC(dc);
    }
    osl::HDC dc;
    osl::HBITMAP bitmap;
    osl::HGDIOBJ old = nullptr;
    osl::RECT area{0, 0, 240, 320};
};

void BM_View_LayoutAndFirstPaint(benchmark::State& state) {
    const std::string& page = PageOf(static_cast<std::size_t>(state.range(0)));
    Screen screen;
    for (auto _ : state) {
        osl::HtmlView view(nullptr);
        view.Load(page, "http://host/page.html", 240);
        view.Paint(screen.dc, screen.area, 0, 0);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void BM_Litehtml_LayoutAlone(benchmark::State& state) {
    const std::string& page = PageOf(static_cast<std::size_t>(state.range(0)));
    litehtml::context context;
    context.load_master_stylesheet(kBareMasterStyleSheet);
    BareContainer container;
    for (auto _ : state) {
        litehtml::document::ptr document = litehtml::document::createFromUTF8(page.c_str(), &container, &context);
        document->render(240);
        benchmark::DoNotOptimize(document->height());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void BM_View_ScrolledRepaint(benchmark::State& state) {
    const std::string& page = PageOf(static_cast<std::size_t>(state.range(0)));
    osl::HtmlView view(nullptr);
    view.Load(page, "http://host/page.html", 240);
    Screen screen;
    const int middle = view.ContentHeight() / 2;
    // The first paint after a layout indexes the page; scrolling is what is
    // measured.
    view.Paint(screen.dc, screen.area, 0, middle);
    int step = 0;
    for (auto _ : state)
        view.Paint(screen.dc, screen.area, 0, middle + (step++ % 16) * 20);
}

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
             litehtml::context context;
             context.load_master_stylesheet(kBareMasterStyleSheet);
             BareContainer container;
             litehtml::document::ptr document = litehtml::document::createFromUTF8(page.c_str(), &container, &context);
             document->render(240);
             return document->height() > 0;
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
