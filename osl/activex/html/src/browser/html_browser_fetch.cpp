// The browser control's page resources: fetched through the site in the
// page's order within the page's resource budget, each reply held only
// until the renderer takes it (handed over in shared memory: a reply the
// site wrote there on its fetch's thread is not copied at all), and those
// left out logged.
#include <utility>

#include "ascii_case_internal.h"
#include "browser/html_browser_internal.h"
#include "browser/html_cross_site_body_internal.h"
#include "osl/kernel/debug_output.h"
#include "osl/net/web_address.h"
#include "osl/net/web_site.h"
#include "protocol/renderer_resource_file_internal.h"

namespace osl {

void LogBrowserLine(const std::string& text) {
    std::u16string wide;
    if (Utf8ToUtf16("HTML browser: " + text + "\n", wide))
        OutputDebugStringW(wide.c_str());
}

namespace {
bool CrossSite(const std::string& pageSite, const std::string& url) {
    return pageSite.empty() || net::SiteOf(url) != pageSite;
}

// Whether a resource's body may reach the renderer of a page of pageSite:
// its own site's always, another's only when it is what the page asked
// for (html_cross_site_body_internal.h); one that may not is logged.
bool Admitted(const std::string& pageSite, const html_detail::NamedAddresses& named, const std::string& url,
              std::string_view contentType, std::string_view body) {
    if (!CrossSite(pageSite, url))
        return true;
    const html_detail::AskedAs asked =
        named.IsStyleSheet(url) ? html_detail::AskedAs::kStyleSheet : html_detail::AskedAs::kPicture;
    const std::string refusal = html_detail::CrossSiteRefusal(asked, contentType, body);
    if (refusal.empty())
        return true;
    LogBrowserLine("resource " + url + " of another site reaches the page as an empty resource: " + refusal);
    return false;
}

// The failure of a renderer that named an address the page does not:
// `what` says what it did with it.
std::string UnnamedAddress(std::string_view what, const std::string& url) {
    return "the renderer sent a malformed reply: " + std::string(what) + " " + url +
           ", which neither the page nor a style sheet of it names";
}
}  // namespace

bool HtmlBrowser::NamedByThePage(std::string_view what, const std::string& url) {
    const html_detail::NamedAddresses& named = render_->named;
    if (named.Names(url))
        return true;
    // Past the references the program keeps, the page may have named it:
    // it is only left alone.
    if (named.Complete()) {
        Fail(UnnamedAddress(what, url));
    } else if (!render_->namedCutReported) {
        render_->namedCutReported = true;
        LogBrowserLine(pageUrl_ + " names more than " + std::to_string(named.kMaxReferences) +
                       " addresses: those past them (" + url + " first) are neither fetched nor followed");
    }
    return false;
}

bool HtmlBrowser::Readable(const std::string& url) {
    // A device file's address is the device's to read.
    if (!html_detail::StartsWithAsciiNoCase(url, "http"))
        return true;
    const net::WebAddressReading read = net::ReadWebAddress(url);
    if (!read.address)
        LogBrowserLine(pageUrl_ + ": " + url + " is not fetched: " + read.refusal);
    return read.address.has_value();
}

void HtmlBrowser::WantResources(const std::vector<std::string>& wanted) {
    Render& r = *render_;
    for (const std::string& url : wanted) {
        if (!NamedByThePage("it asked for", url)) {
            if (r.failed)
                return;
            continue;
        }
        if (!MayLoad(pageUrl_, url) || !Readable(url))
            continue;
        if (r.budget.Wanted() < kMaxResources) {
            (void)r.budget.Want(url);
        } else if (!r.budget.Named(url) && !std::exchange(r.pastMaxResourcesLogged, true)) {
            LogBrowserLine(pageUrl_ + " names more than " + std::to_string(kMaxResources) + " resources: " + url +
                           " and those after it are not fetched; the page shows them as missing");
        }
    }
    StartFetches();
}

void HtmlBrowser::StartFetches() {
    Render& r = *render_;
    // The site may answer at once, within Fetch: the budget has counted
    // each fetch before it is asked for.
    while (!r.failed) {
        std::optional<html_detail::ResourceBudget::Fetch> next = r.budget.Next();
        if (!next)
            break;
        site_.Fetch(next->url, HtmlFetch::kResource, next->cap);
    }
    for (const html_detail::ResourceBudget::LeftOut& out : r.budget.TakeLeftOut())
        LogBrowserLine("resource " + out.url + " not fetched: " + out.why + "; the page shows it as missing");
    // Resources left out here may have been all the page still waited for.
    ReportBusy();
}

bool HtmlBrowser::ArrivalTaken(const std::string& url, std::uint64_t bytes) {
    Render& r = *render_;
    if (!r.budget.Arrived(url, bytes)) {
        PostPump();
        return false;
    }
    if (r.failed) {
        r.budget.HandedOver(url);
        return false;
    }
    return true;
}

void HtmlBrowser::DeliverFile(const std::string& url, HtmlReplyFile file, std::string_view contentType) {
    const std::uint64_t bytes = file.Size();
    if (!file.Valid()) {
        LogBrowserLine("resource " + url + " could not be kept for the renderer; the page shows it as missing");
        FetchFailed(url, false, bytes);
        return;
    }
    if (!ArrivalTaken(url, bytes))
        return;
    Render& r = *render_;
    bool admitted = false;
    if (!renderer::ViewResourceFile(file.Descriptor(), bytes, [&](std::string_view body) {
            admitted = Admitted(r.site, r.named, url, contentType, body);
        }))
        admitted = !CrossSite(r.site, url);
    if (!admitted) {
        AddEmpty(url);
        return;
    }
    // A style sheet's references join what the renderer may ask for; its
    // bytes are read where they lie, not copied.
    if (r.named.IsStyleSheet(url) && !renderer::ViewResourceFile(file.Descriptor(), bytes, [&](std::string_view sheet) {
            r.named.Fetched(url, sheet);
        })) {
        LogBrowserLine("resource " + url + " could not be read; the page shows it as missing");
        r.budget.HandedOver(url);
        PostPump();
        return;
    }
    r.arrivals.AddOwnFile(url, renderer::OwnedFd(file.Release()), bytes);
    PostPump();
}

void HtmlBrowser::TakeResource(const std::string& url, std::string_view bytes, std::string_view contentType) {
    Render& r = *render_;
    if (!ArrivalTaken(url, bytes.size()))
        return;
    if (!Admitted(r.site, r.named, url, contentType, bytes)) {
        AddEmpty(url);
        return;
    }
    r.named.Fetched(url, bytes);
    if (!r.arrivals.Add(url, bytes)) {
        LogBrowserLine("resource " + url + " could not be kept for the renderer; the page shows it as missing");
        r.budget.HandedOver(url);
    }
    PostPump();
}

void HtmlBrowser::AddEmpty(const std::string& url) {
    Render& r = *render_;
    if (!r.arrivals.Add(url, std::string_view())) {
        LogBrowserLine("resource " + url + " could not be kept for the renderer; the page shows it as missing");
        r.budget.HandedOver(url);
    }
    PostPump();
}

void HtmlBrowser::FetchFailed(const std::string& url, bool overCap, std::uint64_t bytesRead) {
    render_->budget.Failed(url, overCap, bytesRead);
    PostPump();
}

void HtmlBrowser::SendResources() {
    Render& r = *render_;
    std::vector<renderer::ResourcesRequest::Item> items;
    renderer::OwnedFd file;
    if (r.arrivals.Items().empty()) {
        renderer::ResourceBatch::OwnFile own = r.arrivals.TakeOwnFile();
        items.push_back({own.item.url, own.item.bytes});
        r.handedOver.push_back(own.item.url);
        file = std::move(own.file);
    } else {
        for (const renderer::ResourceBatch::Item& item : r.arrivals.Items()) {
            items.push_back({item.url, item.bytes});
            r.handedOver.push_back(item.url);
        }
        file = r.arrivals.Seal();
    }
    if (file.Get() < 0) {
        LogBrowserLine("the page's resources could not be handed to its renderer; they show as missing");
        ResourcesTaken();
        StartFetches();
        return;
    }
    r.client->Send(renderer::EncodeResources(items), LayOutExpectation(r.settings), file.Get());
}

void HtmlBrowser::ResourcesTaken() {
    Render& r = *render_;
    for (const std::string& url : r.handedOver)
        r.budget.HandedOver(url);
    r.handedOver.clear();
}

}  // namespace osl
