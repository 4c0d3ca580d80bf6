// The document container: litehtml's calls answered with the drawing layer.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "ascii_case_internal.h"
#include "browser/html_reference_internal.h"
#include "osl/gdi/cairo_dc.h"
#include "osl/gdi/gdi.h"
#include "osl/kernel/utf8.h"
#include "view/html_form_control_internal.h"
#include "view/html_tile_span_internal.h"
#include "view/html_view_internal.h"

namespace osl::html_detail {

// Answers litehtml's requests for fonts, text widths, pictures, clips, style sheets and form
// elements with GDI calls and cairo fills. Text is measured on a memory device context kept for
// the container's life; drawing goes to the context litehtml passes in, under the boxes that
// set_clip and del_clip stack up around it. Picture references become absolute addresses in
// PictureUrl, and those addresses key the size lookups, the drawing and the records of what was
// laid out and painted. The records later tell whether a picture shows in the last paint or would
// resize boxes.
struct Container::Font {
    HFONT handle = nullptr;
    ~Font() {
        if (handle)
            DeleteObject(handle);
    }
};

namespace {

HDC AsDc(litehtml::uint_ptr hdc) {
    return reinterpret_cast<HDC>(hdc);
}

// A null pointer gives an empty string, which text_width and draw_text treat as nothing to do.
std::u16string Wide(const char* text) {
    std::u16string out;
    if (text)
        Utf8ToUtf16(text, out);
    return out;
}

// The first family of a CSS font list, with generic families named by the
// fonts the drawing layer ships with.
std::u16string FaceOf(const char* list) {
    std::string first = list ? list : "";
    // For the list "Courier New", monospace this keeps the part before the comma; the quotes then
    // go, and the lowered name picks DejaVu Sans Mono. The families after the first are not tried.
    first = first.substr(0, first.find(','));
    first.erase(std::remove_if(first.begin(), first.end(), [](char c) { return c == '"' || c == '\''; }), first.end());
    const auto start = first.find_first_not_of(' ');
    // A name of nothing but spaces becomes empty here, and so falls to DejaVu Sans below.
    first = start == std::string::npos ? std::string() : first.substr(start, first.find_last_not_of(' ') - start + 1);
    // The lowered copy serves the comparisons; a family that matches none of them is passed on in
    // its own spelling.
    const std::string lower = AsciiLowered(first);
    if (lower == "monospace" || lower == "courier" || lower == "courier new")
        first = "DejaVu Sans Mono";
    else if (lower == "serif" || lower == "times" || lower == "times new roman")
        first = "DejaVu Serif";
    else if (lower.empty() || lower == "sans-serif" || lower == "arial" || lower == "helvetica")
        first = "DejaVu Sans";
    return Wide(first.c_str());
}

void SetSource(cairo_t* cr, const litehtml::web_color& color) {
    cairo_set_source_rgba(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0);
}

void AddRect(cairo_t* cr, int x, int y, int width, int height) {
    cairo_rectangle(cr, x, y, width, height);
}

}  // namespace

// The page's clip boxes applied to a device context for one drawing.
class Container::ClipScope {
public:
    // The state is saved in the initializer list, before the first box narrows the clip, so the
    // saved level holds the caller's clip.
    ClipScope(HDC dc, const std::vector<litehtml::position>& clips) : dc_(dc), saved_(SaveDC(dc)) {
        for (const litehtml::position& box : clips)
            IntersectClipRect(dc, box.left(), box.top(), box.right(), box.bottom());
    }
    // Going back to the saved level also undoes the text colour, background mode and alignment
    // that draw_text sets while the scope is open.
    ~ClipScope() { RestoreDC(dc_, saved_); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    HDC dc_;
    int saved_;
};

// The measuring context belongs to no window, so widths and metrics can be asked for during
// layout, when there is nothing to draw on.
Container::Container(HtmlResourceLoader loader) : loader_(std::move(loader)), measure_(CreateCompatibleDC(nullptr)) {}

Container::~Container() {
    // The fonts can go before the context because create_font and text_width select the old object
    // back before they return, so none of these fonts is still selected in it.
    fonts_.clear();
    DeleteDC(measure_);
}

// Gives a new cairo context with the current clip boxes applied, or null when none can be made,
// which callers must check. The clip lives in the returned context, so there is nothing to restore
// afterwards.
gdi::ContextPtr Container::ClippedCairo(HDC dc) const {
    gdi::ContextPtr cr = CreateCairoContext(dc);
    if (!cr)
        return nullptr;
    // Nested boxes: each one narrows the clip.
    for (const litehtml::position& box : clips_) {
        AddRect(cr.get(), box.x, box.y, box.width, box.height);
        // Clipping also clears the current path, so the next box starts a path of its own and
        // callers receive an empty one.
        cairo_clip(cr.get());
    }
    return cr;
}

// Null for an id that was never given out or was deleted; text_width then answers 0 and draw_text
// draws nothing.
Container::Font* Container::FindFont(litehtml::uint_ptr id) {
    const auto found = fonts_.find(id);
    return found == fonts_.end() ? nullptr : found->second.get();
}

// Makes the GDI font, measures it on the memory context when metrics are asked for, and keeps it
// under a new id. The map owns the handle until delete_font or the destructor drops the entry.
litehtml::uint_ptr Container::create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                          unsigned int decoration, litehtml::font_metrics* metrics) {
    LOGFONTW description;
    // A negative height asks GDI for the character height rather than the cell height: size 16
    // gives -16. The lower bound of 1 matters because a height of 0 would mean a default size; the
    // upper bound turns 5000 into -1000.
    description.lfHeight = -std::clamp(size, 1, 1000);
    description.lfWeight = std::clamp(weight, 0, 1000);
    description.lfItalic = italic == litehtml::fontStyleItalic ? 1 : 0;
    // The decorations are bits of one value, so a font can be both underlined and struck out.
    description.lfUnderline = (decoration & litehtml::font_decoration_underline) ? 1 : 0;
    description.lfStrikeOut = (decoration & litehtml::font_decoration_linethrough) ? 1 : 0;
    const std::u16string face = FaceOf(faceName);
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), description.lfFaceName);

    auto font = std::make_unique<Font>();
    font->handle = CreateFontIndirectW(&description);
    if (metrics) {
        HGDIOBJ old = SelectObject(measure_, font->handle);
        TEXTMETRICW text{};
        GetTextMetricsW(measure_, &text);
        SIZE x{};
        GetTextExtentPoint32W(measure_, u"x", 1, &x);
        SelectObject(measure_, old);
        metrics->ascent = text.tmAscent;
        metrics->descent = text.tmDescent;
        metrics->height = text.tmHeight;
        // The x-height is estimated as 11/20 of the ascent in whole pixels: an ascent of 15 gives
        // 165 / 20 = 8. It is kept at 1 or more for tiny fonts.
        metrics->x_height = std::max<int>(1, text.tmAscent * 11 / 20);
        // With a line under or through the text, the spaces have to be drawn too, or the line
        // would break between words.
        metrics->draw_spaces = description.lfUnderline || description.lfStrikeOut;
    }
    // The id comes from a counter, not from the handle, so an id left over from a deleted font
    // finds nothing rather than a newer font.
    const litehtml::uint_ptr id = nextFont_++;
    fonts_.emplace(id, std::move(font));
    return id;
}

void Container::delete_font(litehtml::uint_ptr font) {
    fonts_.erase(font);
}

// Measures on the memory context, so it needs no drawing target. draw_list_marker also uses it to
// align item numbers to the right.
int Container::text_width(const char* text, litehtml::uint_ptr font) {
    const Font* found = FindFont(font);
    const std::u16string wide = Wide(text);
    if (!found || wide.empty())
        return 0;
    HGDIOBJ old = SelectObject(measure_, found->handle);
    SIZE extent{};
    GetTextExtentPoint32W(measure_, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SelectObject(measure_, old);
    return extent.cx;
}

void Container::draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font, litehtml::web_color color,
                          const litehtml::position& pos) {
    const Font* found = FindFont(font);
    const std::u16string wide = Wide(text);
    if (!found || wide.empty())
        return;
    HDC dc = AsDc(hdc);
    // Opened before the font is selected and closed after the old one is back, so the selection
    // and the saved state unwind in reverse order.
    ClipScope clip(dc, clips_);
    HGDIOBJ old = SelectObject(dc, found->handle);
    SetTextColor(dc, RGB(color.red, color.green, color.blue));
    // Without this, GDI would fill the cell behind each glyph and cover the background already
    // painted there.
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    TextOutW(dc, pos.x, pos.y, wide.c_str(), static_cast<int>(wide.size()));
    SelectObject(dc, old);
}

// Computes with 96 pixels and 72 points to the inch: 12 points give 16 pixels, and 10 points give
// 960 / 72 = 13, the fraction dropped. Widening before the multiplication keeps the product from
// overflowing.
int Container::pt_to_px(int pt) const {
    // A page may state any number of points: the pixels stay within int.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{pt} * 96 / 72, INT_MIN, INT_MAX));
}

void Container::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    HDC dc = AsDc(hdc);
    // An image marker is drawn as a background of one tile stretched to the marker box. When
    // DrawPicture cannot draw it, control falls through to the marker type, so the item still gets
    // a marker.
    if (!marker.image.empty()) {
        const std::string url = PictureUrl(marker.image.c_str(), marker.baseurl);
        Reached(dc, url, marker.pos);
        litehtml::background_paint paint;
        paint.clip_box = paint.origin_box = paint.border_box = marker.pos;
        paint.image_size.width = marker.pos.width;
        paint.image_size.height = marker.pos.height;
        paint.position_x = marker.pos.x;
        paint.position_y = marker.pos.y;
        paint.repeat = litehtml::background_repeat_no_repeat;
        if (DrawPicture(dc, url, paint))
            return;
    }
    if (marker.marker_type != litehtml::list_style_type_disc &&
        marker.marker_type != litehtml::list_style_type_circle &&
        marker.marker_type != litehtml::list_style_type_square) {
        // Numbered items: the number and a full stop, ending at the marker box.
        const std::string number = std::to_string(marker.index) + ".";
        const int width = text_width(number.c_str(), marker.font);
        litehtml::position at = marker.pos;
        // The box's right edge is where the number ends: with the edge at 30 and a text 14 wide,
        // drawing starts at 16. A longer number therefore grows to the left, away from the item's
        // text.
        at.x = marker.pos.right() - width;
        at.y = marker.pos.y - marker.pos.height;
        draw_text(hdc, number.c_str(), marker.font, marker.color, at);
        return;
    }
    gdi::ContextPtr cr = ClippedCairo(dc);
    if (!cr)
        return;
    SetSource(cr.get(), marker.color);
    const litehtml::position& box = marker.pos;
    if (marker.marker_type == litehtml::list_style_type_square) {
        AddRect(cr.get(), box.x, box.y, box.width, box.height);
        cairo_fill(cr.get());
        return;
    }
    // The angle is slightly more than a full turn, so the outline closes. The radius is half the
    // width and the centre is the middle of the box.
    cairo_arc(cr.get(), box.x + box.width / 2.0, box.y + box.height / 2.0, box.width / 2.0, 0, 6.2832);
    // A circle is a one-pixel outline; a disc takes the other branch and is filled.
    if (marker.marker_type == litehtml::list_style_type_circle) {
        cairo_set_line_width(cr.get(), 1);
        cairo_stroke(cr.get());
    } else {
        cairo_fill(cr.get());
    }
}

// A picture's address comes from an attribute or a style's url(...) token.
std::string Container::PictureUrl(const char* src, const char* baseUrl) const {
    const std::string reference = src ? StyleReference(src) : std::string();
    // Stops before resolving, since an empty reference would resolve to the base address itself
    // and the page would be asked for as a picture.
    if (reference.empty())
        return {};
    // The base passed in, such as that of the style sheet that names the picture, wins over the
    // page's own when it is not empty.
    return ResolveUrl(baseUrl && *baseUrl ? baseUrl : baseUrl_, reference);
}

// The size is asked for and dropped; get_image_size asks again when the layout needs the numbers.
void Container::load_image(const char* src, const char* baseUrl, bool) {
    const std::string url = PictureUrl(src, baseUrl);
    if (!url.empty())
        (void)pictures_.Size(url);
}

// Reports 0 by 0 for an empty reference and for a picture whose size is not known.
void Container::get_image_size(const char* src, const char* baseUrl, litehtml::size& size) {
    size.width = 0;
    size.height = 0;
    const std::string url = PictureUrl(src, baseUrl);
    if (url.empty())
        return;
    const std::optional<PictureSize> own = pictures_.Size(url);
    // During a layout the answer is recorded even when it is empty. A picture laid out with no
    // size and later found to be 40 by 30 then differs from its record, which PictureResizesBoxes
    // looks for.
    if (layingOut_)
        laidOutSizes_.insert_or_assign(url, own);
    if (own) {
        size.width = own->width;
        size.height = own->height;
    }
}

// Starts the record afresh, so that PictureResizesBoxes compares against this layout and not
// against sizes left from an earlier one.
Container::LayoutScope::LayoutScope(Container& container) : container_(container) {
    container_.laidOutSizes_.clear();
    container_.layingOut_ = true;
}

// Addresses are resolved through the same PictureUrl as in get_image_size, so that SizeStated can
// be asked with the keys of laidOutSizes_.
void Container::ReadPictureBoxes(const litehtml::element::ptr& root) {
    pictureBoxes_.Read(root,
                       [this](const char* reference, const char* baseUrl) { return PictureUrl(reference, baseUrl); });
}

// Notes a picture whose box overlaps the area being painted. Callers do this before asking whether
// the picture can be drawn, so one that has not arrived is noted too. The comparisons are strict:
// a box starting at 100 does not overlap a clip ending at 100.
void Container::Reached(HDC dc, const std::string& url, const litehtml::position& box) {
    RECT clip{};
    GetClipBox(dc, &clip);
    if (!url.empty() && box.left() < clip.right && clip.left < box.right() && box.top() < clip.bottom &&
        clip.top < box.bottom())
        paintedPictures_.insert(url);
}

// Needs both the note from painting and a size known now, so a picture that was reached but is
// still unknown gives false.
bool Container::PictureShowsInLastPaint(const std::string& url) {
    return paintedPictures_.count(url) != 0 && pictures_.Size(url).has_value();
}

bool Container::PictureResizesBoxes(const std::string& url) {
    const auto taken = laidOutSizes_.find(url);
    // True when the last layout asked for this picture, the page does not state its size, and the
    // size now differs from the one used then. Gaining or losing a size counts as a difference.
    return taken != laidOutSizes_.end() && !pictureBoxes_.SizeStated(url) && pictures_.Size(url) != taken->second;
}

std::optional<TileArea> Container::VisibleTiles(HDC dc, const litehtml::background_paint& paint) const {
    // What shows: the paint's area, the page's clip boxes and the box.
    RECT visible{};
    GetClipBox(dc, &visible);
    // Cuts the visible rectangle down to its overlap with a box: 0 to 200 narrowed by 50 to 300
    // leaves 50 to 200. Boxes that do not overlap leave left beyond right.
    auto narrow = [&visible](const litehtml::position& box) {
        visible.left = std::max<LONG>(visible.left, box.left());
        visible.top = std::max<LONG>(visible.top, box.top());
        visible.right = std::min<LONG>(visible.right, box.right());
        visible.bottom = std::min<LONG>(visible.bottom, box.bottom());
    };
    for (const litehtml::position& box : clips_)
        narrow(box);
    narrow(paint.clip_box);
    const bool repeatX =
        paint.repeat == litehtml::background_repeat_repeat || paint.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY =
        paint.repeat == litehtml::background_repeat_repeat || paint.repeat == litehtml::background_repeat_repeat_y;
    // The first tile's place is already in page coordinates.
    const std::optional<TileRun> across =
        TilesAlong(paint.position_x, paint.image_size.width, repeatX, visible.left, visible.right);
    const std::optional<TileRun> down =
        TilesAlong(paint.position_y, paint.image_size.height, repeatY, visible.top, visible.bottom);
    if (!across || !down)
        return std::nullopt;
    // One flag covers both axes because cairo's extend mode has no setting for each. For a repeat
    // along one axis, the rectangle DrawPicture builds from the two runs has to confine the other.
    return TileArea{*across, *down, repeatX || repeatY};
}

// True means the picture is dealt with, by drawing it, by a placeholder or because none of it
// shows. False lets a caller such as draw_list_marker draw something else. Sizes of 0 or less are
// refused here because FillWithTiles divides by them.
bool Container::DrawPicture(HDC dc, const std::string& url, const litehtml::background_paint& paint) {
    if (url.empty() || paint.image_size.width <= 0 || paint.image_size.height <= 0)
        return false;
    const std::optional<TileArea> area = VisibleTiles(dc, paint);
    if (!area)
        return true;  // nothing of it shows: it is not decoded
    const PictureStore::Drawable drawable = pictures_.ForDrawing(url, paint.image_size.width, paint.image_size.height);
    gdi::ContextPtr cr = ClippedCairo(dc);
    if (!cr || (!drawable.bitmap && !drawable.waiting))
        return false;
    // The path is laid once, and either the placeholder or FillWithTiles fills it; neither adds a
    // rectangle of its own.
    cairo_rectangle(cr.get(), area->across.low, area->down.low, area->across.high - area->across.low,
                    area->down.high - area->down.low);
    if (!drawable.bitmap) {
        // A light box holds the place of a picture still to be decoded.
        cairo_set_source_rgb(cr.get(), 0xEE / 255.0, 0xEE / 255.0, 0xEE / 255.0);
        cairo_fill(cr.get());
        return true;
    }
    FillWithTiles(cr.get(), drawable.bitmap, paint.image_size, *area);
    return true;
}

// One fill of the visible area with the picture as a pattern, repeated
// where the background repeats, each tile stretched to the drawn size.
void Container::FillWithTiles(cairo_t* cr, HBITMAP image, const litehtml::size& drawn, const TileArea& area) {
    BITMAP info{};
    GetObjectW(image, sizeof info, &info);
    if (info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    HDC source = CreateCompatibleDC(nullptr);
    // Selecting the bitmap into a memory context lets cairo reach its pixels as a surface.
    HGDIOBJ old = SelectObject(source, image);
    if (gdi::ContextPtr pixels = CreateCairoContext(source)) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(cairo_get_target(pixels.get()));
        // Without repetition the edge pixels are extended outwards, so filtering at the border
        // does not blend with transparency.
        cairo_pattern_set_extend(pattern, area.repeats ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        // Drawn at its own size or larger, pixels stay sharp; smaller (a
        // decode of the size class above), they are filtered down.
        const bool shrunk = drawn.width < info.bmWidth || drawn.height < info.bmHeight;
        cairo_pattern_set_filter(pattern, shrunk ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_matrix_t matrix;
        // A pattern's matrix maps page coordinates to picture pixels, the reverse of placing the
        // picture. With a bitmap 100 wide drawn 50 wide from x = 20, the scale is 2 and page x =
        // 45 reads pixel (45 - 20) * 2 = 50. The translation comes second in the code but acts on
        // the point first.
        cairo_matrix_init_scale(&matrix, static_cast<double>(info.bmWidth) / drawn.width,
                                static_cast<double>(info.bmHeight) / drawn.height);
        cairo_matrix_translate(&matrix, -area.across.origin, -area.down.origin);
        cairo_pattern_set_matrix(pattern, &matrix);
        cairo_set_source(cr, pattern);
        cairo_fill(cr);
        // The context took its own reference in cairo_set_source; this gives up the one from
        // creation.
        cairo_pattern_destroy(pattern);
        ++pictureFills_;
    }
    // The cairo context on the source ended with the block above, so the bitmap is deselected
    // after it and before its device context is deleted.
    SelectObject(source, old);
    DeleteDC(source);
}

void Container::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& background) {
    HDC dc = AsDc(hdc);
    // The colour goes down first and the picture over it; a fully transparent colour costs no
    // fill.
    if (background.color.alpha > 0) {
        if (gdi::ContextPtr cr = ClippedCairo(dc)) {
            SetSource(cr.get(), background.color);
            const litehtml::position& box = background.clip_box;
            AddRect(cr.get(), box.x, box.y, box.width, box.height);
            cairo_fill(cr.get());
        }
    }
    if (background.image.empty())
        return;
    const std::string url = PictureUrl(background.image.c_str(), background.baseurl.c_str());
    // Noted before the size is checked, so a picture that is missing now still counts as reached
    // and can show once it arrives.
    Reached(dc, url, background.clip_box);
    const std::optional<PictureSize> own = url.empty() ? std::nullopt : pictures_.Size(url);
    if (!own)
        return;
    litehtml::background_paint drawn = background;
    // Each axis without a positive size takes the picture's own: a request of 50 by 0 for a
    // picture of 200 by 80 draws 50 by 80.
    drawn.image_size.width = background.image_size.width > 0 ? background.image_size.width : own->width;
    drawn.image_size.height = background.image_size.height > 0 ? background.image_size.height : own->height;
    DrawPicture(dc, url, drawn);
}

void Container::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& pos,
                             bool) {
    gdi::ContextPtr cr = ClippedCairo(AsDc(hdc));
    if (!cr)
        return;
    // In doubles: a box placed at the edge of the int range has its far
    // side past it.
    auto side = [&](const litehtml::border& border, double x, double y, double width, double height) {
        if (border.width <= 0 || border.style == litehtml::border_style_none ||
            border.style == litehtml::border_style_hidden)
            return;
        SetSource(cr.get(), border.color);
        cairo_rectangle(cr.get(), x, y, width, height);
        cairo_fill(cr.get());
    };
    const double left = pos.x;
    const double top = pos.y;
    const double right = left + pos.width;
    const double bottom = top + pos.height;
    side(borders.top, left, top, pos.width, borders.top.width);
    // The bottom and right strips are measured back from the far edges: a box at 10, 100 wide,
    // with a right border of 3 gets that strip at 107. Left and right come last and run the full
    // height, so their colours take the corners.
    side(borders.bottom, left, bottom - borders.bottom.width, pos.width, borders.bottom.width);
    side(borders.left, left, top, borders.left.width, pos.height);
    side(borders.right, right - borders.right.width, top, borders.right.width, pos.height);
}

void Container::set_base_url(const char* baseUrl) {
    // Resolved against the current base, so a relative base address works and repeated calls build
    // on each other. An empty one leaves the base as it was.
    if (baseUrl && *baseUrl)
        baseUrl_ = ResolveUrl(baseUrl_, baseUrl);
}

void Container::transform_text(litehtml::tstring& text, litehtml::text_transform transform) {
    if (transform == litehtml::text_transform_uppercase)
        std::transform(text.begin(), text.end(), text.begin(), AsciiUpper);
    else if (transform == litehtml::text_transform_lowercase)
        std::transform(text.begin(), text.end(), text.begin(), AsciiLower);
    else if (transform == litehtml::text_transform_capitalize && !text.empty())
        text[0] = AsciiUpper(text[0]);
}

void Container::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseUrl) {
    // A sheet imported by another sheet resolves against that sheet's address; one imported by the
    // page has an empty base and uses the page's.
    const std::string importer = baseUrl.empty() ? baseUrl_ : baseUrl;
    // An empty reference names no sheet (not the importer itself).
    const std::string reference = StyleReference(url);
    const std::string resolved = ResolveUrl(importer, reference);
    text.clear();
    // The order of the tests matters: Admit is not asked about an import that has no loader or no
    // reference.
    if (loader_ && !reference.empty() && imports_.Admit(resolved, importer)) {
        // Read before TakeBytes draws on the allowance, so the record holds the room this sheet
        // had when it was taken.
        const std::size_t room = imports_.BytesLeft();
        // The text is cut to the number of bytes TakeBytes grants. When nothing is loaded the text
        // stays empty and is still recorded, so StyleSheetChanged can compare it later.
        if (const HtmlResourceBytes bytes = loader_(resolved))
            text.assign(bytes->substr(0, imports_.TakeBytes(bytes->size())));
        sheetTexts_.Took(resolved, room, text);
    }
    // Handed back so that the sheet's own imports and pictures resolve against the sheet's address
    // rather than its importer's.
    baseUrl = resolved;
}

bool Container::StyleSheetChanged(const std::string& url) const {
    // A sheet that no import took is no change, and the loader is then not called.
    return sheetTexts_.Took(url) && sheetTexts_.Changes(url, loader_ ? loader_(url) : HtmlResourceBytes());
}

void Container::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool validX, bool validY) {
    litehtml::position box = pos;
    // An axis that does not clip gets a span from -1000000 to 1000000, so the box can be
    // intersected like the others without cutting ordinary page coordinates there. The corner
    // radii are not used.
    if (!validX) {
        box.x = -1000000;
        box.width = 2000000;
    }
    if (!validY) {
        box.y = -1000000;
        box.height = 2000000;
    }
    clips_.push_back(box);
}

void Container::del_clip() {
    // A removal with no box left does nothing.
    if (!clips_.empty())
        clips_.pop_back();
}

void Container::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, clientWidth_, clientHeight_);
}

void Container::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    // The client area serves as both viewport and device, so width and device-width queries get
    // the same answer.
    media.width = media.device_width = clientWidth_;
    media.height = media.device_height = clientHeight_;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    // The same 96 pixels to the inch that pt_to_px computes with.
    media.resolution = 96;
}

// Forms and their fields are elements of their own when the view keeps
// their state.
std::shared_ptr<litehtml::element> Container::create_element(const char* tag, const litehtml::string_map&,
                                                             const std::shared_ptr<litehtml::document>& document) {
    // Returning null leaves litehtml to make its own element for the tag, which is also what
    // happens to tags not named below.
    if (formFields_ == nullptr || tag == nullptr)
        return nullptr;
    const std::string_view name(tag);
    if (name == "form")
        return std::make_shared<FormElement>(document, *formFields_, formFields_->NextForm());
    // Forms and fields draw on formFields_ in the order litehtml creates them, so adding a tag to
    // this list shifts what later fields receive.
    if (name == "input" || name == "select" || name == "textarea" || name == "button")
        return std::make_shared<FormControl>(document, *formFields_, formFields_->NextField());
    return nullptr;
}

void Container::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "en";
    culture.clear();
}

}  // namespace osl::html_detail
