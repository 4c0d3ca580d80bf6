// The gateway relay of Ze_HttpAdpObject: http requests of an adapter with
// a gateway server go over the adapter's one gateway connection, which a
// request borrows under the gateway lock for one call. A call that fails
// closes the connection; the adapter then forgets it, and the next attempt
// connects anew. Secure requests never take this road.
#include <mutex>

#include "http_adp.h"
#include "http_adp_codes.h"
#include "http_adp_object.h"

namespace {
constexpr int kDialling = 100;
constexpr int kGatewayLinger = 10;
}  // namespace

long long Ze_HttpAdpObject::ConnectGateway() {
    Ze_Socket& socket = m_shared.gatewaySocket;
    if (m_settings.gatewayServer.IsEmpty())
        return socket.GetHandle() == ze_SocketNone ? -1 : socket.GetHandle();
    (void)socket.Close();
    if (socket.Connect(m_settings.gatewayServer, m_settings.gatewayPort, 1, kGatewayLinger) != 0) {
        (void)socket.Close();
        return -1;
    }
    return socket.GetHandle();
}

Ze_Result Ze_HttpAdpObject::ReachGateway(ComAdaptorArg& arg, const Ze_WString& url) {
    int answer = 0;
    Ze_Result result = ConnectNetwork(arg, url, &answer);
    if (result.GetLastCode() != 0 || answer != kDialling || ConnectGateway() >= 0)
        return result;
    result.AddMsg(ze_ErrGatewayUnreachable, m_settings.gatewayServer, Ze_WString::FromInteger(m_settings.gatewayPort));
    return result;
}

int Ze_HttpAdpObject::GatewayCall(const Ze_WString& method) {
    m_exchange.AttachSocket(m_shared.gatewaySocket.Detach());
    const int answer = m_exchange.HttpCallGateway(method, m_settings.timeout, nullptr, u"", 0);
    // After a failure the exchange has closed it: nothing comes back.
    m_shared.gatewaySocket.Attach(m_exchange.DetachSocket());
    return answer;
}

Ze_Result Ze_HttpAdpObject::ThroughGateway(ComAdaptorArg& arg, const Ze_WString& url, const Ze_WString& method) {
    Ze_Result result;
    {
        const std::lock_guard<std::mutex> lock(m_shared.gatewayLock);
        if (m_shared.gatewaySocket.GetHandle() == ze_SocketNone && ConnectGateway() < 0) {
            result = ReachGateway(arg, url);
            if (result.GetLastCode() != 0 || Stopped())
                return result;
        }
        if (GatewayCall(method) != 0) {
            if (Stopped())
                return result;
            result = ReachGateway(arg, url);
            if (result.GetLastCode() != 0 || Stopped())
                return result;
            if (m_shared.gatewaySocket.GetHandle() == ze_SocketNone)
                (void)ConnectGateway();
            if (GatewayCall(method) != 0) {
                if (!Stopped())
                    result.AddMsg(ExchangeFailureCode(), url);
                return result;
            }
        }
    }
    arg.contents = m_exchange.Response().GetContents();
    return Complete(arg, url, arg.contents.GetLength(), result);
}
