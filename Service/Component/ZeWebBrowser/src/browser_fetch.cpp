// Handing a download's reply to the browser, and reading a page's bytes in
// its charset.
#include "browser_fetch.h"

#include <climits>

#include "web_browser.h"
#include "ze_codepage.h"
#include "ze_commparam.h"
#include "ze_html.h"
#include "ze_string.h"

namespace {
// The HTML reader's META charset look-up.
struct PageCharset : Ze_HtmlDOM {
    using Ze_HtmlDOM::GetCharSet_A;
};
}  // namespace

Ze_BrowserFetch::Ze_BrowserFetch(Ze_WebBrowser& owner, std::string url)
    : m_owner(&owner), m_url(std::move(url)), m_loadGuard(owner, *this) {}

// The reply may make the browser go (a script it runs deletes it, and this
// receiver with it): nothing of the receiver is used after handing it on.
void Ze_BrowserFetch::OnLoadScript(Ze_CommParam* request) {
    if (request == nullptr)
        return;
    const char* body = request->reply;
    const int length = static_cast<int>(request->reply.GetLength());
    m_owner->Receive(
        m_url, body != nullptr && length > 0 ? std::string(body, static_cast<std::size_t>(length)) : std::string());
}

void Ze_BrowserFetch::OnLoadFinished() {
    // The last use of this receiver: dropping it deletes it.
    m_owner->DropIdleFetches();
}

std::string ZeDecodeHtmlPage(const std::string& bytes, unsigned int fallbackCodePage) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
        return {};
    const int length = static_cast<int>(bytes.size());
    unsigned int codePage = fallbackCodePage;
    Ze_AString charset;
    if (PageCharset::GetCharSet_A(bytes.data(), length, charset) == 1) {
        const char* name = charset;
        const unsigned int named = name != nullptr ? ze_findcodepageA(name) : 0;
        if (named != 0)
            codePage = named;
    }
    if (codePage == 65001)
        return bytes;
    const Ze_WString text(bytes.data(), length, codePage);
    const Ze_AString utf8(text, -1, 65001);
    const char* p = utf8;
    return p != nullptr ? std::string(p, static_cast<std::size_t>(utf8.GetLength())) : std::string();
}
