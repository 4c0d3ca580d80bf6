// Ze_XecureAdpObject's transactions (see xecure_adp_object.h): the body,
// the secured exchange, the reply's deciphering and reading.
#include "xecure_adp_object.h"

#include <mutex>

#include "reply_scanner.h"
#include "url_bytes.h"
#include "xecure_adp.h"
#include "xecure_adp_codes.h"
#include "ze_adapter_properties.h"
#include "ze_codepage.h"
#include "ze_compress.h"
#include "ze_context.h"
#include "ze_datasetlist.h"
#include "ze_platformglobal.h"
#include "ze_stream.h"
#include "ze_variable.h"

namespace {

constexpr int kSecuredTimeout = 120;
constexpr int kPostRetries = 2;
constexpr int kGetRetries = 5;
constexpr int kGetMakeBody = 2;

// Keeps the scheme the caller asked for, whereas TargetUrl names the http address that the
// exchange really calls.
Ze_WString FullUrl(const ComAdaptorArg& arg) {
    return arg.scheme + u"://" + arg.url;
}

Ze_WString TargetUrl(const ComAdaptorArg& arg) {
    return u"http://" + arg.url;
}

// Takes the length from the buffer, so NUL bytes inside a binary or compressed body are kept.
std::string BytesOf(const Ze_Buffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetPtr(0)), static_cast<std::size_t>(buffer.GetLength()));
}

// 8-bit text in the process code page, as wide text and back.
Ze_WString WideOf(const std::string& narrow) {
    return Ze_WString(narrow.c_str(), -1, 0);
}
std::string NarrowOf(const Ze_WString& wide) {
    if (wide.IsEmpty())
        return {};
    const Ze_AString narrow(static_cast<const char16_t*>(wide), -1, 0);
    return narrow.IsEmpty() ? std::string() : std::string(static_cast<const char*>(narrow));
}

// A missing list counts as an empty one.
bool HasInput(const ComAdaptorArg& arg) {
    return (arg.inVariables != nullptr && arg.inVariables->Count() > 0) ||
           (arg.datasets != nullptr && arg.datasets->Count() > 0);
}

}  // namespace

Ze_XecureAdpObject::Ze_XecureAdpObject(Ze_XecureAdp& adapter, Ze_Context* context)
    : Ze_NetTransportObject(adapter.Settings(), adapter.Shared(), context), m_adapter(adapter) {}

// The exchange closes its connection as it goes.
Ze_XecureAdpObject::~Ze_XecureAdpObject() = default;

// The receiving end of CallMainWindow, on the user-interface thread. The cast is unchecked, so the
// argument must be an XecureWaitRequest.
Ze_Result Ze_XecureAdpObject::CallBackFromMainWnd(void* argument) {
    if (argument != nullptr)
        m_adapter.HandleWaitRequest(*static_cast<const XecureWaitRequest*>(argument));
    return {};
}

Ze_Result Ze_XecureAdpObject::CommunicationNextData(ComAdaptorArg&) {
    return {};
}

void Ze_XecureAdpObject::CallMainWindow(int request, int show, const Ze_WString& text) {
    if (m_context == nullptr)
        return;
    // The record lives in this stack frame; its address must not be kept after the call.
    XecureWaitRequest record;
    record.request = request;
    record.show = show;
    record.text = text;
    (void)m_context->CallMainWndCallBack(this, &record);
}

// Without a gate address the host part of the URL serves, up to the first '/' or '?', whichever
// comes first. "host:81/app?x=1" gives "host:81", and "host?x=1/2" gives "host", because the '?'
// at 4 lies before the '/' at 8.
Ze_WString Ze_XecureAdpObject::GateOf(const ComAdaptorArg& arg) const {
    if (m_settings.HasGateAddress())
        return m_settings.gateAddress;
    const int slash = arg.url.Find(u'/');
    const int question = arg.url.Find(u'?');
    int end = slash >= 0 ? slash : arg.url.GetLength();
    if (question >= 0 && question < end)
        end = question;
    return arg.url.Left(end);
}

// Runs one transaction from start to end. arg.contents changes its meaning on the way: BuildBody
// puts the request there, SecuredCall replaces it with the deciphered reply, and ReadReply reads
// variables and datasets out of it.
Ze_Result Ze_XecureAdpObject::CommunicationData(ComAdaptorArg& arg) {
    const Ze_WString fullUrl = FullUrl(arg);
    if (!m_adapter.HasControl()) {
        m_controlErrorCode = -1;
        Ze_Result result;
        result.AddMsg(ze_ErrSecuredChannel, u"-1", kNoChannelText);
        return result;
    }
    // Without POST nothing of the input would leave the device: that is
    // no silent success.
    if (m_settings.method.CompareNoCase(u"POST") != 0 && HasInput(arg))
        return Failure(ze_ErrRequestBody, fullUrl);
    Ze_Result result = BuildBody(arg, fullUrl);
    if (result.GetLastCode() != 0)
        return result;
    // This scheme needs a configured gate address and may end the old session first. The other
    // one, xecurehttps, falls back to the request's host through GateOf.
    if (arg.scheme.CompareNoCase(u"xecurehttp") == 0) {
        if (!m_settings.HasGateAddress()) {
            result.AddMsg(ze_ErrSecuredChannel, u"-1", kNoGateText);
            return result;
        }
        // The answer is ignored, so the transaction goes on even when no session could be ended.
        if (m_settings.endSession != 0)
            (void)m_adapter.Control().EndSession(m_settings.gateAddress, nullptr, nullptr);
        result = PostXecure(arg, m_settings.gateAddress);
    } else if (arg.scheme.CompareNoCase(u"xecurehttps") == 0) {
        result = PostXecure(arg, GateOf(arg));
    } else {
        return Failure(ze_ErrSchemeNotServed, arg.scheme);
    }
    Decode(arg.contents);
    // Failed and stopped calls must not hand request bytes or half a reply to the caller.
    // ze_ErrSecuredChannel is negative as an int, so control failures end here; a positive code
    // still lets the reply be read.
    if (result.GetLastCode() < 0 || Stopped()) {
        arg.contents.Empty();
        return result;
    }
    const Ze_Result read = ReadReply(arg, fullUrl);
    // An error from reading wins; otherwise the code of the exchange is kept, which may be
    // positive.
    return read.GetLastCode() != 0 ? read : result;
}

// Variables and datasets together, as XML or in the binary form, then
// compressed when asked.
Ze_Result Ze_XecureAdpObject::BuildBody(ComAdaptorArg& arg, const Ze_WString& fullUrl) {
    // Empty lists stand in for null ones, so the writers below can take references.
    Ze_VariableList noVariables;
    Ze_DatasetList noDatasets;
    const Ze_VariableList& variables = arg.inVariables != nullptr ? *arg.inVariables : noVariables;
    const Ze_DatasetList& datasets = arg.datasets != nullptr ? *arg.datasets : noDatasets;
    int written = 0;
    // Compression wins over the XML setting: a compressed body is written in binary form.
    // SecuredCall picks the content type by the same test, so change both together.
    if (m_settings.xmlFormat == 1 && m_settings.compress == 0) {
        const unsigned int codePage = CodePageOf(arg);
        const Ze_WString charsetName = ze_adp::CharsetNameOf(codePage);
        written = ZeXmlStreamSave(variables, datasets, arg.contents, codePage, charsetName, 0);
    } else {
        written = ZeBinStreamSave(variables, datasets, arg.contents, 0);
    }
    return FinishBody(arg, written, fullUrl);
}

Ze_Result Ze_XecureAdpObject::ReadReply(ComAdaptorArg& arg, const Ze_WString& fullUrl) {
    const Ze_Buffer& bytes = arg.contents;
    long first = 0;
    // Blank bytes before the data would hide the '<' that marks XML. For "\r\n\r\n<?xml" first
    // ends at 4 and the body starts at '<'. A reply of blanks alone gives an empty body, which
    // does not count as XML.
    while (first < bytes.GetLength() &&
           (bytes[first] == ' ' || bytes[first] == '\t' || bytes[first] == '\r' || bytes[first] == '\n'))
        ++first;
    Ze_Buffer body;
    body.Set(bytes.GetPtr(first), bytes.GetLength() - first);
    const bool xml = (body.GetLength() > 0 && body[0] == '<') || (body.GetLength() > 1 && body[1] == '?');
    return ReadReplyStream(arg, fullUrl, body, xml);
}

// Asks the control for its own last error, so call it directly after the failed operation. The
// code and message also stay in the members.
Ze_Result Ze_XecureAdpObject::ControlFailure(const char16_t* tag) {
    XecureControl& control = m_adapter.Control();
    // Without captures the lambda converts to the plain function pointer that Reporter is; the
    // object travels as the context argument instead.
    const auto report = [](void* self, osl::HRESULT status) {
        static_cast<Ze_XecureAdpObject*>(self)->CallMainWindow(2, 0, Ze_WString::FromInteger(status));
    };
    m_controlErrorCode = control.LastErrorCode(report, this);
    // The %XX codes are turned into bytes before the conversion to wide text, because a character
    // may take several bytes: in code page 949 "%B0%A1" is one Korean letter. Decoding after the
    // conversion would split it.
    m_controlErrorMessage = WideOf(UrlDecodeBytes(NarrowOf(control.LastErrorMessage(report, this)))) + tag;
    Ze_Result result;
    result.AddMsg(ze_ErrSecuredChannel, Ze_WString::FromInteger(m_controlErrorCode), m_controlErrorMessage);
    return result;
}

// The wait dialog is asked for around the whole exchange and released
// whatever its end.
Ze_Result Ze_XecureAdpObject::PostXecure(ComAdaptorArg& arg, const Ze_WString& gate) {
    // "host/app/save.jsp?id=7" gives the path "host/app/save.jsp", the query "id=7" and the
    // servlet path "/servlets/save.jsp". Without a '/' the servlet path is just "/servlets/".
    const int question = arg.url.Find(u'?');
    const Ze_WString path = question >= 1 ? arg.url.Left(question) : arg.url;
    const Ze_WString query = question >= 1 ? arg.url.Mid(question + 1) : Ze_WString();
    const int slash = path.ReverseFind(u'/');
    const Ze_WString servletPath = slash >= 0 ? u"/servlets" + path.Mid(slash) : Ze_WString(u"/servlets/");
    const auto report = [](void* self, osl::HRESULT status) {
        static_cast<Ze_XecureAdpObject*>(self)->CallMainWindow(2, 0, Ze_WString::FromInteger(status));
    };
    Ze_WString queryCipher;
    {
        // The lock covers the control call alone and ends with this block, so the network exchange
        // does not hold up the control calls of other requests.
        const std::lock_guard<std::mutex> lock(m_adapter.Shared().controlLock);
        // With query enciphering off the control still gets a call, with empty data, because the
        // address always carries a "q". The plain query is then appended after it.
        queryCipher = m_adapter.Control().BlockEncipher(
            gate, servletPath, m_settings.queryEnciphering != 0 ? query : Ze_WString(), u"GET", report, this);
    }
    // HandleWaitRequest ignores request 0, so no dialog opens unless showFlag is 1.
    CallMainWindow(m_settings.showFlag == 1 ? 1 : 0, 1, arg.scheme);
    Ze_Result result;
    if (queryCipher.IsEmpty()) {
        result = ControlFailure(kEncipherTag);
    } else {
        Ze_WString address = u"http://" + path + u"?q=" + queryCipher;
        if (m_settings.queryEnciphering == 0 && !query.IsEmpty())
            address += u"&" + query;
        result = SecuredCall(arg, gate, servletPath, address);
    }
    // Sent whatever showFlag says and on both outcomes above; a release at a count of 0 changes
    // nothing.
    CallMainWindow(1, 0, arg.scheme);
    return result;
}

// Enciphers and sends the body, then checks in turn the call, the HTTP status and the deciphering.
// Each step returns at its first error, so the later ones can rely on a reply that passed the
// earlier ones.
Ze_Result Ze_XecureAdpObject::SecuredCall(ComAdaptorArg& arg, const Ze_WString& gate, const Ze_WString& servletPath,
                                          const Ze_WString& address) {
    const Ze_WString target = TargetUrl(arg);
    const bool xmlForm = m_settings.xmlFormat == 1 && m_settings.compress == 0;
    PrepareExchange(address, xmlForm ? u"application/x-www-form-urlencoded" : u"application/octet-stream", true,
                    arg.terms);
    const bool post = m_settings.method.CompareNoCase(u"POST") == 0;
    if (post) {
        std::string postText;
        // Configured post data replaces the body that BuildBody made and goes out as it stands,
        // without the "XmlData=" field name and without URL encoding.
        if (m_settings.HasPostData()) {
            postText = m_settings.postData;
            arg.contents.Set(reinterpret_cast<const unsigned char*>(postText.data()),
                             static_cast<long>(postText.size()));
        } else {
            // Encoding leaves plain ASCII, so the change to wide text for the control cannot
            // damage binary bytes: a NUL travels as "%00".
            postText = "XmlData=" + UrlEncodeBytes(BytesOf(arg.contents));
        }
        const auto report = [](void* self, osl::HRESULT status) {
            static_cast<Ze_XecureAdpObject*>(self)->CallMainWindow(2, 0, Ze_WString::FromInteger(status));
        };
        Ze_WString bodyCipher;
        {
            const std::lock_guard<std::mutex> lock(m_adapter.Shared().controlLock);
            bodyCipher = m_adapter.Control().BlockEncipher(gate, servletPath, WideOf(postText), u"POST", report, this);
        }
        // An empty answer is the sign of failure here, since XecureControl also turns a failed
        // call into one.
        if (bodyCipher.IsEmpty())
            return ControlFailure(kEncipherTag);
        // The request now lives in the exchange. Clearing the buffer keeps the unenciphered body
        // from being taken for a reply.
        arg.contents.Empty();
        (void)m_exchange.Request().AddData(u"p", bodyCipher);
        (void)m_exchange.Request().CreatePostContents();
    } else {
        arg.contents.Empty();
    }
    // Stopping is no error, so the result is empty; CommunicationData tests Stopped again and
    // clears the contents.
    if (Stopped())
        return {};
    Ze_Result result;
    if (m_settings.gatewayOn != 0) {
        result = ThroughGateway(arg, target, u"POST");
    } else {
        result = CallTwice(arg, target, [&] {
            return post ? m_exchange.HttpCall(u"POST", kSecuredTimeout, nullptr, m_settings.logDir, 0, kPostRetries)
                        : m_exchange.HttpCall(u"GET", kSecuredTimeout, nullptr, m_settings.logDir, kGetMakeBody,
                                              kGetRetries);
        });
    }
    if (result.GetLastCode() != 0 || Stopped())
        return result;
    // A completed call may still carry an HTTP error status. The check comes before the cookies
    // are kept, so an error page leaves none behind.
    const Ze_Result status = StatusToError(target);
    if (status.GetLastCode() != 0)
        return status;
    KeepReplyCookies();
    result = DecipherReply(arg, gate);
    if (result.GetLastCode() != 0)
        return result;
    // Tested after deciphering, so a page that deciphers to nothing counts as empty too. The HTTP
    // return code goes into the message.
    if (arg.contents.GetLength() < 1)
        result.AddMsg(ze_ErrEmptyReply, target, Ze_WString::FromInteger(m_exchange.Response().GetReturnCode()));
    return result;
}

// The page text between the blocks is kept without "&nbsp;"; the blocks'
// plain texts are URL-decoded bytes, kept as they are.
Ze_Result Ze_XecureAdpObject::DecipherReply(ComAdaptorArg& arg, const Ze_WString& gate) {
    const auto report = [](void* self, osl::HRESULT status) {
        static_cast<Ze_XecureAdpObject*>(self)->CallMainWindow(2, 0, Ze_WString::FromInteger(status));
    };
    std::string plain;
    // Parts are joined in page order. For text, block, text the result is the first text, the
    // plain text of the block, then the last text.
    for (const ReplyPart& part : ScanReply(BytesOf(m_exchange.Response().GetContents()))) {
        if (!part.isBlock) {
            plain += WithoutNbsp(part.text);
            continue;
        }
        Ze_WString deciphered;
        {
            // Taken anew for each block, so other requests can use the control between two blocks.
            const std::lock_guard<std::mutex> lock(m_adapter.Shared().controlLock);
            deciphered = m_adapter.Control().BlockDecipher(gate, WideOf(part.text), report, this);
        }
        if (deciphered.IsEmpty()) {
            // One bad block fails the whole reply; the parts deciphered so far are dropped with
            // the local string.
            arg.contents.Empty();
            return ControlFailure(kDecipherTag);
        }
        plain += UrlDecodeBytes(NarrowOf(deciphered));
    }
    arg.contents.Set(reinterpret_cast<const unsigned char*>(plain.data()), static_cast<long>(plain.size()));
    return {};
}
