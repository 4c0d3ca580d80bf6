// A form whose downloads really run: the "loop" adapter over canned files,
// reached through the process's cache manager, and a form context whose
// thread hand-offs go through a pump window of the test thread, so that a
// reply arrives only while the test pumps messages. For the tests of
// components that download through the form's loaders.
#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "context_test_support.h"
#include "request_test_support.h"
#include "ze_commparam.h"
#include "ze_platformglobal.h"
#include "ze_scriptloader.h"

// Besides the pumped hand-offs, the context notes the address and terms of
// every request it starts: a delivered load leaves the form's loaders, so
// what was asked for is read here afterwards.
class PumpedFormContext : public HandOffOps<StubContext> {
public:
    PumpedFormContext() : HandOffOps<StubContext>(*GetPlatformGlobalMng()->GetCacheMng()) {}

    // Called on the request's worker thread too.
    int SetCommBusy(Ze_CommParam* request, int busy) override {
        if (busy == 1 && request != nullptr) {
            const std::lock_guard<std::mutex> hold(m_askedLock);
            m_asked.emplace_back(request->scheme + u"://" + request->url, request->terms);
        }
        return HandOffOps<StubContext>::SetCommBusy(request, busy);
    }
    // The terms of the last request started for url (any case); none when
    // none was.
    // Forgets what was asked for (a test that loads many times and checks
    // the heap stays flat).
    void ForgetAsked() {
        const std::lock_guard<std::mutex> hold(m_askedLock);
        m_asked.clear();
        m_asked.shrink_to_fit();
    }
    std::optional<Ze_RequestTerms> Asked(const char16_t* url) const {
        const std::lock_guard<std::mutex> hold(m_askedLock);
        for (auto asked = m_asked.rbegin(); asked != m_asked.rend(); ++asked)
            if (asked->first.CompareNoCase(Ze_WString(url)) == 0)
                return asked->second;
        return std::nullopt;
    }

private:
    mutable std::mutex m_askedLock;
    std::vector<std::pair<Ze_WString, Ze_RequestTerms>> m_asked;
};

// Context: PumpedFormContext or a test's own kind of it.
template <class Context = PumpedFormContext>
class DownloadFormTestOf : public FormTestOf<Context> {
protected:
    DownloadFormTestOf() { loop.Connect(manager, dataGroups); }
    ~DownloadFormTestOf() override {
        manager.Clear();
        manager.Init(Ze_CacheInitInfo());
    }

    // A file the adapter serves as "loop://<name>".
    void Serve(const std::string& name, const std::string& bytes) {
        std::ofstream(loop.Canned() / name, std::ios::binary) << bytes;
    }
    // The form's loader of the URL while its load is on its way; null when
    // there is none.
    Ze_ScriptLoader* Loader(const char16_t* url) {
        return this->context.GetScriptLoaders().GetItem(this->context.GetScriptLoaders().Find(Ze_WString(url)));
    }
    // Pumps until every loader of the form has its reply.
    bool PumpUntilEveryReply() {
        return this->context.PumpUntil([this] { return this->context.GetScriptLoaders().IsDownLoadCompleted() == 1; });
    }

    LoopAdapterSetup loop{"zedownload", ZE_ADAPTER_FIXTURE_DIR};
    Ze_CacheMng& manager = *GetPlatformGlobalMng()->GetCacheMng();
    Ze_AppGroupList dataGroups;
};
using DownloadFormTest = DownloadFormTestOf<>;
