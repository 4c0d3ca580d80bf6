// Peak memory of the HTML view showing pages of large pictures drawn small:
// each page names n one-colour pictures of side x side pixels (4096: 64 MB
// decoded, some 50 KB as PNG) drawn at 48 x 48, and a third page names one
// picture of 4096 x 4096 under twenty addresses, drawn at one pixel. The
// pages are shown one after the other, each painted until it is whole,
// then a page without pictures; the peak must stay within the bound (no
// picture is ever held at its own size) and the pictures must be gone once
// the last page shows.
//
//   memory_html_pictures <pictures per page> <side> <bound in MB>
#include <malloc.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"
#include "peak_memory.h"

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// A one-colour PNG written a row at a time, so that making it takes no
// picture's worth of memory.
std::string SolidPng(int side, std::uint8_t shade) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(side) * 3, shade);
    for (int y = 0; y < side; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string PageOf(const std::string& prefix, int count, int side) {
    std::string page = "<html><body style=\"margin:0\">";
    const std::string size = std::to_string(side);
    for (int i = 0; i < count; ++i)
        page += "<img src=\"" + prefix + std::to_string(i) + ".png\" width=\"" + size + "\" height=\"" + size + "\">";
    return page + "</body></html>";
}

// Lays the page out and paints all of it, as scrolling through it would,
// each part again while the view asks for it (a bounded number of times).
void ShowAndPaint(osl::HtmlView& view, const std::string& page, const std::string& url, osl::HDC dc) {
    view.ForgetPictures();
    view.Load(page, url, 240);
    for (int y = 0; y < view.ContentHeight(); y += 320)
        for (int paint = 0; paint < 64 && !view.Paint(dc, osl::RECT{0, 0, 240, 320}, 0, y); ++paint) {
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const int count = std::atoi(argv[1]);
    const int side = std::atoi(argv[2]);
    const double boundBytes = std::atof(argv[3]) * 1024 * 1024;
    std::map<std::string, std::string> files;
    double inputBytes = 0;
    for (const char* prefix : {"a", "b"})
        for (int i = 0; i < count; ++i) {
            std::string& bytes = files["http://h/" + std::string(prefix) + std::to_string(i) + ".png"];
            bytes = SolidPng(side, static_cast<std::uint8_t>(i * 29));
            inputBytes += static_cast<double>(bytes.size());
        }
    const std::string shared = SolidPng(4096, 77);
    inputBytes += static_cast<double>(shared.size());
    for (int i = 0; i < 20; ++i)
        files["http://h/c" + std::to_string(i) + ".png"] = shared;
    osl::HDC dc = osl::CreateCompatibleDC(nullptr);
    osl::HBITMAP surface = osl::CreateCompatibleBitmap(dc, 240, 320);
    osl::HGDIOBJ old = osl::SelectObject(dc, surface);

    const ze_memory_check::PeakAbove peak;
    const long start = ze_memory_check::StatusBytes("VmRSS");
    bool ok = true;
    {
        osl::HtmlView view([&files](const std::string& url) -> std::optional<std::string> {
            const auto found = files.find(url);
            return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
        ShowAndPaint(view, PageOf("a", count, 48), "http://h/one.html", dc);
        ShowAndPaint(view, PageOf("b", count, 48), "http://h/two.html", dc);
        ShowAndPaint(view, PageOf("c", 20, 1), "http://h/three.html", dc);
        ShowAndPaint(view, "<html><body><p>no pictures</p></body></html>", "http://h/four.html", dc);
        // The allocator's free lists go back first: what stays is held.
        malloc_trim(0);
        const long after = ze_memory_check::StatusBytes("VmRSS") - start;
        std::printf("resident after the page without pictures: %.1f MB above the start\n",
                    ze_memory_check::Megabytes(after));
        ok = ze_memory_check::WithinBound("html pictures, two pages and one without", inputBytes,
                                          static_cast<double>(peak.Added()), boundBytes);
        if (ze_memory_check::kPeaksMeaningful && after > 16L * 1024 * 1024) {
            std::printf("  FAILED: the pictures of the earlier pages are still held\n");
            ok = false;
        }
    }
    osl::SelectObject(dc, old);
    osl::DeleteObject(surface);
    osl::DeleteDC(dc);
    return ok ? 0 : 1;
}
