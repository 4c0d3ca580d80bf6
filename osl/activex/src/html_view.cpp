// The HTML view: loading, layout, painting and link look-up over litehtml.
#include "osl/activex/html_view.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "html_culled_paint_internal.h"
#include "html_view_internal.h"
#include "osl/gdi/gdi.h"

namespace osl {

namespace {

// Deeper nesting than any real page has is shown as plain text: layout and
// painting walk the element tree recursively.
constexpr int kMaxNesting = 256;

// The deepest nesting of elements the text opens, counted over tags that
// open and close (elements without content do not nest).
int NestingDepth(std::string_view html) {
    static constexpr std::string_view kEmpty[] = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                                  "input", "link", "meta", "param", "source", "track", "wbr"};
    // An opening tag adds a level and a closing tag removes one: "<div><p></p><p>" runs 1, 2, 1, 2
    // and gives 2.
    int depth = 0;
    int deepest = 0;
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        std::size_t nameStart = at + (closing ? 2 : 1);
        std::size_t nameEnd = nameStart;
        while (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd])))
            ++nameEnd;
        // A '<' with no letter or digit after it, as in "a < b" or "<!--", opens nothing.
        if (nameEnd == nameStart)
            continue;
        std::string name(html.substr(nameStart, nameEnd - nameStart));
        // Lower case lets "<BR>" match the list of empty elements.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::find(std::begin(kEmpty), std::end(kEmpty), name) != std::end(kEmpty))
            continue;
        const std::size_t end = html.find('>', nameEnd);
        if (!closing && end != std::string_view::npos && end > 0 && html[end - 1] == '/')
            continue;
        // Stray closing tags stop at zero. Going negative would let a run of them hide the same
        // amount of real nesting later on.
        depth = closing ? std::max(0, depth - 1) : depth + 1;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// Makes text harmless to the HTML parser's reading of tags and entities: "a<b" becomes "a&lt;b".
// Zero bytes are dropped because Build passes a C string, which would end at the first one.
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

}  // namespace

struct HtmlView::State {
    explicit State(HtmlResourceLoader loader) : container(std::move(loader)) {
        context.load_master_stylesheet(html_detail::kMasterStyleSheet);
    }

    // Builds and lays out a document; false when litehtml gives none.
    bool Build(const std::string& html, int width) {
        // The document is given the addresses of container and context, so both have to outlive it
        // and stay where they are.
        document = litehtml::document::createFromUTF8(html.c_str(), &container, &context);
        if (!document)
            return false;
        Layout(width);
        return true;
    }

    // A width below 1 is raised to 1. The painter indexes the positions of the previous layout, so
    // it is dropped here and made again on the next paint.
    void Layout(int width) {
        layoutWidth = std::max(1, width);
        container.SetClientSize(layoutWidth, 0);
        painter.reset();
        if (document)
            document->render(layoutWidth);
    }

    // The painter was built from the document's root, so it goes before the document.
    void Forget() {
        painter.reset();
        document.reset();
    }

    // The index of the laid-out page the culled walk paints by, made on the
    // first paint after a layout.
    const html_detail::CulledPainter& Painter() {
        // Needs a document; Paint checks for one before it comes here.
        if (!painter)
            painter = std::make_unique<html_detail::CulledPainter>(document->root());
        return *painter;
    }

    // Members are destroyed in reverse order, so the painter and document go before the context
    // and container they were built with.
    html_detail::Container container;
    litehtml::context context;
    litehtml::document::ptr document;
    std::unique_ptr<html_detail::CulledPainter> painter;
    int layoutWidth = 1;
    bool plainText = false;
};

HtmlView::HtmlView(HtmlResourceLoader loader) : state_(std::make_unique<State>(std::move(loader))) {}

HtmlView::~HtmlView() {
    // The document holds fonts of the container: it goes first.
    state_->Forget();
}

// Nesting is measured before litehtml sees the text, since its recursive walks are what the limit
// guards. A page that is too deep, or that gives no document, is shown as its own source.
void HtmlView::Load(std::string_view html, std::string baseUrl, int width) {
    if (NestingDepth(html) > kMaxNesting) {
        LoadPlainText(html, std::move(baseUrl), width);
        return;
    }
    state_->Forget();
    state_->container.ForgetMissingImages();
    // The base is set before Build so that whatever litehtml asks of the container while building
    // already meets the new address.
    state_->container.SetBaseUrl(std::move(baseUrl));
    state_->plainText = false;
    // litehtml reads up to the first 0 byte.
    const std::string text(html.substr(0, html.find('\0')));
    // The parameter was moved from above, so the address is read back from the container.
    // LoadPlainText takes it by value and thus has its own copy before setting it again.
    if (!state_->Build(text, width))
        LoadPlainText(html, state_->container.baseUrl(), width);
}

void HtmlView::LoadPlainText(std::string_view text, std::string baseUrl, int width) {
    state_->Forget();
    state_->container.SetBaseUrl(std::move(baseUrl));
    state_->plainText = true;
    // The pre element keeps the line breaks and runs of spaces of the source. If this build gives
    // no document either, the sizes are 0 and Paint only fills the area white.
    state_->Build("<html><body><pre>" + Escaped(text) + "</pre></body></html>", width);
}

void HtmlView::Layout(int width) {
    state_->Layout(width);
}

void HtmlView::ForgetPictures() {
    state_->container.ForgetPictures();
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

void HtmlView::Paint(HDC dc, const RECT& area, int scrollX, int scrollY) {
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &area, white);
    if (!state_->document)
        return;
    // Saving and restoring brackets the narrower clip, so the caller's device context gets its own
    // clip region back.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    const litehtml::position clip(area.left, area.top, area.right - area.left, area.bottom - area.top);
    litehtml::position client;
    state_->container.get_client_rect(client);
    // The page's origin is moved by the scroll position: with area.top 20 and scrollY 300 it lies
    // at -280, which brings page row 300 to the top of the area. clip stays in device coordinates.
    state_->Painter().Paint(reinterpret_cast<litehtml::uint_ptr>(dc), area.left - scrollX, area.top - scrollY, clip,
                            client);
    RestoreDC(dc, saved);
}

// The point is in page coordinates, so a caller has to take off the area's corner and add the
// scroll position first.
std::string HtmlView::LinkAt(int x, int y) const {
    if (!state_->document || !state_->document->root())
        return {};
    // The hit is the innermost element, such as bold text inside a link, so the search climbs
    // through the parents. An anchor without href does not end it.
    for (litehtml::element::ptr element = state_->document->root()->get_element_by_point(x, y, x, y); element;
         element = element->parent()) {
        const char* tag = element->get_tagName();
        if (tag && std::string_view(tag) == "a")
            if (const char* href = element->get_attr("href"))
                return ResolveUrl(state_->container.baseUrl(), href);
    }
    return {};
}

}  // namespace osl
