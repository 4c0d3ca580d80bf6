// Ze_XecureAdpObject's documents and the steps every exchange shares: the
// connection prologue, the gateway relay under the adapter's lock, and the
// status check. A document of https goes over TLS, never plain and never
// through the gateway, which would see it in clear.
#include <mutex>

#include "xecure_adp.h"
#include "xecure_adp_codes.h"
#include "xecure_adp_object.h"
#include "ze_compress.h"
#include "ze_context.h"

namespace {
constexpr int kDialling = 100;
constexpr int kGatewayLinger = 10;
}  // namespace

Ze_Result Ze_XecureAdpObject::CommunicationStream(ComAdaptorArg& arg) {
    const Ze_WString fullUrl = arg.scheme + u"://" + arg.url;
    Ze_Result result;
    if (arg.scheme.CompareNoCase(u"file") != 0 && m_adapter.Shared().connectionAsked.load() == 0) {
        result = ConnectNetwork(arg, fullUrl);
        if (result.GetLastCode() != 0)
            return result;
    }
    if (arg.scheme.CompareNoCase(u"http") == 0) {
        result = GetHttp(arg, false);
    } else if (arg.scheme.CompareNoCase(u"https") == 0) {
        result = GetHttp(arg, true);
    } else {
        result = Ze_Result();
        result.AddMsg(ze_ErrSchemeNotServed, arg.scheme);
    }
    if (arg.contents.GetLength() > 0) {
        Ze_Compress codec;
        (void)codec.Decode(arg.contents, arg.contents);
    }
    return result;
}

Ze_Result Ze_XecureAdpObject::GetHttp(ComAdaptorArg& arg, bool secure) {
    const Ze_WString target = (secure ? u"https://" : u"http://") + arg.url;
    PrepareRequest(target, u"application/x-www-form-urlencoded", false);
    Ze_Result result;
    if (!secure && m_settings.gatewayOn != 0) {
        result = ThroughGateway(arg, target, u"GET");
    } else {
        result = CallTwice(arg, target, [&] {
            return secure ? m_exchange.HttpCallSSL(u"GET", m_settings.timeout, nullptr, m_settings.logDir, 0,
                                                   m_settings.retry)
                          : m_exchange.HttpCall(u"GET", m_settings.timeout, nullptr, m_settings.logDir, 0,
                                                m_settings.retry);
        });
    }
    if (result.GetLastCode() != 0 || Stopped())
        return result;
    const Ze_Result status = StatusToError(target);
    if (status.GetLastCode() != 0)
        return status;
    arg.contents = m_exchange.Response().GetContents();
    if (arg.contents.GetLength() < 1)
        result.AddMsg(ze_ErrEmptyReply, target, Ze_WString::FromInteger(m_exchange.Response().GetReturnCode()));
    return result;
}

Ze_Result Ze_XecureAdpObject::ConnectNetwork(ComAdaptorArg& arg, const Ze_WString& url) {
    int reply = -1;
    if (m_context != nullptr) {
        reply = m_context->Connect(arg.thread).GetLastCode();
        m_adapter.Shared().connectionAsked = 1;
    }
    // The dial-up resumes the worker when it ends; one that does not in
    // time fails the request.
    if (reply == kDialling && arg.thread != nullptr)
        return m_context->WaitForDialup(*arg.thread, url);
    Ze_Result result;
    if (reply != 0 && reply != kDialling)
        result.AddMsg(ze_ErrNetwork, url);
    return result;
}

Ze_Result Ze_XecureAdpObject::StatusToError(const Ze_WString& target) const {
    const int status = m_exchange.Response().GetReturnCode();
    Ze_Result result;
    if (const int code = ze_StatusErrorCode(status); code != 0)
        result.AddMsg(code, target);
    return result;
}

// ---- the gateway relay: the adapter's one connection, lent to one
// request at a time under its lock.

long long Ze_XecureAdpObject::ConnectGateway() {
    Ze_Socket& socket = m_adapter.Shared().gatewaySocket;
    if (m_settings.gatewayServer.IsEmpty())
        return socket.GetHandle() == ze_SocketNone ? -1 : socket.GetHandle();
    (void)socket.Close();
    if (socket.Connect(m_settings.gatewayServer, m_settings.gatewayPort, 1, kGatewayLinger) != 0) {
        (void)socket.Close();
        return -1;
    }
    return socket.GetHandle();
}

int Ze_XecureAdpObject::GatewayCall(const char16_t* method) {
    Ze_Socket& socket = m_adapter.Shared().gatewaySocket;
    m_exchange.AttachSocket(socket.Detach());
    const int answer = m_exchange.HttpCallGateway(method, m_settings.timeout, nullptr, u"", 0);
    // After a failure the exchange has closed it: nothing comes back.
    socket.Attach(m_exchange.DetachSocket());
    return answer;
}

Ze_Result Ze_XecureAdpObject::ThroughGateway(ComAdaptorArg& arg, const Ze_WString& target, const char16_t* method) {
    XecureAdpShared& shared = m_adapter.Shared();
    const std::lock_guard<std::mutex> lock(shared.gatewayLock);
    const auto reach = [&]() {
        Ze_Result result = ConnectNetwork(arg, target);
        if (result.GetLastCode() == 0 && !Stopped() && shared.gatewaySocket.GetHandle() == ze_SocketNone &&
            ConnectGateway() < 0)
            result.AddMsg(ze_ErrGatewayUnreachable, m_settings.gatewayServer,
                          Ze_WString::FromInteger(m_settings.gatewayPort));
        return result;
    };
    if (shared.gatewaySocket.GetHandle() == ze_SocketNone && ConnectGateway() < 0) {
        Ze_Result result = reach();
        if (result.GetLastCode() != 0 || Stopped())
            return result;
    }
    if (GatewayCall(method) == 0 || Stopped())
        return {};
    Ze_Result result = reach();
    if (result.GetLastCode() != 0 || Stopped())
        return result;
    if (GatewayCall(method) != 0 && !Stopped())
        result.AddMsg(ze_ErrNetwork, target);
    return result;
}
