// Golden pictures for tests: compare, or write when asked to update.
#include "pngdiff/golden.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

namespace pngdiff {

namespace {
// CheckGolden either writes the surface as the new golden or loads the stored one and passes both
// to Compare, turning the result into a message where empty means success. Surfaces created on the
// way are held in SurfacePtr, so each return releases them; the surface passed in stays the
// caller's.
struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// Only the exact value "1" counts; unset, empty or "true" leaves the comparison on.
bool UpdateAsked() {
    const char* value = std::getenv("ZE_UPDATE_GOLDEN");
    return value != nullptr && std::strcmp(value, "1") == 0;
}
}  // namespace

std::string CheckGolden(cairo_surface_t* surface, const std::string& goldenPath, const Options& options) {
    cairo_surface_flush(surface);
    if (UpdateAsked()) {
        std::filesystem::create_directories(std::filesystem::path(goldenPath).parent_path());
        return cairo_surface_write_to_png(surface, goldenPath.c_str()) == CAIRO_STATUS_SUCCESS
                   ? std::string()
                   : "cannot write " + goldenPath;
    }
    const SurfacePtr golden(cairo_image_surface_create_from_png(goldenPath.c_str()));
    if (cairo_surface_status(golden.get()) != CAIRO_STATUS_SUCCESS)
        return "no golden picture " + goldenPath + " (make it with ZE_UPDATE_GOLDEN=1)";
    cairo_surface_t* diff = nullptr;
    const Result result = Compare(golden.get(), surface, options, &diff);
    // Takes over the picture Compare allocated before any return below; it is null when the sizes
    // differ.
    const SurfacePtr diffHeld(diff);
    if (result.passed)
        return {};
    std::ostringstream message;
    if (!result.sameSize) {
        message << goldenPath << ": sizes differ";
        return message.str();
    }
    // For "golden/chart.png" the files are chart.actual.png and chart.diff.png in the working
    // directory, so the golden's folder is left alone.
    const std::string stem = std::filesystem::path(goldenPath).stem().string();
    const std::string actualPath = stem + ".actual.png";
    const std::string diffPath = stem + ".diff.png";
    cairo_surface_write_to_png(surface, actualPath.c_str());
    if (diffHeld)
        cairo_surface_write_to_png(diffHeld.get(), diffPath.c_str());
    message << goldenPath << ": " << result.differing << " of " << result.total << " pixels differ (see " << actualPath
            << " and " << diffPath << ")";
    return message.str();
}

}  // namespace pngdiff
