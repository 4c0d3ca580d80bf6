// The HTML view: loading, layout, painting and link look-up over litehtml.
#include "osl/activex/html_view.h"

#include <algorithm>
#include <string>

#include "bounds/html_page_bounds_internal.h"
#include "bounds/html_table_bound_internal.h"
#include "osl/gdi/gdi.h"
#include "osl/kernel/debug_output.h"
#include "osl/kernel/utf8.h"
#include "view/html_culled_paint_internal.h"
#include "view/html_page_input_internal.h"
#include "view/html_view_internal.h"

namespace osl {

namespace {

// The text the parser reads is kept within twice the depth and the budget
// of the tree litehtml gets: the scan that trims it counts otherwise than
// the parser builds (deeper where it misses an omitted end tag, fewer nodes
// where the parser adds implied ones).
constexpr int kScanFactor = 2;

// The pixels one paint decodes before it puts pictures off: some tens of
// milliseconds of decoding, a picture of 2048 x 2048 or a page of ordinary
// ones.
constexpr std::uint64_t kPictureBudget = 4u << 20;

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '\0': break;
        default: out += c;
        }
    }
    return out;
}

// Says in the debug output what of the page at `url` is not shown and why.
void ReportCut(const std::string& url, std::string_view what, std::string_view why) {
    std::u16string line;
    if (Utf8ToUtf16("HTML view: " + std::string(what) + " of " + url + " is cut: " + std::string(why) + "\n", line))
        OutputDebugStringW(line.c_str());
}

html_detail::PageBounds BoundsOf(const HtmlPageLimits& limits) {
    html_detail::PageBounds bounds;
    bounds.maxNodes = limits.nodes;
    bounds.maxBytes = limits.bytes;
    bounds.maxStyleBytes = limits.styleBytes;
    bounds.maxDepth = limits.depth;
    bounds.maxWordBytes = limits.wordBytes;
    return bounds;
}

}  // namespace

struct HtmlView::State {
    State(HtmlResourceLoader loader, const HtmlPageLimits& limits)
        : container(std::move(loader)), bounds(BoundsOf(limits)) {
        context.load_master_stylesheet(html_detail::kMasterStyleSheet);
        container.SetFormFields(&input.fields());
    }

    // Builds and lays out a document from the page within its bounds; false
    // when litehtml gives none.
    bool Build(std::string_view html, std::string baseUrl, int width) {
        pageUrl = std::move(baseUrl);
        html_detail::PageCut cut = html_detail::PageCut::None;
        if (html.size() > bounds.maxBytes) {
            html = html_detail::Utf8Prefix(html, bounds.maxBytes);
            cut = html_detail::PageCut::Bytes;
        }
        html_detail::ScannedText scanned =
            html_detail::TrimForParser(html, kScanFactor * bounds.maxDepth, kScanFactor * bounds.maxNodes);
        if (scanned.cut != html_detail::PageCut::None)
            cut = scanned.cut;
        html_detail::BoundedText text = html_detail::BoundedPage(scanned.html, bounds, cut);
        if (text.cut != html_detail::PageCut::None)
            ReportCut(pageUrl, "the page", html_detail::CutReason(text.cut));
        if (text.styleCut)
            ReportCut(pageUrl, "the style text", StyleReason());
        bounded = std::move(text.html);
        styleNoticeShown = text.styleCut;
        container.SetStyleSheetBytes(text.styleBytesLeft);
        return Restyle(width);
    }

    std::string StyleReason() const {
        return "a page's style text may have at most " + std::to_string(bounds.maxStyleBytes) + " bytes";
    }

    // Builds the document again from the page's bounded text.
    bool Restyle(int width) {
        if (!Parse())
            return false;
        // A fetched sheet cut short: the page says so too, once.
        if (container.StyleSheetCut() && !styleNoticeShown) {
            ReportCut(pageUrl, "a style sheet", StyleReason());
            bounded = html_detail::WithNotice(bounded, html_detail::kStyleCutNotice);
            styleNoticeShown = true;
            if (!Parse())
                return false;
        }
        html_detail::CutDeepTables(document->root(), html_detail::kMaxTableNesting);
        container.ReadPictureBoxes(document->root());
        Layout(width);
        return true;
    }

    bool Parse() {
        Forget();
        // A <base> of the page moves the container's address as it parses.
        container.SetBaseUrl(pageUrl);
        container.ForgetStyleImports();
        input.fields().Rewind();
        document = litehtml::document::createFromUTF8(bounded.c_str(), &container, &context);
        return document != nullptr;
    }

    void Layout(int width) {
        layoutWidth = std::max(1, width);
        container.SetClientSize(layoutWidth, 0);
        painter.reset();
        lookChanged = true;
        if (document) {
            const html_detail::Container::LayoutScope scope(container);
            document->render(layoutWidth);
            ++layouts;
            input.Collect(document->root());
        }
    }

    void Forget() {
        input.ForgetElements();
        painter.reset();
        document.reset();
        lookChanged = true;
    }

    // The index of the laid-out page the culled walk paints by, made on the
    // first paint after a layout.
    const html_detail::CulledPainter& Painter() {
        if (!painter)
            painter = std::make_unique<html_detail::CulledPainter>(document->root());
        return *painter;
    }

    // The page's fields and focus; the container's elements keep their
    // state here, so it is made first and goes last.
    html_detail::PageInput input;
    html_detail::Container container;
    const html_detail::PageBounds bounds;
    litehtml::context context;
    std::string pageUrl;
    std::string bounded;  // the page as litehtml parses it
    litehtml::document::ptr document;
    std::unique_ptr<html_detail::CulledPainter> painter;
    int layoutWidth = 1;
    int layouts = 0;  // of the page loaded last
    bool plainText = false;
    bool styleNoticeShown = false;  // the page says that its style is cut
    // Laid out, or a picture the last paint reached arrived, since the last
    // paint that drew everything.
    bool lookChanged = true;
    std::uint64_t pictureBudget = kPictureBudget;
};

HtmlView::HtmlView(HtmlResourceLoader loader, HtmlPageLimits limits)
    : state_(std::make_unique<State>(std::move(loader), limits)) {}

HtmlView::~HtmlView() {
    // The document holds fonts of the container: it goes first.
    state_->Forget();
}

void HtmlView::Load(std::string_view html, std::string baseUrl, int width) {
    state_->container.ForgetMissingImages();
    state_->plainText = false;
    state_->layouts = 0;
    state_->input.StartPage();
    // litehtml reads up to the first 0 byte.
    if (!state_->Build(html.substr(0, html.find('\0')), baseUrl, width))
        LoadPlainText(html, std::move(baseUrl), width);
}

void HtmlView::LoadPlainText(std::string_view text, std::string baseUrl, int width) {
    state_->plainText = true;
    state_->Build("<html><body><pre>" + Escaped(text) + "</pre></body></html>", std::move(baseUrl), width);
}

void HtmlView::Layout(int width) {
    state_->Layout(width);
}

void HtmlView::ResourcesArrived(const std::vector<std::string>& urls, int width) {
    if (!state_->document)
        return;
    html_detail::Container& container = state_->container;
    container.ForgetMissingImages();
    // The page is laid out only when what its boxes are made of changed: a
    // sheet that gives it other style, or a picture some box is sized by
    // that has another size than the layout took. Whatever else arrives
    // (a picture that failed, or whose box the page sizes; a sheet that
    // failed) only shows as the page is painted.
    if (std::any_of(urls.begin(), urls.end(),
                    [&container](const std::string& url) { return container.StyleSheetChanged(url); }))
        state_->Restyle(width);
    else if (std::any_of(urls.begin(), urls.end(),
                         [&container](const std::string& url) { return container.PictureResizesBoxes(url); }))
        state_->Layout(width);
    else if (std::any_of(urls.begin(), urls.end(),
                         [&container](const std::string& url) { return container.PictureShowsInLastPaint(url); }))
        state_->lookChanged = true;
}

int HtmlView::Layouts() const {
    return state_->layouts;
}

bool HtmlView::LooksAsLastPainted() const {
    return !state_->lookChanged;
}

void HtmlView::ForgetPictures() {
    state_->container.ForgetPictures();
}

bool HtmlView::PictureDecoded(const std::string& url) const {
    return state_->container.pictures().Decoded(url);
}

int HtmlView::ContentWidth() const {
    return state_->document ? state_->document->width() : 0;
}

int HtmlView::ContentHeight() const {
    return state_->document ? state_->document->height() : 0;
}

const std::string& HtmlView::Title() const {
    return state_->container.title();
}

const std::string& HtmlView::BaseUrl() const {
    return state_->container.baseUrl();
}

bool HtmlView::ShowsPlainText() const {
    return state_->plainText;
}

bool HtmlView::Paint(HDC dc, const RECT& area, int scrollX, int scrollY) {
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &area, white);
    state_->lookChanged = false;
    if (!state_->document)
        return true;
    state_->container.BeginPaint(state_->pictureBudget);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    const litehtml::position clip(area.left, area.top, area.right - area.left, area.bottom - area.top);
    litehtml::position client;
    state_->container.get_client_rect(client);
    state_->Painter().Paint(reinterpret_cast<litehtml::uint_ptr>(dc), area.left - scrollX, area.top - scrollY, clip,
                            client);
    if (gdi::ContextPtr cr = state_->input.ShowsOverlay() ? state_->container.ClippedCairo(dc) : nullptr)
        state_->input.PaintOver(reinterpret_cast<litehtml::uint_ptr>(dc), cr.get(), area.left - scrollX,
                                area.top - scrollY);
    RestoreDC(dc, saved);
    // Pictures put off show at a later paint.
    state_->lookChanged = state_->container.PicturesPutOff();
    return !state_->lookChanged;
}

void HtmlView::SetPictureBudget(std::uint64_t pixels) {
    state_->pictureBudget = pixels;
}

std::string HtmlView::LinkAt(int x, int y) const {
    if (!state_->document || !state_->document->root())
        return {};
    for (litehtml::element::ptr element = state_->document->root()->get_element_by_point(x, y, x, y); element;
         element = element->parent()) {
        const char* tag = element->get_tagName();
        if (tag && std::string_view(tag) == "a")
            if (const char* href = element->get_attr("href"))
                return ResolveUrl(state_->container.baseUrl(), href);
    }
    return {};
}

HtmlInputResult HtmlView::KeyDown(int key, bool shift) {
    if (!state_->document)
        return {};
    return state_->input.KeyDown(key, shift, state_->container.baseUrl());
}

HtmlInputResult HtmlView::Character(char32_t character) {
    if (!state_->document)
        return {};
    return state_->input.Character(character);
}

HtmlInputResult HtmlView::Tap(int x, int y) {
    if (!state_->document)
        return {};
    return state_->input.Tap(state_->document->root(), x, y, state_->container.baseUrl());
}

HtmlInputResult HtmlView::Blur() {
    return state_->input.Blur();
}

int HtmlView::Focusables() const {
    return state_->input.Focusables();
}

}  // namespace osl
