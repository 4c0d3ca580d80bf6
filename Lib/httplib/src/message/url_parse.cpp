// Reading a URL into the request: scheme, host and port, path, and the
// query's arguments; form bodies into the data list. Values are decoded
// once here and encoded once when the request text is built, so a value
// survives the round trip unchanged. An address with "scheme://" is read
// as every other part of the system reads web addresses
// (osl/net/web_address.h): what that reading refuses is not requested.
#include <string_view>

#include "message/pair_list.h"
#include "message/pair_text.h"
#include "osl/net/web_address.h"
#include "ze_httpdata.h"

using namespace ze_http;

namespace {
Ze_WString Wide(const std::string& utf8) {
    return Ze_WString(utf8.c_str(), static_cast<int>(utf8.size()), 65001);
}
}  // namespace

int Ze_HttpSend::ParseAddress(const Ze_WString& url, int afterSlashes) {
    const Ze_AString utf8(url, url.GetLength(), 65001);
    const osl::net::WebAddressReading read =
        osl::net::ReadWebAddress(std::string_view(utf8, static_cast<std::size_t>(utf8.GetLength())));
    if (!read.address)
        return -1;
    const osl::net::WebAddress& address = *read.address;
    m_scheme = Wide(address.scheme);
    m_host = Wide(address.host);
    m_port = address.port;
    m_readTarget = Wide(address.Target());
    // "scheme://host" alone names no path.
    const Ze_WString rest = url.Mid(afterSlashes);
    if (rest.Find(u'/') < 0 && rest.Find(u'?') < 0 && rest.Find(u'#') < 0)
        return 1;
    m_path = Wide(address.path);
    if (address.query)
        AddArgStr(Wide(*address.query));
    return 0;
}

int Ze_HttpSend::ParseUrl(const char16_t* text) {
    const Ze_WString url(text);
    if (url.IsEmpty())
        return -1;
    m_readTarget.Empty();
    int at = 0;
    if (url[0] != u'/') {
        const int colon = url.Find(u':');
        // A colon before any slash names a scheme; one behind the host is a port.
        const int slash = url.Find(u'/');
        const Ze_WString before = colon > 0 ? url.Left(colon) : Ze_WString();
        const bool hasScheme = colon >= 0 && (slash < 0 || colon < slash) &&
                               (url.Mid(colon + 1, 2).Compare(u"//") == 0 || before.CompareNoCase(u"http") == 0 ||
                                before.CompareNoCase(u"https") == 0);
        if (hasScheme && url.Mid(colon + 1, 2).Compare(u"//") == 0)
            return ParseAddress(url, colon + 3);
        if (hasScheme) {
            const bool secure = url.Left(5).CompareNoCase(u"https") == 0;
            m_scheme = secure ? u"https" : u"http";
            m_port = secure ? 443 : 80;
            at = colon + 1;
            while (at < url.GetLength() && (url[at] == u'/' || url[at] == u':'))
                ++at;
        }
        if (at >= url.GetLength())
            return -1;
        const int pathStart = url.Find(u'/', at);
        if (pathStart < 0) {
            SetHost(url.Mid(at), -1);
            return 1;
        }
        SetHost(url.Mid(at, pathStart - at), -1);
        at = pathStart;
    }
    const Ze_WString rest = url.Mid(at);
    const int question = rest.Find(u'?');
    if (question < 0) {
        m_path = rest;
    } else {
        m_path = rest.Left(question);
        AddArgStr(rest.Mid(question + 1));
    }
    return 0;
}

void Ze_HttpSend::SetHost(const char16_t* text, int length) {
    const Ze_WString whole(text, length);
    const int colon = whole.Find(u':');
    if (colon > 0) {
        m_host = whole.Left(colon);
        const int port = whole.Mid(colon + 1).ToInteger();
        m_port = port < 1 ? 80 : port;
    } else {
        m_host = whole;
    }
}

int Ze_HttpSend::AddArgStr(const char16_t* query) {
    SplitPairs(Ze_WString(query), u"&", [this](const Ze_WString& name, const Ze_WString& value) {
        AddPair(m_args, name.DecodeUrl(), value.DecodeUrl());
    });
    return m_args.Count();
}

int Ze_HttpSend::AddDataStr(const Ze_Buffer& body) {
    if (body.GetLength() == 0)
        return m_data.Count();
    const Ze_AString bytes(static_cast<const char*>(body), static_cast<int>(body.GetLength()));
    // Split the 8-bit text before decoding so that an escaped '&' stays inside its value.
    SplitPairs(Ze_WString(static_cast<const char*>(bytes), bytes.GetLength(), 0), u"&",
               [this](const Ze_WString& name, const Ze_WString& value) {
                   AddPair(m_data, name.DecodeUrl(), value.DecodeUrl());
               });
    return m_data.Count();
}
