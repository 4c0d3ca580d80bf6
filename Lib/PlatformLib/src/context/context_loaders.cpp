// The downloads a form waits for before its data and script start: the
// #include scripts of its script (the context is their executor) and the
// sub-forms and files of components (another executor). A URL with a
// known group prefix goes through that group's script sub-group, any other
// URL through the cache manager's GetScript.
#include <memory>

#include "ze_appgroup.h"
#include "ze_cachemng.h"
#include "ze_codepage.h"
#include "ze_commparam.h"
#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_platformglobal.h"
#include "ze_scriptloader.h"

namespace {
constexpr const char16_t* kStartSource = u"Aldervane";
constexpr const char16_t* kScriptRequest = u"OrvaScript";
}  // namespace

Ze_Result Ze_Context::LoadExternalScript(Ze_Script* script, Ze_WStrList& includes) {
    if (script != &m_formScript)
        return Ze_Result(-1);
    for (int i = 0; i < includes.Count(); ++i) {
        const Ze_WString& name = includes.GetItemNN(i);
        if (m_loaders.Find(name) >= 0 || m_application == nullptr)
            continue;
        Ze_Result result;
        if (name.IsEmpty()) {
            result.AddMsg(ze_ErrUrlNull, u"URL is Null!");
            FireOnError(kStartSource, result);
            return Ze_Result(-1);
        }
        auto loader = std::make_unique<Ze_ScriptLoader>(this);
        loader->Init(this, name, kScriptRequest);
        loader->KeepAsIncludeRecord();
        Ze_WString prefix;
        Ze_WString path;
        Ze_CacheMng* manager = m_application->GetCacheMng();
        if (Ze_PlatformGlobal::SeperateAppGroupID(name, prefix, path) == 0) {
            Ze_ScriptLoader* started = loader.get();
            (void)m_loaders.Add(std::move(loader));
            if (manager == nullptr)
                continue;
            result = manager->GetScript(started, name, *m_application->GetShareVarList(), 1, 0);
            if (result.GetLastCode() < 0) {
                DropUnstartedLoader(started);
                FireOnError(kStartSource, result);
                return Ze_Result(-1);
            }
            continue;
        }
        Ze_AppGroup* group = m_application->GetAppGroup(prefix);
        if (group == nullptr)
            continue;
        Ze_AppGroup* scripts = group->GetAppGroup(ZE_FILE_SCRIPT, Ze_WString());
        if (scripts == nullptr || manager == nullptr) {
            result.AddMsg(ze_ErrLoaderNoScriptGroup, name);
            FireOnError(kStartSource, result);
            return Ze_Result(-1);
        }
        result = manager->GetAppGroup(loader.get(), *m_application->GetShareVarList(), scripts, path);
        if (result.GetLastCode() < 0) {
            FireOnError(kStartSource, result);
            return result;
        }
        (void)m_loaders.Add(std::move(loader));
    }
    return {};
}

void Ze_Context::OnLoadScript(Ze_CommParam* request) {
    if (request == nullptr)
        return;
    const char* body = request->reply;
    const Ze_WString text(body != nullptr ? body : "", static_cast<int>(request->reply.GetLength()), ZeGetLocaleCP());
    Ze_Result parsed = ParseScriptText(text);
    if (parsed.Count() > 0)
        request->result = parsed;
}

Ze_Result Ze_Context::AddScriptLoader(Ze_ScriptLoaderExecutor* executor, const Ze_WString& url,
                                      const Ze_WString& requestName, const Ze_RequestTerms& terms) {
    Ze_Result result;
    if (url.IsEmpty()) {
        result.AddMsg(ze_ErrUrlNull, u"URL is Null!");
        return result.AddMsg(ze_ErrLoaderNotStarted, u"URL is Null!");
    }
    if (m_application == nullptr) {
        result.AddMsg(ze_ErrNoApplication);
        return result.AddMsg(ze_ErrLoaderNotStarted, url);
    }
    auto loader = std::make_unique<Ze_ScriptLoader>(executor);
    loader->Init(this, url, requestName);
    loader->SetRequestTerms(terms);
    Ze_ScriptLoader* started = loader.get();
    Ze_WString prefix;
    Ze_WString path;
    Ze_CacheMng* manager = m_application->GetCacheMng();
    Ze_AppGroup* group =
        Ze_PlatformGlobal::SeperateAppGroupID(url, prefix, path) != 0 ? m_application->GetAppGroup(prefix) : nullptr;
    if (group == nullptr) {
        (void)m_loaders.Add(std::move(loader));
        if (manager != nullptr)
            result = manager->GetScript(started, url, *m_application->GetShareVarList(), 1, 0);
    } else {
        Ze_AppGroup* scripts = group->GetAppGroup(ZE_FILE_SCRIPT, Ze_WString());
        if (scripts == nullptr || manager == nullptr) {
            result.AddMsg(ze_ErrLoaderNoScriptGroup, url);
            return result.AddMsg(ze_ErrLoaderNotStarted, url);
        }
        (void)m_loaders.Add(std::move(loader));
        result = manager->GetAppGroup(started, *m_application->GetShareVarList(), scripts, path);
    }
    if (result.GetLastCode() < 0) {
        DropUnstartedLoader(started);
        result.AddMsg(ze_ErrLoaderNotStarted, url);
    }
    return result;
}

// A loader whose download never started would hold the form's start for
// ever. One that already got its reply (a synchronous adapter) has been
// dealt with by FinishLoad: it may have left the list and wait for its free.
void Ze_Context::DropUnstartedLoader(Ze_ScriptLoader* loader) {
    for (int i = 0; i < m_loaders.Count(); ++i) {
        if (m_loaders.GetItem(i) != loader)
            continue;
        if (loader->IsReady() == 0)
            (void)m_loaders.Delete(loader);
        return;
    }
}

// The delivered load leaves the list at once, so the form holds only what
// is on its way; the loader itself is freed once the stack has unwound,
// since its delivery (and the request's cache write after it) still runs.
void Ze_Context::FinishLoad(Ze_ScriptLoader& loader) {
    if (!loader.IsIncludeRecord()) {
        if (std::shared_ptr<Ze_ScriptLoader> ended = m_loaders.Take(&loader))
            EndWhenUnwound([ended] {});
    }
    (void)OnDownLoadCompleted();
}

void Ze_Context::DropLoadsOf(const Ze_ScriptLoaderExecutor* executor) {
    while (std::unique_ptr<Ze_ScriptLoader> superseded = m_loaders.TakeLoadOf(executor)) {
        if (Ze_CacheMng* cache = m_application != nullptr ? m_application->GetCacheMng() : nullptr)
            cache->EndRequests(superseded.get());
    }
}
