// Handing a download's reply to the browser, and reading a page's bytes in
// its charset.
#include "browser_fetch.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "osl/activex/html_view.h"
#include "osl/activex/image_decoder.h"
#include "osl/kernel/debug_output.h"
#include "web_browser.h"
#include "ze_adapter_codes.h"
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

namespace {
// Takes UTF-8 text; a line that does not convert to UTF-16 is dropped without a trace.
void Log(const std::string& text) {
    std::u16string wide;
    if (osl::Utf8ToUtf16("Web browser: " + text + "\n", wide))
        osl::OutputDebugStringW(wide.c_str());
}
}  // namespace

Ze_BrowserFetch::Ze_BrowserFetch(Ze_WebBrowser& owner, std::string url, osl::HtmlFetch kind, std::uint64_t replyCap)
    : m_owner(&owner), m_url(std::move(url)), m_kind(kind), m_replyCap(replyCap), m_loadGuard(owner, *this) {}

// The reply may make the browser go (a script it runs deletes it, and this
// receiver with it): nothing of the receiver is used after handing it on.
void Ze_BrowserFetch::OnLoadScript(Ze_CommParam* request) {
    if (request == nullptr)
        return;
    const char* body = request->reply;
    const int length = static_cast<int>(request->reply.GetLength());
    // The size comes from the shared memory file when ReplyTaker's function filled it, else from
    // the reply string. A negative length is clamped first, since the unsigned cast would turn it
    // into a huge size.
    const std::uint64_t replyBytes =
        m_replyFile->Valid() ? m_replyFile->Size() : static_cast<std::uint64_t>(std::max(length, 0));
    // A reply of exactly the cap still passes. Leaving before m_received is set is what makes
    // OnLoadFinished report the resource as failed, with m_overCap telling why.
    if (m_kind == osl::HtmlFetch::kResource && replyBytes > m_replyCap) {
        Log("resource " + m_url + " left out: " + std::to_string(replyBytes) + " bytes pass its cap of " +
            std::to_string(m_replyCap));
        m_overCap = true;
        return;
    }
    // Set before the hand-over, because the receiver may be gone once the browser has the bytes.
    m_received = true;
    if (m_replyFile->Valid()) {
        m_owner->ReceiveFile(m_url, std::move(*m_replyFile), *m_contentType);
        return;
    }
    // Fetch asks for one byte more than kHtmlPageBytes, so a longer page arrives here as
    // kHtmlPageBytes + 1 bytes and is noticed. This only logs; the whole reply is still handed on.
    if (m_kind == osl::HtmlFetch::kPage && static_cast<std::uint64_t>(std::max(length, 0)) > osl::kHtmlPageBytes)
        Log("page " + m_url + " cut: only its first " + std::to_string(osl::kHtmlPageBytes) + " bytes are shown");
    // Handed on as a view: a large reply is not copied here.
    m_owner->Receive(
        m_url,
        body != nullptr && length > 0 ? std::string_view(body, static_cast<std::size_t>(length)) : std::string_view(),
        *m_contentType);
}

std::function<bool(std::string_view)> Ze_BrowserFetch::ReplyTaker() const {
    // The function holds the shared file, not the receiver, so it stays usable on the download's
    // thread even after the receiver is deleted.
    return [file = m_replyFile](std::string_view bytes) {
        *file = osl::HtmlReplyFile::Write(bytes);
        return file->Valid();
    };
}

std::function<void(std::string_view)> Ze_BrowserFetch::ContentTypeTaker() const {
    // Shares ownership of the string for the same reason as ReplyTaker.
    return [type = m_contentType](std::string_view text) {
        type->assign(text);
    };
}

bool Ze_BrowserFetch::TakesFailure(const Ze_Result& result) {
    if (m_kind != osl::HtmlFetch::kResource)
        return false;
    // Only noted here: the browser is told later, by OnLoadFinished, which passes this flag on.
    m_overCap = ZeReplyPassedItsCap(result);
    ZeLogMissingResource(m_url, result);
    return true;
}

void ZeLogMissingResource(const std::string& url, const Ze_Result& result) {
    // "0x", eight hex digits and the terminator need 11 characters. The unsigned cast prints a
    // negative code as its bit pattern, so -1 reads 0xffffffff.
    char code[16];
    std::snprintf(code, sizeof code, "0x%08x", static_cast<unsigned>(result.GetLastCode()));
    Log("resource " + url + " could not be had (" + code + "); the page shows it as missing");
}

void ZeLogRefusedAddress(const std::string& pageUrl, const std::string& url) {
    Log(url + " is not fetched: the page " + pageUrl + " is from the network, the address is not");
}

void ZeLogUnreadableAddress(const std::string& url, const std::string& why) {
    Log(url + " is not fetched: " + why);
}

void Ze_BrowserFetch::OnLoadFinished() {
    // Kept in a local so that the last call does not read a member of a receiver that
    // ResourceFailed may already have caused to be deleted.
    Ze_WebBrowser* owner = m_owner;
    // The browser may start other downloads at once.
    if (m_kind == osl::HtmlFetch::kResource && !m_received)
        owner->ResourceFailed(m_url, m_overCap, static_cast<std::uint64_t>(std::max(m_bytesRead->load(), 0LL)));
    // The last use of this receiver: dropping it deletes it.
    owner->DropIdleFetches();
}

// The adapter's code may stand below the request layer's own, which the
// transport adds on top.
bool ZeReplyPassedItsCap(const Ze_Result& result) {
    // Every entry is searched, not just the last one, so the code is found wherever in the list
    // the adapter left it.
    for (int index = 0; index < result.Count(); ++index)
        if (result[index].code == ze_ErrReplyBodyTooLarge)
            return true;
    return result.GetLastCode() == ze_ErrReplyBodyTooLarge;
}

std::uint64_t ZeBrowserResourceCap() {
    // An upper bound only: Fetch takes the smaller of this and the cap the control gives.
    return osl::DefaultImageLimits().maxFileBytes;
}

unsigned int ZeHtmlPageCodePage(const std::string& bytes, unsigned int fallbackCodePage) {
    // The reader takes an int length, so a larger page is not searched and gets the fallback.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
        return fallbackCodePage;
    Ze_AString charset;
    if (PageCharset::GetCharSet_A(bytes.data(), static_cast<int>(bytes.size()), charset) == 1) {
        const char* name = charset;
        const unsigned int named = name != nullptr ? ze_findcodepageA(name) : 0;
        // A charset name that maps to no code page counts as no name at all.
        if (named != 0)
            return named;
    }
    return fallbackCodePage;
}

std::string ZeDecodeHtmlPage(const std::string& bytes, unsigned int fallbackCodePage) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
        return {};
    const int length = static_cast<int>(bytes.size());
    const unsigned int codePage = ZeHtmlPageCodePage(bytes, fallbackCodePage);
    // UTF-8 pages go back byte for byte, without a round trip through UTF-16.
    if (codePage == 65001)
        return bytes;
    const Ze_WString text(bytes.data(), length, codePage);
    const Ze_AString utf8(text, -1, 65001);
    const char* p = utf8;
    return p != nullptr ? std::string(p, static_cast<std::size_t>(utf8.GetLength())) : std::string();
}

// Each character on its own: one the code page cannot hold becomes a
// numeric character reference, as browsers send it.
std::string ZeEncodeForCodePage(const std::string& utf8, unsigned int codePage) {
    if (codePage == 65001 || utf8.size() > static_cast<std::size_t>(INT_MAX))
        return utf8;
    const Ze_WString text(utf8.c_str(), static_cast<int>(utf8.size()), 65001);
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) {
        char32_t character = text[i];
        // The bound on i + 1 keeps a high surrogate at the end of the text from reading past it;
        // such a lone half takes the single unit branch.
        const bool pair = character >= 0xD800 && character <= 0xDBFF && i + 1 < text.GetLength() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair) {
            // Joins the halves: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as
            // "&#128512;".
            character = 0x10000 + ((character - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else {
            const char16_t unit = text[i];
            const Ze_AString bytes(&unit, 1, codePage);
            const char* p = bytes;
            // A "?" result is taken as the sign that the code page lacks the character, unless the
            // text itself has a question mark there. So U+4E2D that converts to "?" is written as
            // "&#20013;".
            const bool held = p != nullptr && bytes.GetLength() > 0 && (unit == u'?' || std::string_view(p) != "?");
            if (held) {
                out.append(p, static_cast<std::size_t>(bytes.GetLength()));
                continue;
            }
        }
        out += "&#" + std::to_string(static_cast<std::uint32_t>(character)) + ";";
    }
    return out;
}
