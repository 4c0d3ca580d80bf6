// The starters of the request engine: each maps its URL, takes a request
// from the list, fills it and runs it here or on a worker thread of its
// own, as the scheme's adapter says. They run on the user-interface thread.
#include "request/script_target.h"
#include "request/text_join.h"
#include "ze_appgroup.h"
#include "ze_cachemng.h"
#include "ze_codepage.h"
#include "ze_commbase.h"
#include "ze_context.h"
#include "ze_helper_block.h"
#include "ze_protocoladp.h"

namespace {

// As an int each of these is negative, the sign by which the engine knows a failed result.
constexpr int kNoAdapterManager = static_cast<int>(0x83b03035);
constexpr int kNoProtocolObject = static_cast<int>(0x83b0303b);
constexpr int kNoDataGroups = static_cast<int>(0x83b03024);
constexpr int kNoServiceOrURL = static_cast<int>(0x83b03023);

// The checks before any mapping: a requester that belongs to a context,
// and an adapter manager.
int CheckStart(const Ze_CommBase* requester, const Ze_ProtocolAdpWrapMng* adapters, Ze_Result& result) {
    // Null is tested before the context is asked for. TakeRequest later uses the requester and its
    // context without testing them again, so a starter must pass this check first.
    if (requester == nullptr) {
        result.AddMsg(ze_ErrNullObject, u"CommBase");
        return 0;
    }
    // Every hand-off goes through the window context, so a request
    // without one could never be delivered.
    if (requester->GetContext() == nullptr || requester->GetContext()->GetWindowContext() == nullptr) {
        result.AddMsg(ze_ErrNullObject, u"Ze_Context");
        return 0;
    }
    if (adapters == nullptr) {
        result.AddMsg(kNoAdapterManager, u"", u"ProtocolManager");
        return 0;
    }
    return 1;
}

// A copy of every variable, not a shared one: the worker reads the copy
// while the script may change the originals.
void CopyVariables(const Ze_VariableList& from, Ze_VariableList& to) {
    // Clearing first keeps values from an earlier use of the target out of the copy.
    to.Clear();
    for (int i = 0; i < from.Count(); ++i) {
        const Ze_Variable* variable = from.GetItem(i);
        if (variable != nullptr)
            to.AddVariable(variable->Id(), Ze_Variant(variable->Var()));
    }
}

// Requesters whose replies are XML documents: the application definition
// ("OrvaMain") and forms ("orvaForm"). Scripts, sub-forms, images and
// files may be anything.
bool IsDocumentRequester(const Ze_CommBase& requester) {
    // The answer sets the request's xmlReply flag; upper and lower case are not told apart.
    const Ze_WString& name = requester.GetRequestName();
    return name.CompareNoCase(u"OrvaMain") == 0 || name.CompareNoCase(u"orvaForm") == 0;
}

// A web page's request (see Ze_RequestTerms) carries none of the
// application's variables, has none written back, and neither reads nor
// fills the application's cache.
void KeepApartFromTheApplication(Ze_CommParam& request) {
    // With no list to write to, ApplyReplyValues returns at once. This must run after TakeRequest
    // and after the cache level is chosen, since both would overwrite what is set here.
    request.inVariables = nullptr;
    request.sentVariables.Clear();
    request.cacheLevel = ZE_CACHE_NONE;
}

}  // namespace

// The common part of the starters that have a requester. It returns null, with the reason added to
// the result, when the scheme yields no protocol object. Otherwise the request belongs to the list
// and the pointer holds until the list deletes it; the caller still has to fill in the cache
// level, name and texts before StartRequest.
Ze_CommParam* Ze_CacheMng::TakeRequest(Ze_CommBase* requester, Ze_VariableList& variables, const Ze_WString& scheme,
                                       const Ze_WString& url, const Ze_WString& groupDirectory, unsigned int codePage,
                                       Ze_Result& result) {
    // Made before a request is taken from the list, so that a failure leaves no half-filled
    // request behind.
    Ze_ProtocolObject* object = CreateProtocolObject(scheme);
    if (object == nullptr) {
        result.AddMsg(kNoProtocolObject, scheme.IsEmpty() ? Ze_WString(u"(null)") : scheme, url);
        return nullptr;
    }
    Ze_CommParam* request = m_requests.GetEmptyComm();
    request->protocolObject = object;
    request->url = url;
    request->requester = requester;
    // The requester sees the request early: of the fields set here, only the protocol object, URL
    // and requester are filled in, and what follows overwrites anything it puts into the later
    // ones.
    requester->Initialize(request);
    request->requesterContext = requester->GetContext();
    request->windowContext = requester->GetContext()->GetWindowContext();
    request->cacheMng = this;
    request->groupDirectory = groupDirectory;
    request->codePage = codePage;
    request->scheme = scheme;
    request->terms = requester->GetRequestTerms();
    // This points to the caller's own list, which receives the reply values on delivery and so
    // must live until then. The worker uses the copy made next.
    request->inVariables = &variables;
    CopyVariables(variables, request->sentVariables);
    request->waitCursor = IsUseWaitCursor(FindAdapter(scheme));
    return request;
}

// A synchronous request reports its outcome through the return value. A threaded one returns an
// empty result at once, and its outcome, even a failure to start, reaches the requester by
// delivery.
Ze_Result Ze_CacheMng::StartRequest(Ze_CommParam* request) {
    if (IsSync(FindAdapter(request->scheme))) {
        // Kept in a local because deleting the request frees it before the return.
        Ze_Result result = request->Run();
        // A request whose requester was cleared while it ran is left in the list, to go when its
        // context is ended or the list is cleared.
        if (request->requester != nullptr)
            (void)DeleteCommParam(request);
        return result;
    }
    if (request->StartThread() != 0) {
        // No worker: the requester gets the failure as the request's
        // outcome, here on the user-interface thread.
        RunMainThread(request);
        (void)DeleteCommParam(request);
    }
    return {};
}

// Maps a script URL, through the current group only if useGroup is 1, and starts the request. A
// refusal before the start comes back in the result and the requester is not called.
Ze_Result Ze_CacheMng::GetScript(Ze_CommBase* requester, const char16_t* url, Ze_VariableList& variables, int useGroup,
                                 int forceSession) {
    Ze_Result result;
    if (!CheckStart(requester, m_adapters, result))
        return result;
    const Ze_WString given(url);
    const Ze_ScriptTarget target = ZeMapScriptURL(useGroup == 1 ? m_currentGroup : nullptr, m_baseURL, given);
    Ze_CommParam* request =
        TakeRequest(requester, variables, target.scheme, target.url, target.groupDirectory, target.codePage, result);
    if (request == nullptr)
        return result;
    // Set before the web page test, which may lower it to no caching.
    request->cacheLevel = ZeScriptCacheLevel(target, IsUseCache(FindAdapter(target.scheme)), forceSession);
    if (request->terms.IsWebPage())
        KeepApartFromTheApplication(*request);
    request->extension = target.extension;
    request->name = target.name;
    request->requestId = given;
    // Zero sends the worker to the script transfer and the delivery to the requester's SetStream.
    request->dataset = 0;
    request->xmlReply = IsDocumentRequester(*requester) ? 1 : 0;
    request->progressText = u"화면 구성중입니다...";
    return StartRequest(request);
}

// Fetches a file of a group. The address is resolved in two steps: the group's base URL against
// the manager's, then the path against that outcome.
Ze_Result Ze_CacheMng::GetAppGroup(Ze_CommBase* requester, Ze_VariableList& variables, Ze_AppGroup* group,
                                   const char16_t* path) {
    Ze_Result result;
    if (!CheckStart(requester, m_adapters, result))
        return result;
    if (group == nullptr) {
        result.AddMsg(ze_ErrNullObject, u"AppGroup");
        return result;
    }
    const Ze_WString extension = group->GetExtension().IsEmpty() ? Ze_WString(u"log") : group->GetExtension();
    const Ze_WString prefix = group->GetPrefix();
    const Ze_WString given(path);
    Ze_WString scheme;
    Ze_WString base;
    ZeSplitURL(scheme, base, m_baseURL, group->GetBaseURL());
    Ze_WString target = base;
    // An empty path leaves the group's base itself as the target.
    if (!given.IsEmpty()) {
        Ze_WString found;
        ZeSplitURL(found, target, ZeJoinText(scheme, u"://", base), given);
        if (!found.IsEmpty())
            scheme = found;
    }
    Ze_CommParam* request = TakeRequest(requester, variables, scheme, target, prefix, group->GetCodePage(), result);
    if (request == nullptr)
        return result;
    request->cacheLevel = IsUseCache(FindAdapter(scheme)) ? group->GetCacheLevel() : ZE_CACHE_NONE;
    if (request->terms.IsWebPage())
        KeepApartFromTheApplication(*request);
    request->extension = extension;
    request->name = target;
    // The prefix "lib" and the path "a.xml" give "lib::a.xml".
    request->requestId = ZeJoinText(prefix, u"::", given);
    request->dataset = 0;
    request->progressText = u"Installing The files...";
    return StartRequest(request);
}

// Starts a dataset transaction. The URL may carry a group prefix, and the group found by it
// supplies the base URL, extension, code page, cache level and default save type.
Ze_Result Ze_CacheMng::GetDataset(Ze_CommBase* requester, const Ze_WString& serviceId, const Ze_WString& url,
                                  const Ze_WString& inSpec, const Ze_DatasetList* inDatasets,
                                  const Ze_IntList* saveTypes, const Ze_WString& outSpec, const Ze_WString& arguments,
                                  const Ze_WString& callback, Ze_VariableList& variables) {
    Ze_Result result;
    if (!CheckStart(requester, m_adapters, result))
        return result;
    if (m_dataGroups == nullptr) {
        result.AddMsg(kNoDataGroups, url);
        return result;
    }
    // Either one is enough; only a call with neither is refused.
    if (serviceId.IsEmpty() && url.IsEmpty()) {
        result.AddMsg(kNoServiceOrURL, callback);
        return result;
    }
    Ze_WString prefix;
    Ze_WString rest;
    Ze_AppGroup::SeperateAppGroupID(url, prefix, rest);
    const Ze_AppGroup* group = m_dataGroups->GetGroupFromPrefix(prefix);
    // These values stand when no group has the prefix: no extension or base, the locale's code
    // page and save type 0.
    Ze_WString extension;
    Ze_WString groupBase;
    unsigned int codePage = ZeGetLocaleCP();
    int trMethod = 0;
    if (group != nullptr) {
        prefix = group->GetPrefix();
        extension = group->GetExtension();
        groupBase = group->GetBaseURL();
        codePage = group->GetCodePage();
        trMethod = group->GetTrMethod();
    }
    Ze_WString scheme;
    Ze_WString target;
    if (rest.Find(u"://") >= 1)
        ZeSplitURL(scheme, target, Ze_WString(), rest);
    else
        ZeSplitURL(scheme, target, m_baseURL, ZeJoinText(groupBase, rest));
    Ze_CommParam* request = TakeRequest(requester, variables, scheme, target, prefix, codePage, result);
    if (request == nullptr)
        return result;
    request->datasets.Clear();
    // A null list gives no rounds, and null entries are skipped, so the request may hold fewer
    // datasets than the list.
    for (int i = 0; inDatasets != nullptr && i < inDatasets->Count(); ++i) {
        const Ze_Dataset* dataset = inDatasets->GetItem(i);
        if (dataset != nullptr)
            request->datasets.AddDataset(dataset->GetId(), dataset);
    }
    for (int i = 0; inDatasets != nullptr && saveTypes != nullptr && i < saveTypes->Count(); ++i) {
        // A negative type asks for the group's default: with a default of 1, the types -1 and 2
        // are stored as 1 and 2.
        const int type = saveTypes->GetItem(i);
        request->saveTypes.Add(type < 0 ? trMethod : type);
    }
    // Selects the dataset transfer in the worker, whose reply may come in several parts.
    request->dataset = 1;
    // When the adapter wants no cache, the level stays as the request already had it. A request
    // without a group is cached for the session.
    if (IsUseCache(FindAdapter(scheme)))
        request->cacheLevel = group != nullptr ? group->GetCacheLevel() : ZE_CACHE_SESSION;
    request->extension = extension;
    request->inSpec = inSpec;
    request->outSpec = outSpec;
    request->name = rest;
    request->requestId = serviceId;
    request->callback = callback;
    request->arguments = arguments;
    request->progressText = u"데이타를 받고 있습니다...";
    return StartRequest(request);
}

// Fetches a script while the caller waits and returns the reply through the reference parameters.
// RunMainThread is not used, so no requester is called and no reply values are written into the
// variables.
Ze_Result Ze_CacheMng::GetSyncScript(Ze_AppGroup* group, const char16_t* url, Ze_VariableList& variables,
                                     Ze_Buffer& reply, Ze_WString& eTag, int& session, Ze_WString& lastModified,
                                     int useGroup, int forceSession) {
    Ze_Result result;
    if (m_adapters == nullptr) {
        result.AddMsg(kNoAdapterManager, u"", u"ProtocolManager");
        return result;
    }
    // The group passed in goes before the current one, but either counts only if useGroup is 1.
    const Ze_AppGroup* mapping = group != nullptr ? group : m_currentGroup;
    const Ze_WString given(url);
    const Ze_ScriptTarget target = ZeMapScriptURL(useGroup == 1 ? mapping : nullptr, m_baseURL, given);
    // A record of its own, in no list and with no requester: it is never
    // handed to another thread and goes when this returns.
    Ze_CommParam request;
    // Filled by hand because TakeRequest needs a requester and puts its request into the list.
    request.cacheMng = this;
    request.scheme = target.scheme;
    request.url = target.url;
    request.codePage = target.codePage;
    request.groupDirectory = target.groupDirectory;
    request.extension = target.extension;
    request.name = target.name;
    request.requestId = given;
    request.threaded = 0;
    request.cacheLevel = ZeScriptCacheLevel(target, IsUseCache(FindAdapter(target.scheme)), forceSession);
    CopyVariables(variables, request.sentVariables);
    request.protocolObject = CreateProtocolObject(target.scheme);
    if (request.protocolObject == nullptr) {
        result.AddMsg(kNoProtocolObject, target.scheme.IsEmpty() ? Ze_WString(u"(null)") : target.scheme, target.url);
        return result;
    }
    (void)GetScript(&request);
    // The outcome is read from the request, not from the call's return value. These are copied
    // even after a failed transfer, so the caller must look at the result first; the early returns
    // above leave them untouched.
    reply = request.reply;
    eTag = request.eTag;
    session = request.session;
    lastModified = request.lastModified;
    return request.result;
}
