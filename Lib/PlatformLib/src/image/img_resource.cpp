// The platform manager's image resources: one image list per resource
// group, found by the group's base URL without regard to case.
#include <utility>

#include "ze_imgresource.h"

Ze_ImgResource::~Ze_ImgResource() = default;

void Ze_ImgResource::Set(const Ze_ImgResource* other) {
    if (other == nullptr || other == this)
        return;
    m_list.Assign(&other->m_list);
    m_group.SetDescription(other->m_group);
}

Ze_ImgResourceList::~Ze_ImgResourceList() = default;

Ze_ImgResource* Ze_ImgResourceList::GetItem(int index) const {
    return index >= 0 && index < Count() ? m_resources[static_cast<std::size_t>(index)].get() : nullptr;
}

int Ze_ImgResourceList::FindResourceW(const Ze_WString& key) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_resources[static_cast<std::size_t>(i)]->GetKey().CompareNoCase(key) == 0)
            return i;
    }
    return -1;
}

Ze_ImgResource* Ze_ImgResourceList::Add(std::unique_ptr<Ze_ImgResource> resource) {
    if (!resource)
        return nullptr;
    m_resources.push_back(std::move(resource));
    return m_resources.back().get();
}
