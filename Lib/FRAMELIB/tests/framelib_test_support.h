// Helpers shared by the framework's tests: the fixture directory, result
// inspection and a check whether a library file is still in the process.
#pragma once

#include <dlfcn.h>

#include <string>
#include <vector>

#include "fixture_counters.h"
#include "ze_module.h"
#include "ze_result.h"
#include "ze_string.h"

namespace ze_frame_test {

inline std::u16string FixtureDir() {
    const std::string dir = ZE_FRAMELIB_FIXTURE_DIR;
    return std::u16string(dir.begin(), dir.end());
}

inline std::string FixtureFile(const char* fileName) {
    return std::string(ZE_FRAMELIB_FIXTURE_DIR) + "/" + fileName;
}

// True while the file is loaded into the process.
inline bool IsLoaded(const std::string& file) {
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    ::dlclose(handle);
    return true;
}

// The codes of the result's messages in order.
inline std::vector<int> Codes(const Ze_Result& result) {
    std::vector<int> codes;
    for (int i = 0; i < result.Count(); ++i)
        codes.push_back(result[i].code);
    return codes;
}

inline std::u16string Arg(const Ze_Result& result, int message, int argument) {
    const Ze_WString& text = result[message].args.GetItemNN(argument);
    return text.IsEmpty() ? std::u16string() : std::u16string(static_cast<const char16_t*>(text));
}

inline std::u16string Str(const Ze_WString& text) {
    return text.IsEmpty() ? std::u16string() : std::u16string(static_cast<const char16_t*>(text));
}

// Keeps a fixture plug-in loaded for the test and reads its counters.
class FixtureObserver {
public:
    explicit FixtureObserver(const char16_t* moduleName, int version) {
        m_loaded = m_module.LoadFrameModule(FixtureDir().c_str(), moduleName, version);
    }
    int LoadCode() const { return m_loaded.GetLastCode(); }
    FxCounters& Counters() { return *reinterpret_cast<FxGetCountersFn>(m_module.GetProcAddress("FxGetCounters"))(); }
    Ze_Module& Module() { return m_module; }

private:
    Ze_Module m_module;
    Ze_Result m_loaded;
};

}  // namespace ze_frame_test
