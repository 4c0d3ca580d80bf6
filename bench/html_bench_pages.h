// What the HTML benchmarks share: the generated pages of headings,
// paragraphs, links, lists and tables, litehtml laying a page out alone (its
// container measures text by a fixed advance and draws nothing: litehtml's
// own share of the work), a 240 x 320 screen, and the in-process view's
// layout with first paint and scrolled repaint, which the renderer's
// figures are read beside.
#pragma once

#include <benchmark/benchmark.h>
#include <litehtml/litehtml.h>

#include <cstring>
#include <map>
#include <string>

#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"

namespace bench::html {

inline std::string Page(std::size_t bytes) {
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

// A picture of 16 x 16 pixels.
inline constexpr char kSmallPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x10\x00\x00\x00\x10\x08\x02"
    "\x00\x00\x00\x90\x91\x68\x36\x00\x00\x00\x16\x49\x44\x41\x54\x78\xda\x63\x50\x48\x58\x40\x12\x62\x18\xd5"
    "\x30\xaa\x61\xf8\x6a\x00\x00\x9c\xd8\x20\x10\x5c\x1b\xc0\x35\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

// About 1 MB: a table of 5,500 rows naming 20 pictures at 8 addresses
// (p0.png to p7.png) along it; statedSizes: each with the width and height
// it is drawn at, else without sizes of their own.
inline std::string PageOfPictures(bool statedSizes = false) {
    const std::string sizes = statedSizes ? " width=\"16\" height=\"16\"" : "";
    std::string html = "<html><head><title>Pictures</title></head><body><table>";
    for (int row = 0; row < 5500; ++row) {
        html += "<tr><td>" + std::to_string(row) + "</td><td>Orders shipped this week, with details</td>";
        html +=
            "<td>1,234.50</td><td>Widget and sundries</td><td>Second line of notes on the order and its lines</td><td>";
        if (row % 275 == 0)
            html += "<img src=\"p" + std::to_string(row / 275 % 8) + ".png\"" + sizes + ">";
        html += "</td></tr>";
    }
    return html + "</table></body></html>";
}

// Whether the picture at url arrives in the benchmarks: those of even
// number do, the others are missing.
inline bool PictureArrives(const std::string& url) {
    const std::size_t at = url.rfind("/p");
    return at != std::string::npos && at + 2 < url.size() && (url[at + 2] - '0') % 2 == 0;
}

inline const std::string& PageOf(std::size_t bytes) {
    static std::map<std::size_t, std::string> pages;
    auto& page = pages[bytes];
    if (page.empty())
        page = Page(bytes);
    return page;
}

inline constexpr const char* kBareMasterStyleSheet =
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

inline void BM_View_LayoutAndFirstPaint(benchmark::State& state) {
    const std::string& page = PageOf(static_cast<std::size_t>(state.range(0)));
    Screen screen;
    for (auto _ : state) {
        osl::HtmlView view(nullptr);
        view.Load(page, "http://host/page.html", 240);
        view.Paint(screen.dc, screen.area, 0, 0);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

inline void BM_Litehtml_LayoutAlone(benchmark::State& state) {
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

inline void BM_View_ScrolledRepaint(benchmark::State& state) {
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

// litehtml alone laying a page out once, for fresh-process runs.
inline bool LitehtmlLayoutOnce(const std::string& page) {
    litehtml::context context;
    context.load_master_stylesheet(kBareMasterStyleSheet);
    BareContainer container;
    litehtml::document::ptr document = litehtml::document::createFromUTF8(page.c_str(), &container, &context);
    document->render(240);
    return document->height() > 0;
}

}  // namespace bench::html
