// Image resources of the platform manager: the image list of one resource
// group together with a description of that group, whose base URL is the
// resource's key, and the list that finds a resource by that key. The list
// owns its resources.
#pragma once

#include <memory>
#include <vector>

#include "ze_appgroup.h"
#include "ze_imageitemlist.h"
#include "ze_string.h"

class Ze_ImgResource {
public:
    Ze_ImgResource() = default;
    Ze_ImgResource(const Ze_ImgResource&) = delete;
    Ze_ImgResource& operator=(const Ze_ImgResource&) = delete;
    virtual ~Ze_ImgResource();

    // Takes the other resource's items (shared until either list writes)
    // and its group's description; null or this changes nothing.
    void Set(const Ze_ImgResource* other);
    void Set(const Ze_ImgResource& other) { Set(&other); }

    Ze_ImageItemList& GetImageList() noexcept { return m_list; }
    Ze_AppGroup& GetGroup() noexcept { return m_group; }
    const Ze_AppGroup& GetGroup() const noexcept { return m_group; }
    // The key: the group's base URL.
    const Ze_WString& GetKey() const noexcept { return m_group.GetBaseURL(); }

private:
    Ze_ImageItemList m_list;
    Ze_AppGroup m_group;
};

class Ze_ImgResourceList {
public:
    Ze_ImgResourceList() = default;
    Ze_ImgResourceList(const Ze_ImgResourceList&) = delete;
    Ze_ImgResourceList& operator=(const Ze_ImgResourceList&) = delete;
    virtual ~Ze_ImgResourceList();

    int Count() const noexcept { return static_cast<int>(m_resources.size()); }
    // Null out of range.
    Ze_ImgResource* GetItem(int index) const;
    Ze_ImgResource* GetSafeItem(int index) const { return GetItem(index); }
    // Index of the first resource whose key equals key without regard to
    // case; -1 when none.
    int FindResourceW(const Ze_WString& key) const;
    // Takes the resource; answers it (null for null).
    Ze_ImgResource* Add(std::unique_ptr<Ze_ImgResource> resource);
    // Deletes every resource.
    void Clear() { m_resources.clear(); }

private:
    std::vector<std::unique_ptr<Ze_ImgResource>> m_resources;
};
