// The context and the request engine: asking for a form, receiving the form
// reply on the user-interface thread, and fetching a script at once.
#include "request/text_join.h"
#include "ze_appgroup.h"
#include "ze_cachemng.h"
#include "ze_commparam.h"
#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_platformglobal.h"

namespace {

Ze_CacheMng* CacheMng() {
    return GetPlatformGlobalMng()->GetCacheMng();
}

}  // namespace

// Splits the URL into a group prefix and a path, selects the group, then hands the path to the
// cache manager, whose result is returned as it is. An empty URL never gets that far: it comes
// back with two messages, the cause first and the failed call second.
Ze_Result Ze_Context::Go(Ze_CommBase* requester, const Ze_WString& url, int) {
    Ze_Result result;
    if (url.IsEmpty()) {
        result.AddMsg(ze_ErrUrlNull, u"NULL");
        result.AddMsg(ze_ErrGoFailed, u"NULL");
        return result;
    }
    Ze_WString prefix;
    Ze_WString path;
    Ze_PlatformGlobal::SeperateAppGroupID(url, prefix, path);
    Ze_CacheMng* cache = CacheMng();
    // The group stays null without an application, with an empty prefix or when the lookup finds
    // none; the application's prefix and the cache's group are then left as they were.
    Ze_AppGroup* group = m_application != nullptr && !prefix.IsEmpty() ? m_application->GetAppGroup(prefix) : nullptr;
    if (group != nullptr) {
        m_application->SetPrefix(prefix);
        // GetScript below takes no group argument, so the group has to be set on the cache before
        // the request is made.
        if (cache != nullptr)
            cache->SetAppGroup(group);
    }
    Ze_CommBase* receiver = requester != nullptr ? requester : this;
    receiver->SetRequestName(u"orvaForm");
    if (cache == nullptr)
        return result;
    return cache->GetScript(receiver, path, *GetPlatformGlobalMng()->GetShareVarList(), 1, 0);
}

// A request that already failed only reports its error; no form is built and no variables are
// taken from it.
void Ze_Context::SetStream(Ze_CommParam* request) {
    if (request == nullptr)
        return;
    if (request->result.GetLastCode() < 0) {
        FireOnError(nullptr, request->result);
        return;
    }
    Ze_WString cacheType;
    const Ze_Result result = SetFormStream(ZeJoinText(request->scheme, u"://", request->url), request->url,
                                           request->reply, request->reply.GetLength(), &cacheType);
    if (!cacheType.IsEmpty())
        request->SetCache(cacheType);
    // The build's result replaces the request's own, so a later reader of the request sees whether
    // the form was built.
    request->result = result;
    // A built form takes the reply's variables where they already exist.
    if (result.GetLastCode() >= 0) {
        for (int i = 0; i < request->outVariables.Count(); ++i)
            (void)SetVariable(request->outVariables.GetItem(i));
    }
}

// The early error returns leave body, eTag, session and lastModified untouched.
Ze_Result Ze_Context::GetSyncScript(const Ze_WString& url, Ze_Buffer& body, Ze_WString& eTag, int& session,
                                    Ze_WString& lastModified) {
    Ze_Result result;
    if (url.IsEmpty()) {
        result.AddMsg(ze_ErrUrlNull, u"URL is Null!");
        result.AddMsg(ze_ErrSyncScript, u"URL is Null!");
        return result;
    }
    Ze_CacheMng* cache = CacheMng();
    if (m_application == nullptr || cache == nullptr) {
        result.AddMsg(ze_ErrNoApplication);
        result.AddMsg(ze_ErrSyncScript, url);
        return result;
    }
    Ze_WString prefix;
    Ze_WString path;
    Ze_PlatformGlobal::SeperateAppGroupID(url, prefix, path);
    Ze_VariableList& shared = *GetPlatformGlobalMng()->GetShareVarList();
    Ze_AppGroup* group = prefix.IsEmpty() ? nullptr : m_application->GetAppGroup(prefix);
    // With a group the path goes without its prefix and the first flag is 1; otherwise the whole
    // url goes with 0.
    result = group != nullptr ? cache->GetSyncScript(group, path, shared, body, eTag, session, lastModified, 1, 0)
                              : cache->GetSyncScript(nullptr, url, shared, body, eTag, session, lastModified, 0, 0);
    if (result.GetLastCode() < 0)
        result.AddMsg(ze_ErrSyncScript, url);
    return result;
}
