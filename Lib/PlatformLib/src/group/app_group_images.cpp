// The image lists of an application group, one per device key, and the walk
// over its resource sub-groups that hands out the packages still to load.
#include "ze_appgroup.h"

int Ze_AppGroup::AddImageList(const Ze_WString& deviceKey) {
    if (m_resourceGroups.Count() > 0) {
        m_nextResource = -1;
        m_imageLists.Add(nullptr, deviceKey);
    }
    return 1;
}

Ze_ImageItemList* Ze_AppGroup::GetImageList(const Ze_WString& deviceKey) const {
    if (m_resourceGroups.Count() == 0)
        return nullptr;
    return m_imageLists.GetItem(deviceKey);
}

int Ze_AppGroup::IsLoadCompletedImage(const Ze_WString& deviceKey) const {
    if (m_resourceGroups.Count() == 0)
        return 1;
    return m_imageLists.IsLoadCompletedData(deviceKey);
}

Ze_ImageItemList* Ze_AppGroup::GetNotLoadImageList(Ze_AppGroup** subGroup, const Ze_WString& deviceKey) {
    if (m_nextResource + 1 >= m_resourceGroups.Count())
        return nullptr;
    ++m_nextResource;
    if (subGroup != nullptr)
        *subGroup = m_resourceGroups.GetItem(m_nextResource);
    return m_imageLists.GetNotLoadImageList(deviceKey);
}
