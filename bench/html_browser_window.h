// What the browser control's benchmarks share: a shown top-level window on
// the headless screen for the control to fill, whether the control shows
// any ink, and a process's peak resident size.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

namespace bench::html {

// The peak resident size of a process (VmHWM), 0 when it cannot be read.
inline double PeakResidentBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) * 1024;
    return 0;
}

// A process's processor time (user and system) in milliseconds, 0 when it
// cannot be read.
inline double ProcessorMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(nameEnd + 2));
    std::string field;
    double ticks = 0;
    // utime and stime are the 12th and 13th fields after the name.
    for (int i = 1; i <= 13 && fields >> field; ++i)
        if (i >= 12)
            ticks += std::strtod(field.c_str(), nullptr);
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A shown top-level window of that size, its class made once.
inline osl::HWND MakeTopWindow(int width, int height) {
    osl::WNDCLASS existing;
    if (!osl::GetClassInfo(nullptr, u"BenchBrowserParent", &existing)) {
        osl::WNDCLASS wc;
        wc.lpfnWndProc = &osl::DefWindowProc;
        wc.lpszClassName = u"BenchBrowserParent";
        osl::RegisterClass(&wc);
    }
    return osl::CreateWindowEx(0, u"BenchBrowserParent", u"", osl::WS_POPUP | osl::WS_VISIBLE, 0, 0, width, height,
                               nullptr, nullptr, nullptr, nullptr);
}

// Some pixel of the window's client of that size is not white.
inline bool ShowsInk(osl::HWND window, int width, int height) {
    const osl::HDC dc = osl::GetDC(window);
    bool ink = false;
    for (int y = 0; y < height && !ink; y += 2)
        for (int x = 0; x < width && !ink; ++x) {
            const osl::COLORREF pixel = osl::GetPixel(dc, x, y);
            ink = pixel != osl::CLR_INVALID && (pixel & 0xFFFFFF) != 0xFFFFFF;
        }
    osl::ReleaseDC(window, dc);
    return ink;
}

}  // namespace bench::html
