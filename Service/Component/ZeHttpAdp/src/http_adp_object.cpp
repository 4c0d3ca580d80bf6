// Ze_HttpAdpObject's transactions and document fetches (see
// http_adp_object.h); the shared request steps lie in request_steps.cpp.
#include "http_adp_object.h"

#include "file_fetch.h"
#include "http_adp.h"
#include "http_adp_codes.h"
#include "reply_frames.h"
#include "requester_limits.h"
#include "ze_adapter_properties.h"
#include "ze_codepage.h"
#include "ze_compress.h"
#include "ze_datasetcomplist.h"
#include "ze_datasetlist.h"
#include "ze_rawlist.h"
#include "ze_stream.h"
#include "ze_variable.h"

namespace {

// The scheme is matched without regard to case, so "HTTP" and "http" take the same branch.
bool IsScheme(const ComAdaptorArg& arg, const char16_t* scheme) {
    return arg.scheme.CompareNoCase(scheme) == 0;
}

// The whole URL goes into requests and messages; FetchFile is given arg.url instead, without the
// scheme.
Ze_WString FullUrl(const ComAdaptorArg& arg) {
    return arg.scheme + u"://" + arg.url;
}

// Tells an XML reply by its declaration: "\r\n<?xml" gives true, while "<Root>", an empty buffer
// or a byte order mark in front gives false. The test of i + 1 against the length keeps both reads
// inside the buffer.
bool StartsXml(const Ze_Buffer& bytes) {
    long i = 0;
    while (i < bytes.GetLength() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return i + 1 < bytes.GetLength() && bytes[i] == '<' && bytes[i + 1] == '?';
}

}  // namespace

Ze_HttpAdpObject::Ze_HttpAdpObject(const HttpAdpSettings& settings, HttpAdpShared& shared, Ze_Context* context)
    : Ze_NetTransportObject(settings, shared, context), m_shared(shared) {
    // The handler belongs to the adapter, so a proxy given up in TwoAttempts by one transport
    // object is given up for the others too.
    m_exchange.SetProxyHandler(&m_shared.proxyHandler);
}

Ze_HttpAdpObject::~Ze_HttpAdpObject() = default;

Ze_Result Ze_HttpAdpObject::CallBackFromMainWnd(void*) {
    return {};
}

// Fetches a document as bytes: no body is built from datasets and the reply is not read into any,
// unlike CommunicationData.
Ze_Result Ze_HttpAdpObject::CommunicationStream(ComAdaptorArg& arg) {
    const Ze_WString url = FullUrl(arg);
    Ze_Result result = ConnectFirstTime(arg, url);
    if (result.GetLastCode() != 0)
        return result;
    if (IsScheme(arg, u"http"))
        result = GetFetch(arg, url, false);
    else if (IsScheme(arg, u"https"))
        result = GetFetch(arg, url, true);
    else if (IsScheme(arg, u"file"))
        result = FetchFile(arg.url, m_settings.scriptPath, CodePageOf(arg), arg.contents);
    else
        return Failure(ze_ErrSchemeNotServed, arg.scheme);
    // Decoding comes before anyone looks at the result, so it runs after a failed fetch as well;
    // after a bad status Complete has already emptied the contents.
    Decode(arg.contents);
    return result;
}

// arg.contents serves both ways: BuildBody writes the request into it, PrepareRequest moves that
// into the exchange, and the reply then comes back in the same buffer to be decoded and read into
// datasets and variables.
Ze_Result Ze_HttpAdpObject::CommunicationData(ComAdaptorArg& arg) {
    const Ze_WString url = FullUrl(arg);
    Ze_Result result = ConnectFirstTime(arg, url);
    if (result.GetLastCode() != 0)
        return result;
    // The body must stand in arg.contents before the exchange, because PrepareRequest chooses
    // between GET and POST by its length.
    result = BuildBody(arg, url);
    if (result.GetLastCode() != 0)
        return result;
    if (IsScheme(arg, u"http"))
        result = PostExchange(arg, url);
    else if (IsScheme(arg, u"https"))
        result = TlsExchange(arg, url);
    else if (IsScheme(arg, u"file"))
        result = FetchFile(arg.url, m_settings.scriptPath, CodePageOf(arg), arg.contents);
    else
        return Failure(ze_ErrSchemeNotServed, arg.scheme);
    Decode(arg.contents);
    // An empty reply at cache level 3 (a 304 to the validators) is left
    // unread, so that the request engine serves its cached copy.
    if (result.GetLastCode() < 0 || Stopped() || (arg.contents.GetLength() == 0 && arg.cacheLevel == ZE_CACHE_SESSION))
        return result;
    const Ze_Result read = ReadReply(arg, url);
    // A failed read replaces the exchange's result; after a good one the exchange's own result is
    // returned, with any messages it carries.
    return read.GetLastCode() != 0 ? read : result;
}

Ze_Result Ze_HttpAdpObject::BuildBody(ComAdaptorArg& arg, const Ze_WString& url) {
    const bool hasVariables = arg.inVariables != nullptr && arg.inVariables->Count() > 0;
    const bool hasDatasets = arg.datasets != nullptr && arg.datasets->Count() > 0;
    // With nothing to save, arg.contents stays as the caller left it; if it is empty, the
    // transaction goes out as a GET.
    if (!hasVariables && !hasDatasets)
        return {};
    // The save functions take references, so empty local lists stand in for those the caller left
    // null.
    Ze_VariableList noVariables;
    Ze_DatasetList noDatasets;
    Ze_IntList noSaveTypes;
    const Ze_VariableList& variables = arg.inVariables != nullptr ? *arg.inVariables : noVariables;
    Ze_DatasetList& datasets = arg.datasets != nullptr ? *arg.datasets : noDatasets;
    Ze_IntList& saveTypes = arg.saveTypes != nullptr ? *arg.saveTypes : noSaveTypes;
    int written = 0;
    // The value 1 chooses XML in the request's code page, any other the binary form.
    // TransactionContentsType tests the same setting, and the two must agree or the request is
    // labelled wrongly.
    if (m_settings.xmlFormat == 1) {
        const unsigned int codePage = CodePageOf(arg);
        const Ze_WString charsetName = ze_adp::CharsetNameOf(codePage);
        written = Ze_DatasetCompList::ZeXmlDatasetListSave(variables, datasets, saveTypes, arg.contents, codePage,
                                                           charsetName);
    } else {
        written = Ze_DatasetCompList::ZeBinDatasetListSave(variables, datasets, saveTypes, arg.contents);
    }
    return FinishBody(arg, written, url);
}

// The format is judged from the reply's own first bytes, not from xmlFormat, which only governs
// what is sent.
Ze_Result Ze_HttpAdpObject::ReadReply(ComAdaptorArg& arg, const Ze_WString& url) {
    return ReadReplyStream(arg, url, arg.contents, StartsXml(arg.contents));
}

// ---- the exchanges

// A reply refused for its size names the cap it passed; any other failure
// is the network's.
int Ze_HttpAdpObject::ExchangeFailureCode() const {
    switch (m_exchange.GetFailure()) {
    case Ze_HttpFailure::HeadTooLarge: return ze_ErrReplyTooLarge;
    case Ze_HttpFailure::BodyTooLarge: return ze_ErrReplyBodyTooLarge;
    case Ze_HttpFailure::ExpandedTooLarge: return ze_ErrReplyExpandsTooLarge;
    default: return ze_ErrNetwork;
    }
}

// A proxy that failed is given up before the second attempt.
template <class Attempt>
Ze_Result Ze_HttpAdpObject::TwoAttempts(ComAdaptorArg& arg, const Ze_WString& url, Attempt attempt) {
    return CallWithRetry(arg, url, attempt, [&] {
        if (m_shared.proxyHandler.IsUseProxy() == 1)
            m_shared.proxyHandler.FailProxy();
    });
}

// Reads the reply piece by piece, so that the first frame of a paged reply can be handed over
// before the rest has come. What follows that frame stays in m_exchange for CommunicationNextData.
Ze_Result Ze_HttpAdpObject::PostExchange(ComAdaptorArg& arg, const Ze_WString& url) {
    PrepareRequest(arg, url, TransactionContentsType(), true);
    // Read only after PrepareRequest, which sets the method.
    const Ze_WString method = m_exchange.GetMethod();
    // On this road the response is taken as a whole, and no frames are looked for.
    if (m_settings.gatewayOn != 0)
        return ThroughGateway(arg, url, method);
    Ze_Result result = TwoAttempts(
        arg, url, [&] { return m_exchange.HttpOpen(method, m_settings.timeout, nullptr, u"", 0, m_settings.retry); });
    // A stopped request returns here with code 0 and no reply in arg.contents, which is why
    // CommunicationData asks Stopped again before reading one.
    if (result.GetLastCode() != 0 || Stopped())
        return result;
    // Enough bytes to tell a frame from a plain reply.
    int reading = ReadAtLeast(kFrameHeadBytes, m_exchange.HttpRead(m_settings.timeout));
    if (reading < 0)
        return ExchangeFailure(url);
    long replyLength = 0;
    // Two bytes are enough for this test but not for TakeFrame: a body of just FF A0 00 is taken
    // for a frame here and then fails there with ze_ErrNetwork, its head being incomplete.
    if (ReplyFrameKind(m_exchange.Response().GetContents()) != 0) {
        result = TakeFrame(arg, reading, url);
        if (result.GetLastCode() != 0)
            return result;
        // Only the payload counts, without the six bytes of the head, so a frame with payload
        // length 0 is an empty reply to Complete.
        replyLength = arg.contents.GetLength();
    } else {
        if (!ReadToEnd(reading))
            return ExchangeFailure(url);
        arg.contents = m_exchange.Response().GetContents();
        replyLength = arg.contents.GetLength();
    }
    return Complete(arg, url, replyLength, result);
}

// The response is taken straight after HttpCallSSL, with no search for frames; paging works over
// plain http only, and CommunicationNextData refuses other schemes.
Ze_Result Ze_HttpAdpObject::TlsExchange(ComAdaptorArg& arg, const Ze_WString& url) {
    PrepareRequest(arg, url, TransactionContentsType(), true);
    const Ze_WString method = m_exchange.GetMethod();
    Ze_Result result = TwoAttempts(arg, url, [&] {
        return m_exchange.HttpCallSSL(method, m_settings.timeout, nullptr, u"", 0, m_settings.retry);
    });
    if (result.GetLastCode() != 0 || Stopped())
        return result;
    arg.contents = m_exchange.Response().GetContents();
    return Complete(arg, url, arg.contents.GetLength(), result);
}

// arg.contents is never sent by a fetch (withBody is false); only terms.postBody turns it into a
// POST.
Ze_Result Ze_HttpAdpObject::GetFetch(ComAdaptorArg& arg, const Ze_WString& url, bool secure) {
    // A fetch with a body is a web page's form posting its data.
    PrepareRequest(arg, url, arg.terms.postBody.empty() ? u"text/xml" : u"application/x-www-form-urlencoded", false);
    const Ze_WString method = m_exchange.GetMethod();
    // Lives until the function returns, so that both attempts and the gateway road run under the
    // narrowed limits, and every return restores the exchange's own.
    const RequesterLimitsScope bounded(m_exchange, arg.terms);
    // A secure fetch never goes through the gateway, which would see it
    // in clear.
    if (!secure && m_settings.gatewayOn != 0)
        return ThroughGateway(arg, url, method);
    Ze_Result result = TwoAttempts(arg, url, [&] {
        return secure ? m_exchange.HttpCallSSL(method, m_settings.timeout, nullptr, u"", 0, m_settings.retry)
                      : m_exchange.HttpCall(method, m_settings.timeout, nullptr, u"", 0, m_settings.retry);
    });
    if (result.GetLastCode() != 0 || Stopped())
        return result;
    arg.contents = m_exchange.Response().GetContents();
    return Complete(arg, url, arg.contents.GetLength(), result);
}

// Only uncompressed XML is named text/xml; compressed XML goes out as plain bytes, like the binary
// form.
const char16_t* Ze_HttpAdpObject::TransactionContentsType() const {
    return m_settings.xmlFormat != 1 || m_settings.compress != 0 ? u"application/octet-stream" : u"text/xml";
}

// A positive reading means that more may come, 0 that the body has ended, a negative one a
// failure. At 0 the contents may still be shorter than asked, so callers check the length again.
int Ze_HttpAdpObject::ReadAtLeast(long bytes, int reading) {
    while (reading > 0 && m_exchange.Response().GetContentsLength() < bytes)
        reading = m_exchange.HttpRead(m_settings.timeout);
    return reading;
}

// True only when the body ended properly; a reading of 0 passed in returns true without another
// read.
bool Ze_HttpAdpObject::ReadToEnd(int reading) {
    while (reading > 0)
        reading = m_exchange.HttpRead(m_settings.timeout);
    return reading == 0;
}

// The frame's bytes may still be arriving; the wait ends at the frame's
// end, at a failure, or when the body ends short of the frame.
Ze_Result Ze_HttpAdpObject::TakeFrame(ComAdaptorArg& arg, int& reading, const Ze_WString& failureArgument) {
    // This must stay a reference to the response's own buffer: the loop below waits for its length
    // to grow with each HttpRead.
    const Ze_Buffer& contents = m_exchange.Response().GetContents();
    ReplyFrameHead head = ReadReplyFrameHead(contents);
    if (head.kind == 0)
        return Failure(ze_ErrNetwork, failureArgument);
    // The server chose this length, up to 4294967295, so it is held against the cap before
    // anything waits for it or narrows it to long.
    if (head.payloadLength > m_exchange.GetLimits().frameBytes)
        return Failure(ze_ErrReplyTooLarge, failureArgument);
    // A payload of 100 bytes needs 106 in the buffer, counting the head.
    const long long frameBytes = head.payloadLength + kFrameHeadBytes;
    while (contents.GetLength() < frameBytes) {
        // The body ended before the frame it announced.
        if (reading <= 0)
            return CutReply(failureArgument);
        reading = m_exchange.HttpRead(m_settings.timeout);
        if (reading < 0)
            return ExchangeFailure(failureArgument);
    }
    arg.nextState = NextStateOfFrame(head.kind);
    // The payload is taken before the frame is cut off the front. After a cut of 106 bytes,
    // whatever came behind the frame starts at offset 0, where CommunicationNextData looks for the
    // next head.
    arg.contents.Set(contents.GetPtr(kFrameHeadBytes), static_cast<long>(head.payloadLength));
    m_exchange.Response().CutContents(static_cast<long>(frameBytes));
    return {};
}

// Sends no request: it goes on with the response that PostExchange left in m_exchange, so it must
// be called on the same transport object.
Ze_Result Ze_HttpAdpObject::CommunicationNextData(ComAdaptorArg& arg) {
    if (!IsScheme(arg, u"http"))
        return Failure(ze_ErrSchemeNotServed, arg.scheme);
    // Stands for "more may come" when the buffer already holds a head; with 0, TakeFrame would
    // report a cut reply as soon as the payload was incomplete.
    int reading = 1;
    if (m_exchange.Response().GetContentsLength() < kFrameHeadBytes) {
        reading = ReadAtLeast(kFrameHeadBytes, m_exchange.HttpRead(m_settings.timeout));
        if (reading < 0)
            return ExchangeFailure(u"Next");
    }
    // The body ended without another head. This is no error: state 5 is the one a last frame sets.
    if (m_exchange.Response().GetContentsLength() < kFrameHeadBytes) {
        arg.nextState = 5;
        return {};
    }
    if (ReplyFrameKind(m_exchange.Response().GetContents()) != 0) {
        const Ze_Result result = TakeFrame(arg, reading, u"Next");
        if (result.GetLastCode() != 0)
            return result;
        Decode(arg.contents);
        return result;
    }
    // Bytes that start no frame fail the call in any case; if the body could be read to its end,
    // they are still handed over, undecoded.
    if (ReadToEnd(reading))
        arg.contents = m_exchange.Response().GetContents();
    return Failure(ze_ErrNetwork, arg.url);
}
