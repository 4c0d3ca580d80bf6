// The HTML browser control: a child window that shows a page through the
// HTML view with a vertical scroll bar, lays it out again when resized and
// follows links. It opens no socket and no file itself: the page and what
// it names (style sheets, pictures) are fetched through its site, which
// hands the bytes back with Deliver. The site also hears of each
// navigation before it starts (and may cancel it), when it completes, and
// when something asks the window to close (and may refuse). A page loads
// what it names only from addresses of its own kind (see MayLoad), and
// only the page's own request carries the control's header lines.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "osl/activex/html_view.h"
#include "osl/types.h"

namespace osl {

// The window class of the control.
inline constexpr LPCWSTR WC_HTMLBROWSER = u"HtmlBrowser";

// What a fetch is for: the page itself, or a style sheet or picture it
// names.
enum class HtmlFetch { kPage, kResource };

class HtmlBrowserSite {
public:
    virtual ~HtmlBrowserSite() = default;
    // Before a navigation to url in frame (empty for the top one); true
    // cancels it and keeps the page shown.
    virtual bool BeforeNavigate(const std::string& url, const std::string& frame) = 0;
    virtual void NavigateComplete(const std::string& url) = 0;
    // The window is asked to close; true refuses.
    virtual bool WindowClosing(bool isChild) = 0;
    // Starts fetching an address; the bytes come back through
    // HtmlBrowser::Deliver, or never when they cannot be had. A page's
    // request carries HtmlBrowser::Headers(); a resource that cannot be had
    // is shown as missing, which is no failure of the page.
    virtual void Fetch(const std::string& url, HtmlFetch kind) = 0;
    // The page's bytes as UTF-8 text (the page names its charset, or the
    // site knows the one to assume).
    virtual std::string DecodePage(const std::string& bytes) = 0;
};

class HtmlBrowser {
public:
    explicit HtmlBrowser(HtmlBrowserSite& site);
    ~HtmlBrowser();
    HtmlBrowser(const HtmlBrowser&) = delete;
    HtmlBrowser& operator=(const HtmlBrowser&) = delete;

    // Makes the control's window; null on failure.
    HWND Create(DWORD exStyle, DWORD style, const RECT& rect, HWND parent, int controlId);
    HWND Handle() const noexcept { return window_; }

    // Header lines for the next page requests; kept as given (the site
    // checks them before they are sent).
    void SetHeaders(std::string headers) { headers_ = std::move(headers); }
    const std::string& Headers() const noexcept { return headers_; }

    // Asks the site first; then fetches url as the next page. false when
    // the site cancelled.
    bool Navigate(const std::string& url);
    // The bytes of a fetched address: the awaited page is shown (and the
    // navigation completes), a resource of the page joins it.
    void Deliver(const std::string& url, std::string bytes);
    // Whether a link target is one the control follows (http, https, file).
    static bool Followable(const std::string& url);
    // Whether a page at pageUrl may load a resource at resourceUrl: a page
    // fetched over http or https loads over http or https only, a file:
    // page loads file: resources only, a page of any other scheme nothing.
    static bool MayLoad(const std::string& pageUrl, const std::string& resourceUrl);

    // What the control shows.
    const std::string& PageUrl() const noexcept { return pageUrl_; }
    const HtmlView& View() const noexcept { return view_; }
    int ScrollY() const noexcept { return scrollY_; }
    void ScrollTo(int y);

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnScroll(WORD part);
    void OnClick(int x, int y);
    // Lays the page out with the resources fetched so far, and asks for the
    // ones it names that are not asked for yet.
    void ShowPage();
    // Shows the resources that arrived since the page was last laid out.
    void TakeArrivals();
    // Asks the site for what the last layout named and was not asked for.
    void FetchWanted();
    void UpdateScrollBar();
    int ClientWidth() const;
    int ClientHeight() const;

    HtmlBrowserSite& site_;
    HWND window_ = nullptr;
    HtmlView view_;
    std::string headers_;
    std::string pendingUrl_;
    std::string pageUrl_;
    std::string pageText_;
    std::map<std::string, std::string> resources_;
    std::set<std::string> requested_;
    std::set<std::string> wanted_;
    std::vector<std::string> arrived_;  // since the last layout
    bool arrivalPosted_ = false;
    int scrollY_ = 0;
    int pressX_ = -1;
    int pressY_ = -1;
};

}  // namespace osl
