// Fonts made from a LOGFONT description. The face is looked up once, glyphs
// and their advances are cached per code point, and a CJK face stands in for
// characters the chosen face lacks. Fonts of the same description share one
// cache, which outlives the fonts, so a font made anew for every label costs
// a table look-up.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "objects_internal.h"
#include "osl/gdi/cairo_ptr.h"
#include "osl/gdi/gdi_defs.h"
#include "osl/kernel/annotated_mutex.h"

namespace osl::gdi_detail {

struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int internalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlineThickness = 1;
};

// One glyph of laid-out text, with the index of the UTF-16 unit it starts at.
struct ShapedGlyph {
    std::uint8_t face = 0;  // 0 the chosen face, 1 the CJK face
    std::uint32_t index = 0;
    int advance = 0;
    std::size_t unit = 0;
};

// Faces, metrics and glyphs of one font description; safe to share between
// threads.
class GlyphCache {
public:
    explicit GlyphCache(const LOGFONTW& logFont) : logFont_(logFont) {}
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    FontMetrics Metrics();
    void Shape(std::u16string_view text, std::vector<ShapedGlyph>& out);
    // Advance of every UTF-16 unit (the second unit of a pair advances 0).
    void Advances(std::u16string_view text, std::vector<int>& out);
    int Width(std::u16string_view text);
    cairo_scaled_font_t* ScaledFace(int face);

private:
    struct Glyph {
        std::uint8_t face;
        std::uint32_t index;
        int advance;
    };

    void Prepare() ZE_REQUIRES(mutex_);
    Glyph GlyphFor(char32_t c) ZE_REQUIRES(mutex_);
    cairo_scaled_font_t* Face(int face) ZE_REQUIRES(mutex_);

    LOGFONTW logFont_;
    Mutex mutex_;
    bool prepared_ ZE_GUARDED_BY(mutex_) = false;
    double emSize_ ZE_GUARDED_BY(mutex_) = 0;
    gdi::ScaledFontPtr faces_[2] ZE_GUARDED_BY(mutex_);
    FontMetrics metrics_ ZE_GUARDED_BY(mutex_);
    std::unordered_map<char32_t, Glyph> glyphs_ ZE_GUARDED_BY(mutex_);
};

// The cache of a description, shared by all fonts made from it.
std::shared_ptr<GlyphCache> SharedGlyphCache(const LOGFONTW& logFont);

class Font : public GdiObject {
public:
    static constexpr ObjectKind kKind = ObjectKind::kFont;

    explicit Font(const LOGFONTW& logFont);

    const LOGFONTW& logFont() const { return logFont_; }
    FontMetrics Metrics() { return glyphs_->Metrics(); }
    void Shape(std::u16string_view text, std::vector<ShapedGlyph>& out) { glyphs_->Shape(text, out); }
    void Advances(std::u16string_view text, std::vector<int>& out) { glyphs_->Advances(text, out); }
    int Width(std::u16string_view text) { return glyphs_->Width(text); }
    cairo_scaled_font_t* ScaledFace(int face) { return glyphs_->ScaledFace(face); }

private:
    LOGFONTW logFont_;
    std::shared_ptr<GlyphCache> glyphs_;
};

}  // namespace osl::gdi_detail
