// Ze_HttpAdpObject: the HTTP adapter's transport object, one per request.
// It runs a transaction (input datasets and variables out, the reply's
// back; a paged reply frame by frame), a document fetch over http, https or
// from a file, and the steps these share: the connection prologue, request
// preparation, the retry after a failed attempt, the status check,
// validators and cookies. Everything runs on the request's worker thread
// except Stop, which may come from the user-interface thread at any time.
#pragma once

#include "http_adp_settings.h"
#include "ze_net_transport.h"

class HttpAdpShared;

class Ze_HttpAdpObject : public Ze_NetTransportObject<HttpAdpSettings> {
public:
    Ze_HttpAdpObject(const HttpAdpSettings& settings, HttpAdpShared& shared, Ze_Context* context);
    ~Ze_HttpAdpObject() override;

    Ze_Result CallBackFromMainWnd(void* argument) override;
    Ze_Result CommunicationData(ComAdaptorArg& arg) override;
    Ze_Result CommunicationNextData(ComAdaptorArg& arg) override;
    Ze_Result CommunicationStream(ComAdaptorArg& arg) override;

private:
    // Headers, cookies, URL, body and validators of the exchange.
    void PrepareRequest(ComAdaptorArg& arg, const Ze_WString& url, const char16_t* contentsType, bool withBody);
    // One attempt of the exchange's call; a failed first attempt is
    // followed by ConnectNetwork, giving up a failed proxy, and a second
    // one. Code 0 or an error.
    template <class Attempt>
    Ze_Result TwoAttempts(ComAdaptorArg& arg, const Ze_WString& url, Attempt attempt);
    // The code of the exchange's last failure: its own for a reply refused
    // for its size, else the network failure.
    int ExchangeFailureCode() const override;

    Ze_Result PostExchange(ComAdaptorArg& arg, const Ze_WString& url);
    Ze_Result TlsExchange(ComAdaptorArg& arg, const Ze_WString& url);
    Ze_Result GetFetch(ComAdaptorArg& arg, const Ze_WString& url, bool secure);
    // Reads the frame at the front of the response into the buffer;
    // failures are the exchange's with failureArgument, a body that ends
    // before the frame does a cut reply.
    Ze_Result TakeFrame(ComAdaptorArg& arg, int& reading, const Ze_WString& failureArgument);
    // Reads the body to its end (reading is the last HttpRead's answer).
    bool ReadToEnd(int reading);
    // Reads until the contents hold bytes, the body ends or a read fails:
    // the last HttpRead's answer.
    int ReadAtLeast(long bytes, int reading);
    const char16_t* TransactionContentsType() const;
    // Status check, validators and cookies back, the empty-reply rule.
    Ze_Result Complete(ComAdaptorArg& arg, const Ze_WString& url, long replyLength, Ze_Result result);

    // ---- the gateway relay (gateway_relay.cpp), for http requests only
    Ze_Result ThroughGateway(ComAdaptorArg& arg, const Ze_WString& url, const Ze_WString& method);
    // ConnectNetwork; after a dial-up a new gateway connection, whose
    // failure gives 0x83b03043.
    Ze_Result ReachGateway(ComAdaptorArg& arg, const Ze_WString& url);
    Ze_Result BuildBody(ComAdaptorArg& arg, const Ze_WString& url);
    Ze_Result ReadReply(ComAdaptorArg& arg, const Ze_WString& url);

    HttpAdpShared& m_shared;
};
