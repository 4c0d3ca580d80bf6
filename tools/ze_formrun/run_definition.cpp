// Reading the form run's application definition from a file.
#include "run_definition.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ze_buffer.h"
#include "ze_cachemng.h"
#include "ze_platformglobal.h"

namespace ze_formrun {
namespace {

// Reads a definition file whole, points the request engine at the application's adapters and then
// feeds the bytes to the application's own reader. The engine keeps a pointer to the adapter
// manager, so UnloadDefinition has to run before the application is destroyed.
constexpr int kUtf8CodePage = 65001;

Ze_WString Wide(const std::string& text) {
    return Ze_WString(text.c_str(), -1, kUtf8CodePage);
}

std::string Codes(const Ze_Result& result) {
    std::string codes;
    for (int i = 0; i < result.Count(); ++i) {
        char code[16];
        // A space, "0x" and eight digits make 11 characters plus the terminator, which fits in 16.
        std::snprintf(code, sizeof code, " 0x%08x", static_cast<unsigned>(result[i].code));
        codes += code;
    }
    return codes;
}

}  // namespace

bool LoadDefinition(Ze_PlatformGlobal& application, const std::string& path, const std::string& libraryDir,
                    std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const std::string document = text.str();

    // The library folder and the engine are set up before SetStream, because reading the Protocols
    // is what makes the adapters.
    application.SetComponentPath(Wide(libraryDir));
    Ze_CacheInitInfo info;
    info.cacheDir = u"\\Cache";
    info.adapters = &application.GetAdapterManager();
    (void)application.GetCacheMng()->Init(info);
    const Ze_Buffer bytes(reinterpret_cast<const unsigned char*>(document.data()), static_cast<long>(document.size()));
    const Ze_Result read =
        application.SetStream(Ze_WString(u"file://") + Wide(path), bytes, static_cast<int>(bytes.GetLength()));
    if (read.GetLastCode() < 0) {
        error = "definition " + path + " refused:" + Codes(read);
        // The engine already points at the application's adapters here, so UnloadDefinition is
        // needed after this failure too.
        return false;
    }
    return true;
}

void UnloadDefinition() {
    (void)GetPlatformGlobalMng()->GetCacheMng()->Init(Ze_CacheInitInfo());
}

}  // namespace ze_formrun
