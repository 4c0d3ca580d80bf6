// Ze_XecureAdpObject: the secured adapter's transport object, one per
// request. A transaction goes out enciphered by the channel control (the
// query as "q", the body as the form field "p") and comes back as a page
// whose script blocks the control deciphers; documents are fetched over
// http, or over TLS for https. Everything runs on the request's worker
// thread except Stop (any thread) and CallBackFromMainWnd (the
// user-interface thread).
#pragma once

#include "xecure_adp_settings.h"
#include "ze_net_transport.h"

class Ze_XecureAdp;

class Ze_XecureAdpObject : public Ze_NetTransportObject<XecureAdpSettings> {
public:
    Ze_XecureAdpObject(Ze_XecureAdp& adapter, Ze_Context* context);
    ~Ze_XecureAdpObject() override;

    Ze_Result CallBackFromMainWnd(void* argument) override;
    Ze_Result CommunicationData(ComAdaptorArg& arg) override;
    Ze_Result CommunicationNextData(ComAdaptorArg& arg) override;
    Ze_Result CommunicationStream(ComAdaptorArg& arg) override;

    int ControlErrorCode() const { return m_controlErrorCode; }

private:
    Ze_Result BuildBody(ComAdaptorArg& arg, const Ze_WString& fullUrl);
    Ze_Result ReadReply(ComAdaptorArg& arg, const Ze_WString& fullUrl);
    // The gate the channel is asked about: the gate address, or for the
    // direct scheme without one the request's host.
    Ze_WString GateOf(const ComAdaptorArg& arg) const;

    Ze_Result PostXecure(ComAdaptorArg& arg, const Ze_WString& gate);
    Ze_Result SecuredCall(ComAdaptorArg& arg, const Ze_WString& gate, const Ze_WString& servletPath,
                          const Ze_WString& target);
    // 0x83b06000 with the control's last error and tag.
    Ze_Result ControlFailure(const char16_t* tag);
    Ze_Result DecipherReply(ComAdaptorArg& arg, const Ze_WString& gate);
    Ze_Result GetHttp(ComAdaptorArg& arg, bool secure);

    // One call of the exchange; after a failure the context is asked to
    // connect (and a dial-up waited for) and the call is made once more;
    // the request is never read as its own reply.
    template <class Attempt>
    Ze_Result CallTwice(ComAdaptorArg& arg, const Ze_WString& target, Attempt attempt) {
        return CallWithRetry(arg, target, attempt, [] {});
    }
    // The gateway relay, under the adapter's gateway lock.
    Ze_Result ThroughGateway(ComAdaptorArg& arg, const Ze_WString& target, const char16_t* method);

    // Asks the user-interface thread for the wait dialog or a report.
    void CallMainWindow(int request, int show, const Ze_WString& text);

    Ze_XecureAdp& m_adapter;
    int m_controlErrorCode = 0;
    Ze_WString m_controlErrorMessage;
};
