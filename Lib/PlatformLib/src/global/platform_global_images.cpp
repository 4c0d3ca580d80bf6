// The image packages of an application: the program asks for one package
// after another until none is left. The resource group's package comes
// first (its list is the platform manager's resource for the group's URL,
// shared by every application of that URL), then the lists of the
// application groups for the device's agent text.
#include "ze_cachemng.h"
#include "ze_commbase.h"
#include "ze_imageitemlist.h"
#include "ze_platformglobal.h"

namespace {
constexpr char16_t kImageRequest[] = u"OrvaImage";

Ze_WString AgentText(Ze_CacheMng* cache) {
    return cache != nullptr ? cache->GetAgentInfo() : Ze_WString();
}
}  // namespace

Ze_ImageItemList* Ze_PlatformGlobal::GetImageList(Ze_CommBase* requester, Ze_ImageItemList** list, Ze_Result& result) {
    if (requester != nullptr)
        requester->SetRequestName(kImageRequest);
    if (m_resourceImages == nullptr) {
        if (Ze_ImgResource* resource = GetPlatformGlobalMng()->GetImgResource(m_resourceGroup.GetBaseURL()))
            m_resourceImages = &resource->GetImageList();
    }
    if (!m_resourceGroup.GetBaseURL().IsEmpty() && m_resourceImages != nullptr &&
        m_resourceImages->IsLoadCompletedData() == 0) {
        m_resourceGroup.SetPrefix(Ze_WString());
        return StartImageDownload(requester, m_resourceImages, &m_resourceGroup, list, result);
    }
    Ze_AppGroup* subGroup = nullptr;
    if (Ze_ImageItemList* next = m_appGroups.GetNotLoadImageList(&subGroup, AgentText(GetCacheMng())))
        return StartImageDownload(requester, next, subGroup, list, result);
    result.Clear();
    return nullptr;
}

Ze_ImageItemList* Ze_PlatformGlobal::StartImageDownload(Ze_CommBase* requester, Ze_ImageItemList* images,
                                                        Ze_AppGroup* group, Ze_ImageItemList** list,
                                                        Ze_Result& result) {
    if (list != nullptr)
        *list = images;
    Ze_CacheMng* cache = GetCacheMng();
    Ze_Result started = cache != nullptr && group != nullptr
                            ? cache->GetAppGroup(requester, *GetShareVarList(), group, nullptr)
                            : Ze_Result(-1);
    if (started.GetLastCode() >= 0) {
        result.Clear();
        return images;
    }
    result.Set(started);
    result.AddMsg(ze_ErrImageNotFound, group != nullptr ? group->GetBaseURL() : Ze_WString());
    return nullptr;
}

int Ze_PlatformGlobal::IsLoadCompletedImage() {
    if (!m_resourceGroup.GetBaseURL().IsEmpty() &&
        (m_resourceImages == nullptr || m_resourceImages->IsLoadCompletedData() == 0))
        return 0;
    return m_appGroups.IsLoadCompletedImage(AgentText(GetCacheMng()));
}

Ze_ImageItemList* Ze_PlatformGlobal::GetAppImgList(const char16_t* prefix) {
    Ze_AppGroup* group = GetAppGroup(prefix);
    return group != nullptr ? group->GetImageList(AgentText(GetCacheMng())) : nullptr;
}
