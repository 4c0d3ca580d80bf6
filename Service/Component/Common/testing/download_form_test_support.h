// A form whose downloads really run: the "loop" adapter over canned files,
// reached through the process's cache manager, and a form context whose
// thread hand-offs go through a pump window of the test thread, so that a
// reply arrives only while the test pumps messages. For the tests of
// components that download through the form's loaders.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "context_test_support.h"
#include "request_test_support.h"
#include "ze_platformglobal.h"
#include "ze_scriptloader.h"

class PumpedFormContext : public HandOffOps<StubContext> {
public:
    PumpedFormContext() : HandOffOps<StubContext>(*GetPlatformGlobalMng()->GetCacheMng()) {}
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
    // The form's loader of the URL; null when there is none.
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
