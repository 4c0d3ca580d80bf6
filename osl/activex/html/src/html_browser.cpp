// The browser control's window: navigation through the site, pages and
// their resources as they arrive, the vertical scroll bar, painting and
// links followed by a tap.
#include "osl/activex/html_browser.h"

#include <algorithm>
#include <cstdint>

#include "osl/gdi/gdi.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/scroll.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

namespace osl {

namespace {
// A page names at most this many style sheets and pictures; more are not
// fetched.
constexpr std::size_t kMaxResources = 256;
constexpr int kLineStep = 16;
// Posted to the control's own window when resources have arrived: all that
// arrive before it is taken cost the page one layout.
constexpr UINT kResourcesArrived = WM_APP + 1;
// A tap that moves further than this between press and release is a drag,
// not a click on a link.
constexpr int kTapSlop = 4;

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
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return scheme;
}

int SignedLow(LPARAM value) {
    return static_cast<std::int16_t>(value & 0xFFFF);
}
int SignedHigh(LPARAM value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}
}  // namespace

HtmlBrowser::HtmlBrowser(HtmlBrowserSite& site)
    : site_(site), view_([this](const std::string& url) -> std::optional<std::string> {
          const auto found = resources_.find(url);
          if (found != resources_.end())
              return found->second;
          if (MayLoad(pageUrl_, url))
              wanted_.insert(url);
          return std::nullopt;
      }) {}

HtmlBrowser::~HtmlBrowser() {
    if (window_ != nullptr) {
        SetWindowLongPtr(window_, GWL_USERDATA, 0);
        DestroyWindow(window_);
    }
}

bool HtmlBrowser::Followable(const std::string& url) {
    const std::string scheme = LowerScheme(url);
    return scheme == "http" || scheme == "https" || scheme == "file";
}

HWND HtmlBrowser::Create(DWORD exStyle, DWORD style, const RECT& rect, HWND parent, int controlId) {
    if (window_ != nullptr || !RegisterBrowserClass(&HtmlBrowser::Proc))
        return nullptr;
    window_ = CreateWindowEx(exStyle, WC_HTMLBROWSER, u"", style | WS_VSCROLL, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent,
                             reinterpret_cast<HMENU>(static_cast<std::intptr_t>(controlId)), nullptr, nullptr);
    if (window_ == nullptr)
        return nullptr;
    SetWindowLongPtr(window_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    UpdateScrollBar();
    return window_;
}

bool HtmlBrowser::Navigate(const std::string& url) {
    if (site_.BeforeNavigate(url, std::string()))
        return false;
    pendingUrl_ = url;
    site_.Fetch(url, HtmlFetch::kPage);
    return true;
}

void HtmlBrowser::Deliver(const std::string& url, std::string bytes) {
    if (!pendingUrl_.empty() && url == pendingUrl_) {
        pendingUrl_.clear();
        pageUrl_ = url;
        pageText_ = site_.DecodePage(bytes);
        resources_.clear();
        requested_.clear();
        arrived_.clear();
        view_.ForgetPictures();
        scrollY_ = 0;
        ShowPage();
        site_.NavigateComplete(url);
        return;
    }
    if (requested_.count(url) == 0 || resources_.count(url) != 0)
        return;
    resources_[url] = std::move(bytes);
    arrived_.push_back(url);
    if (!arrivalPosted_)
        arrivalPosted_ = window_ != nullptr && PostMessage(window_, kResourcesArrived, 0, 0);
    if (!arrivalPosted_)
        TakeArrivals();
}

void HtmlBrowser::ShowPage() {
    wanted_.clear();
    view_.Load(pageText_, pageUrl_, ClientWidth());
    FetchWanted();
}

void HtmlBrowser::TakeArrivals() {
    if (arrived_.empty())
        return;
    const std::vector<std::string> urls = std::move(arrived_);
    arrived_.clear();
    wanted_.clear();
    view_.ResourcesArrived(urls, ClientWidth());
    FetchWanted();
}

void HtmlBrowser::FetchWanted() {
    // Fetching may answer at once (and lay the page out again), so the
    // addresses to ask for are taken out first.
    std::set<std::string> toFetch;
    for (const std::string& url : wanted_)
        if (requested_.size() + toFetch.size() < kMaxResources && requested_.count(url) == 0)
            toFetch.insert(url);
    requested_.insert(toFetch.begin(), toFetch.end());
    ScrollTo(scrollY_);
    if (window_ != nullptr)
        InvalidateRect(window_, nullptr, FALSE);
    for (const std::string& url : toFetch)
        site_.Fetch(url, HtmlFetch::kResource);
}

int HtmlBrowser::ClientWidth() const {
    RECT client{};
    if (window_ != nullptr)
        GetClientRect(window_, &client);
    return std::max(1, static_cast<int>(client.right - client.left));
}

int HtmlBrowser::ClientHeight() const {
    RECT client{};
    if (window_ != nullptr)
        GetClientRect(window_, &client);
    return std::max(0, static_cast<int>(client.bottom - client.top));
}

void HtmlBrowser::ScrollTo(int y) {
    const int most = std::max(0, view_.ContentHeight() - ClientHeight());
    const int clamped = std::clamp(y, 0, most);
    const bool moved = clamped != scrollY_;
    scrollY_ = clamped;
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
    info.nMax = std::max(0, view_.ContentHeight() - 1);
    info.nPage = static_cast<UINT>(ClientHeight());
    info.nPos = scrollY_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

LRESULT HtmlBrowser::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HtmlBrowser*>(GetWindowLongPtr(hwnd, GWL_USERDATA));
    if (self == nullptr || self->window_ != hwnd)
        return DefWindowProc(hwnd, message, wParam, lParam);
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
    case kResourcesArrived:
        arrivalPosted_ = false;
        TakeArrivals();
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        if (!pageUrl_.empty())
            view_.Layout(ClientWidth());
        ScrollTo(scrollY_);
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_VSCROLL: OnScroll(static_cast<WORD>(wParam & 0xFFFF)); return 0;
    case WM_LBUTTONDOWN:
        pressX_ = SignedLow(lParam);
        pressY_ = SignedHigh(lParam);
        return 0;
    case WM_LBUTTONUP: {
        const int x = SignedLow(lParam);
        const int y = SignedHigh(lParam);
        const bool tap = pressX_ >= 0 && std::abs(x - pressX_) <= kTapSlop && std::abs(y - pressY_) <= kTapSlop;
        pressX_ = pressY_ = -1;
        if (tap)
            OnClick(x, y);
        return 0;
    }
    case WM_CLOSE:
        if (site_.WindowClosing(false))
            return 0;
        return DefWindowProc(window_, message, wParam, lParam);
    default: return DefWindowProc(window_, message, wParam, lParam);
    }
}

void HtmlBrowser::OnScroll(WORD part) {
    const int page = std::max(kLineStep, ClientHeight() - kLineStep);
    switch (part) {
    case SB_LINEUP: ScrollTo(scrollY_ - kLineStep); break;
    case SB_LINEDOWN: ScrollTo(scrollY_ + kLineStep); break;
    case SB_PAGEUP: ScrollTo(scrollY_ - page); break;
    case SB_PAGEDOWN: ScrollTo(scrollY_ + page); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(view_.ContentHeight()); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SCROLLINFO info;
        info.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(window_, SB_VERT, &info))
            ScrollTo(info.nTrackPos);
        break;
    }
    default: break;
    }
}

void HtmlBrowser::OnClick(int x, int y) {
    const std::string link = view_.LinkAt(x, y + scrollY_);
    if (!link.empty() && Followable(link))
        (void)Navigate(link);
}

void HtmlBrowser::OnPaint() {
    // What arrived is shown even when the paint comes first.
    TakeArrivals();
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(window_, &client);
    view_.Paint(dc, client, 0, scrollY_);
    EndPaint(window_, &paint);
}

}  // namespace osl
