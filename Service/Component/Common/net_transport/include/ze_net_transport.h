// Ze_NetTransportObject: the base of the transport objects of the adapters
// that carry requests over HTTP (the HTTP and the secured adapter). It
// holds the exchange, the settings copy and the stop flag, and the steps
// both protocols take alike: asking the context to connect, one retry
// after a failed call, the request's headers and cookies, the status
// check, the gateway relay over the adapter's one gateway connection, and
// the body's and reply's stream forms. Header-only, as the platform
// library may not build on the HTTP library.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "ze_adapter_codes.h"
#include "ze_codepage.h"
#include "ze_compress.h"
#include "ze_context.h"
#include "ze_datasetlist.h"
#include "ze_httpset.h"
#include "ze_net_adapter.h"
#include "ze_platformglobal.h"
#include "ze_protocoladp.h"
#include "ze_stream.h"
#include "ze_variable.h"
#include "ze_web_cookie_jar.h"

template <class Settings>
class Ze_NetTransportObject : public Ze_ProtocolObject {
public:
    // Sets the stop flag and shuts the exchange's connection down, so that
    // the worker's pending wait ends; the worker closes it.
    void Stop() override {
        m_stop = 1;
        m_exchange.Stop();
    }

    // The bounds of this object's exchanges (tests shorten them).
    void SetLimits(const Ze_HttpLimits& limits) { m_exchange.SetLimits(limits); }

protected:
    static constexpr int kDialling = 100;
    static constexpr int kGatewayLinger = 10;

    Ze_NetTransportObject(const Settings& settings, Ze_NetAdpShared& shared, Ze_Context* context)
        : m_settings(settings), m_netShared(shared), m_context(context) {}

    static Ze_Result Failure(int code, const Ze_WString& argument) {
        Ze_Result result;
        result.AddMsg(code, argument);
        return result;
    }

    static void Decode(Ze_Buffer& contents) {
        if (contents.GetLength() > 0) {
            Ze_Compress codec;
            (void)codec.Decode(contents, contents);
        }
    }

    bool Stopped() const { return m_stop.load() != 0; }

    unsigned int CodePageOf(const ComAdaptorArg& arg) const {
        if (arg.codePage != 0)
            return arg.codePage;
        return m_settings.codePage != 0 ? m_settings.codePage : ZeGetLocaleCP();
    }

    // Asks the context to connect; 0x83b03028 with url when it cannot.
    // answer, when given, receives the context's answer (100: dialled).
    Ze_Result ConnectNetwork(ComAdaptorArg& arg, const Ze_WString& url, int* answer = nullptr) {
        int reply = -1;
        Ze_Result connected;
        if (m_context != nullptr) {
            connected = m_context->Connect(arg.thread);
            reply = connected.GetLastCode();
            m_netShared.connectionAsked = 1;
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

    // The prologue of the first non-file request of the adapter.
    Ze_Result ConnectFirstTime(ComAdaptorArg& arg, const Ze_WString& url) {
        if (arg.scheme.CompareNoCase(u"file") == 0 || m_netShared.connectionAsked.load() != 0)
            return {};
        return ConnectNetwork(arg, url);
    }

    // One call of the exchange (attempt answers 0 or a failure). A failure
    // after Stop ends quietly; otherwise the context is asked to connect,
    // beforeRetry runs, and the call is made once more.
    template <class Attempt, class BeforeRetry>
    Ze_Result CallWithRetry(ComAdaptorArg& arg, const Ze_WString& url, Attempt attempt, BeforeRetry beforeRetry) {
        if (attempt() == 0 || Stopped())
            return {};
        // A reply refused for its size would come the same way again; a
        // server that answered and closed early was reached already, and a
        // request it may have carried out is not sent twice.
        if (ExchangeFailureCode() != ze_ErrNetwork || m_exchange.GetFailure() == Ze_HttpFailure::CutShort)
            return ExchangeFailure(url);
        Ze_Result result = ConnectNetwork(arg, url);
        if (result.GetLastCode() != 0 || Stopped())
            return result;
        beforeRetry();
        if (attempt() != 0 && !Stopped())
            AddExchangeFailure(result, url);
        return result;
    }

    // The code a failed exchange is reported with: the network's, unless
    // the adapter tells its failures apart.
    virtual int ExchangeFailureCode() const { return ze_ErrNetwork; }

    // The exchange's last failure with url: a reply cut short in its own
    // words, any other with its code; a secure connection that failed
    // (a certificate that is not trusted, a broken handshake) says why
    // beside the url, the codes staying as they are.
    void AddExchangeFailure(Ze_Result& result, const Ze_WString& url) const {
        if (m_exchange.GetFailure() == Ze_HttpFailure::CutShort) {
            AddCutReply(result, url);
            return;
        }
        const Ze_WString cause = m_exchange.GetTlsFailureText();
        result.AddMsg(ExchangeFailureCode(), cause.IsEmpty() ? url : url + u"; " + cause);
    }
    Ze_Result ExchangeFailure(const Ze_WString& url) const {
        Ze_Result result;
        AddExchangeFailure(result, url);
        return result;
    }
    // A reply whose body ended before the frame or length it announced.
    static Ze_Result CutReply(const Ze_WString& url) {
        Ze_Result result;
        AddCutReply(result, url);
        return result;
    }
    static void AddCutReply(Ze_Result& result, const Ze_WString& url) {
        result.AddMsg(ze_ErrReplyCut, Ze_WString(ze_CutReplyText), url);
    }

    // A fresh request: defaults, the agent, the cookies, the contents type
    // and the address. The cookies are the shared variables when asked;
    // a web page's request (see Ze_RequestTerms) never carries those, only
    // what its own host set in the page's jar.
    void PrepareExchange(const Ze_WString& url, const char16_t* contentsType, bool cookies,
                         const Ze_RequestTerms& terms) {
        m_exchange.Clear();
        // Clearing readies the connection for a new call; a stop that came
        // before it still holds (Stop sets the flag before it shuts down).
        if (Stopped())
            m_exchange.Stop();
        Ze_HttpSend& request = m_exchange.Request();
        request.SetDefault();
        request.SetAgent(m_settings.agent);
        request.SetContentsType(contentsType);
        (void)request.ParseUrl(url);
        m_sharedVariables = nullptr;
        m_webCookies = terms.webCookies;
        if (m_webCookies != nullptr) {
            // A web page's request goes where its address was checked to go,
            // for the very path and query compared.
            request.SendTargetAsRead();
            for (const Ze_WebCookieJar::Cookie& cookie : m_webCookies->CookiesFor(WebDestination()))
                (void)request.AddCookie(cookie.first, cookie.second);
            return;
        }
        if (cookies && m_context != nullptr && m_context->GetPlatformGlobal() != nullptr)
            m_sharedVariables = m_context->GetPlatformGlobal()->GetShareVarList();
        if (m_sharedVariables != nullptr) {
            for (int i = 0; i < m_sharedVariables->Count(); ++i) {
                const Ze_Variable* variable = m_sharedVariables->GetItem(i);
                if (variable != nullptr)
                    (void)request.AddCookie(variable->Id(), variable->Var().ToString());
            }
        }
    }

    // The reply's cookies back where the request's came from: the shared
    // variables sent, or the page's jar for the host asked.
    void KeepReplyCookies() {
        const Ze_HttpRecv& response = m_exchange.Response();
        if (m_webCookies != nullptr) {
            for (const Ze_WString& header : response.GetSetCookies())
                m_webCookies->Keep(WebDestination(), header);
            return;
        }
        for (int i = 0; i < response.GetCookieCount() && m_sharedVariables != nullptr; ++i)
            (void)m_sharedVariables->AddStr(response.GetCookieID(i), response.GetCookieValue(i));
    }

    // Where a web page's request goes, as its cookies are chosen by: the
    // address's own host (not a gateway's), scheme and path.
    Ze_WebCookieJar::Destination WebDestination() {
        Ze_HttpSend& request = m_exchange.Request();
        return {request.GetUrlHost(), request.IsSecure(), request.GetPath()};
    }

    Ze_Result StatusToError(const Ze_WString& url) const {
        const int status = m_exchange.Response().GetReturnCode();
        Ze_Result result;
        if (const int code = ze_StatusErrorCode(status); code != 0)
            result.AddMsg(code, url);
        return result;
    }

    // ---- the gateway relay: the adapter's one connection, lent to one
    // request at a time under its lock. A call that fails closes the
    // connection; the adapter then forgets it, and the next attempt
    // connects anew.

    // The adapter's gateway connection (or another one), made when it has
    // none: the handle, or -1.
    long long ConnectGateway() { return ConnectGateway(m_netShared.gatewaySocket); }
    long long ConnectGateway(Ze_Socket& socket) {
        if (m_settings.gatewayServer.IsEmpty())
            return socket.GetHandle() == ze_SocketNone ? -1 : socket.GetHandle();
        (void)socket.Close();
        if (socket.Connect(m_settings.gatewayServer, m_settings.gatewayPort, 1, kGatewayLinger) != 0) {
            (void)socket.Close();
            return -1;
        }
        return socket.GetHandle();
    }

    // One call over a gateway connection lent to the exchange; the
    // connection comes back, or is forgotten when the call closed it. 0 or
    // the exchange's failure.
    int GatewayCall(Ze_Socket& socket, const char16_t* method) {
        m_exchange.AttachSocket(socket.Detach());
        const int answer = m_exchange.HttpCallGateway(method, m_settings.timeout, nullptr, u"", 0);
        // After a failure the exchange has closed it: nothing comes back.
        socket.Attach(m_exchange.DetachSocket());
        return answer;
    }

    // The prepared request over the gateway: the adapter's connection
    // under the gateway lock, or for a web page's request (whose server
    // may send anything after its reply) a connection of its own, closed
    // after the call. reach connects the network (and the adapter's
    // gateway connection, as the adapter does) when no connection serves;
    // a failed call is made once more after it. delivered tells whether a
    // call went through.
    template <class Reach>
    Ze_Result RelayThroughGateway(const Ze_WString& url, const char16_t* method, Reach reach, bool& delivered,
                                  const Ze_RequestTerms& terms) {
        delivered = false;
        Ze_Socket ownConnection;
        std::unique_lock<std::mutex> lock(m_netShared.gatewayLock, std::defer_lock);
        if (!terms.IsWebPage())
            lock.lock();
        Ze_Socket& socket = terms.IsWebPage() ? ownConnection : m_netShared.gatewaySocket;
        Ze_Result result;
        if (socket.GetHandle() == ze_SocketNone && ConnectGateway(socket) < 0) {
            result = reach();
            if (result.GetLastCode() != 0 || Stopped())
                return result;
        }
        if (GatewayCall(socket, method) == 0) {
            delivered = true;
            return result;
        }
        if (Stopped())
            return result;
        result = reach();
        if (result.GetLastCode() != 0 || Stopped())
            return result;
        if (socket.GetHandle() == ze_SocketNone)
            (void)ConnectGateway(socket);
        if (GatewayCall(socket, method) != 0) {
            if (!Stopped())
                AddExchangeFailure(result, url);
            return result;
        }
        delivered = true;
        return result;
    }

    // ---- the stream forms

    // The end of a body written (written < 0: it could not be): compressed
    // when asked; 0x83b04017 with url on failure.
    Ze_Result FinishBody(ComAdaptorArg& arg, int written, const Ze_WString& url) {
        if (written < 0)
            return Failure(ze_ErrRequestBody, url);
        if (m_settings.compress != 0) {
            Ze_Compress codec;
            (void)codec.Encode(arg.contents, arg.contents);
        }
        return {};
    }

    // Reads the reply's variables and datasets from body, as XML or in the
    // binary form; the variables join arg's output. 0x83b04018 with url
    // when it cannot be read.
    Ze_Result ReadReplyStream(ComAdaptorArg& arg, const Ze_WString& url, const Ze_Buffer& body, bool xml) {
        Ze_DatasetList scratch;
        Ze_DatasetList& datasets = arg.datasets != nullptr ? *arg.datasets : scratch;
        datasets.Clear();
        Ze_VariableList reply;
        unsigned int codePage = CodePageOf(arg);
        const int read =
            xml ? ZeXmlStreamLoad(reply, datasets, body, codePage) : ZeBinStreamLoad(reply, datasets, body);
        if (read < 0)
            return Failure(ze_ErrReplyUnreadable, url);
        if (arg.outVariables != nullptr)
            (void)arg.outVariables->Append(&reply);
        return {};
    }

    const Settings m_settings;
    Ze_NetAdpShared& m_netShared;
    Ze_Context* const m_context;
    Ze_HttpSet m_exchange{0};
    // The shared variables found in preparation, null without them.
    Ze_VariableList* m_sharedVariables = nullptr;
    // A web page's cookie jar, null for the application's requests.
    std::shared_ptr<Ze_WebCookieJar> m_webCookies;
    std::atomic<int> m_stop{0};
};
