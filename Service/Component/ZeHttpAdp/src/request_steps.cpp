// The steps every exchange of Ze_HttpAdpObject shares: preparing the
// request and completing the reply (status check, validators, cookies, the
// empty-reply rule).
#include "http_adp.h"
#include "http_adp_codes.h"
#include "http_adp_object.h"
#include "ze_context.h"
#include "ze_platformglobal.h"
#include "ze_request_terms.h"
#include "ze_thread.h"
#include "ze_variable.h"

void Ze_HttpAdpObject::PrepareRequest(ComAdaptorArg& arg, const Ze_WString& url, const char16_t* contentsType,
                                      bool withBody) {
    PrepareExchange(url, contentsType, true, arg.terms);
    Ze_HttpSend& request = m_exchange.Request();
    m_exchange.SetMethod(u"GET");
    // An empty body leaves the method at GET, even for a transaction.
    if (withBody && arg.contents.GetLength() > 0) {
        request.SetContents(arg.contents);
        // Emptied so that the request's bytes cannot pass for a reply: the callers decode
        // arg.contents even after a failed exchange.
        arg.contents.Empty();
        m_exchange.SetMethod(u"POST");
    }
    // A web page's form posts its data.
    if (!arg.terms.postBody.empty()) {
        request.SetContents(reinterpret_cast<const unsigned char*>(arg.terms.postBody.data()),
                            static_cast<long>(arg.terms.postBody.size()));
        m_exchange.SetMethod(u"POST");
    }
    // The requester's own header lines, each checked again here.
    ZeForEachHeader(arg.terms.headerLines, [&request](std::string_view name, std::string_view value) {
        (void)request.AddHeader(Ze_WString(name.data(), static_cast<int>(name.size()), 65001),
                                Ze_WString(value.data(), static_cast<int>(value.size()), 65001));
    });
    // Validators are sent only at this cache level, the one at which Complete and
    // CommunicationData accept an empty reply.
    if (arg.cacheLevel == ZE_CACHE_SESSION) {
        if (!arg.eTag.IsEmpty())
            (void)request.AddHeader(u"If-None-Match", arg.eTag);
        if (!arg.lastModified.IsEmpty())
            (void)request.AddHeader(u"If-Modified-Since", arg.lastModified);
    }
}

// The status is checked first, so an error reply changes neither validators nor cookies and its
// content type is not reported.
Ze_Result Ze_HttpAdpObject::Complete(ComAdaptorArg& arg, const Ze_WString& url, long replyLength, Ze_Result result) {
    // After a stop the response may be incomplete, so nothing is taken from it.
    if (Stopped())
        return result;
    const Ze_Result status = StatusToError(url);
    if (status.GetLastCode() != 0) {
        arg.contents.Empty();
        return status;
    }
    const Ze_HttpRecv& response = m_exchange.Response();
    if (arg.cacheLevel == ZE_CACHE_SESSION) {
        arg.eTag = response.GetHeaderValue(u"Etag");
        arg.lastModified = response.GetHeaderValue(u"Last-Modified");
    }
    KeepReplyCookies();
    if (arg.terms.takeContentType) {
        const Ze_WString& type = response.GetContentsType();
        const Ze_AString utf8(type, type.GetLength(), 65001);
        // The view points into the local utf8, so the receiver must copy the text if it wants to
        // keep it.
        arg.terms.takeContentType(std::string_view(utf8, static_cast<std::size_t>(utf8.GetLength())));
    }
    // At cache level ZE_CACHE_SESSION an empty reply passes, since it may mean "not modified"; at
    // other levels it adds an error with the URL and the HTTP status.
    if (replyLength < 1 && arg.cacheLevel != ZE_CACHE_SESSION) {
        result.AddMsg(ze_ErrEmptyReply, url, Ze_WString::FromInteger(response.GetReturnCode()));
        return result;
    }
    return result;
}
