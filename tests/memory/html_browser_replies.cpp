// Peak memory of the program while a browser control's page takes large
// replies: the page names n resources (not pictures) and each arrives as a
// reply of the given size. The bytes go on to the page's renderer process
// and the program keeps none of them, so its peak stays near one reply's
// worth (the reply and its message to the renderer) however many arrive.
//
//   memory_html_browser_replies <replies> <MB each> <bound in MB>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "osl/activex/html_browser.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "peak_memory.h"

namespace {

class QuietSite : public osl::HtmlBrowserSite {
public:
    bool BeforeNavigate(const std::string&, const std::string&) override { return false; }
    void NavigateComplete(const std::string&) override {}
    bool WindowClosing(bool) override { return true; }
    void Fetch(const std::string&, osl::HtmlFetch) override {}
    std::string DecodePage(const std::string& bytes) override { return bytes; }
    void PageFailed(const std::string&, const std::string& reason) override {
        std::printf("page failed: %s\n", reason.c_str());
    }
};

bool Settle(const osl::HtmlBrowser& browser) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
        osl::MSG message;
        while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE))
            osl::DispatchMessage(&message);
        if (!browser.Busy())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    setenv("ZE_DISPLAY", "headless", 0);
    const int count = std::atoi(argv[1]);
    const std::size_t each = static_cast<std::size_t>(std::atoi(argv[2])) << 20;
    const double boundBytes = std::atof(argv[3]) * 1024 * 1024;

    osl::WNDCLASS wc;
    wc.lpfnWndProc = &osl::DefWindowProc;
    wc.lpszClassName = u"ReplyCheckParent";
    osl::RegisterClass(&wc);
    const osl::HWND parent = osl::CreateWindowEx(0, u"ReplyCheckParent", u"", osl::WS_POPUP | osl::WS_VISIBLE, 0, 0,
                                                 240, 320, nullptr, nullptr, nullptr, nullptr);
    QuietSite site;
    osl::HtmlBrowser browser(site);
    browser.Create(0, osl::WS_CHILD | osl::WS_VISIBLE, osl::RECT{0, 0, 240, 320}, parent, 1);
    std::string page = "<html><body>";
    for (int i = 0; i < count; ++i)
        page += "<img src=\"r" + std::to_string(i) + ".bin\" width=\"4\" height=\"4\">";
    page += "</body></html>";
    browser.Navigate("http://h/replies.html");
    browser.Deliver("http://h/replies.html", page);
    if (!Settle(browser))
        return 1;

    const ze_memory_check::PeakAbove peak;
    for (int i = 0; i < count; ++i) {
        browser.Deliver("http://h/r" + std::to_string(i) + ".bin", std::string(each, static_cast<char>('a' + i % 26)));
        if (!Settle(browser))
            return 1;
    }
    const bool ok = ze_memory_check::WithinBound("browser replies handed to the renderer",
                                                 static_cast<double>(each) * count, static_cast<double>(peak.Added()),
                                                 boundBytes);
    osl::DestroyWindow(parent);
    return ok ? 0 : 1;
}
