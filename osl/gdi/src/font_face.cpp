// Finds font faces through fontconfig by family and weight, with a CJK
// family per character set, and keeps each face for the process.
#include "font_face_internal.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "osl/gdi/cairo_ptr.h"
#include "osl/gdi/gdi_defs.h"
#include "osl/kernel/annotated_mutex.h"
#include "process_lifetime_internal.h"

namespace osl::gdi_detail {

namespace {

// Unknown faces fall back through fontconfig's own aliases to this one.
constexpr const char* kDefaultFamily = "sans-serif";

// Lets MatchFace return early at any step without leaking a pattern.
struct PatternRelease {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternRelease>;

// Default and ANSI sets also end up as Korean here. LookupFontFace filters those two out
// beforehand, while LookupFallbackFace relies on this default.
const char* LanguageOf(BYTE charSet) {
    switch (charSet) {
    case SHIFTJIS_CHARSET: return "ja";
    case GB2312_CHARSET: return "zh-cn";
    case CHINESEBIG5_CHARSET: return "zh-tw";
    default: return "ko";
    }
}

// The cases must stay in step with LanguageOf, since LookupFallbackFace asks for the family and
// the language together.
const char* CjkFamilyOf(BYTE charSet) {
    switch (charSet) {
    case SHIFTJIS_CHARSET: return "Noto Sans CJK JP";
    case GB2312_CHARSET: return "Noto Sans CJK SC";
    case CHINESEBIG5_CHARSET: return "Noto Sans CJK TC";
    default: return "Noto Sans CJK KR";
    }
}

// Returns null when any step fails; FaceCache::Get then supplies a substitute.
gdi::FontFacePtr MatchFace(const std::string& family, const FaceRequest& request, const char* language) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // A weight of 0 or less means normal, and anything above 1000 counts as 1000. The result is
    // then converted from the OpenType scale to fontconfig's own, where 700 becomes 200.
    const int weight = request.weight <= 0 ? FW_NORMAL : std::min(request.weight, 1000);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (language)
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
    // Both substitutions have to run before FcFontMatch: the first applies the configured aliases,
    // the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match)
        return nullptr;
    gdi::FontFacePtr face(cairo_ft_font_face_create_for_pattern(match.get()));
    // Cairo reports failure through an error object rather than null, so the status has to be
    // checked.
    if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return face;
}

// Entries are never erased or replaced, which is what lets callers keep the raw pointers they get.
class FaceCache {
public:
    cairo_font_face_t* Get(const std::string& key, const std::string& family, const FaceRequest& request,
                           const char* language) {
        MutexLock lock(mutex_);
        auto it = faces_.find(key);
        if (it != faces_.end())
            return it->second.get();
        // Matching happens under the lock, so threads that want the same new face wait for one
        // match instead of each doing it.
        gdi::FontFacePtr face = MatchFace(family, request, language);
        // The substitute is stored under the same key, so a failed match is not tried again.
        if (!face)
            face.reset(cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL));
        // Taken before the move, which leaves face empty.
        cairo_font_face_t* raw = face.get();
        faces_.emplace(key, std::move(face));
        return raw;
    }

private:
    Mutex mutex_;
    std::map<std::string, gdi::FontFacePtr> faces_ ZE_GUARDED_BY(mutex_);
};

FaceCache& Cache() {
    static ProcessLifetime<FaceCache> cache;
    return cache.get();
}

// The parameter is unsigned char because tolower is undefined for negative values, which UTF-8
// bytes can be where char is signed.
std::string Lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A Korean fallback of normal weight gets the key "noto sans cjk kr|400|r|ko". The weight goes in
// as requested, before MatchFace limits it.
std::string KeyOf(const std::string& family, const FaceRequest& r, const char* language) {
    return Lowered(family) + '|' + std::to_string(r.weight) + '|' + (r.italic ? 'i' : 'r') + '|' +
           (language ? language : "");
}

}  // namespace

cairo_font_face_t* LookupFontFace(const FaceRequest& request) {
    const std::string family = request.family.empty() ? kDefaultFamily : request.family;
    // For these two sets no language is given, so family and style alone steer the match.
    const char* language =
        request.charSet == DEFAULT_CHARSET || request.charSet == ANSI_CHARSET ? nullptr : LanguageOf(request.charSet);
    return Cache().Get(KeyOf(family, request, language), family, request, language);
}

// Ignores request.family; the character set alone picks the family. The faces share one cache with
// LookupFontFace.
cairo_font_face_t* LookupFallbackFace(const FaceRequest& request) {
    const std::string family = CjkFamilyOf(request.charSet);
    const char* language = LanguageOf(request.charSet);
    return Cache().Get(KeyOf(family, request, language), family, request, language);
}

}  // namespace osl::gdi_detail
