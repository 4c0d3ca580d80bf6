// Ze_WebBrowser: a web page in a form. A script sets PageUrl and calls run
// to navigate; the browser control's before-navigate, navigate-complete and
// window-closing notifications come back as the component's events. The
// control fetches the page and what it names through the form's loader
// (request name "User"), one receiver per address. A page the control's
// renderer could not show is the form's error, as a page that cannot be
// fetched; while the renderer works the program counts pending work, so
// that an idle exit, a screenshot at idle or a replay's settle waits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "osl/activex/html_browser.h"
#include "web_fetch_bounds.h"
#include "ze_componentimpl.h"

class Ze_BrowserFetch;
class Ze_WebCookieJar;

class Ze_WebBrowser : public Ze_ComponentImpl<Ze_WebBrowser>, private osl::HtmlBrowserSite {
public:
    // Event ids.
    static constexpr int kBeforeNavigate = 200;
    static constexpr int kNavigateComplete = 210;
    static constexpr int kDocumentComplete = 220;
    static constexpr int kNavigateError = 290;
    static constexpr int kWindowClosing = 291;

    Ze_WebBrowser();
    ~Ze_WebBrowser() override;

    Ze_Result OnDefaultProperty() override;
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result DestroyNativeWindow() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;

    // The control, while the window exists.
    osl::HtmlBrowser* GetBrowser() const noexcept { return m_browser.get(); }
    // A fetched address's bytes and the reply's Content-Type (empty when
    // it names none), handed to the control.
    void Receive(const std::string& url, std::string_view bytes, std::string_view contentType = {});
    // A resource's reply already in shared memory, handed to the control.
    void ReceiveFile(const std::string& url, osl::HtmlReplyFile file, std::string_view contentType = {});
    // A resource's download ended without its bytes; overCap: its reply
    // passed the cap it was asked with; bytesRead: what it read all the same.
    void ResourceFailed(const std::string& url, bool overCap, std::uint64_t bytesRead);
    // Deletes the receivers no loader of the form points at any more (their
    // downloads are over, or never started).
    void DropIdleFetches();
    // Receivers of downloads still on their way.
    std::size_t FetchCount() const noexcept { return m_fetches.size(); }

private:
    // ---- the control's site
    bool BeforeNavigate(const std::string& url, const std::string& frame) override;
    void NavigateComplete(const std::string& url) override;
    bool WindowClosing(bool isChild) override;
    void Fetch(const std::string& url, osl::HtmlFetch kind, std::uint64_t replyCap) override;
    std::string DecodePage(const std::string& bytes) override;
    void PageFailed(const std::string& url, const std::string& reason) override;
    void RendererBusy(bool busy) override;
    std::string EncodeForPage(const std::string& text) override;

    Ze_Result Run();
    void Report(Ze_Result result);

    std::unique_ptr<osl::HtmlBrowser> m_browser;
    // Receivers of the downloads on their way, kept while the loaders that
    // point at them may still answer.
    std::vector<std::unique_ptr<Ze_BrowserFetch>> m_fetches;
    // The cookies the view's sites set, for its fetches alone; a download
    // still on its way holds it too.
    std::shared_ptr<Ze_WebCookieJar> m_cookies;
    Ze_WebFetchBounds m_fetchBounds;
    Ze_WString m_pageUrl;
    Ze_WString m_headVal;
    Ze_WString m_postData;
    int m_start = 1;
    // Run is navigating: the fetch of the page is the application's.
    bool m_applicationNavigates = false;
    // The code page the page shown was decoded from: its forms send in it.
    unsigned int m_pageCodePage = 65001;
};
