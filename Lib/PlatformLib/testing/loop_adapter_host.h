// The "loop" test adapter over canned files, for the tests and benchmarks
// that run requests on real worker threads: a fresh device root (a
// temporary folder) with a "canned" folder that the adapter serves, and a
// cache manager pointed at it under "loop://". Kept free of any test
// framework so that benchmarks use it too; the caller names the folder of
// the adapter plug-in.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "ze_cachemng.h"
#include "ze_protocoladpwrap.h"

class LoopAdapterHost {
public:
    using Settings = std::initializer_list<std::pair<const char16_t*, const char16_t*>>;

    // The folder's name starts with prefix; the plug-in loads from
    // pluginDir; settings go to the adapter beside its Root.
    LoopAdapterHost(const char* prefix, const char* pluginDir, Settings settings = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        const char* made = ::mkdtemp(pattern.data());
        root = made != nullptr ? made : "";
        ::setenv("ZE_DEVICE_ROOT", root.c_str(), 1);
        std::filesystem::create_directories(Canned());
        const Ze_WString fixtureDir(pluginDir, -1, 65001);
        (void)adapters.Init(2, 10, u"agent", fixtureDir, nullptr);
        Ze_NamedStrList path;
        path.AddStr(Ze_WString(u"Path"), fixtureDir, 0);
        (void)adapters.LoadProtocol(u"ZeLoopAdp", &path);
        Ze_NamedStrList attributes;
        attributes.AddStr(Ze_WString(u"Root"), Ze_WString(Canned().string().c_str(), -1, 65001), 0);
        for (const auto& [name, value] : settings)
            attributes.AddStr(Ze_WString(name), Ze_WString(value), 0);
        createdCode =
            adapters.CreateProtocol(u"loop", u"ZeLoopAdp", u"ZeLoopAdp", &attributes, nullptr, -1, 0).GetLastCode();
    }
    // The folder and the device root setting go.
    ~LoopAdapterHost() {
        ::unsetenv("ZE_DEVICE_ROOT");
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    LoopAdapterHost(const LoopAdapterHost&) = delete;
    LoopAdapterHost& operator=(const LoopAdapterHost&) = delete;

    // The manager's base url becomes "loop://", its cache folder \Cache.
    void Connect(Ze_CacheMng& manager) {
        Ze_CacheInitInfo info;
        info.baseURL = u"loop://";
        info.cacheDir = u"\\Cache";
        info.adapters = &adapters;
        manager.Init(info);
    }
    std::filesystem::path Canned() const { return root / "canned"; }

    std::filesystem::path root;
    Ze_ProtocolAdpWrapMng adapters;
    // What making the adapter answered: 0 on success.
    int createdCode = 0;
};
