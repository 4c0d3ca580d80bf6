// The HTML browser control: a child window that shows a page with a
// vertical scroll bar, lays it out again when resized and follows links.
// The page is parsed, laid out and painted by a renderer process of its own
// (ze_html_renderer, over the HTML view), bounded in memory and given a
// deadline for each request; the window never waits for it, painting the
// last picture it had meanwhile. A renderer that is late, runs out of
// memory, ends or answers what it may not leaves the plain message
// kHtmlPageNotShown in the window and the page's failure with the site; the
// next page starts a new renderer. The control opens no socket and no file
// itself: the page and what it names (style sheets, pictures) are fetched
// through its site, which hands the bytes back with Deliver; resource bytes
// go on to the renderer and are not kept. What a page's resources may cost
// is bounded: a few are fetched at once, each with the most bytes its reply
// may have, within the bytes the control holds at once and the bytes one
// page may fetch; past them the rest show as missing. The site also hears of each
// navigation before it starts (and may cancel it), when it completes, and
// when something asks the window to close (and may refuse). A page loads
// what it names only from addresses of its own kind (see MayLoad), and
// only the page's own request carries the control's header lines. The
// renderer fetches and follows only addresses the page or its fetched
// style sheets name (a renderer that asks for another is ended), and a page
// from the network never leads to the device's files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "osl/activex/html_reply_file.h"
#include "osl/types.h"

namespace osl {

struct HtmlInputResult;
struct HtmlSubmission;
struct MSG;

// The window class of the control.
inline constexpr LPCWSTR WC_HTMLBROWSER = u"HtmlBrowser";
// What the window shows of a page its renderer failed on.
inline constexpr LPCWSTR kHtmlPageNotShown = u"This page could not be shown";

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
    // Starts fetching an address whose reply may have at most replyCap
    // bytes; the bytes come back through HtmlBrowser::Deliver. A page's
    // request carries HtmlBrowser::Headers(); a resource that cannot be had
    // is shown as missing, which is no failure of the page, and the site
    // says so with HtmlBrowser::FetchFailed.
    virtual void Fetch(const std::string& url, HtmlFetch kind, std::uint64_t replyCap) = 0;
    // The page's bytes as UTF-8 text (the page names its charset, or the
    // site knows the one to assume).
    virtual std::string DecodePage(const std::string& bytes) = 0;
    // The page arrived but could not be shown (its renderer was late, ran
    // out of memory, ended or answered what it may not); once a page, as
    // for a page that cannot be fetched. The reason is in the debug output.
    virtual void PageFailed(const std::string& url, const std::string& reason) = 0;
    // The renderer has work of the page in hand (true), or none any more.
    virtual void RendererBusy(bool /*busy*/) {}
    // Text of the page (UTF-8) in the charset the page was decoded from,
    // for a form it submits; characters the charset cannot hold as numeric
    // character references ("&#54620;").
    virtual std::string EncodeForPage(const std::string& text) { return text; }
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

    // Asks the site first; then fetches url as the next page, posting
    // postBody (a form's data, application/x-www-form-urlencoded) when it
    // is not empty. false when the site cancelled.
    bool Navigate(const std::string& url, std::string postBody = {});
    // The body the page's request posts (see Navigate), or empty for a GET.
    const std::string& PendingPost() const noexcept { return pendingPost_; }
    // The bytes of a fetched address: the awaited page is shown (and the
    // navigation completes), a resource of the page joins it. contentType
    // is the reply's Content-Type (empty when it names none): a resource
    // of another site than the page's joins it only when its body is what
    // the page asked for, else as an empty resource.
    void Deliver(const std::string& url, std::string_view bytes, std::string_view contentType = {});
    // A resource's bytes already written into shared memory on its fetch's
    // thread: they go to the renderer as they are, never copied here.
    void DeliverFile(const std::string& url, HtmlReplyFile file, std::string_view contentType = {});
    // A resource's fetch ended without its bytes; overCap: its reply passed
    // the cap it was fetched with (it may be fetched once more with a
    // larger one). bytesRead: what the fetch read all the same, which
    // counts toward the page's total.
    void FetchFailed(const std::string& url, bool overCap, std::uint64_t bytesRead);
    // Whether a link target is one the control follows (http, https, file).
    static bool Followable(const std::string& url);
    // Whether a page at pageUrl may load a resource at resourceUrl: a page
    // fetched over http or https loads over http or https only (addresses
    // of the form scheme://host...), a file: page loads file: resources
    // only, a page of any other scheme nothing.
    static bool MayLoad(const std::string& pageUrl, const std::string& resourceUrl);
    // Whether a page at pageUrl may lead to the page at target (a link
    // tapped): any page to http and https addresses, only a file: page to
    // file: ones; nothing to addresses of any other scheme.
    static bool MayOpen(const std::string& pageUrl, const std::string& target);

    // What the control shows, as its renderer last laid it out.
    const std::string& PageUrl() const noexcept { return pageUrl_; }
    int ContentWidth() const noexcept;
    int ContentHeight() const noexcept;
    const std::string& Title() const noexcept;
    bool ShowsPlainText() const noexcept;
    // The renderer failed on the page: the window shows kHtmlPageNotShown.
    bool ShowsFailure() const noexcept;
    // The renderer has work in hand, or work waits for it.
    bool Busy() const noexcept;
    // The renderer's process id, -1 when none runs.
    int RendererProcess() const noexcept;
    int ScrollY() const noexcept { return scrollY_; }
    void ScrollTo(int y);

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnScroll(WORD part);
    void OnClick(int x, int y);
    // ---- keys and forms (html_browser_keys.cpp, html_browser_forms.cpp)
    // What the window asks of a dialog's keys, and a key pressed or a
    // character typed on it.
    LRESULT KeysWanted(WPARAM key) const;
    void OnKeyDown(int key);
    void OnChar(WPARAM unit);
    // A key a form hands its focused control before its own Tab order and
    // default button: Tab that stays in the page, Return and Escape the
    // focused link or field takes; true when taken.
    bool TakesForwardedKey(const MSG& message);
    // The window lost the focus (to `gaining`): the page's goes too, so
    // that Tab into the window starts again at the first link or field
    // (Shift+Tab the last).
    void OnFocusLost(HWND gaining);
    // Scrolls the page by a key's step; false for a key that scrolls not.
    bool ScrollByKey(int key, bool shift);
    // Whether the page's focus takes the key (it goes to the renderer).
    bool FocusTakes(int key) const;
    // The renderer answered a key, a character or a tap.
    void OnActed(const HtmlInputResult& acted);
    // A form the user submitted, as the renderer reports it: its action
    // must be one the page names and may open; the data goes in the
    // page's charset.
    void OnSubmission(const HtmlSubmission& form);
    // Scrolls the page so that [top, bottom) shows.
    void Reveal(int top, int bottom);
    void UpdateScrollBar();
    int ClientWidth() const;
    int ClientHeight() const;
    // Posts kPump once: what arrives before it is taken goes in one request,
    // and the fetches there is room for start.
    void PostPump();

    // ---- the renderer's side (html_browser_render.cpp)
    // Sends the next request when none is out: the page, then resources
    // arrived, a layout at another width, a link look-up, a paint.
    void Pump();
    // Takes the renderer's replies and failure.
    void TakeReplies();
    // A new page for the renderer (started when none runs).
    void StartPage(std::string text);
    void OnLaidOut(const std::vector<std::string>& wanted);
    void OnPainted(int left, int top, int right, int bottom, bool complete);
    void OnLink(const std::string& url);

    // ---- the page's resources (html_browser_fetch.cpp)
    // Resources the renderer asked for join the budget's queue.
    void WantResources(const std::vector<std::string>& wanted);
    // Whether the page or a sheet of it names an address the renderer asked
    // for or followed (what says which); a renderer that made one up fails.
    bool NamedByThePage(std::string_view what, const std::string& url);
    // Whether a network address reads one way only (osl/net/web_address.h);
    // one that does not is logged and neither fetched nor followed.
    bool Readable(const std::string& url);
    // Starts the fetches the budget allows now; logs those left out.
    void StartFetches();
    // A resource's reply, held until the renderer takes it.
    void TakeResource(const std::string& url, std::string_view bytes, std::string_view contentType);
    // Whether the budget takes a reply of that many bytes; when not, the
    // pump runs for the fetches it frees.
    bool ArrivalTaken(const std::string& url, std::uint64_t bytes);
    // A resource handed to the renderer empty: its body may not reach it.
    void AddEmpty(const std::string& url);
    // Hands the arrived resources to the renderer: those written here in
    // one request, else the next written into a file of its own.
    void SendResources();
    // The renderer answered the request that handed resources over.
    void ResourcesTaken();
    // The renderer failed: it is gone, the message shows, the site hears.
    void Fail(const std::string& reason);
    void ReportBusy();
    // Draws the last picture (scrolled by what the page scrolled since), or
    // the message; true when a newer picture should be asked for.
    bool DrawShown(HDC dc, const RECT& client);

    struct Render;
    HtmlBrowserSite& site_;
    HWND window_ = nullptr;
    std::unique_ptr<Render> render_;
    std::string headers_;
    std::string pendingUrl_;
    std::string pendingPost_;
    std::string pageUrl_;
    bool pumpPosted_ = false;
    int scrollY_ = 0;
    int pressX_ = -1;
    int pressY_ = -1;
};

}  // namespace osl
