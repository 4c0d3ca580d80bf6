// Pages of any bytes: laid out at a width the input chooses, painted into a
// small bitmap, and searched for a link; what the page refers to comes back
// from the input too, so style sheets and pictures are fuzzed with it.
//
// Input: a width byte, a flags byte (1: shown as plain text, 2: what the
// page fetched arrives again, restyling or relaying it out, 4: painted
// again scrolled to the middle of the page), a repeat
// byte, then parts separated by \x01: the page, then the resources. A page
// part holding \x02 has what stands before it repeated 128 times the
// repeat byte, so that deep, wide and long pages are a few bytes away. A
// resource is chosen by the last digit of its address; without resource
// parts, every address answers with the page itself (a sheet that imports
// itself).
//
// Each input is kept cheap, as litehtml spends most of its time on each
// element it styles: one view (and its master style sheet) serves every
// input; pages are bounded far below the view's defaults (a few dozen
// elements and words, short words, little style text), yet deep enough to
// reach the bound on nested tables; a repeated page stops a little past the
// bytes a page may have; a page is painted into a small bitmap once, a
// second time only when the input asks for it; and a run ends holding
// nothing of its page.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"

namespace {

// What one page may cost here.
constexpr osl::HtmlPageLimits kLimits{48, 8 * 1024, 1024, 24, 256};
// A repeated page grows only a little past the bytes a page may have: the
// rest would be cut unread.
constexpr std::size_t kMaxPage = 2 * kLimits.bytes;

std::vector<std::string> Parts(std::string_view input, unsigned repeat) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\x01', start);
        parts.emplace_back(input.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    const std::size_t mark = parts[0].find('\x02');
    if (mark != std::string::npos && mark > 0) {
        const std::string_view unit = std::string_view(parts[0]).substr(0, mark);
        const std::size_t times = std::min<std::size_t>(repeat * 128, kMaxPage / unit.size());
        std::string page;
        page.reserve(times * unit.size() + parts[0].size() - mark);
        for (std::size_t i = 0; i < times; ++i)
            page += unit;
        page += std::string_view(parts[0]).substr(mark + 1);
        parts[0] = std::move(page);
    }
    return parts;
}

const std::string& Resource(const std::vector<std::string>& parts, const std::string& url) {
    if (parts.size() < 2)
        return parts[0];
    const std::size_t digit = url.find_last_of("0123456789");
    const std::size_t index = digit == std::string::npos ? 0 : static_cast<std::size_t>(url[digit] - '0');
    return parts[1 + index % (parts.size() - 1)];
}

// The input being run, which the view's loader answers from.
struct Input {
    std::vector<std::string> parts;
    std::vector<std::string> asked;
};
Input* current = nullptr;

osl::HtmlView& View() {
    static osl::HtmlView view(
        [](const std::string& url) -> std::optional<std::string> {
            current->asked.push_back(url);
            return Resource(current->parts, url);
        },
        kLimits);
    return view;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || size > 64 * 1024)
        return 0;
    const int width = 1 + data[0];
    const bool plain = (data[1] & 1) != 0;
    const bool arriveAgain = (data[1] & 2) != 0;
    const bool scrolled = (data[1] & 4) != 0;
    Input input{Parts(std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3), data[2]), {}};
    current = &input;
    osl::HtmlView& view = View();
    if (plain)
        view.LoadPlainText(input.parts[0], "http://host/dir/page.html", width);
    else
        view.Load(input.parts[0], "http://host/dir/page.html", width);
    if (arriveAgain)
        view.ResourcesArrived(std::vector<std::string>(input.asked), width);
    osl::HDC dc = osl::CreateCompatibleDC(nullptr);
    osl::HBITMAP canvas = osl::CreateBitmap(64, 64, 1, 32, nullptr);
    osl::HGDIOBJ old = osl::SelectObject(dc, canvas);
    view.Paint(dc, osl::RECT{0, 0, 64, 64}, 0, data[0] % 32);
    if (scrolled)
        view.Paint(dc, osl::RECT{0, 0, 64, 64}, 0, view.ContentHeight() / 2);
    view.LinkAt(data[1] % 64, data[0] % 64);
    osl::SelectObject(dc, old);
    osl::DeleteObject(canvas);
    osl::DeleteDC(dc);
    // The view lets go of the page and its pictures: a run that ends holding
    // more than it started with has libFuzzer run it again to look for a
    // leak.
    view.ForgetPictures();
    view.Load("", "http://host/dir/page.html", width);
    current = nullptr;
    return 0;
}
