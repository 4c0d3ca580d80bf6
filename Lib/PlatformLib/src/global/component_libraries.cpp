// The platform manager's component libraries: loading a plug-in library by
// module name with the version the caller asks for, and finding or asking
// the library that serves a type name.
#include <filesystem>
#include <string>

#include "ze_context_codes.h"
#include "ze_platformglobal.h"

namespace {
// "url/baseU.dll", the argument of a failed load's message.
Ze_WString FailedLibraryText(const Ze_WString& url, const Ze_WString& base) {
    Ze_WString text = url;
    if (!url.IsEmpty() && url[url.GetLength() - 1] != u'/')
        text += u"/";
    text += base;
    text += u"U.dll";
    return text;
}

bool FileExists(const Ze_WString& path) {
    const Ze_AString bytes(path, -1, 65001);
    const char* p = bytes;
    std::error_code error;
    return p != nullptr && std::filesystem::exists(std::filesystem::path(p), error);
}
}  // namespace

Ze_LibItem::~Ze_LibItem() {
    if (m_module.GetRefs() > 0)
        (void)m_module.FreeFrameModule();
}

Ze_Result Ze_PlatformGlobalMng::LoadComponentDll(const Ze_WString& path, const Ze_WString& version,
                                                 const Ze_WString& url, const Ze_WString& module,
                                                 const Ze_WString& name) {
    Ze_Result result;
    const bool baseFromModule = !module.IsEmpty();
    const Ze_WString base = baseFromModule ? module : name;
    if (base.IsEmpty()) {
        result.AddMsg(ze_ErrLoadComponentDll, u"[NULL].dll");
        return result;
    }
    std::lock_guard<std::recursive_mutex> lock(m_libLock);
    if (!name.IsEmpty() && FindLibItem(name) >= 0)
        return Ze_Result(ze_ErrLibraryLoaded);
    auto item = std::make_unique<Ze_LibItem>();
    Ze_WString file = base;
    file += u"U";
    result = item->GetModule().LoadFrameModule(path, file, static_cast<int>(version.ToInteger()));
    if (result.GetLastCode() == 0 && item->GetModule().GetRefs() > 0) {
        if (!name.IsEmpty())
            item->GetNames().Add(name);
        m_libraries.push_back(std::move(item));
        return {};
    }
    if (!baseFromModule && !FileExists(item->GetModule().GetPath()))
        return {};
    result.AddMsg(ze_ErrLoadComponentDll, FailedLibraryText(url, base));
    return result;
}

long Ze_PlatformGlobalMng::FindLibItem(const Ze_WString& name) {
    std::lock_guard<std::recursive_mutex> lock(m_libLock);
    for (std::size_t i = 0; i < m_libraries.size(); ++i) {
        if (m_libraries[i]->GetNames().Find(name) >= 0)
            return static_cast<long>(i);
    }
    return -1;
}

Ze_LibItem* Ze_PlatformGlobalMng::GetLibItem(int index) {
    std::lock_guard<std::recursive_mutex> lock(m_libLock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_libraries.size())
        return nullptr;
    return m_libraries[static_cast<std::size_t>(index)].get();
}

int Ze_PlatformGlobalMng::GetLibCount() {
    std::lock_guard<std::recursive_mutex> lock(m_libLock);
    return static_cast<int>(m_libraries.size());
}

void* Ze_PlatformGlobalMng::CreateFrameObject(const Ze_WString& typeName, const Ze_WString& name) {
    std::lock_guard<std::recursive_mutex> lock(m_libLock);
    for (const std::unique_ptr<Ze_LibItem>& item : m_libraries) {
        void* object = item->GetModule().CreateFrameObject(typeName, name);
        if (object == nullptr)
            continue;
        if (!name.IsEmpty() && item->GetNames().Find(name) < 0)
            item->GetNames().Add(name);
        return object;
    }
    return nullptr;
}

void Ze_PlatformGlobalMng::FreeAllComponentDll() {
    std::lock_guard<std::recursive_mutex> lock(m_libLock);
    m_libraries.clear();
}
