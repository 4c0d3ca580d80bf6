// The steps every exchange of Ze_HttpAdpObject shares: asking the context
// to connect, preparing the request, and completing the reply (status
// check, validators, cookies, the empty-reply rule).
#include "http_adp.h"
#include "http_adp_codes.h"
#include "http_adp_object.h"
#include "ze_context.h"
#include "ze_platformglobal.h"
#include "ze_thread.h"
#include "ze_variable.h"

namespace {
constexpr int kDialling = 100;
}  // namespace

Ze_Result Ze_HttpAdpObject::ConnectNetwork(ComAdaptorArg& arg, const Ze_WString& url, int* answer) {
    int reply = -1;
    Ze_Result connected;
    if (m_context != nullptr) {
        connected = m_context->Connect(arg.thread);
        reply = connected.GetLastCode();
        m_shared.connectionAsked = 1;
    }
    if (answer != nullptr)
        *answer = reply;
    // The dial-up resumes the worker when it ends; one that does not in
    // time fails the request.
    if (reply == kDialling && arg.thread != nullptr)
        return m_context->WaitForDialup(*arg.thread, url);
    // A dial-up that cannot start says why (nothing to dial, say); any
    // other refusal is a network failure.
    if (reply < 0 && connected.Count() > 0)
        return connected;
    Ze_Result result;
    if (reply != 0 && reply != kDialling)
        result.AddMsg(ze_ErrNetwork, url);
    return result;
}

Ze_Result Ze_HttpAdpObject::ConnectFirstTime(ComAdaptorArg& arg, const Ze_WString& url) {
    if (arg.scheme.CompareNoCase(u"file") == 0 || m_shared.connectionAsked.load() != 0)
        return {};
    return ConnectNetwork(arg, url);
}

void Ze_HttpAdpObject::PrepareRequest(ComAdaptorArg& arg, const Ze_WString& url, const char16_t* contentsType,
                                      bool withBody) {
    m_exchange.Clear();
    Ze_HttpSend& request = m_exchange.Request();
    request.SetDefault();
    request.SetAgent(m_settings.agent);
    m_sharedVariables = nullptr;
    if (m_context != nullptr && m_context->GetPlatformGlobal() != nullptr)
        m_sharedVariables = m_context->GetPlatformGlobal()->GetShareVarList();
    if (m_sharedVariables != nullptr) {
        for (int i = 0; i < m_sharedVariables->Count(); ++i) {
            const Ze_Variable* variable = m_sharedVariables->GetItem(i);
            if (variable != nullptr)
                (void)request.AddCookie(variable->Id(), variable->Var().ToString());
        }
    }
    request.SetContentsType(contentsType);
    (void)request.ParseUrl(url);
    m_exchange.SetMethod(u"GET");
    if (withBody && arg.contents.GetLength() > 0) {
        request.SetContents(arg.contents);
        arg.contents.Empty();
        m_exchange.SetMethod(u"POST");
    }
    if (arg.cacheLevel == ZE_CACHE_SESSION) {
        if (!arg.eTag.IsEmpty())
            (void)request.AddHeader(u"If-None-Match", arg.eTag);
        if (!arg.lastModified.IsEmpty())
            (void)request.AddHeader(u"If-Modified-Since", arg.lastModified);
    }
}

Ze_Result Ze_HttpAdpObject::StatusToError(const Ze_WString& url) const {
    const int status = m_exchange.Response().GetReturnCode();
    Ze_Result result;
    if (const int code = ze_StatusErrorCode(status); code != 0)
        result.AddMsg(code, url);
    return result;
}

Ze_Result Ze_HttpAdpObject::Complete(ComAdaptorArg& arg, const Ze_WString& url, long replyLength, Ze_Result result) {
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
    if (m_sharedVariables != nullptr) {
        for (int i = 0; i < response.GetCookieCount(); ++i)
            (void)m_sharedVariables->AddStr(response.GetCookieID(i), response.GetCookieValue(i));
    }
    if (replyLength < 1 && arg.cacheLevel != ZE_CACHE_SESSION) {
        result.AddMsg(ze_ErrEmptyReply, url, Ze_WString::FromInteger(response.GetReturnCode()));
        return result;
    }
    return result;
}
