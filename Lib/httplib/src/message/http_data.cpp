// Ze_HttpData: header, cookie and body access, clearing and merging.
#include "message/buffer_growth.h"
#include "message/pair_list.h"
#include "ze_httpdata.h"

using namespace ze_http;

// Holds what requests and responses have in common: headers, cookies, a body with its type, and
// the texts built from them. Header and cookie calls pass through to named lists, using the same
// pair helpers for both. The body grows through AddContents and is cut from the front by
// CutContents once a header has been parsed out of it. Set replaces everything, while Append
// merges the lists and replaces the body.
void Ze_HttpData::ClearHeader() {
    m_headers.Clear();
}
int Ze_HttpData::GetHeaderCount() const {
    return m_headers.Count();
}
const Ze_WString& Ze_HttpData::GetHeaderID(int i) const {
    return m_headers.Id(i);
}
const Ze_WString& Ze_HttpData::GetHeaderValue(int i) const {
    return m_headers.Str(i);
}
const Ze_WString& Ze_HttpData::GetHeaderValue(const char16_t* name) const {
    return PairValue(m_headers, name);
}
int Ze_HttpData::AddHeader(const Ze_WString& name, const Ze_WString& value) {
    return AddPair(m_headers, name, value);
}
int Ze_HttpData::DelHeader(const char16_t* name) {
    return DeletePair(m_headers, name);
}
int Ze_HttpData::DelHeader(int i) {
    return DeletePair(m_headers, i);
}

void Ze_HttpData::ClearCookie() {
    m_cookies.Clear();
}
int Ze_HttpData::GetCookieCount() const {
    return m_cookies.Count();
}
const Ze_WString& Ze_HttpData::GetCookieID(int i) const {
    return m_cookies.Id(i);
}
const Ze_WString& Ze_HttpData::GetCookieValue(int i) const {
    return m_cookies.Str(i);
}
const Ze_WString& Ze_HttpData::GetCookieValue(const char16_t* name) const {
    return PairValue(m_cookies, name);
}
int Ze_HttpData::AddCookie(const Ze_WString& name, const Ze_WString& value) {
    return AddPair(m_cookies, name, value);
}
int Ze_HttpData::DelCookie(const char16_t* name) {
    return DeletePair(m_cookies, name);
}
int Ze_HttpData::DelCookie(int i) {
    return DeletePair(m_cookies, i);
}
int Ze_HttpData::AppendCookie(const Ze_NamedStrList& list) {
    return m_cookies.Append(&list);
}

// The text is kept between calls, and changing the cookies does not empty it, so pass 1 after a
// change. Cookies a=1 and b=2 give "a=1; b=2". An empty text does not count as kept and is built
// again.
const Ze_WString& Ze_HttpData::GetCookieStr(int rebuild) {
    if (rebuild != 1 && !m_cookieText.IsEmpty())
        return m_cookieText;
    Ze_WString text;
    for (int i = 0; i < m_cookies.Count(); ++i) {
        if (i > 0)
            text += u"; ";
        text += m_cookies.Id(i);
        text += u"=";
        text += m_cookies.Str(i);
    }
    m_cookieText = text;
    return m_cookieText;
}

void Ze_HttpData::ClearContents() {
    m_contents.Empty();
}
void Ze_HttpData::SetContents(const unsigned char* bytes, long length) {
    m_contents.Empty();
    if (bytes != nullptr && length > 0)
        m_contents.Set(bytes, length);
}
void Ze_HttpData::SetContents(const Ze_Buffer& buffer) {
    m_contents = buffer;
}
// Capacity doubles as the body grows, which keeps many small pieces cheap. Null bytes or a length
// of 0 or less add nothing.
void Ze_HttpData::AddContents(const unsigned char* bytes, long length) {
    ze_http::AppendGrowing(m_contents, bytes, length);
}
void Ze_HttpData::AddContents(const Ze_Buffer& buffer) {
    AddContents(buffer.GetPtr(0), buffer.GetLength());
}
// Cutting 4 of 10 bytes leaves the last 6; cutting 10 or more empties the body. A count of 0 or
// less, as from a parse that found no header, changes nothing.
void Ze_HttpData::CutContents(long n) {
    if (n <= 0)
        return;
    if (n >= m_contents.GetLength())
        m_contents.Empty();
    else
        m_contents.Delete(0, n);
}
// Can only shorten the body; a negative or larger length is ignored.
void Ze_HttpData::SetContentsLength(long n) {
    if (n >= 0 && n < m_contents.GetLength())
        m_contents.SetSize(n);
}

void Ze_HttpData::Clear() {
    m_headers.Clear();
    m_cookies.Clear();
    m_contentsType.Empty();
    m_contents.Empty();
    m_headerText.Empty();
    m_cookieText.Empty();
}

void Ze_HttpData::Set(const Ze_HttpData& other) {
    if (&other == this)
        return;
    // The lists are appended to below, so they must be empty first. The built header and cookie
    // texts stay empty here; Ze_HttpSend::Set copies them itself.
    Clear();
    m_headers.Append(&other.m_headers);
    m_cookies.Append(&other.m_cookies);
    m_contentsType = other.m_contentsType;
    m_contents = other.m_contents;
}

void Ze_HttpData::Append(const Ze_HttpData& other) {
    if (&other == this)
        return;
    MergePairs(m_headers, other.m_headers);
    MergePairs(m_cookies, other.m_cookies);
    // Body and type are taken together, so the type always describes the body it came with. An
    // empty body in the other message leaves both as they are.
    if (other.GetContentsLength() > 0) {
        m_contentsType = other.m_contentsType;
        m_contents = other.m_contents;
    }
}
