// Glyph caches per font description, kept in a bounded table shared by all
// fonts of that description, so text measuring does not reshape glyphs.
#include "font_internal.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <string>

#include "font_face_internal.h"
#include "process_lifetime_internal.h"
#include "utf16_internal.h"

namespace osl::gdi_detail {

namespace {

// Character height in pixels of a font asked for with height 0.
constexpr double kDefaultEmSize = 12;
// Bound on the requested height in either direction. Prepare clamps to it before changing the
// sign, because negating the smallest LONG would overflow.
constexpr LONG kMaxHeight = 1000;

// The length is bounded by LF_FACESIZE as well as by the terminator, so a name that fills the
// whole array is still read within it. An empty name gives an empty string, which LookupFontFace
// replaces with the default family.
std::string FamilyOf(const LOGFONTW& lf) {
    std::size_t length = 0;
    while (length < LF_FACESIZE && lf.lfFaceName[length] != 0)
        ++length;
    const std::u16string_view name(lf.lfFaceName, length);
    std::string utf8;
    for (std::size_t i = 0; i < name.size();)
        AppendUtf8(utf8, NextCodePoint(name, i));
    return utf8;
}

// The em is in device pixels because the second matrix is the identity. The caller owns the
// result. Cairo keeps its own copy of the options, so they can be destroyed at once.
gdi::ScaledFontPtr MakeScaledFont(cairo_font_face_t* face, double em) {
    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&fontMatrix, em, em);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    gdi::ScaledFontPtr scaled(cairo_scaled_font_create(face, &fontMatrix, &identity, options));
    cairo_font_options_destroy(options);
    return scaled;
}

// Returns 0 both for a character the face lacks and for a font that cannot be asked, so GlyphFor
// goes on to the CJK face in either case.
std::uint32_t GlyphIndex(cairo_scaled_font_t* font, char32_t c) {
    if (!font || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS)
        return 0;
    // Only a FreeType face can be locked below; a face of another type has no character map to
    // read here.
    if (cairo_font_face_get_type(cairo_scaled_font_get_font_face(font)) != CAIRO_FONT_TYPE_FT)
        return 0;
    FT_Face face = cairo_ft_scaled_font_lock_face(font);
    if (!face)
        return 0;
    // The index is stored first because the face may only be used between the lock and the unlock.
    const std::uint32_t index = FT_Get_Char_Index(face, c);
    cairo_ft_scaled_font_unlock_face(font);
    return index;
}

// Rounding each advance to whole pixels lets Shape, Advances and Width add up integers and agree
// on where every glyph lies.
int GlyphAdvance(cairo_scaled_font_t* font, std::uint32_t index) {
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font, &glyph, 1, &extents);
    return static_cast<int>(std::lround(extents.x_advance));
}

}  // namespace

namespace {

// Descriptions that differ only in the letter case of the face name share
// a cache.
std::u16string CacheKey(const LOGFONTW& lf) {
    std::u16string key;
    // Each value takes two units, low half first: a height of -12 becomes 0xFFF4, 0xFFFF. Together
    // with the four bytes below this makes a prefix of eight units, so the name starts at a fixed
    // place and two descriptions cannot run into each other.
    for (LONG v : {lf.lfHeight, lf.lfWeight}) {
        key += static_cast<char16_t>(v & 0xFFFF);
        key += static_cast<char16_t>((static_cast<std::uint32_t>(v) >> 16) & 0xFFFF);
    }
    for (BYTE b : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet})
        key += static_cast<char16_t>(b);
    // Only A to Z are folded. Names that differ in the case of other letters get caches of their
    // own.
    for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) {
        const char16_t c = lf.lfFaceName[i];
        key += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return key;
}

// How many descriptions keep their caches once no font uses them.
constexpr std::size_t kKeptCaches = 64;

class GlyphCacheTable {
public:
    // The lock covers both the search and the insertion, so two threads asking for a new
    // description end up with one cache. Making the cache under the lock is cheap, since the face
    // is not looked up before Prepare runs.
    std::shared_ptr<GlyphCache> Get(const LOGFONTW& lf) {
        const std::u16string key = CacheKey(lf);
        MutexLock lock(mutex_);
        auto it = caches_.find(key);
        if (it != caches_.end())
            return it->second;
        // With 64 caches kept, the 65th description drops the one created first, however recently
        // it was used. Fonts that still hold the dropped cache keep it alive through their
        // shared_ptr; a later request for that description builds a new one.
        if (caches_.size() >= kKeptCaches) {
            caches_.erase(order_.front());
            order_.erase(order_.begin());
        }
        auto cache = std::make_shared<GlyphCache>(lf);
        caches_.emplace(key, cache);
        order_.push_back(key);
        return cache;
    }

private:
    Mutex mutex_;
    std::unordered_map<std::u16string, std::shared_ptr<GlyphCache>> caches_ ZE_GUARDED_BY(mutex_);
    // Keys in order of creation, oldest first. It must hold exactly the keys of caches_, or the
    // eviction in Get would take out the wrong entry.
    std::vector<std::u16string> order_ ZE_GUARDED_BY(mutex_);
};

LOGFONTW Terminated(LOGFONTW lf) {
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return lf;
}

}  // namespace

std::shared_ptr<GlyphCache> SharedGlyphCache(const LOGFONTW& logFont) {
    static ProcessLifetime<GlyphCacheTable> table;
    return table.get().Get(logFont);
}

// The cache is looked up with the terminated copy, not the argument, so logFont_ has to stay
// declared before glyphs_.
Font::Font(const LOGFONTW& logFont)
    : GdiObject(kKind), logFont_(Terminated(logFont)), glyphs_(SharedGlyphCache(logFont_)) {}

// Runs on the first use of the cache. Every public method calls it under the lock before touching
// faces, metrics or glyphs.
void GlyphCache::Prepare() {
    if (prepared_)
        return;
    prepared_ = true;
    const FaceRequest request{FamilyOf(logFont_), static_cast<int>(logFont_.lfWeight), logFont_.lfItalic != 0,
                              logFont_.lfCharSet};
    cairo_font_face_t* face = LookupFontFace(request);
    const LONG height = std::clamp(logFont_.lfHeight, -kMaxHeight, kMaxHeight);
    // A height of -16 is an em of 16 and 0 gives the default. A positive height such as 20 is at
    // first only a trial em, corrected below once its extents are known.
    emSize_ = height < 0 ? -height : height == 0 ? kDefaultEmSize : height;
    faces_[0] = MakeScaledFont(face, emSize_);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(faces_[0].get(), &extents);
    // If a trial em of 20 measures 19 + 5 = 24 pixels, the em becomes 20 * 20 / 24, about 16.7.
    // The extents are read again because hinted metrics need not scale evenly.
    if (height > 0 && extents.ascent + extents.descent > 0) {
        // A positive height asks for the cell height, not the character height.
        emSize_ = std::max(1.0, emSize_ * height / (extents.ascent + extents.descent));
        faces_[0] = MakeScaledFont(face, emSize_);
        cairo_scaled_font_extents(faces_[0].get(), &extents);
    }
    // Taking off 0.05 first keeps a tiny excess from adding a pixel row: 15.03 gives 15, while
    // 15.2 still gives 16.
    metrics_.ascent = static_cast<int>(std::ceil(extents.ascent - 0.05));
    metrics_.descent = static_cast<int>(std::ceil(extents.descent - 0.05));
    metrics_.height = std::max(1, metrics_.ascent + metrics_.descent);
    metrics_.internalLeading = std::max(0, metrics_.height - static_cast<int>(std::lround(emSize_)));
    metrics_.maxCharWidth = static_cast<int>(std::ceil(extents.max_x_advance));
    // Needs faces_[0] and emSize_ in their final state, as GlyphFor stores the advance for good.
    metrics_.aveCharWidth = GlyphFor(U'x').advance;
    metrics_.underlineThickness = std::max(1, static_cast<int>(std::lround(emSize_ / 14)));
}

// The CJK face is made only when some character needs it, at the em size Prepare settled on. Any
// value other than 1 means the chosen face. The pointer stays owned by faces_.
cairo_scaled_font_t* GlyphCache::Face(int face) {
    if (face == 1 && !faces_[1]) {
        const FaceRequest request{std::string(), static_cast<int>(logFont_.lfWeight), logFont_.lfItalic != 0,
                                  logFont_.lfCharSet};
        faces_[1] = MakeScaledFont(LookupFallbackFace(request), emSize_);
    }
    return faces_[face == 1 ? 1 : 0].get();
}

GlyphCache::Glyph GlyphCache::GlyphFor(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end())
        return it->second;
    // Control characters below 0x20 keep this empty glyph, so tabs and line breaks have no width.
    Glyph glyph{0, 0, 0};
    if (c >= 0x20) {
        glyph.index = GlyphIndex(Face(0), c);
        // If the CJK face lacks the character too, the glyph stays index 0 of the chosen face and
        // takes that glyph's advance.
        if (glyph.index == 0) {
            const std::uint32_t fallback = GlyphIndex(Face(1), c);
            if (fallback != 0)
                glyph = Glyph{1, fallback, 0};
        }
        glyph.advance = GlyphAdvance(Face(glyph.face), glyph.index);
    }
    // Characters found in neither face are stored as well, so the search is not repeated for them.
    glyphs_.emplace(c, glyph);
    return glyph;
}

FontMetrics GlyphCache::Metrics() {
    MutexLock lock(mutex_);
    Prepare();
    return metrics_;
}

void GlyphCache::Shape(std::u16string_view text, std::vector<ShapedGlyph>& out) {
    MutexLock lock(mutex_);
    Prepare();
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        // NextCodePoint moves i past the whole character, so its start is saved first. For a
        // letter, a surrogate pair and a letter the units are 0, 1 and 3.
        const std::size_t unit = i;
        const Glyph g = GlyphFor(NextCodePoint(text, i));
        out.push_back(ShapedGlyph{g.face, g.index, g.advance, unit});
    }
}

void GlyphCache::Advances(std::u16string_view text, std::vector<int>& out) {
    MutexLock lock(mutex_);
    Prepare();
    // The zeros stay in place for the second unit of each pair, because the loop writes only at
    // the start of a character.
    out.assign(text.size(), 0);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t unit = i;
        out[unit] = GlyphFor(NextCodePoint(text, i)).advance;
    }
}

int GlyphCache::Width(std::u16string_view text) {
    MutexLock lock(mutex_);
    Prepare();
    int width = 0;
    for (std::size_t i = 0; i < text.size();)
        width += GlyphFor(NextCodePoint(text, i)).advance;
    return width;
}

// The pointer is borrowed: it is valid while the caller keeps a font, and so this cache, alive.
cairo_scaled_font_t* GlyphCache::ScaledFace(int face) {
    MutexLock lock(mutex_);
    Prepare();
    return Face(face);
}

}  // namespace osl::gdi_detail
