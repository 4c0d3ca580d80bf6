// Ze_XecureAdpObject's documents and its gateway relay's reach. A document of https goes over TLS, never plain and never
// through the gateway, which would see it in clear.
#include "xecure_adp.h"
#include "xecure_adp_codes.h"
#include "xecure_adp_object.h"
#include "ze_compress.h"
#include "ze_context.h"

// Fetches one document into arg.contents: connect, exchange by scheme, check the HTTP status,
// check for an empty body, then decode. Code 0 in a Ze_Result means that the next step may run. A
// failed first connection returns at once, while later failures, an unserved scheme among them,
// still pass through Decode. Plain http can take the gateway route, for which ThroughGateway
// supplies the connecting step.
Ze_Result Ze_XecureAdpObject::CommunicationStream(ComAdaptorArg& arg) {
    const Ze_WString fullUrl = arg.scheme + u"://" + arg.url;
    Ze_Result result = ConnectFirstTime(arg, fullUrl);
    if (result.GetLastCode() != 0)
        return result;
    if (arg.scheme.CompareNoCase(u"http") == 0) {
        result = GetHttp(arg, false);
    } else if (arg.scheme.CompareNoCase(u"https") == 0) {
        result = GetHttp(arg, true);
    } else {
        result = Ze_Result();
        result.AddMsg(ze_ErrSchemeNotServed, arg.scheme);
    }
    Decode(arg.contents);
    return result;
}

Ze_Result Ze_XecureAdpObject::GetHttp(ComAdaptorArg& arg, bool secure) {
    const Ze_WString target = (secure ? u"https://" : u"http://") + arg.url;
    PrepareExchange(target, u"application/x-www-form-urlencoded", false, arg.terms);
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
    // A stop leaves here just as a failure does, so a stopped transfer can return code 0 without
    // contents having been set.
    if (result.GetLastCode() != 0 || Stopped())
        return result;
    // A completed exchange can still carry an HTTP error, so the status is judged before the body
    // is taken as the document.
    const Ze_Result status = StatusToError(target);
    if (status.GetLastCode() != 0)
        return status;
    arg.contents = m_exchange.Response().GetContents();
    if (arg.contents.GetLength() < 1)
        result.AddMsg(ze_ErrEmptyReply, target, Ze_WString::FromInteger(m_exchange.Response().GetReturnCode()));
    return result;
}

// The relay's reach: the network, then a new gateway connection when none
// serves, whose failure gives 0x83b03043.
Ze_Result Ze_XecureAdpObject::ThroughGateway(ComAdaptorArg& arg, const Ze_WString& target, const char16_t* method) {
    const auto reach = [&]() {
        Ze_Result result = ConnectNetwork(arg, target);
        // The order of the tests matters: ConnectGateway runs only with the network up, no stop
        // requested and no socket held in m_netShared. A gateway connection that is already open
        // is used again.
        if (result.GetLastCode() == 0 && !Stopped() && m_netShared.gatewaySocket.GetHandle() == ze_SocketNone &&
            ConnectGateway() < 0)
            result.AddMsg(ze_ErrGatewayUnreachable, m_settings.gatewayServer,
                          Ze_WString::FromInteger(m_settings.gatewayPort));
        return result;
    };
    // The relay call needs this variable, but its value is not read afterwards; the returned
    // result decides.
    bool delivered = false;
    return RelayThroughGateway(target, method, reach, delivered, arg.terms);
}
