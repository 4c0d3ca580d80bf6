// Ze_BrowserFetch: the receiver of one download of the web browser (a page
// or a resource it names); its bytes go to the browser with the address
// they were asked for. Ze_DecodeHtmlPage: page bytes as UTF-8 text, read in
// the charset the page's META names, else in the given code page.
#pragma once

#include <string>

#include "load_receiver_guard.h"
#include "ze_scriptloader.h"

class Ze_WebBrowser;

class Ze_BrowserFetch : public Ze_ScriptLoaderExecutor {
public:
    // The owner outlives the receiver: it holds it.
    Ze_BrowserFetch(Ze_WebBrowser& owner, std::string url);
    void OnLoadScript(Ze_CommParam* request) override;
    // The browser lets go of the receiver: it is deleted here.
    void OnLoadFinished() override;
    const std::string& Url() const noexcept { return m_url; }

private:
    Ze_WebBrowser* m_owner;
    std::string m_url;
    // A reply still on its way after the browser went is only reported.
    Ze_LoadReceiverGuard m_loadGuard;
};

std::string ZeDecodeHtmlPage(const std::string& bytes, unsigned int fallbackCodePage);
