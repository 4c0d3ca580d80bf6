// The platform manager: the one object of the process, its list of
// applications keyed by start URL, and Clear, which takes the shared state
// down in the order that keeps every user ahead of what it uses: requests
// first, libraries last.
#include <algorithm>

#include "ze_cachemng.h"
#include "ze_platformglobal.h"

Ze_PlatformGlobalList::Ze_PlatformGlobalList() = default;

Ze_PlatformGlobalList::~Ze_PlatformGlobalList() = default;

Ze_PlatformGlobal* Ze_PlatformGlobalList::GetItem(int index) const {
    return index >= 0 && index < Count() ? m_applications[static_cast<std::size_t>(index)].get() : nullptr;
}

int Ze_PlatformGlobalList::FindPlatformGlobal(const Ze_WString& name) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_applications[static_cast<std::size_t>(i)]->GetName().CompareNoCase(name) == 0)
            return i;
    }
    return -1;
}

Ze_PlatformGlobalMng::Ze_PlatformGlobalMng() : m_cacheMng(std::make_unique<Ze_CacheMng>()) {
    m_cacheMng->SetRealMode(::IsRealMode());
}

Ze_PlatformGlobalMng::~Ze_PlatformGlobalMng() {
    (void)Clear();
}

Ze_PlatformGlobalMng* GetPlatformGlobalMng() {
    // The one manager of the process, made on first use.
    static Ze_PlatformGlobalMng manager;
    return &manager;
}

Ze_Result Ze_PlatformGlobalMng::Clear() {
    // Every request stops and goes while the adapters that made its
    // protocol object are still there.
    m_cacheMng->Clear();
    m_fonts.Clear();
    m_imgResources.Clear();
    (void)DestroyAllPlatformGlobal();
    FreeAllComponentDll(nullptr);
    return {};
}

Ze_PlatformGlobal* Ze_PlatformGlobalMng::GetPlatformGlobal(const Ze_WString& name) {
    if (Ze_PlatformGlobal* existing = GetItem(FindPlatformGlobal(name))) {
        existing->SetExistPlatformGlobal(1);
        return existing;
    }
    auto application = std::make_unique<Ze_PlatformGlobal>();
    application->SetName(name);
    application->SetExistPlatformGlobal(0);
    m_applications.push_back(std::move(application));
    return m_applications.back().get();
}

Ze_Result Ze_PlatformGlobalMng::DestroyPlatformGlobal(Ze_PlatformGlobal* application) {
    const auto found = std::find_if(m_applications.begin(), m_applications.end(),
                                    [application](const auto& held) { return held.get() == application; });
    if (found != m_applications.end())
        m_applications.erase(found);
    return {};
}

Ze_Result Ze_PlatformGlobalMng::DestroyAllPlatformGlobal() {
    for (const std::unique_ptr<Ze_PlatformGlobal>& application : m_applications)
        application->Clear();
    m_applications.clear();
    return {};
}

Ze_ImgResource* Ze_PlatformGlobalMng::AddImgResource() {
    return m_imgResources.Add(std::make_unique<Ze_ImgResource>());
}

Ze_ImgResource* Ze_PlatformGlobalMng::GetImgResource(const Ze_WString& key) {
    if (Ze_ImgResource* found = m_imgResources.GetItem(m_imgResources.FindResourceW(key)))
        return found;
    Ze_ImgResource* added = AddImgResource();
    if (added != nullptr)
        added->GetGroup().SetBaseURL(key);
    return added;
}
