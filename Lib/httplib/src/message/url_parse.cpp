// Reading a URL into the request: scheme, host and port, path, and the
// query's arguments; form bodies into the data list. Values are decoded
// once here and encoded once when the request text is built, so a value
// survives the round trip unchanged.
#include "message/pair_list.h"
#include "message/pair_text.h"
#include "ze_httpdata.h"

using namespace ze_http;

int Ze_HttpSend::ParseUrl(const char16_t* text) {
    const Ze_WString url(text);
    if (url.IsEmpty())
        return -1;
    int at = 0;
    if (url[0] != u'/') {
        const int colon = url.Find(u':');
        // A colon before any slash names a scheme; one behind the host is a port.
        const int slash = url.Find(u'/');
        const Ze_WString before = colon > 0 ? url.Left(colon) : Ze_WString();
        const bool hasScheme = colon >= 0 && (slash < 0 || colon < slash) &&
                               (url.Mid(colon + 1, 2).Compare(u"//") == 0 || before.CompareNoCase(u"http") == 0 ||
                                before.CompareNoCase(u"https") == 0);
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
