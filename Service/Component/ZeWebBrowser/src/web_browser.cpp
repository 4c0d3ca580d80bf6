// The web browser component: its tables, the default step, its texts and
// flag, run, the control's window with the border of the component, and
// the control's notifications turned into events.
#include "web_browser.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

#include "browser_fetch.h"
#include "osl/activex/html_view.h"
#include "osl/display/display.h"
#include "osl/net/web_address.h"
#include "osl/ui/styles.h"
#include "web_address.h"
#include "ze_adapter_codes.h"
#include "ze_codepage.h"
#include "ze_component_rows.h"
#include "ze_context.h"
#include "ze_request_terms.h"
#include "ze_web_cookie_jar.h"

namespace {
enum BrowserPropertyId : int { kPageUrl = 0, kHeadVal = 1, kPostData = 2, kStartFlag = 3 };
enum BrowserMethodId : int { kRun = 151, kPrint = 152 };
enum BorderCode : int { kNone = 0, kFlat = 1, kRaised = 2 };

// clang-format off
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kWidth,
    ze_rows::kHeight,
    ze_rows::kVisible,
    ze_rows::kEnable,
    {ZE_PROP_BORDER, u"Border", -1, 0, 0, 15, u"None,Flat,Sunken,Raised,Default", u"SUNKEN", 0, u"FONTSIZE Property"},
    {kPageUrl, u"PageUrl", -1, 0, 0, 1, u"", u"", 0, u"PageUrl Property"},
    {kHeadVal, u"HeadVal", -1, 0, 0, 1, u"", u"", 0, u"HeadVal Property"},
    {kStartFlag, u"Start_fg", -1, 0, 0, 2, u"", u"", 0, u"Start_fg Property"},
    {kPostData, u"PostData", -1, 0, 0, 1, u"", u"", 0, u"PostData Property"},
    ze_rows::kToolTipText,
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    {kPrint, u"print", 0, 0, u"Print()"},
    {kRun, u"run", 0, 0, u"Run()"},
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    {Ze_WebBrowser::kBeforeNavigate, u"BeforeNavigate", -1, 3, 1, u"OnBeforeNavigate(obj,strUrl,strFrame)"},
    {Ze_WebBrowser::kNavigateComplete, u"NavigateComplete", -1, 2, 0, u"OnNavigateComplete(obj,strUrl)"},
    {Ze_WebBrowser::kDocumentComplete, u"DocumentComplete", -1, 2, 0, u"OnDocumentComplete(obj,strUrl)"},
    {Ze_WebBrowser::kNavigateError, u"NavigateError", -1, 3, 1, u"OnNavigateError(obj,strUrl,nStatusCode,strFrame)"},
    {Ze_WebBrowser::kWindowClosing, u"WindowClosing", -1, 1, 1, u"OnWindowClosing(obj,IsChild)"},
};
// clang-format on

constexpr osl::DWORD kHostStyle = osl::WS_CHILD | osl::WS_VISIBLE | osl::WS_CLIPSIBLINGS;

std::string Utf8Of(const Ze_WString& text) {
    const Ze_AString bytes(text, -1, 65001);
    const char* p = bytes;
    return p != nullptr ? std::string(p, static_cast<std::size_t>(bytes.GetLength())) : std::string();
}

Ze_WString TextOf(const std::string& utf8) {
    return Ze_WString(utf8.c_str(), static_cast<int>(utf8.size()), 65001);
}
}  // namespace

Ze_WebBrowser::Ze_WebBrowser()
    : m_cookies(std::make_shared<Ze_WebCookieJar>()), m_fetchBounds(Ze_WebFetchBounds::FromEnvironment()) {
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), kEvents, static_cast<int>(std::size(kEvents)));
}

Ze_WebBrowser::~Ze_WebBrowser() {
    m_browser.reset();
}

Ze_Result Ze_WebBrowser::OnDefaultProperty() {
    m_pageUrl = Ze_WString();
    m_headVal = Ze_WString();
    m_postData = Ze_WString();
    m_start = 1;
    SetBorder(Ze_Variant(u"SUNKEN"));
    return {};
}

Ze_Result Ze_WebBrowser::GetDefaultBorderValue(Ze_WString& border) {
    border = u"FLAT";
    return {};
}

Ze_Result Ze_WebBrowser::CreateNativeWindow(int controlId, osl::HWND& window) {
    SetUseDefaultBind(0);
    osl::DWORD style = kHostStyle;
    osl::DWORD exStyle = 0;
    switch (GetBorder()) {
    case kNone: break;
    case kFlat: style |= osl::WS_BORDER; break;
    case kRaised: exStyle = osl::WS_EX_DLGMODALFRAME; break;
    default: exStyle = osl::WS_EX_CLIENTEDGE; break;
    }
    auto browser = std::make_unique<osl::HtmlBrowser>(static_cast<osl::HtmlBrowserSite&>(*this));
    window =
        GetParentWnd() != nullptr ? browser->Create(exStyle, style, GetRect(), GetParentWnd(), controlId) : nullptr;
    if (window == nullptr)
        return Ze_Result(-1);
    m_browser = std::move(browser);
    return {};
}

Ze_Result Ze_WebBrowser::DestroyNativeWindow() {
    m_browser.reset();
    return {};
}

Ze_Result Ze_WebBrowser::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    switch (id) {
    case kPageUrl: m_pageUrl = value.ToString(); return {};
    case kHeadVal: m_headVal = value.ToString(); return {};
    case kPostData: m_postData = value.ToString(); return {};
    case kStartFlag: {
        const Ze_WString text = value.ToString();
        m_start = text.CompareNoCase(u"TRUE") == 0 || text.CompareNoCase(u"1") == 0 ? 1 : 0;
        return {};
    }
    default: return Ze_Result(-1);
    }
}

Ze_Result Ze_WebBrowser::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case kPageUrl: out = Ze_Variant(m_pageUrl); return {};
    case kHeadVal: out = Ze_Variant(m_headVal); return {};
    case kPostData: out = Ze_Variant(m_postData); return {};
    case kStartFlag: out = Ze_Variant(m_start != 0 ? u"true" : u"false"); return {};
    default: return Ze_Result(-1);
    }
}

Ze_Result Ze_WebBrowser::CallMethodById(int id, const Ze_VariantList*, Ze_Variant*) {
    switch (id) {
    case kRun: return Run();
    case kPrint: return {};
    default: return Ze_Result(ze_ByIdNotHandled);
    }
}

// PostData, when set, is posted to PageUrl as form data in the process
// code page (application/x-www-form-urlencoded), as a page's form posts.
Ze_Result Ze_WebBrowser::Run() {
    if (m_start == 0) {
        if (m_browser == nullptr)
            return {};
        m_browser->SetHeaders(Utf8Of(m_headVal));
    }
    if (m_browser != nullptr) {
        const Ze_AString bytes(m_postData, -1, ZeGetLocaleCP());
        const char* posted = bytes;
        // The application's own navigation may go to any of its addresses.
        m_applicationNavigates = true;
        (void)m_browser->Navigate(Utf8Of(m_pageUrl),
                                  posted != nullptr && !m_postData.IsEmpty()
                                      ? std::string(posted, static_cast<std::size_t>(bytes.GetLength()))
                                      : std::string());
        m_applicationNavigates = false;
    }
    return {};
}

void Ze_WebBrowser::Report(Ze_Result result) {
    if (result.GetLastCode() < 0)
        FireOnError(result);
}

bool Ze_WebBrowser::BeforeNavigate(const std::string& url, const std::string& frame) {
    Ze_VariantList args;
    args.Add(Ze_Variant(TextOf(url)));
    args.Add(Ze_Variant(TextOf(frame)));
    Ze_Variant answer;
    Report(FireEvent(kBeforeNavigate, &args, &answer));
    return answer.ToInteger() != 0;
}

void Ze_WebBrowser::NavigateComplete(const std::string& url) {
    Ze_VariantList args;
    args.Add(Ze_Variant(TextOf(url)));
    Report(FireEvent(kNavigateComplete, &args, nullptr));
}

bool Ze_WebBrowser::WindowClosing(bool isChild) {
    Ze_VariantList args;
    args.Add(Ze_Variant(isChild ? 1 : 0));
    Report(FireEvent(kWindowClosing, &args, nullptr));
    return true;
}

// Every fetch is a web page's: the site's cookies go to the view's own
// jar, never to or from the application's variables; it has a deadline and
// a rate floor, and the bytes it reads are counted whether or not its reply
// is taken; a resource's reply is written into shared memory on the
// download's own thread. The page's request carries the control's header
// lines (the checked ones), its reply is cut one byte past what the view
// reads (so that the view sees a longer page and shows its start with the
// cut line); a resource's reply is bounded by the cap the control gives,
// within the picture file cap.
void Ze_WebBrowser::Fetch(const std::string& url, osl::HtmlFetch kind, std::uint64_t replyCap) {
    Ze_Context* context = GetContext();
    if (context == nullptr)
        return;
    const bool pageLed = kind == osl::HtmlFetch::kResource || !m_applicationNavigates;
    if (pageLed && m_browser != nullptr && !ZePageMayFetch(m_browser->PageUrl(), url)) {
        ZeLogRefusedAddress(m_browser->PageUrl(), url);
        if (kind == osl::HtmlFetch::kResource)
            ResourceFailed(url, false, 0);
        return;
    }
    // A network address goes out only in its one reading (the request line
    // reads it the same way and refuses it too).
    if (ZeIsNetworkAddress(url)) {
        if (const osl::net::WebAddressReading read = osl::net::ReadWebAddress(url); !read.address) {
            ZeLogUnreadableAddress(url, read.refusal);
            if (kind == osl::HtmlFetch::kResource) {
                ResourceFailed(url, false, 0);
            } else {
                Ze_Result refused;
                refused.AddMsg(ze_ErrNetwork, TextOf(url));
                Report(refused);
            }
            return;
        }
    }
    Ze_RequestTerms terms;
    // A page's request to another site carries none of the view's cookies
    // and what its reply sets is not kept (a jar of its own, dropped with
    // it); the page's own navigation and its own site's resources use the
    // view's jar.
    const bool ownSite =
        kind == osl::HtmlFetch::kPage || (m_browser != nullptr && ZeSameSite(m_browser->PageUrl(), url));
    terms.webCookies = ownSite ? m_cookies : std::make_shared<Ze_WebCookieJar>();
    terms.deadlineMs = m_fetchBounds.deadlineMs;
    terms.minBytesPerSecond = m_fetchBounds.minBytesPerSecond;
    terms.rateGraceMs = m_fetchBounds.rateGraceMs;
    if (kind == osl::HtmlFetch::kPage && m_browser != nullptr) {
        terms.headerLines = ZeHeaderLines(m_browser->Headers());
        terms.postBody = m_browser->PendingPost();
    }
    if (kind == osl::HtmlFetch::kPage) {
        terms.replyCap = static_cast<long long>(osl::kHtmlPageBytes) + 1;
        terms.cutReply = true;
    }
    if (kind == osl::HtmlFetch::kResource)
        terms.replyCap = static_cast<long long>(std::min<std::uint64_t>({ZeBrowserResourceCap(), replyCap, LLONG_MAX}));
    m_fetches.push_back(
        std::make_unique<Ze_BrowserFetch>(*this, url, kind, static_cast<std::uint64_t>(terms.replyCap)));
    terms.bytesRead = m_fetches.back()->BytesRead();
    terms.takeContentType = m_fetches.back()->ContentTypeTaker();
    if (kind == osl::HtmlFetch::kResource)
        terms.takeReply = m_fetches.back()->ReplyTaker();
    const Ze_Result started = context->AddScriptLoader(m_fetches.back().get(), TextOf(url), Ze_WString(u"User"), terms);
    // A download that could not start leaves its receiver idle.
    if (started.GetLastCode() < 0)
        DropIdleFetches();
    if (kind == osl::HtmlFetch::kPage)
        Report(started);
    else if (started.GetLastCode() < 0) {
        ZeLogMissingResource(url, started);
        ResourceFailed(url, false, 0);
    }
}

void Ze_WebBrowser::DropIdleFetches() {
    Ze_Context* context = GetContext();
    const Ze_ScriptLoaderList* loaders = context != nullptr ? &context->GetScriptLoaders() : nullptr;
    auto awaited = [loaders](const std::unique_ptr<Ze_BrowserFetch>& fetch) {
        if (loaders == nullptr)
            return false;
        for (int index = 0; index < loaders->Count(); ++index)
            if (const Ze_ScriptLoader* loader = loaders->GetItem(index); loader && loader->GetExecutor() == fetch.get())
                return true;
        return false;
    };
    // Moved out before they go: a receiver going tells the loaders, which
    // must not find the list half changed.
    const auto idle = std::stable_partition(m_fetches.begin(), m_fetches.end(), awaited);
    std::vector<std::unique_ptr<Ze_BrowserFetch>> done(std::make_move_iterator(idle),
                                                       std::make_move_iterator(m_fetches.end()));
    m_fetches.erase(idle, m_fetches.end());
}

std::string Ze_WebBrowser::DecodePage(const std::string& bytes) {
    m_pageCodePage = ZeHtmlPageCodePage(bytes, ZeGetLocaleCP());
    return ZeDecodeHtmlPage(bytes, ZeGetLocaleCP());
}

std::string Ze_WebBrowser::EncodeForPage(const std::string& text) {
    return ZeEncodeForCodePage(text, m_pageCodePage);
}

void Ze_WebBrowser::PageFailed(const std::string& url, const std::string&) {
    Ze_Result result;
    result.AddMsg(ze_ErrReplyUnreadable, TextOf(url));
    Report(result);
}

void Ze_WebBrowser::RendererBusy(bool busy) {
    if (busy)
        osl::display::BeginPendingWork();
    else
        osl::display::EndPendingWork();
}

void Ze_WebBrowser::Receive(const std::string& url, std::string_view bytes, std::string_view contentType) {
    if (m_browser != nullptr)
        m_browser->Deliver(url, bytes, contentType);
}

void Ze_WebBrowser::ReceiveFile(const std::string& url, osl::HtmlReplyFile file, std::string_view contentType) {
    if (m_browser != nullptr)
        m_browser->DeliverFile(url, std::move(file), contentType);
}

void Ze_WebBrowser::ResourceFailed(const std::string& url, bool overCap, std::uint64_t bytesRead) {
    if (m_browser != nullptr)
        m_browser->FetchFailed(url, overCap, bytesRead);
}
