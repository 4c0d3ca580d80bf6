// The picture comparison: moved anti-aliased edges pass, missing shapes,
// other sizes and unreadable files fail.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "pngdiff/pngdiff.h"

namespace {

// Draws small pictures in memory with White, Line and Bars and checks what Compare makes of them;
// the last test sends two of them through PNG files and CompareFiles. The helpers return owning
// pointers, and a temporary passed with get() lives until the end of the full expression, long
// enough for the call. The drawings' sizes and positions are what the expected counts and the
// probed pixel are worked out from.
struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

SurfacePtr White(int width, int height) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_t* cr = cairo_create(s.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

// A slanted anti-aliased line shifted right by `shift` pixels.
SurfacePtr Line(double shift) {
    SurfacePtr s = White(120, 90);
    cairo_t* cr = cairo_create(s.get());
    cairo_set_source_rgb(cr, 0.1, 0.2, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 10 + shift, 80);
    cairo_line_to(cr, 110 + shift, 12.3);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

// Bars of a small chart; `skip` leaves one out.
SurfacePtr Bars(int skip) {
    SurfacePtr s = White(120, 90);
    cairo_t* cr = cairo_create(s.get());
    cairo_set_source_rgb(cr, 0.8, 0.3, 0.1);
    // Bars stand on y = 80 and grow by 12: bar 2 covers x 52 to 66 and y 44 to 80, which is 14 *
    // 36 = 504 pixels.
    for (int i = 0; i < 5; ++i)
        if (i != skip)
            cairo_rectangle(cr, 8 + i * 22, 80 - 12 * (i + 1), 14, 12 * (i + 1));
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

TEST(PngDiff, MovedEdgesPassAndMissingShapesFail) {
    const pngdiff::Options options;
    EXPECT_TRUE(pngdiff::Compare(Line(0).get(), Line(1).get(), options).passed);
    EXPECT_TRUE(pngdiff::Compare(Line(0).get(), Line(0.5).get(), options).passed);
    EXPECT_TRUE(pngdiff::Compare(Bars(-1).get(), Bars(-1).get(), options).passed);
    const pngdiff::Result missing = pngdiff::Compare(Bars(-1).get(), Bars(2).get(), options);
    EXPECT_FALSE(missing.passed);
    // The bar left out has 504 pixels with only white within reach in the other picture, far above
    // the 54 that the default share allows in 10800.
    EXPECT_GT(missing.differing, 300);
    EXPECT_EQ(missing.total, 120 * 90);
    // A line moved further than a pixel is a different line.
    EXPECT_FALSE(pngdiff::Compare(Line(0).get(), Line(4).get(), options).passed);
}

TEST(PngDiff, ThresholdAndShareDecide) {
    SurfacePtr a = White(100, 100);
    SurfacePtr b = White(100, 100);
    cairo_t* cr = cairo_create(b.get());
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);  // 25 levels darker: within the default threshold
    cairo_rectangle(cr, 0, 0, 50, 100);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);  // 40 black pixels: 0.4 % of the picture
    cairo_rectangle(cr, 80, 10, 4, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    pngdiff::Options options;
    // Only the 40 black pixels count, and the default share allows 50 of 10000.
    EXPECT_TRUE(pngdiff::Compare(a.get(), b.get(), options).passed);
    // Now 30 pixels may differ, so the same 40 fail.
    options.maxShare = 0.003;
    EXPECT_FALSE(pngdiff::Compare(a.get(), b.get(), options).passed);
    options = {};
    // The grey half is about 25 levels off and now counts as well: 50 * 100 pixels. Its edge
    // column counts too, because the grey finds no grey in the white picture, even though white is
    // one step away in the other direction.
    options.threshold = 10;
    const pngdiff::Result strict = pngdiff::Compare(a.get(), b.get(), options);
    EXPECT_FALSE(strict.passed);
    EXPECT_GE(strict.differing, 5000);
}

TEST(PngDiff, SizesMustMatch) {
    // One row more is enough: sizes are compared before any pixel is, and passed keeps its default
    // of false.
    const pngdiff::Result r = pngdiff::Compare(White(10, 10).get(), White(10, 11).get(), {});
    EXPECT_FALSE(r.sameSize);
    EXPECT_FALSE(r.passed);
}

TEST(PngDiff, FilesAndDiffPicture) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pngdiff_test";
    std::filesystem::create_directories(dir);
    const std::string expected = (dir / "expected.png").string();
    const std::string actual = (dir / "actual.png").string();
    const std::string diff = (dir / "diff.png").string();
    // A diff left by an earlier run would satisfy the exists check below even if nothing were
    // written now.
    std::filesystem::remove(diff);
    cairo_surface_write_to_png(Bars(-1).get(), expected.c_str());
    cairo_surface_write_to_png(Bars(4).get(), actual.c_str());
    const pngdiff::Result r = pngdiff::CompareFiles(expected, actual, {}, diff);
    EXPECT_FALSE(r.passed);
    ASSERT_TRUE(std::filesystem::exists(diff));
    SurfacePtr picture(cairo_image_surface_create_from_png(diff.c_str()));
    cairo_surface_flush(picture.get());
    // Row 70 crosses bar 4, which covers x 96 to 110 and y 20 to 80; the x probed below is 103,
    // its middle, away from any edge.
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture.get()) +
                                                             70 * cairo_image_surface_get_stride(picture.get()));
    // The mask drops alpha, leaving the red that marks a differing pixel.
    EXPECT_EQ(row[8 + 4 * 22 + 7] & 0xFFFFFF, 0xFF0000u);  // inside the missing bar
    EXPECT_FALSE(pngdiff::CompareFiles((dir / "none.png").string(), actual, {}).error.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
