// The gateway relay of Ze_HttpAdpObject: http requests of an adapter with
// a gateway server go over the adapter's one gateway connection, which a
// request borrows under the gateway lock for one call (a web page's request
// takes a connection of its own). A call that fails, or whose reply leaves
// the connection unfit for another, closes it; the adapter then forgets
// it, and the next attempt connects anew. Secure requests never take this
// road.
#include "http_adp.h"
#include "http_adp_codes.h"
#include "http_adp_object.h"

Ze_Result Ze_HttpAdpObject::ReachGateway(ComAdaptorArg& arg, const Ze_WString& url) {
    int answer = 0;
    Ze_Result result = ConnectNetwork(arg, url, &answer);
    if (result.GetLastCode() != 0 || answer != kDialling || ConnectGateway() >= 0)
        return result;
    result.AddMsg(ze_ErrGatewayUnreachable, m_settings.gatewayServer, Ze_WString::FromInteger(m_settings.gatewayPort));
    return result;
}

Ze_Result Ze_HttpAdpObject::ThroughGateway(ComAdaptorArg& arg, const Ze_WString& url, const Ze_WString& method) {
    bool delivered = false;
    const Ze_Result result = RelayThroughGateway(
        url, method, [&] { return ReachGateway(arg, url); }, delivered, arg.terms);
    if (!delivered)
        return result;
    arg.contents = m_exchange.Response().GetContents();
    return Complete(arg, url, arg.contents.GetLength(), result);
}
