// Loading the resource module and calling its splash entry; see
// ze_start_splash.h.
#include "ze_start_splash.h"

#include <string>

#include "osl/files/device_path.h"
#include "osl/kernel/event_errors.h"

namespace {

using StartDialogEntry = void (*)(int);

// The host file name of a module name: ".dll" at the end becomes ".so".
Ze_WString FileNameOf(const Ze_WString& name) {
    const int length = name.GetLength();
    if (length >= 4 && name.Right(4).CompareNoCase(u".dll") == 0)
        return name.Left(length - 4) + u".so";
    return name;
}

// name in the device folder, as a host path; empty when the folder is
// empty or cannot be resolved.
Ze_WString HostPathIn(const Ze_WString& folder, const Ze_WString& name) {
    if (folder.IsEmpty())
        return Ze_WString();
    Ze_WString devicePath = folder;
    if (devicePath[devicePath.GetLength() - 1] != u'\\')
        devicePath += u"\\";
    devicePath += name;
    std::string host;
    if (osl::ResolveDevicePath(devicePath, host) != osl::ERROR_SUCCESS)
        return Ze_WString();
    return Ze_WString(host.c_str(), -1, 65001);
}

}  // namespace

Ze_ResourceModule::~Ze_ResourceModule() {
    if (m_module != nullptr)
        osl::FreeLibrary(m_module);
}

bool Ze_ResourceModule::Load(const Ze_StartSettings& settings) {
    const Ze_WString& name = settings.resourceName;
    if (m_module != nullptr || name.IsEmpty())
        return m_module != nullptr;
    const Ze_WString file = FileNameOf(name);
    if (name.Find(u':') < 0) {
        for (const Ze_WString* folder : {&settings.keyComponentPath, &settings.sharedComponentPath}) {
            const Ze_WString candidate = HostPathIn(*folder, file);
            if (!candidate.IsEmpty() && (m_module = osl::LoadLibraryW(candidate)) != nullptr)
                return true;
        }
    }
    m_module = osl::LoadLibraryW(file);
    return m_module != nullptr;
}

bool Ze_StartSplash::IsAvailable() const {
    return m_module != nullptr && osl::GetProcAddress(m_module, "StartDialog") != nullptr;
}

int Ze_StartSplash::Show(int mode) {
    const auto entry = m_module != nullptr
                           ? reinterpret_cast<StartDialogEntry>(osl::GetProcAddress(m_module, "StartDialog"))
                           : nullptr;
    if (entry == nullptr)
        return 0;
    m_shown = mode == 1;
    entry(mode);
    return 1;
}

void Ze_StartSplash::Hide() {
    if (m_shown)
        (void)Show(0);
}
