// Drawing on a 240x320 surface, as the forms of the program draw: filled
// rectangles, short labels through DrawText (with a font made per label, as
// components do, so the font and glyph caches carry the load) and blits.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "osl/gdi/gdi.h"
#include "osl/gdi/surface_dc.h"

namespace {

using namespace osl;

// Times fills, label drawing, text measuring and three kinds of blit, each benchmark drawing on a
// Screen of its own. Screen pairs a cairo image surface with a device context over it; Sprite
// pairs a memory context with a bitmap and serves as the source of the blits. Both are built
// before the timed loop and release their handles in their destructors, so set-up stays out of the
// figures.
constexpr int kWidth = 240;
constexpr int kHeight = 320;

class Screen {
public:
    // dc_ is made from surface_, so surface_ must stay declared first: members are initialised in
    // declaration order.
    Screen()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)),
          dc_(CreateSurfaceDC(surface_, 0, 0, RECT{0, 0, kWidth, kHeight})) {}
    // The context draws on the surface, so it goes first.
    ~Screen() {
        ReleaseSurfaceDC(dc_);
        cairo_surface_destroy(surface_);
    }
    // A copy would release the same context and surface a second time.
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    HDC dc() const { return dc_; }

private:
    cairo_surface_t* surface_;
    HDC dc_;
};

void BM_FillRect(benchmark::State& state) {
    Screen screen;
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state)
        benchmark::DoNotOptimize(FillRect(screen.dc(), &all, brush));
    DeleteObject(brush);
    // Items are pixels here: 240 * 320 = 76,800 per iteration.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FillRect);

void BM_DrawTextLabels(benchmark::State& state) {
    Screen screen;
    const char16_t* labels[] = {u"OK", u"Cancel", u"Name", u"\xC774\xB984", u"Total: 1,250", u"\x691C\x7D22"};
    SetBkMode(screen.dc(), TRANSPARENT);
    LOGFONT lf;
    // A negative height asks for the character height, not the cell height.
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    std::size_t i = 0;
    for (auto _ : state) {
        HFONT font = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(screen.dc(), font);
        // Twelve slots 24 pixels apart: slot 11 spans 268 to 288, still inside the 320 rows.
        RECT r{4, static_cast<LONG>(4 + (i % 12) * 24), 120, static_cast<LONG>(24 + (i % 12) * 24)};
        benchmark::DoNotOptimize(
            DrawText(screen.dc(), labels[i % 6], -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX));
        // The font must leave the context before it is deleted.
        SelectObject(screen.dc(), old);
        DeleteObject(font);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawTextLabels);

void BM_MeasureLabel(benchmark::State& state) {
    Screen screen;
    SIZE size{};
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTextExtentPoint32(screen.dc(), u"Customer name", -1, &size));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeasureLabel);

class Sprite {
public:
    Sprite(int width, int height)
        : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(width, height, 1, 32, nullptr)) {
        // The previous bitmap is kept so that the destructor can put it back.
        old_ = SelectObject(dc_, bitmap_);
        // The same teal is the transparent colour in BM_TransparentBltIcon, so the corners the
        // ellipse leaves uncovered are skipped there.
        HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
        const RECT all{0, 0, width, height};
        FillRect(dc_, &all, teal);
        DeleteObject(teal);
        Ellipse(dc_, 0, 0, width, height);
    }
    ~Sprite() {
        // Deselecting comes first, since a bitmap still selected into a context should not be
        // deleted.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_ = nullptr;
};

void BM_BitBltScreen(benchmark::State& state) {
    Screen screen;
    Sprite back(kWidth, kHeight);
    for (auto _ : state)
        benchmark::DoNotOptimize(BitBlt(screen.dc(), 0, 0, kWidth, kHeight, back.dc(), 0, 0, SRCCOPY));
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BitBltScreen);

void BM_TransparentBltIcon(benchmark::State& state) {
    Screen screen;
    Sprite icon(32, 32);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TransparentBlt(screen.dc(), 100, 100, 32, 32, icon.dc(), 0, 0, 32, 32, RGB(0, 128, 128)));
    state.SetItemsProcessed(state.iterations() * 32 * 32);
}
BENCHMARK(BM_TransparentBltIcon);

void BM_StretchBltSrcAnd(benchmark::State& state) {
    Screen screen;
    Sprite icon(64, 64);
    for (auto _ : state)
        benchmark::DoNotOptimize(StretchBlt(screen.dc(), 0, 0, 128, 128, icon.dc(), 0, 0, 64, 64, SRCAND));
    // Counts destination pixels: the 64x64 source is doubled each way, giving 16,384.
    state.SetItemsProcessed(state.iterations() * 128 * 128);
}
BENCHMARK(BM_StretchBltSrcAnd);

}  // namespace

BENCHMARK_MAIN();
