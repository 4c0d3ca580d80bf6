// The platform manager's component libraries: loading a plug-in library by
// module name with the version the caller asks for, the default libraries
// and those of the definition's Container element, finding or asking the
// library that serves a type name, and freeing them.
//
// Module names come from outside text (the definition), so a library is
// loaded only by a plain base name from the directory the caller gives.
#include <filesystem>
#include <string>

#include "global/plain_base_name.h"
#include "ze_context_codes.h"
#include "ze_frameobject.h"
#include "ze_platformglobal.h"

namespace {
// The libraries every application's container loads first.
constexpr const char16_t* kDefaultModules[] = {u"ZeComctl", u"ZeTabDiv"};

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

bool IsComponentElement(const Ze_DOMElement* child) {
    return child != nullptr && child->tag.CompareNoCase(u"Component") == 0;
}
}  // namespace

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
    if (!ZeIsPlainBaseName(base)) {
        result.AddMsg(ze_ErrLoadComponentDll, FailedLibraryText(url, base));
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
        m_libraries.Add(std::move(item));
        return {};
    }
    if (!baseFromModule && !FileExists(item->GetModule().GetPath()))
        return {};
    result.AddMsg(ze_ErrLoadComponentDll, FailedLibraryText(url, base));
    return result;
}

Ze_Result Ze_PlatformGlobalMng::LoadDefaultComponentDll(const Ze_WString& path, const Ze_WString& version,
                                                        const Ze_WString& url) {
    Ze_Result result;
    for (const char16_t* module : kDefaultModules)
        result = LoadComponentDll(path, version, url, Ze_WString(module), Ze_WString());
    return result;
}

Ze_Result Ze_PlatformGlobalMng::LoadAllComponentDll(const Ze_WString& componentPath, const Ze_DOMElement* container) {
    if (container == nullptr)
        return Ze_Result(-1);
    // A Container without Version asks for the interface version that the
    // component plug-ins report, as the adapter libraries do; version 0
    // would refuse every library.
    Ze_WString version = container->attrs.Str(u"Version");
    if (version.IsEmpty())
        version = Ze_WString::FromInteger(ze_FrameVersionComponent);
    const Ze_WString& url = container->attrs.Str(u"URL");
    // The default libraries load from the component directory too: no
    // library is looked for anywhere else.
    Ze_Result result = LoadDefaultComponentDll(componentPath, version, url);
    if (result.GetLastCode() < 0)
        return result;
    const Ze_DOMElemList& children = container->children;
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (IsComponentElement(child))
            result =
                LoadComponentDll(componentPath, version, url, child->attrs.Str(u"Module"), child->attrs.Str(u"Name"));
    }
    return result;
}

long Ze_PlatformGlobalMng::FindLibItem(const Ze_WString& name) {
    std::lock_guard<std::recursive_mutex> lock(m_libLock);
    return m_libraries.FindLibrary(name);
}

Ze_LibItem* Ze_PlatformGlobalMng::GetLibItem(int index) {
    std::lock_guard<std::recursive_mutex> lock(m_libLock);
    return m_libraries.GetItem(index);
}

int Ze_PlatformGlobalMng::GetLibCount() {
    std::lock_guard<std::recursive_mutex> lock(m_libLock);
    return m_libraries.Count();
}

long Ze_PlatformGlobalMng::AddLib(std::unique_ptr<Ze_LibItem> item) {
    std::lock_guard<std::recursive_mutex> lock(m_libLock);
    return m_libraries.Add(std::move(item));
}

void* Ze_PlatformGlobalMng::CreateFrameObject(const Ze_WString& typeName, const Ze_WString& name) {
    std::lock_guard<std::recursive_mutex> lock(m_libLock);
    for (int i = 0; i < m_libraries.Count(); ++i) {
        Ze_LibItem* item = m_libraries.GetItem(i);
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
    FreeAllComponentDll(nullptr);
}

void Ze_PlatformGlobalMng::FreeAllComponentDll(const Ze_DOMElement* container) {
    std::lock_guard<std::recursive_mutex> lock(m_libLock);
    if (container == nullptr) {
        m_libraries.Clear();
        return;
    }
    const Ze_DOMElemList& children = container->children;
    for (int i = children.Count() - 1; i >= 0; --i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (IsComponentElement(child))
            m_libraries.Remove(m_libraries.FindLibrary(child->attrs.Str(u"Name")));
    }
}
