// Dialog units measured from the dialog's font on a screen device context.
#include "osl/appfw/dialog_units.h"

#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"

namespace osl {
namespace {

// Converts dialog units to pixels in two steps: DialogBaseUnits measures a font's average letter
// width and its height, and DialogUnitsToPixels scales a rectangle by them. Four horizontal units
// make one average width, eight vertical units one height.
constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kAlphabetLength = 52;

// MulDiv-style rounding of value * numerator / denominator.
LONG Scale(LONG value, LONG numerator, LONG denominator) {
    long long product = static_cast<long long>(value) * numerator;
    // Halves round away from zero: 42 / 4 gives (42 + 2) / 4 = 11, and -42 / 4 gives -11.
    long long half = denominator / 2;
    return static_cast<LONG>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

SIZE DialogBaseUnits(HFONT font) {
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC metrics;
    GetTextMetrics(hdc, &metrics);
    SIZE alphabet;
    GetTextExtentPoint32(hdc, kAlphabet, kAlphabetLength, &alphabet);
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    // Rounded average over 52 letters: an extent of 338 gives 338 / 26 = 13, then (13 + 1) / 2 =
    // 7.
    LONG width = (alphabet.cx / 26 + 1) / 2;
    return SIZE{width > 0 ? width : 1, metrics.tmHeight > 0 ? metrics.tmHeight : 1};
}

RECT DialogUnitsToPixels(const RECT& units, SIZE base) {
    return RECT{Scale(units.left, base.cx, 4), Scale(units.top, base.cy, 8), Scale(units.right, base.cx, 4),
                Scale(units.bottom, base.cy, 8)};
}

}  // namespace osl
