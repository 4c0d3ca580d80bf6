// The browser control's window: navigation through the site, pages and
// their resources as they arrive, the vertical scroll bar, painting the
// renderer's last picture and links followed by a tap.
#include "osl/activex/html_browser.h"

#include <algorithm>
#include <cstdint>

#include "ascii_case_internal.h"
#include "browser/html_browser_internal.h"
#include "osl/activex/html_view.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/scroll.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

namespace osl {

namespace {
// Posted to the control's own window when work for the renderer waits: all
// that arrives before it is taken goes in one request. Fetches a failed or
// refused one makes room for start then too, not within the site's call.
constexpr UINT kPump = WM_APP + 1;
// A tap that moves further than this between press and release is a drag,
// not a click on a link.
constexpr int kTapSlop = 4;

// Succeeds at once when the class is already registered, so each control can call it before
// creating its window.
bool RegisterBrowserClass(WNDPROC proc) {
    WNDCLASS existing;
    if (GetClassInfo(nullptr, WC_HTMLBROWSER, &existing))
        return true;
    WNDCLASS wc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = WC_HTMLBROWSER;
    return RegisterClass(&wc) != 0;
}

std::string LowerScheme(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos)
        return {};
    return html_detail::AsciiLowered(std::string_view(url).substr(0, colon));
}

// Each half of the packed position is a signed 16-bit number, so the cast keeps negative
// coordinates: a low word of 0xFFFE is -2, not 65534.
int SignedLow(LPARAM value) {
    return static_cast<std::int16_t>(value & 0xFFFF);
}
int SignedHigh(LPARAM value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}
}  // namespace

HtmlBrowser::HtmlBrowser(HtmlBrowserSite& site) : site_(site), render_(std::make_unique<Render>()) {}

HtmlBrowser::~HtmlBrowser() {
    // The renderer goes first: its reader may post to the window.
    render_->client.reset();
    ReportBusy();
    if (window_ != nullptr) {
        // With the pointer cleared, Proc hands the messages DestroyWindow sends to DefWindowProc
        // instead of to an object that is being destroyed.
        SetWindowLongPtr(window_, GWL_USERDATA, 0);
        DestroyWindow(window_);
    }
}

// A list of the schemes let through: any other scheme, and a relative address without one, is
// refused.
bool HtmlBrowser::Followable(const std::string& url) {
    const std::string scheme = LowerScheme(url);
    return scheme == "http" || scheme == "https" || scheme == "file";
}

// Makes at most one window at a time; a second call while it exists returns null and leaves the
// first alone.
HWND HtmlBrowser::Create(DWORD exStyle, DWORD style, const RECT& rect, HWND parent, int controlId) {
    if (window_ != nullptr || !RegisterBrowserClass(&HtmlBrowser::Proc))
        return nullptr;
    window_ = CreateWindowEx(exStyle, WC_HTMLBROWSER, u"", style | WS_VSCROLL, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent,
                             reinterpret_cast<HMENU>(static_cast<std::intptr_t>(controlId)), nullptr, nullptr);
    if (window_ == nullptr)
        return nullptr;
    // Until this is set, Proc finds no object, so the messages sent during CreateWindowEx get
    // default handling.
    SetWindowLongPtr(window_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    UpdateScrollBar();
    return window_;
}

// A true answer from BeforeNavigate cancels the navigation and leaves an earlier pending one as it
// was.
bool HtmlBrowser::Navigate(const std::string& url, std::string postBody) {
    if (site_.BeforeNavigate(url, std::string()))
        return false;
    // Set before the fetch starts, because Deliver knows the page only by this URL. A later
    // Navigate replaces it, and bytes for the earlier URL then no longer count as the page.
    pendingUrl_ = url;
    // The site reads the body as the page's fetch starts; it is not kept.
    pendingPost_ = std::move(postBody);
    site_.Fetch(url, HtmlFetch::kPage, kHtmlPageBytes);
    pendingPost_.clear();
    return true;
}

void HtmlBrowser::Deliver(const std::string& url, std::string_view bytes, std::string_view contentType) {
    if (!pendingUrl_.empty() && url == pendingUrl_) {
        // Cleared first, so that a second delivery for the same URL is taken as a resource and
        // does not start the page again.
        pendingUrl_.clear();
        pageUrl_ = url;
        scrollY_ = 0;
        StartPage(site_.DecodePage(std::string(bytes)));
        site_.NavigateComplete(url);
        return;
    }
    TakeResource(url, bytes, contentType);
}

// Keeps at most one kPump message waiting. Without a window, or when posting fails, the work is
// done here, before the call returns, so callers must have their state in order first.
void HtmlBrowser::PostPump() {
    if (!pumpPosted_)
        pumpPosted_ = window_ != nullptr && PostMessage(window_, kPump, 0, 0);
    if (!pumpPosted_) {
        Pump();
        StartFetches();
    }
    ReportBusy();
}

int HtmlBrowser::ClientWidth() const {
    RECT client{};
    if (window_ != nullptr)
        GetClientRect(window_, &client);
    // Never less than 1, even without a window, whereas the height may be 0.
    return std::max(1, static_cast<int>(client.right - client.left));
}

int HtmlBrowser::ClientHeight() const {
    RECT client{};
    if (window_ != nullptr)
        GetClientRect(window_, &client);
    return std::max(0, static_cast<int>(client.bottom - client.top));
}

int HtmlBrowser::ContentWidth() const noexcept {
    return render_->laid.contentWidth;
}
int HtmlBrowser::ContentHeight() const noexcept {
    return render_->laid.contentHeight;
}
const std::string& HtmlBrowser::Title() const noexcept {
    return render_->laid.title;
}
bool HtmlBrowser::ShowsPlainText() const noexcept {
    return render_->laid.plainText;
}
bool HtmlBrowser::ShowsFailure() const noexcept {
    return render_->failed;
}

// Keeps the position between 0 and the last one that still fills the window: content of 1000 in a
// window of 300 scrolls to 700 at most, and content shorter than the window stays at 0.
void HtmlBrowser::ScrollTo(int y) {
    const int most = std::max(0, ContentHeight() - ClientHeight());
    const int clamped = std::clamp(y, 0, most);
    const bool moved = clamped != scrollY_;
    scrollY_ = clamped;
    // Done even when the position stays the same, since the content or window height behind the
    // range may have changed.
    UpdateScrollBar();
    if (moved && window_ != nullptr)
        InvalidateRect(window_, nullptr, FALSE);
}

void HtmlBrowser::UpdateScrollBar() {
    if (window_ == nullptr)
        return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range includes its last value. Content of 1000 gives 999, and with a page of 300 the bar
    // stops at 999 - 300 + 1 = 700, the same limit ScrollTo uses.
    info.nMax = std::max(0, ContentHeight() - 1);
    info.nPage = static_cast<UINT>(ClientHeight());
    info.nPos = scrollY_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

LRESULT HtmlBrowser::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HtmlBrowser*>(GetWindowLongPtr(hwnd, GWL_USERDATA));
    if (self == nullptr || self->window_ != hwnd)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // The last message a window gets. Forgetting the handle here keeps the destructor from
    // destroying a window that its parent has already taken down.
    if (message == WM_NCDESTROY) {
        self->window_ = nullptr;
        SetWindowLongPtr(hwnd, GWL_USERDATA, 0);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT HtmlBrowser::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case kPump:
        // Reset before the work, so that anything asked for while Pump runs can post a new
        // message.
        pumpPosted_ = false;
        Pump();
        StartFetches();
        return 0;
    case kRendererEvent: TakeReplies(); return 0;
    // Claims the background as erased, which leaves all drawing to WM_PAINT and avoids a flash
    // between the two.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        if (!pageUrl_.empty() && !render_->failed) {
            render_->layoutWanted = true;
            render_->paintWanted = true;
            PostPump();
        }
        // A taller window lowers the furthest scroll position, so the current one is clamped
        // again. ScrollTo repaints only on a move, hence the separate InvalidateRect.
        ScrollTo(scrollY_);
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_VSCROLL: OnScroll(static_cast<WORD>(wParam & 0xFFFF)); return 0;
    case WM_GETDLGCODE: return KeysWanted(wParam);
    case WM_KEYDOWN: OnKeyDown(static_cast<int>(wParam)); return 0;
    case WM_CHAR: OnChar(wParam); return 0;
    case WM_KILLFOCUS:
        OnFocusLost(reinterpret_cast<HWND>(wParam));
        return DefWindowProc(window_, message, wParam, lParam);
    case WM_FORWARDMSG: return lParam != 0 && TakesForwardedKey(*reinterpret_cast<const MSG*>(lParam)) ? 1 : 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != window_)
            SetFocus(window_);
        pressX_ = SignedLow(lParam);
        pressY_ = SignedHigh(lParam);
        return 0;
    case WM_LBUTTONUP: {
        const int x = SignedLow(lParam);
        const int y = SignedHigh(lParam);
        // A pressX_ of -1 means no press is waiting, so a release alone is no tap. After a press
        // at (100, 50), a release at (104, 46) is still a tap, one at (105, 50) is not.
        const bool tap = pressX_ >= 0 && std::abs(x - pressX_) <= kTapSlop && std::abs(y - pressY_) <= kTapSlop;
        pressX_ = pressY_ = -1;
        if (tap)
            OnClick(x, y);
        return 0;
    }
    case WM_CLOSE:
        // A true answer from the site keeps the window open; otherwise the default handling
        // destroys it.
        if (site_.WindowClosing(false))
            return 0;
        return DefWindowProc(window_, message, wParam, lParam);
    default: return DefWindowProc(window_, message, wParam, lParam);
    }
}

// Targets may lie outside the content, as SB_BOTTOM's does, because ScrollTo clamps them.
void HtmlBrowser::OnScroll(WORD part) {
    const int page = ScrollPageStep(ClientHeight());
    switch (part) {
    case SB_LINEUP: ScrollTo(scrollY_ - kScrollLineStep); break;
    case SB_LINEDOWN: ScrollTo(scrollY_ + kScrollLineStep); break;
    case SB_PAGEUP: ScrollTo(scrollY_ - page); break;
    case SB_PAGEDOWN: ScrollTo(scrollY_ + page); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(ContentHeight()); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SCROLLINFO info;
        // The thumb position is asked for in full, as the message itself carries only 16 bits of
        // it, too few for pages taller than 65535.
        info.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(window_, SB_VERT, &info))
            ScrollTo(info.nTrackPos);
        break;
    }
    default: break;
    }
}

// The link is looked up by the renderer; its answer navigates.
void HtmlBrowser::OnClick(int x, int y) {
    if (pageUrl_.empty() || render_->failed)
        return;
    // The window's y becomes the page's by adding the scroll position: a tap at 40 on a page
    // scrolled by 500 is looked up at 540.
    render_->inputs.push_back({renderer::InputKind::kTap, 0, false, x, y + scrollY_});
    PostPump();
}

void HtmlBrowser::OnPaint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(window_, &client);
    const bool stale = DrawShown(dc, client);
    EndPaint(window_, &paint);
    // Asks for a new picture only when none is already wanted, so repeated paints do not pile up
    // requests. It comes after EndPaint because PostPump may do the work directly.
    if (stale && !render_->paintWanted) {
        render_->paintWanted = true;
        PostPump();
    }
}

}  // namespace osl
