// The worker halves of the request engine: they run on a request's worker
// thread (or in the caller for synchronous adapters and GetSyncScript) and
// fill the request with the reply, its variables and the cache validators.
// They read the manager's settings and the cache directory, and write only
// the request; the caller's variables are left to the user-interface
// thread (see replyToCaller).
#include <cstdint>
#include <string_view>

#include "request/text_join.h"
#include "request/worker_checks.h"
#include "ze_cachemng.h"
#include "ze_codepage.h"
#include "ze_protocoladp.h"
#include "ze_stream.h"
#include "ze_xmldom.h"

namespace {

constexpr int kAdapterFailed = static_cast<int>(0x83b01200);

Ze_WString CharsetName(unsigned int codePage) {
    return Ze_WString(ze_findcharset(codePage));
}

// A cached body is used without asking the server.
bool IsUsableCopy(int read, ZE_CACHELEVEL level, int session) {
    return read > 0 && (level == ZE_CACHE_STATIC || (level == ZE_CACHE_SESSION && session == 1));
}

// A definition or form that does not parse, or holds no element, is of no
// use however well its file was kept.
bool IsXmlDocument(const Ze_Buffer& body) {
    if (body.GetLength() <= 0 || body.GetLength() > INT32_MAX)
        return false;
    Ze_XmlDOM document(1, 1, 0);
    if (document.Load(static_cast<const char*>(body), static_cast<int>(body.GetLength()), 0) != 1)
        return false;
    for (int i = 0; i < document.Count(); ++i) {
        const Ze_DOMElement* node = document.GetItem(i);
        if (node != nullptr && node->type >= ZE_DOM_ELEMENT && node->type <= ZE_DOM_EMPTY_ELEMENT)
            return true;
    }
    return false;
}

// A cached copy that cannot be used counts as absent: its file goes and
// the validators read with it are dropped, so that the server sends the
// whole reply again (once: the new reply replaces the file).
void DropCachedCopy(Ze_CacheMng& manager, Ze_CommParam& request, int hashName, Ze_Buffer& body) {
    (void)manager.DeleteCacheFile(request.name, request.groupDirectory, request.extension, request.arguments, hashName,
                                  hashName ? 0 : request.deviceDirectory);
    body.Empty();
    request.eTag.Empty();
    request.lastModified.Empty();
    request.session = 0;
}

// The argument fields every call fills from the request.
void FillArgument(ComAdaptorArg& arg, Ze_CommParam& request) {
    arg.thread = &request.workerThread;
    arg.scheme = request.scheme;
    arg.url = request.url;
    arg.cacheLevel = request.cacheLevel;
    arg.codePage = request.codePage;
    arg.terms = request.terms;
}

// Removes the variable and answers 1 when the list held it.
int TakeVariable(Ze_VariableList& list, const char16_t* id, Ze_Variant& value) {
    const int index = list.FindId(id);
    if (index < 0)
        return 0;
    value = list.Var(index);
    list.Delete(index);
    return 1;
}

// The server's own report inside a transaction reply: ErrorCode, then
// ErrorMsg and CacheType only when ErrorCode came.
void TakeServerReport(Ze_CommParam& request) {
    Ze_Variant value;
    if (!TakeVariable(request.outVariables, u"ErrorCode", value))
        return;
    request.errorCode = value.ToInteger();
    if (!TakeVariable(request.outVariables, u"ErrorMsg", value))
        return;
    request.errorMsg = value.ToString();
    if (TakeVariable(request.outVariables, u"CacheType", value))
        request.SetCache(value.ToString());
}

// The reply's values of the variables the caller sent, for the
// user-interface thread to write back.
void NoteReplyToCaller(Ze_CommParam& request) {
    request.replyToCaller.Clear();
    for (int i = 0; i < request.sentVariables.Count(); ++i) {
        const Ze_WString& id = request.sentVariables.Id(i);
        const int index = request.outVariables.FindId(id);
        if (index >= 0)
            request.replyToCaller.AddVariable(id, request.outVariables.Var(index));
    }
}

// Whether the requester took a whole reply's bytes here, on the thread
// that received them (see Ze_RequestTerms::takeReply).
bool HandedToRequester(const Ze_CommParam& request, const Ze_Buffer& contents) {
    if (!request.terms.takeReply || request.result.GetLastCode() != 0 || contents.GetLength() <= 0)
        return false;
    const char* bytes = contents;
    return request.terms.takeReply(std::string_view(bytes, static_cast<std::size_t>(contents.GetLength())));
}

}  // namespace

Ze_Result Ze_CacheMng::GetScript(Ze_CommParam* request) {
    Ze_Result result;
    if (!ZeCheckWorkerRequest(request, result))
        return result;
    request->fromCache = 0;
    if (IsRealMode() && request->cacheLevel != ZE_CACHE_NONE) {
        const int read = ReadCacheFile(request->name, CharsetName(request->codePage), request->groupDirectory,
                                       request->extension, request->arguments, request->reply, request->lastModified, 0,
                                       request->deviceDirectory, request->cacheLevel, request->eTag, request->session);
        if (read == kDamagedFile || (read > 0 && request->xmlReply && !IsXmlDocument(request->reply))) {
            DropCachedCopy(*this, *request, 0, request->reply);
        } else if (IsUsableCopy(read, request->cacheLevel, request->session)) {
            request->fromCache = 1;
            return result;
        }
    }
    ComAdaptorArg arg;
    FillArgument(arg, *request);
    arg.lastModified = request->lastModified;
    arg.eTag = request->eTag;
    arg.inVariables = &request->sentVariables;
    arg.outVariables = &request->outVariables;
    result = request->protocolObject->CommunicationStream(arg);
    request->eTag = arg.eTag;
    request->lastModified = arg.lastModified;
    if (result.GetLastCode() != 0)
        result.AddMsg(kAdapterFailed, ZeJoinText(request->scheme, u"://", request->url));
    request->result = result;
    if (arg.cacheLevel == ZE_CACHE_SESSION && arg.contents.IsEmpty())
        request->session = 2;  // unchanged: the cached body stays the reply
    else if (!HandedToRequester(*request, arg.contents))
        request->reply = arg.contents;
    return result;
}

Ze_Result Ze_CacheMng::GetDataset(Ze_CommParam* request) {
    Ze_Result result;
    if (!ZeCheckWorkerRequest(request, result))
        return result;
    request->errorCode = 0;
    Ze_Buffer cached;
    if (IsRealMode() && request->cacheLevel != ZE_CACHE_NONE) {
        const int read = ReadCacheFile(request->name, CharsetName(request->codePage), request->groupDirectory,
                                       request->extension, request->arguments, cached, request->lastModified, 1, 0,
                                       request->cacheLevel, request->eTag, request->session);
        if (read == kDamagedFile) {
            DropCachedCopy(*this, *request, 1, cached);
        } else if (IsUsableCopy(read, request->cacheLevel, request->session)) {
            Ze_VariableList variables;
            Ze_DatasetList datasets;
            unsigned codePage = 0;
            const int loaded = m_xmlFormat != 0 ? ZeXmlStreamLoad(variables, datasets, cached, codePage)
                                                : ZeBinStreamLoad(variables, datasets, cached);
            if (loaded >= 0) {
                request->fromCache = 1;
                request->datasets = datasets;
                request->outVariables.Append(&variables);
                NoteReplyToCaller(*request);
                TakeServerReport(*request);
                return result;
            }
            DropCachedCopy(*this, *request, 1, cached);
        }
    }
    Ze_VariableList input;
    input.SetStr(request->arguments);
    input.Append(&request->sentVariables);
    Ze_VariableList output;
    ComAdaptorArg arg;
    FillArgument(arg, *request);
    arg.lastModified = request->lastModified;
    arg.eTag = request->eTag;
    arg.inVariables = &input;
    arg.outVariables = &output;
    arg.datasets = &request->datasets;
    arg.saveTypes = &request->saveTypes;
    result = request->protocolObject->CommunicationData(arg);
    request->lastModified = arg.lastModified;
    request->eTag = arg.eTag;
    request->reply = arg.contents;
    request->result = result;
    if (arg.nextState != 0)
        request->state = arg.nextState;
    if (result.GetLastCode() < 0) {
        result.AddMsg(kAdapterFailed, request->scheme);
        request->result = result;
        return result;
    }
    request->outVariables.Append(&output);
    if (request->cacheLevel == ZE_CACHE_SESSION && arg.contents.IsEmpty()) {
        arg.contents = cached;
        request->session = 2;
    }
    if (arg.cacheLevel != ZE_CACHE_NONE) {
        const unsigned int codePage = ZeGetLocaleCP();
        const Ze_WString charset = CharsetName(codePage);
        arg.contents.Empty();
        if (m_xmlFormat != 0)
            ZeXmlStreamSave(output, request->datasets, arg.contents, codePage, charset, 0);
        else
            ZeBinStreamSave(output, request->datasets, arg.contents, 0);
        if (!IsRealMode())
            request->reply = arg.contents;
    }
    NoteReplyToCaller(*request);
    TakeServerReport(*request);
    return result;
}

Ze_Result Ze_CacheMng::GetNextData(Ze_CommParam* request) {
    Ze_Result result;
    if (!ZeCheckWorkerRequest(request, result))
        return result;
    request->errorCode = 0;
    ComAdaptorArg arg;
    FillArgument(arg, *request);
    arg.datasets = &request->datasets;
    arg.saveTypes = &request->saveTypes;
    result = request->protocolObject->CommunicationNextData(arg);
    // An adapter that names no further state has sent its last part; the
    // parts loop must not ask again forever.
    request->state = arg.nextState > 0 ? arg.nextState : ZE_COMM_LAST;
    request->reply = arg.contents;
    if (result.GetLastCode() < 0)
        result.AddMsg(kAdapterFailed, request->scheme);
    request->result = result;
    return result;
}
