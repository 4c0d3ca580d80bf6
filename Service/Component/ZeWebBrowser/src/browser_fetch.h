// Ze_BrowserFetch: the receiver of one download of the web browser (a page
// or a resource it names); its bytes go to the browser with the address
// they were asked for. A resource that fails, or whose reply passes the cap
// it was asked with, is logged and the browser hears of it when the
// download ends: the page shows it as missing, and the form hears of the
// page's own failure alone. Ze_DecodeHtmlPage: page bytes as UTF-8 text, read in
// the charset the page's META names, else in the given code page.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "load_receiver_guard.h"
#include "osl/activex/html_browser.h"
#include "osl/activex/html_reply_file.h"
#include "ze_result.h"
#include "ze_scriptloader.h"

class Ze_WebBrowser;

class Ze_BrowserFetch : public Ze_ScriptLoaderExecutor {
public:
    // The owner outlives the receiver: it holds it.
    Ze_BrowserFetch(Ze_WebBrowser& owner, std::string url, osl::HtmlFetch kind, std::uint64_t replyCap);
    void OnLoadScript(Ze_CommParam* request) override;
    // The browser lets go of the receiver: it is deleted here, after the
    // browser hears of a resource that did not arrive.
    void OnLoadFinished() override;
    // A resource's failure is logged and kept from the form.
    bool TakesFailure(const Ze_Result& result) override;
    const std::string& Url() const noexcept { return m_url; }
    // What the download's transport counts its bytes read into.
    const std::shared_ptr<std::atomic<long long>>& BytesRead() const noexcept { return m_bytesRead; }
    // For a resource: what writes its reply into shared memory on the
    // download's own thread, so that this thread hands it on uncopied.
    std::function<bool(std::string_view)> ReplyTaker() const;
    // What keeps the reply's Content-Type on the download's own thread.
    std::function<void(std::string_view)> ContentTypeTaker() const;

private:
    Ze_WebBrowser* m_owner;
    std::string m_url;
    osl::HtmlFetch m_kind;
    std::uint64_t m_replyCap;
    bool m_received = false;
    bool m_overCap = false;
    std::shared_ptr<std::atomic<long long>> m_bytesRead = std::make_shared<std::atomic<long long>>(0);
    // Written by the download's thread before the reply is delivered here.
    std::shared_ptr<osl::HtmlReplyFile> m_replyFile = std::make_shared<osl::HtmlReplyFile>();
    std::shared_ptr<std::string> m_contentType = std::make_shared<std::string>();
    // A reply still on its way after the browser went is only reported.
    Ze_LoadReceiverGuard m_loadGuard;
};

// The code page a page's bytes name (a BOM, a meta charset), else the
// fallback; and the page as UTF-8 text.
unsigned int ZeHtmlPageCodePage(const std::string& bytes, unsigned int fallbackCodePage);
std::string ZeDecodeHtmlPage(const std::string& bytes, unsigned int fallbackCodePage);
// UTF-8 text in a code page, a character it cannot hold as "&#N;".
std::string ZeEncodeForCodePage(const std::string& utf8, unsigned int codePage);

// The most bytes a resource's reply may have: the picture file cap.
std::uint64_t ZeBrowserResourceCap();
// Whether a download's failure says its reply passed its cap.
bool ZeReplyPassedItsCap(const Ze_Result& result);
// The debug output's line for a resource that could not be had.
void ZeLogMissingResource(const std::string& url, const Ze_Result& result);
// The debug output's line for an address the page may not lead to or load.
void ZeLogRefusedAddress(const std::string& pageUrl, const std::string& url);
// Logs that url is not fetched because it reads more than one way.
void ZeLogUnreadableAddress(const std::string& url, const std::string& why);
