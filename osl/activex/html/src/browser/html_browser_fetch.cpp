// The browser control's page resources: fetched through the site in the
// page's order within the page's resource budget, each reply held only
// until the renderer takes it (handed over in shared memory, so a large
// reply is not copied), and those left out logged.
#include "browser/html_browser_internal.h"
#include "osl/kernel/debug_output.h"
#include "protocol/renderer_resource_file_internal.h"

namespace osl {

void LogBrowserLine(const std::string& text) {
    std::u16string wide;
    if (Utf8ToUtf16("HTML browser: " + text + "\n", wide))
        OutputDebugStringW(wide.c_str());
}

namespace {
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

void HtmlBrowser::WantResources(const std::vector<std::string>& wanted) {
    html_detail::ResourceBudget& budget = render_->budget;
    for (const std::string& url : wanted) {
        if (!NamedByThePage("it asked for", url)) {
            if (render_->failed)
                return;
            continue;
        }
        if (budget.Wanted() < kMaxResources && MayLoad(pageUrl_, url))
            (void)budget.Want(url);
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
}

void HtmlBrowser::TakeResource(const std::string& url, std::string_view bytes) {
    Render& r = *render_;
    if (!r.budget.Arrived(url, bytes.size())) {
        PostPump();
        return;
    }
    if (r.failed) {
        r.budget.HandedOver(url);
        return;
    }
    r.named.Fetched(url, bytes);
    if (!r.arrivals.Add(url, bytes)) {
        LogBrowserLine("resource " + url + " could not be kept for the renderer; the page shows it as missing");
        r.budget.HandedOver(url);
    }
    PostPump();
}

void HtmlBrowser::FetchFailed(const std::string& url, bool overCap) {
    render_->budget.Failed(url, overCap);
    PostPump();
}

void HtmlBrowser::SendResources() {
    Render& r = *render_;
    std::vector<renderer::ResourcesRequest::Item> items;
    for (const renderer::ResourceBatch::Item& item : r.arrivals.Items()) {
        items.push_back({item.url, item.bytes});
        r.handedOver.push_back(item.url);
    }
    const renderer::OwnedFd file = r.arrivals.Seal();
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
