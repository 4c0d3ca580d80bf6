// ze_html_renderer: lays out and paints the page of one browser control
// for the program that started it, over the socket on descriptor 3. It
// ends with the program's thread that started it (--parent=PID names the
// program), caps its own address space (--memory-cap=BYTES, 0 for none),
// gives up writing files and opening sockets once its fonts are ready,
// then tells the program it is ready, and ends with code 3 when the cap
// refuses it memory.
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "osl/activex/html_view.h"
#include "osl/gdi/surface_dc.h"
#include "osl/kernel/debug_output.h"
#include "protocol/renderer_lifeline_internal.h"
#include "renderer_client/renderer_client_internal.h"
#include "renderer_client/renderer_launch_internal.h"
#include "renderer_sandbox.h"
#include "renderer_session.h"

namespace {

std::uint64_t MemoryCap(int argc, char** argv) {
    constexpr const char* kPrefix = "--memory-cap=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kPrefix, std::strlen(kPrefix)) == 0)
            return std::strtoull(argv[i] + std::strlen(kPrefix), nullptr, 10);
    return 0;
}

void Log(const std::string& text) {
    std::u16string wide;
    if (osl::Utf8ToUtf16("HTML renderer: " + text + "\n", wide))
        osl::OutputDebugStringW(wide.c_str());
}

// Lays out and paints a line of text once, so that the fonts are found
// (and their caches read) while files may still be opened as before.
void WarmUp() {
    osl::HtmlView view([](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    view.Load("<p>Warm <b>up</b></p>", "", 64);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 32);
    const osl::RECT area{0, 0, 64, 32};
    const osl::HDC dc = osl::CreateSurfaceDC(surface, 0, 0, area);
    if (dc != nullptr) {
        (void)view.Paint(dc, area, 0, 0);
        osl::ReleaseSurfaceDC(dc);
    }
    cairo_surface_destroy(surface);
}

}  // namespace

int main(int argc, char** argv) {
    osl::renderer::EndWithParent(argc, argv);
    const std::uint64_t cap = MemoryCap(argc, argv);
    if (cap != 0) {
        const rlimit limit{cap, cap};
        (void)setrlimit(RLIMIT_AS, &limit);
    }
    setenv("ZE_DISPLAY", "headless", 1);
    try {
        WarmUp();
        Log(osl::renderer::DropRights().Text());
        if (!osl::renderer::AnnounceReady(osl::renderer::kRendererFd))
            return 0;
        return osl::renderer::Serve(osl::renderer::kRendererFd);
    } catch (const std::bad_alloc&) {
        std::_Exit(osl::renderer::kExitMemoryCap);
    }
}
