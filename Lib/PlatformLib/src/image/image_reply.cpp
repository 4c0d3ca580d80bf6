// How an image list takes the reply of its package download: a failed
// download is reported and changes nothing; an XML error document or an
// HTML error page empties the list and adds the server's error and the
// missing package to the download's result; anything else is a package in
// one of its two forms.
#include <algorithm>

#include "request/text_join.h"
#include "ze_cachemng.h"
#include "ze_context.h"
#include "ze_imageitemlist.h"
#include "ze_xmldom.h"

namespace {

constexpr long kErrorPageProbeUnits = 10;
constexpr long kTagSpan = 5;

// An error page in UTF-16: within the first ten units a '>' with a '<'
// five units before it.
bool IsErrorPage(const Ze_Buffer& body) {
    const long units = std::min(kErrorPageProbeUnits, body.GetLength() / 2);
    const auto unit = [&body](long i) {
        return body.GetAt(2 * i) | (body.GetAt(2 * i + 1) << 8);
    };
    for (long i = kTagSpan; i < units; ++i) {
        if (unit(i) == '>' && unit(i - kTagSpan) == '<')
            return true;
    }
    return false;
}

bool IsSkPackage(const unsigned char* body, long length) {
    return length >= 2 && body[0] == 'S' && body[1] == 'K';
}

}  // namespace

void Ze_ImageItemList::SetStream(Ze_CommParam* request) {
    if (request != nullptr)
        TakeReply(ZeJoinText(request->scheme, u"://", request->url), request->reply, request->result);
}

void Ze_ImageItemList::TakeReply(const Ze_WString& url, const Ze_Buffer& body, Ze_Result& result) {
    if (result.GetLastCode() != 0) {
        if (GetContext() != nullptr)
            GetContext()->FireOnError(u"ImageManger", result);
        return;
    }
    RemoveAll();
    const long length = body.GetLength();
    const bool isDocument = Ze_XmlDOM::IsXML_A(static_cast<const char*>(body), static_cast<int>(length)) != 0;
    if (isDocument || IsErrorPage(body)) {
        TakeErrorReply(url, body, isDocument, result);
        return;
    }
    ReadPackage(body.GetPtr(0), length);
}

int Ze_ImageItemList::ReadPackage(const unsigned char* body, long length) {
    RemoveAll();
    const int read = IsSkPackage(body, length) ? ZeReadSkImagePackage(body, length, *this)
                                               : ZeReadResourceImages(body, length, *this);
    m_loaded = 1;
    return read;
}

void Ze_ImageItemList::TakeErrorReply(const Ze_WString& url, const Ze_Buffer& body, bool isDocument,
                                      Ze_Result& result) {
    if (!isDocument || !Ze_CacheMng::GetWebListnerError(body, m_errorCode, m_errorMsg)) {
        m_errorCode = -1;
        m_errorMsg.Set(static_cast<const char*>(body), static_cast<int>(body.GetLength()), 0);
        result = -1;
    }
    result.AddMsg(ze_ErrWebServer, Ze_WString::FromInteger(m_errorCode), m_errorMsg);
    result.AddMsg(ze_ErrImageNotFound, url);
}
