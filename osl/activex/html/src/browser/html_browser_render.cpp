// The browser control's side of its renderer: the work for it sent one
// request at a time, its replies taken on the window's thread (the page's
// size, title and the resources it wants; painted pictures; links), and
// the page failed when the renderer fails.
#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "browser/html_browser_internal.h"
#include "osl/gdi/cairo_dc.h"
#include "osl/gdi/gdi.h"
#include "osl/kernel/debug_output.h"
#include "osl/net/web_site.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

namespace osl {

namespace {
// Paints in a row the renderer may leave unfinished before it is no longer
// asked again: each such paint of a renderer in good faith draws at least
// one more of the page's pictures.
constexpr int kMaxUnfinishedRepaints = static_cast<int>(kMaxResources);

void Log(const std::string& text) {
    LogBrowserLine(text);
}

// The rows of `area` from one picture into another of the same size.
void CopyArea(const renderer::SharedPicture& from, cairo_surface_t* to, const renderer::Rect& area) {
    // Cairo may hold drawing it has not yet written to memory, so it is flushed before the pixels
    // are touched directly and told afterwards that they changed.
    cairo_surface_flush(to);
    unsigned char* target = cairo_image_surface_get_data(to);
    const int stride = cairo_image_surface_get_stride(to);
    // Four bytes a pixel: an area from left 10 to right 60 copies 200 bytes a row, starting 40
    // bytes in. Rows go one at a time because each side steps by its own stride. Right and bottom
    // are exclusive, so an area with top equal to bottom copies nothing.
    const std::size_t rowBytes = static_cast<std::size_t>(area.right - area.left) * 4;
    for (int y = area.top; y < area.bottom; ++y)
        std::memcpy(
            target + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(area.left) * 4,
            from.Pixels() + static_cast<std::size_t>(y) * from.Stride() + static_cast<std::size_t>(area.left) * 4,
            rowBytes);
    cairo_surface_mark_dirty(to);
}

// No surface counts as a different size, so callers need no null check of their own.
bool SameSize(cairo_surface_t* surface, int width, int height) {
    return surface != nullptr && cairo_image_surface_get_width(surface) == width &&
           cairo_image_surface_get_height(surface) == height;
}
}  // namespace

// Whether the page still has work for or at the renderer. With no renderer, or after a failure,
// the answer is false whatever is left waiting, since nothing would be sent.
bool HtmlBrowser::Busy() const noexcept {
    const Render& r = *render_;
    // Resources waiting with none out start at the next pump.
    const bool fetchesDue = r.budget.Waiting() && r.budget.Taken() == 0;
    return r.client != nullptr && !r.failed &&
           (r.client->Busy() || r.pageText || !r.arrivals.empty() || r.layoutWanted || r.paintWanted ||
            !r.inputs.empty() || fetchesDue);
}

int HtmlBrowser::RendererProcess() const noexcept {
    return render_->client != nullptr ? static_cast<int>(render_->client->Pid()) : -1;
}

// Tells the site of changes only. The new state is stored before the site is called, so a call
// back into the control from there does not report the same change twice.
void HtmlBrowser::ReportBusy() {
    const bool busy = Busy();
    if (busy != render_->busyReported) {
        render_->busyReported = busy;
        site_.RendererBusy(busy);
    }
}

// Clears everything kept of the last page before the first request of the new one, so no old
// resource, input or focus reaches it. A renderer that is idle and served the same site is kept,
// along with the picture it already has.
void HtmlBrowser::StartPage(std::string text) {
    Render& r = *render_;
    // A renderer still at work on the last page, or one that failed, goes;
    // so does one that served another site, so that nothing of one site's
    // page is ever in the process that lays out another's. A page of no
    // site (an about: page) shares its renderer with no other page.
    const std::string site = net::SiteOf(pageUrl_);
    if (r.client != nullptr && (r.failed || r.client->Busy() || site.empty() || site != r.site))
        r.client.reset();
    r.site = site;
    r.failed = false;
    r.failureReported = false;
    r.laid = {};
    r.arrivals.clear();
    r.handedOver.clear();
    r.budget.StartPage(html_detail::ResourceLimits::FromEnvironment());
    r.pastMaxResourcesLogged = false;
    r.layoutWanted = false;
    r.laidOutUnpainted = false;
    r.inputs.clear();
    r.focus = -1;
    r.focusKind = HtmlFocus::kNone;
    r.focusables = 0;
    r.shown.reset();
    r.shownCurrent = false;
    r.unfinishedRepaints = 0;
    // Reads the text for the addresses it names, so it must come before the text is moved away
    // below.
    r.named.StartPage(pageUrl_, text);
    r.namedCutReported = false;
    r.pageText = std::move(text);
    r.paintWanted = true;
    UpdateScrollBar();
    if (window_ != nullptr)
        InvalidateRect(window_, nullptr, FALSE);
    if (r.client == nullptr) {
        r.settings = renderer::Settings::FromEnvironment();
        // The callback holds a copy of the window handle, not the control, and does no more than
        // post a message: the replies are then taken on the window's own thread.
        const HWND window = window_;
        r.client = std::make_unique<renderer::Client>(r.settings, [window] {
            if (window != nullptr)
                PostMessage(window, kRendererEvent, 0, 0);
        });
        // A new renderer holds no picture yet, so its first paint must carry the descriptor even
        // if the picture itself is kept.
        r.pictureSent = false;
        std::string reason;
        if (!r.client->Start(&reason)) {
            Fail(reason);
            return;
        }
    }
    Pump();
}

// Sends at most one request, and none while another is out. The order matters: a new page's text
// first, then arrived resources, a changed width, the user's inputs and last the paint, which so
// shows the result of all before it.
void HtmlBrowser::Pump() {
    Render& r = *render_;
    if (r.client == nullptr || r.failed || r.client->Busy()) {
        ReportBusy();
        return;
    }
    const renderer::Settings& limits = r.settings;
    const renderer::Client::Expect layout = LayOutExpectation(limits);
    // Holds back resources and resizes until the last layout is painted: if two pictures arrive
    // meanwhile, both go into the one layout after that paint. Inputs still go ahead of it. A
    // window with no height gets no paint, so there nothing is held back for one.
    const bool paintFirst = r.laidOutUnpainted && r.paintWanted && ClientHeight() > 0;
    if (r.pageText) {
        std::string message = renderer::EncodeLoad(ClientWidth(), pageUrl_, *r.pageText);
        r.pageText.reset();
        r.client->Send(std::move(message), layout);
    } else if (!r.arrivals.empty() && !paintFirst) {
        SendResources();
    } else if (r.layoutWanted && !paintFirst) {
        r.layoutWanted = false;
        r.client->Send(renderer::EncodeResize(ClientWidth()), layout);
    } else if (!r.inputs.empty()) {
        // Copied out, since removing it from the queue would leave a reference to it dangling.
        const renderer::InputRequest input = r.inputs.front();
        r.inputs.pop_front();
        r.client->Send(renderer::EncodeInput(input), {renderer::Kind::kActed, 0, 0, limits.paintDeadlineMs,
                                                      limits.paintBackstopMs, "take the user's input"});
    } else if (r.paintWanted) {
        // Cleared even if no paint can be sent below; otherwise a window with no height would keep
        // the page busy for good.
        r.paintWanted = false;
        const int width = ClientWidth();
        const int height = ClientHeight();
        if (height > 0) {
            // The picture is shared and reused until the window's size changes; a new one has to
            // be handed to the renderer again.
            if (r.picture == nullptr || r.picture->Width() != width || r.picture->Height() != height) {
                r.picture = std::make_shared<renderer::SharedPicture>(renderer::SharedPicture::Make(width, height));
                r.pictureSent = false;
            }
            if (r.picture->Valid()) {
                renderer::PaintRequest paint{width, height, !r.pictureSent, {0, 0, width, height}, 0, scrollY_};
                r.outPicture = r.picture;
                // The user may scroll before the reply comes, so the position asked for is kept
                // with the picture and goes with it to the window.
                r.outScrollY = scrollY_;
                r.client->Send(
                    renderer::EncodePaint(paint),
                    {renderer::Kind::kPainted, width, height, limits.paintDeadlineMs, limits.paintBackstopMs, "paint"},
                    r.pictureSent ? -1 : r.picture->Fd());
                r.pictureSent = true;
            }
        }
    }
    ReportBusy();
}

// Takes all replies that are ready, then sends the next request and starts the fetches the budget
// now has room for. The renderer is looked up anew each time round, because handling a reply can
// drop it, as a failure does.
void HtmlBrowser::TakeReplies() {
    while (render_->client != nullptr) {
        std::optional<renderer::Event> event = render_->client->Take();
        if (!event)
            break;
        if (const auto* failure = std::get_if<renderer::Failure>(&*event)) {
            Fail(failure->reason);
            return;
        }
        auto& reply = std::get<renderer::Reply>(*event);
        if (auto* laid = std::get_if<renderer::LaidOut>(&reply)) {
            // A layout reply shows that the renderer has taken the resources sent with the
            // request, so their share of the budget is released here.
            ResourcesTaken();
            render_->laidOutUnpainted = true;
            // Moved into a list of its own: a bad address in it fails the page, which clears the
            // kept layout while the list is still being read.
            std::vector<std::string> wanted = std::move(laid->wanted);
            render_->laid = std::move(*laid);
            render_->focusables = render_->laid.focusables;
            OnLaidOut(wanted);
        } else if (const auto* painted = std::get_if<renderer::Painted>(&reply)) {
            OnPainted(painted->area.left, painted->area.top, painted->area.right, painted->area.bottom,
                      painted->complete);
        } else {
            OnActed(std::get<renderer::Acted>(reply));
        }
    }
    Pump();
    StartFetches();
}

// The old picture is marked out of date but not dropped, so the window goes on showing it until
// the new layout is painted.
void HtmlBrowser::OnLaidOut(const std::vector<std::string>& wanted) {
    render_->shownCurrent = false;
    render_->paintWanted = true;
    ScrollTo(scrollY_);
    if (window_ != nullptr)
        InvalidateRect(window_, nullptr, FALSE);
    WantResources(wanted);
}

void HtmlBrowser::OnPainted(int left, int top, int right, int bottom, bool complete) {
    Render& r = *render_;
    r.laidOutUnpainted = false;
    const std::shared_ptr<renderer::SharedPicture> picture = std::move(r.outPicture);
    if (picture == nullptr || !picture->Valid())
        return;
    const int width = picture->Width();
    const int height = picture->Height();
    // After a size change the copy starts out white, as only the painted area is copied in and the
    // rest would otherwise show black.
    if (!SameSize(r.shown.get(), width, height)) {
        r.shown.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
        const gdi::ContextPtr white(cairo_create(r.shown.get()));
        cairo_set_source_rgb(white.get(), 1, 1, 1);
        cairo_paint(white.get());
    }
    CopyArea(*picture, r.shown.get(), renderer::Rect{left, top, right, bottom});
    r.shownScrollY = r.outScrollY;
    // If a load, resources or a resize already wait, the picture is about to be outdated, so it
    // does not count as current.
    r.shownCurrent = !r.pageText && r.arrivals.empty() && !r.layoutWanted;
    // A picture not drawn whole yet is painted again, a bounded number of
    // times in a row over the page; a paint asked for anything else (a
    // resource arrived and the page was laid out anew, a scroll) still goes.
    if (complete) {
        r.unfinishedRepaints = 0;
    } else if (r.unfinishedRepaints < kMaxUnfinishedRepaints) {
        // With a limit of 256, the first 256 unfinished paints in a row each ask for another. The
        // 257th is logged and moves the count to 257, past both tests, so later ones neither ask
        // nor log until a complete paint or a new page resets it.
        ++r.unfinishedRepaints;
        r.paintWanted = true;
    } else if (r.unfinishedRepaints == kMaxUnfinishedRepaints) {
        ++r.unfinishedRepaints;
        Log(pageUrl_ + ": the renderer left " + std::to_string(kMaxUnfinishedRepaints + 1) +
            " paints in a row unfinished; they are not asked again on their own");
    }
    if (window_ != nullptr)
        InvalidateRect(window_, nullptr, FALSE);
}

void HtmlBrowser::OnLink(const std::string& url) {
    if (url.empty())
        return;
    // Checked first, since a renderer that sends an address the page does not name may fail the
    // page here, and then nothing more is to be done with the link.
    if (!NamedByThePage("a link to", url))
        return;
    if (!MayOpen(pageUrl_, url)) {
        Log(pageUrl_ + ": the link to " + url + " is not followed: a page from the network opens no device address");
        return;
    }
    if (!Readable(url))
        return;
    (void)Navigate(url);
}

// Drops the renderer and all work for it, and leaves the page failed until the next one starts.
// The renderer goes first, so the reason must not be a string it owns; callers pass one held
// outside it.
void HtmlBrowser::Fail(const std::string& reason) {
    Render& r = *render_;
    r.client.reset();
    r.failed = true;
    r.pageText.reset();
    r.arrivals.clear();
    r.handedOver.clear();
    r.budget.DropArrived();
    r.layoutWanted = r.paintWanted = r.laidOutUnpainted = false;
    r.inputs.clear();
    r.focus = -1;
    r.focusKind = HtmlFocus::kNone;
    r.outPicture.reset();
    r.shown.reset();
    r.laid = {};
    scrollY_ = 0;
    Log(pageUrl_ + " could not be shown: " + reason);
    UpdateScrollBar();
    if (window_ != nullptr)
        InvalidateRect(window_, nullptr, FALSE);
    ReportBusy();
    // Each page's failure is reported once. This comes last, when the state is settled, so that a
    // site that opens another page from within the call does not have it cleared again.
    if (!r.failureReported && !pageUrl_.empty()) {
        r.failureReported = true;
        site_.PageFailed(pageUrl_, reason);
    }
}

// Draws what there is at once and returns whether a new paint is needed, without asking for it
// itself.
bool HtmlBrowser::DrawShown(HDC dc, const RECT& client) {
    const Render& r = *render_;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (const gdi::ContextPtr cairo = CreateCairoContext(dc)) {
        cairo_set_source_rgb(cairo.get(), 1, 1, 1);
        cairo_paint(cairo.get());
        if (r.shown != nullptr && !r.failed) {
            // Shifts the picture by the scrolling done since it was painted: painted at 100 and
            // now at 130, it is drawn 30 pixels higher, and the bottom 30 rows stay white until
            // the next paint.
            cairo_set_source_surface(cairo.get(), r.shown.get(), 0, r.shownScrollY - scrollY_);
            cairo_paint(cairo.get());
        }
    }
    if (r.failed) {
        RECT line = client;
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        DrawText(dc, kHtmlPageNotShown, -1, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // A failed page has no renderer to ask, so no paint is wanted.
        return false;
    }
    return !pageUrl_.empty() &&
           (!r.shownCurrent || r.shownScrollY != scrollY_ || !SameSize(r.shown.get(), width, height));
}

}  // namespace osl
