// Ze_XecureAdpObject: the secured adapter's transport object, one per
// request. A transaction goes out enciphered by the channel control (the
// query as "q", the body as the form field "p") and comes back as a page
// whose script blocks the control deciphers; documents are fetched over
// http, or over TLS for https. Everything runs on the request's worker
// thread except Stop (any thread) and CallBackFromMainWnd (the
// user-interface thread).
#pragma once

#include <atomic>
#include <string>

#include "xecure_adp_settings.h"
#include "ze_httpset.h"
#include "ze_protocoladp.h"

class Ze_XecureAdp;
class Ze_VariableList;

class Ze_XecureAdpObject : public Ze_ProtocolObject {
public:
    Ze_XecureAdpObject(Ze_XecureAdp& adapter, Ze_Context* context);
    ~Ze_XecureAdpObject() override;

    Ze_Result CallBackFromMainWnd(void* argument) override;
    Ze_Result CommunicationData(ComAdaptorArg& arg) override;
    Ze_Result CommunicationNextData(ComAdaptorArg& arg) override;
    Ze_Result CommunicationStream(ComAdaptorArg& arg) override;
    void Stop() override;

    void SetLimits(const Ze_HttpLimits& limits) { m_exchange.SetLimits(limits); }
    int ControlErrorCode() const { return m_controlErrorCode; }

private:
    bool Stopped() const { return m_stop.load() != 0; }
    Ze_Result BuildBody(ComAdaptorArg& arg, const Ze_WString& fullUrl);
    Ze_Result ReadReply(ComAdaptorArg& arg, const Ze_WString& fullUrl);
    unsigned int CodePageOf(const ComAdaptorArg& arg) const;
    // The gate the channel is asked about: the gate address, or for the
    // direct scheme without one the request's host.
    Ze_WString GateOf(const ComAdaptorArg& arg) const;

    Ze_Result PostXecure(ComAdaptorArg& arg, const Ze_WString& gate);
    Ze_Result SecuredCall(ComAdaptorArg& arg, const Ze_WString& gate, const Ze_WString& servletPath,
                          const Ze_WString& target);
    void PrepareRequest(const Ze_WString& address, const char16_t* contentsType, bool cookies);
    // 0x83b06000 with the control's last error and tag.
    Ze_Result ControlFailure(const char16_t* tag);
    Ze_Result DecipherReply(ComAdaptorArg& arg, const Ze_WString& gate);
    Ze_Result GetHttp(ComAdaptorArg& arg, bool secure);
    Ze_Result Complete(ComAdaptorArg& arg, const Ze_WString& target);

    // One call of the exchange; after a failure the context is asked to
    // connect (and a dial-up waited for) and the call is made once more.
    template <class Attempt>
    Ze_Result CallTwice(ComAdaptorArg& arg, const Ze_WString& target, Attempt attempt);
    Ze_Result ConnectNetwork(ComAdaptorArg& arg, const Ze_WString& url);
    // The gateway relay, under the adapter's gateway lock.
    Ze_Result ThroughGateway(ComAdaptorArg& arg, const Ze_WString& target, const char16_t* method);
    long long ConnectGateway();
    int GatewayCall(const char16_t* method);

    // Asks the user-interface thread for the wait dialog or a report.
    void CallMainWindow(int request, int show, const Ze_WString& text);
    Ze_Result StatusToError(const Ze_WString& target) const;

    Ze_XecureAdp& m_adapter;
    const XecureAdpSettings m_settings;
    Ze_Context* const m_context;
    Ze_HttpSet m_exchange{0};
    Ze_VariableList* m_sharedVariables = nullptr;
    std::atomic<int> m_stop{0};
    int m_controlErrorCode = 0;
    Ze_WString m_controlErrorMessage;
};

// A failure after Stop ends quietly. Otherwise the context is asked to
// connect (a dial-up started is waited for, within its time limit) and the
// call is made once more; the request is never read as its own reply.
template <class Attempt>
Ze_Result Ze_XecureAdpObject::CallTwice(ComAdaptorArg& arg, const Ze_WString& target, Attempt attempt) {
    if (attempt() == 0 || Stopped())
        return {};
    Ze_Result result = ConnectNetwork(arg, target);
    if (result.GetLastCode() != 0 || Stopped())
        return result;
    if (attempt() != 0 && !Stopped())
        result.AddMsg(static_cast<int>(0x83b03028), target);
    return result;
}
