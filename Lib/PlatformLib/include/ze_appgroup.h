// Application groups: the application, data and resource groups of the
// application definition. Forms, scripts and images are named by
// group-relative URLs ("prefix::path"); a group maps them to its server
// location and says how its files are cached. An application group holds
// script and resource sub-groups and the image lists of its resource
// packages, one per device key.
//
// Group lists share their groups: a list made by Assign or Append holds the
// same groups as its source, and a group lives as long as some list holds it.
#pragma once

#include <memory>
#include <vector>

#include "ze_cachelevel.h"
#include "ze_imagelistgroup.h"
#include "ze_string.h"
#include "ze_variable.h"

class Ze_Context;
class Ze_DOMElement;
class Ze_AppGroup;

// Which sub-groups a group-relative name is looked up among.
enum ZeFileType : int {
    ZE_FILE_SCRIPT = 0,    // script sub-groups
    ZE_FILE_RESOURCE = 1,  // resource sub-groups
};

class Ze_AppGroupList {
public:
    Ze_AppGroupList() = default;
    Ze_AppGroupList(const Ze_AppGroupList& other) = default;
    Ze_AppGroupList& operator=(const Ze_AppGroupList& other) = default;
    Ze_AppGroupList& operator=(const Ze_AppGroupList* other);
    virtual ~Ze_AppGroupList();

    // Takes the group; answers its index (-1 for null).
    int Add(std::unique_ptr<Ze_AppGroup> group);
    int Count() const noexcept { return static_cast<int>(m_groups.size()); }
    // Null out of range.
    Ze_AppGroup* GetItem(int index) const;
    Ze_AppGroup* operator[](int index) const { return GetItem(index); }
    // Lets go of every group (deleting those no other list holds).
    void Clear() { m_groups.clear(); }
    // Holds the other list's groups instead of / besides its own; null
    // changes nothing. Answer the count.
    int Assign(const Ze_AppGroupList* other);
    int Append(const Ze_AppGroupList* other);

    // The first group whose prefix equals prefix without regard to case;
    // an empty prefix looks for "none". Null when none.
    Ze_AppGroup* GetGroupFromPrefix(const Ze_WString& prefix) const;
    // The group of the prefix in "prefix::path" (or of "none" without one).
    Ze_AppGroup* GetGroupFromID(const Ze_WString& url) const;

    // ---- image lists of the resource groups
    // Every group gets an image list for the device key. Answers 1.
    int AddDevice(const Ze_WString& deviceKey);
    // 1 when every group's image list of the key is loaded.
    int IsLoadCompletedImage(const Ze_WString& deviceKey) const;
    // The first group's answer that is not null, or null.
    Ze_ImageItemList* GetNotLoadImageList(Ze_AppGroup** subGroup, const Ze_WString& deviceKey) const;

private:
    std::vector<std::shared_ptr<Ze_AppGroup>> m_groups;
};

class Ze_AppGroup {
public:
    Ze_AppGroup();
    Ze_AppGroup(const Ze_AppGroup&) = delete;
    Ze_AppGroup& operator=(const Ze_AppGroup&) = delete;
    virtual ~Ze_AppGroup();

    // The image lists made later belong to context; restarts the walk over
    // the resource sub-groups.
    void Init(Ze_Context* context);
    // Frees the image lists.
    void Clear();

    // ---- reading the definition: 0 for a null element, else 1
    // An AppGroup element with Script and Resource children; codePage is the
    // application's, deviceKey names the image list each Resource child adds.
    int SetAppGroup(unsigned int codePage, const Ze_DOMElement* element, const Ze_WString& deviceKey);
    // A DataGroup element.
    int SetDataGroup(const Ze_DOMElement* element);
    // The Resource element of the definition.
    int SetResGroup(const Ze_DOMElement* element);

    // Splits "prefix::rest" at its first "::" (at index 2 or later): 1;
    // else prefix empty and rest the text: 0.
    static int SeperateAppGroupID(const Ze_WString& text, Ze_WString& prefix, Ze_WString& rest);

    // ---- URLs
    // The first sub-group of the kind with the prefix (empty: this group's
    // own prefix), without regard to case; null when none.
    Ze_AppGroup* GetAppGroup(ZeFileType type, const Ze_WString& prefix) const;
    // The base URL of the only sub-group of the kind, or of the first one
    // with the prefix (empty: "none"); empty when none.
    Ze_WString GetBaseURL(ZeFileType type, const Ze_WString& prefix) const;
    // The URL of a group-relative name: a URL with a scheme stays as it is;
    // otherwise the sub-group's base URL followed by the path (a local base
    // with '\' joins with '\' and turns every '/' into '\').
    void MakeURL(Ze_WString& out, const Ze_WString& url, ZeFileType type) const;
    // The cache file extension for url: "log" for a URL with a scheme or
    // when no sub-group serves its prefix.
    Ze_WString GetExt(const Ze_WString& url, ZeFileType type) const;

    // ---- image lists, one per device key
    // Restarts the walk over the resource sub-groups and adds a list for the
    // key unless one exists; nothing without resource sub-groups. Answers 1.
    int AddImageList(const Ze_WString& deviceKey);
    // Null without resource sub-groups or without a list of the key.
    Ze_ImageItemList* GetImageList(const Ze_WString& deviceKey) const;
    // 1 without resource sub-groups; else 0 when a list of the key is not
    // loaded yet.
    int IsLoadCompletedImage(const Ze_WString& deviceKey) const;
    // Steps to the next resource sub-group (stored in subGroup) and answers
    // the first unloaded list of the key; null once every resource sub-group
    // was handed out, or without any.
    Ze_ImageItemList* GetNotLoadImageList(Ze_AppGroup** subGroup, const Ze_WString& deviceKey);

    // Takes the other group's attributes, variables and sub-groups (shared);
    // the image lists stay this group's own.
    void SetDescription(const Ze_AppGroup& other);

    // ---- attributes
    const Ze_WString& GetTitle() const noexcept { return m_title; }
    // The prefix as the definition gives it ("none" when absent). The cache
    // manager names a directory after it and refuses names that are not
    // plain file names.
    const Ze_WString& GetPrefix() const noexcept { return m_prefix; }
    void SetPrefix(const Ze_WString& prefix) { m_prefix = prefix; }
    const Ze_WString& GetExtension() const noexcept { return m_extension; }
    const Ze_WString& GetBaseURL() const noexcept { return m_baseURL; }
    void SetBaseURL(const Ze_WString& url) { m_baseURL = url; }
    const Ze_WString& GetVersion() const noexcept { return m_version; }
    unsigned int GetCodePage() const noexcept { return m_codePage; }
    const Ze_WString& GetGroupID() const noexcept { return m_groupID; }
    ZE_CACHELEVEL GetCacheLevel() const noexcept { return m_cacheLevel; }
    // Save type of input datasets without one: 1 "all", 2 "update", else 0.
    int GetTrMethod() const noexcept { return m_trMethod; }
    Ze_VariableList* GetVariableList() noexcept { return &m_variables; }
    Ze_AppGroupList& GetScriptGroups() noexcept { return m_scriptGroups; }
    Ze_AppGroupList& GetResourceGroups() noexcept { return m_resourceGroups; }
    Ze_ImageListGroup& GetImageLists() noexcept { return m_imageLists; }

private:
    // The sub-groups of a kind; null for an unknown kind.
    const Ze_AppGroupList* SubGroups(ZeFileType type) const;
    // A Script or Resource child, with the attributes it leaves out taken
    // from this group.
    std::unique_ptr<Ze_AppGroup> MakeSubGroup(const Ze_DOMElement& child) const;

    Ze_WString m_title;
    Ze_WString m_prefix;
    Ze_WString m_extension;
    Ze_WString m_baseURL;
    Ze_WString m_version;
    unsigned int m_codePage;
    Ze_WString m_groupID;
    ZE_CACHELEVEL m_cacheLevel = ZE_CACHE_SESSION;
    int m_trMethod = 0;
    Ze_ImageListGroup m_imageLists;
    Ze_VariableList m_variables;
    Ze_AppGroupList m_scriptGroups;
    Ze_AppGroupList m_resourceGroups;
    int m_nextResource = -1;
};
