// Pages of any bytes: laid out at a width the input chooses, painted into a
// small bitmap, and searched for a link; what the page refers to comes back
// as the input itself, so style sheets and pictures are fuzzed too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 64 * 1024)
        return 0;
    const int width = 1 + data[0] * 2;
    const bool plain = (data[1] & 1) != 0;
    const std::string page(reinterpret_cast<const char*>(data) + 2, size - 2);
    osl::HtmlView view([&page](const std::string&) { return std::optional<std::string>(page); });
    if (plain)
        view.LoadPlainText(page, "http://host/dir/page.html", width);
    else
        view.Load(page, "http://host/dir/page.html", width);
    osl::HDC dc = osl::CreateCompatibleDC(nullptr);
    osl::HBITMAP canvas = osl::CreateBitmap(64, 64, 1, 32, nullptr);
    osl::HGDIOBJ old = osl::SelectObject(dc, canvas);
    view.Paint(dc, osl::RECT{0, 0, 64, 64}, 0, data[0] % 32);
    view.LinkAt(data[1] % 64, data[0] % 64);
    osl::SelectObject(dc, old);
    osl::DeleteObject(canvas);
    osl::DeleteDC(dc);
    return 0;
}
