// What the browser control keeps of its renderer: the renderer itself, the
// work that waits for it, what it last said of the page, the shared picture
// it paints into and the copy of the last painted picture the window shows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "browser/html_named_addresses_internal.h"
#include "browser/html_resource_budget_internal.h"
#include "osl/activex/html_browser.h"
#include "osl/activex/html_view.h"
#include "osl/gdi/cairo_ptr.h"
#include "osl/ui/messages.h"
#include "protocol/renderer_picture_internal.h"
#include "protocol/renderer_resource_file_internal.h"
#include "renderer_client/renderer_client_internal.h"

namespace osl {

// Posted to the control's own window: the renderer has an event ready.
inline constexpr UINT kRendererEvent = WM_APP + 2;

// What a line and a page of scrolling move the page by.
inline constexpr int kScrollLineStep = 16;
inline int ScrollPageStep(int clientHeight) {
    return std::max(kScrollLineStep, clientHeight - kScrollLineStep);
}

// A line of the control's debug output.
void LogBrowserLine(const std::string& text);

// A page names at most this many style sheets and pictures; more are not
// fetched.
inline constexpr std::size_t kMaxResources = 256;

// What the reply to a request that lays the page out must be.
inline renderer::Client::Expect LayOutExpectation(const renderer::Settings& limits) {
    return {renderer::Kind::kLaidOut, 0, 0, limits.loadDeadlineMs, limits.loadBackstopMs, "lay the page out"};
}

struct HtmlBrowser::Render {
    std::unique_ptr<renderer::Client> client;
    renderer::Settings settings;
    // The site of the pages the renderer has served (see osl/net/web_site.h):
    // a page of another site gets a renderer of its own.
    std::string site;

    // Work waiting for the renderer.
    std::optional<std::string> pageText;
    renderer::ResourceBatch arrivals;
    // What the page's resources may cost, and those out to the renderer.
    html_detail::ResourceBudget budget{html_detail::ResourceLimits{}};
    std::vector<std::string> handedOver;
    bool pastMaxResourcesLogged = false;  // the page named more than kMaxResources
    // What the page and its fetched style sheets name: all the renderer may
    // ask to fetch or to follow.
    html_detail::NamedAddresses named;
    bool namedCutReported = false;  // the page names more than the set keeps
    bool layoutWanted = false;
    bool paintWanted = false;
    // The page was laid out and not painted since: it is painted before it
    // is laid out again, so that resources that end meanwhile join one
    // layout, a page laying out at most once a paint.
    bool laidOutUnpainted = false;
    // The user's keys, characters and taps, sent one at a time in order.
    std::deque<renderer::InputRequest> inputs;
    // The page's focus as the renderer last said it (Tab moves it here at
    // once, as the renderer will), and how many links and fields it has.
    int focus = -1;
    HtmlFocus focusKind = HtmlFocus::kNone;
    int focusables = 0;
    char16_t highSurrogate = 0;  // the first half of a typed character

    // The request out: a paint's picture and scroll.
    std::shared_ptr<renderer::SharedPicture> outPicture;
    int outScrollY = 0;

    // What the renderer last said of the page.
    renderer::LaidOut laid;
    bool failed = false;
    bool failureReported = false;
    bool busyReported = false;

    // The picture to paint into next, and whether the renderer has it.
    std::shared_ptr<renderer::SharedPicture> picture;
    bool pictureSent = false;
    // The last painted picture, and the scroll it was painted at.
    gdi::SurfacePtr shown;
    int shownScrollY = 0;
    bool shownCurrent = false;   // nothing laid out anew since it was painted
    int unfinishedRepaints = 0;  // paints in a row the renderer left unfinished
};

}  // namespace osl
