// Loading a plug-in library by name with its version test, its exports,
// and unloading it.
#include "osl/modules/module.h"

#include "module_path.h"
#include "osl/kernel/event_errors.h"
#include "ze_framecodes.h"
#include "ze_frameobject.h"
#include "ze_module.h"
#include "ze_msgview.h"
#include "ze_util.h"

namespace {

// Message 0x81240102: the system error code and its text with the path.
Ze_Result LoadFailure(unsigned int errorCode, const Ze_WString& path) {
    Ze_WString codeText;
    // Eight hex digits with leading zeros, so code 126 is shown as 0x0000007e.
    codeText.Format(u"0x%08x", errorCode);
    Ze_WString reason = ZeSysErrorStr(static_cast<int>(errorCode));
    reason += u", ";
    reason += path;
    Ze_Result result;
    result.AddMsg(ZE_FRAME_LOADLIBRARY, codeText, reason);
    return result;
}

}  // namespace

// The copy shares the counted handle instead of loading again, so the library stays loaded until
// the last holder lets go of it.
Ze_Module::Ze_Module(const Ze_Module& other) : m_handle(other.m_handle), m_path(other.m_path) {}

Ze_Module::~Ze_Module() {
    m_path.Empty();
    FreeFrameModule();
}

Ze_Result Ze_Module::PreparePath(const char16_t* dir, const char16_t* name) {
    // Built before the check so that a refusal can still show the path in its message.
    m_path = ze_frame::ModuleFilePath(dir, name);
    // Libraries come only from the directory the caller names, and the name
    // must not lead out of it.
    if (dir == nullptr || *dir == 0 || !ze_frame::IsPlainModuleName(name)) {
        return LoadFailure(osl::ERROR_INVALID_NAME, m_path);
    }
    return Ze_Result();
}

Ze_Result Ze_Module::LoadFrameModule(const char16_t* dir, const char16_t* name, int version) {
    // A module object holds one library at a time, so the old share is given up even if the new
    // name is then refused.
    if (GetHandle() != nullptr)
        FreeFrameModule();
    Ze_Result refused = PreparePath(dir, name);
    if (refused.GetLastCode() != 0)
        return refused;
    return Load(version);
}

Ze_Result Ze_Module::Load(int version) {
    if (!m_path.IsEmpty())
        m_handle = osl::LoadLibraryW(m_path);
    if (GetHandle() == nullptr) {
        // Read straight after the failed load, before another call can replace the stored error
        // code.
        const unsigned int errorCode = ze_getlasterror();
        const std::string hostReason = osl::GetModuleErrorText();
        if (!hostReason.empty()) {
            ZeDebugMsg2(__FILE__, __LINE__);
            ZeDebugMsg(u"Library load failed: %hs\n", hostReason.c_str());
        }
        return LoadFailure(errorCode, m_path);
    }
    Ze_Result result;
    const auto reportVersion = reinterpret_cast<Ze_GetFrameObjectVersionFn>(GetProcAddress("GetFrameObjectVersion"));
    // A library that does not export its version is refused and let go, so that after a failed
    // Load this object holds no handle.
    if (reportVersion == nullptr) {
        result.AddMsg(ZE_FRAME_NO_VERSION);
        result.AddMsg(ZE_FRAME_LOAD_FAILED);
        FreeFrameModule();
        return result;
    }
    const int reported = reportVersion();
    // Only an exact match passes: when the caller asks for 3, a library reporting 4 is refused
    // just like one reporting 2.
    if (reported == version)
        return result;
    ZeDebugMsg2(__FILE__, __LINE__);
    ZeDebugMsg(u"Invalid dll version arg_ver[%d] get_var[%d]\n", version, reported);
    result.AddMsg(ZE_FRAME_BAD_VERSION);
    result.AddMsg(ZE_FRAME_LOAD_FAILED);
    FreeFrameModule();
    return result;
}

Ze_Result Ze_Module::FreeFrameModule() {
    // Release gives the value back only when the last share ends. With two copies of a module, the
    // first call gets null and leaves the library loaded, and the second gets the handle and
    // unloads it. Calling again on an object that holds nothing has no effect.
    if (void* lastHolderValue = m_handle.Release())
        osl::FreeLibrary(static_cast<osl::HMODULE>(lastHolderValue));
    return Ze_Result();
}

void* Ze_Module::GetProcAddress(const char* name) const {
    void* handle = GetHandle();
    if (handle == nullptr)
        return nullptr;
    return osl::GetProcAddress(static_cast<osl::HMODULE>(handle), name);
}

// Gives null when no library is loaded or neither export exists. secondName reaches the library
// only through the second form.
void* Ze_Module::CreateFrameObject(const char16_t* typeName, const char16_t* secondName) {
    // The second form is looked up only when the first is missing: a failed
    // look-up costs more than the object.
    if (const auto create = reinterpret_cast<Ze_CreateFrameObjectFn>(GetProcAddress("CreateFrameObject")))
        return create(typeName);
    if (const auto create2 = reinterpret_cast<Ze_CreateFrameObject2Fn>(GetProcAddress("CreateFrameObject2")))
        return create2(typeName, secondName);
    return nullptr;
}

// Looks for the exports in the same order as CreateFrameObject. The answer 1 means that an export
// was called with the object, and 0 that neither was found and the object has not been released.
// The library must still be loaded, so objects have to be freed before the module is.
int Ze_Module::FreeFrameObject(const char16_t* secondName, void* object) {
    if (const auto release = reinterpret_cast<Ze_FreeFrameObjectFn>(GetProcAddress("FreeFrameObject"))) {
        release(object);
        return 1;
    }
    if (const auto release2 = reinterpret_cast<Ze_FreeFrameObject2Fn>(GetProcAddress("FreeFrameObject2"))) {
        release2(secondName, object);
        return 1;
    }
    return 0;
}
