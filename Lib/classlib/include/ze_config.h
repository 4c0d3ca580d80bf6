// Configurations: named sections of id=value items, read and written as an
// INI-style text file or as a compact binary stream.
//
// Section ids are matched ignoring ASCII case; items keep file order and an
// item id may occur twice in a section (AddItem appends).
#pragma once

#include "ze_buffer.h"
#include "ze_namedstr.h"
#include "ze_objlist.h"
#include "ze_string.h"

class Ze_ConfigSection : public Ze_NamedStrList {
public:
    Ze_ConfigSection() : Ze_NamedStrList(0) {}
    Ze_ConfigSection(const Ze_ConfigSection& other) = default;
    // Shares the items and copies the id.
    Ze_ConfigSection& operator=(const Ze_ConfigSection& other);

    // The section's id; Id(index) is an item's id.
    const Ze_WString& Id() const noexcept { return m_id; }
    using Ze_NamedStrList::Id;
    // -1 for null, else 0.
    int SetId(const char16_t* id);
    int SetId(const Ze_WString& id);
    // Drops the own items, copies the id and shares the other's items; 0.
    int Assign(const Ze_ConfigSection& other);
    // Appended even when the id exists; the index, or -1 for an empty id.
    int AddItem(const Ze_WString& id, const Ze_WString& value);
    // Replaces an existing id's value (0), else AddItem's result.
    int SetItem(const Ze_WString& id, const Ze_WString& value);

    static void InitWithMemory(Ze_ConfigSection* p);
    static void FreeWithMemory(Ze_ConfigSection* p);

private:
    Ze_WString m_id;
};

class Ze_ConfigSectionHandler : public Ze_ListObjHandler {
public:
    Ze_ConfigSectionHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Section ids compared ignoring ASCII case; the key is a section.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_ConfigSectionList : public Ze_ObjList {
public:
    Ze_ConfigSectionList();
    Ze_ConfigSectionList(const Ze_ConfigSectionList& other);
    Ze_ConfigSectionList& operator=(const Ze_ConfigSectionList& other);
    ~Ze_ConfigSectionList();

    // No sections, lastError 0.
    void Clear();
    // First section with the id (ignoring case), or -1.
    int FindId(const char16_t* id) const;
    // 0 when the section exists, else the index of a new empty section.
    int AddSection(const Ze_WString& id);
    // Appends the other's sections (shared); null gives 0, else the count.
    int Append(const Ze_ConfigSectionList* other);
    const Ze_ConfigSection* GetItems(int index) const;
    Ze_ConfigSection* GetSafeItems(int index);
    const Ze_ConfigSection& GetItemNN(int index) const;
    const Ze_ConfigSection& operator[](int index) const { return GetItemNN(index); }

    // The text file at the device path (8-bit text of the process code
    // page); the number of sections, or -1 (lastError set when the open
    // failed).
    int Load(const char16_t* path);
    // Replaces the file whole (see osl/files/replacing_file.h); the number
    // of sections, or -1 with the platform's last error set and the old
    // file untouched.
    int Save(const char16_t* path) const;
    // The binary stream: per section a 32-bit item count, the id's length
    // and UTF-16 text, then each item's length and "id=value" text. Load
    // gives the number of sections, or -1 for a truncated or damaged stream
    // (the list is then empty).
    int LoadFromStream(const Ze_Buffer& buffer);
    int SaveToStream(Ze_Buffer& buffer) const;

    static Ze_ConfigSectionHandler _ZeConfigSectionHandler;

    // The system error code of the last failed open in Load.
    int lastError = 0;

protected:
    // The section with the id, added when missing; null when no memory is left.
    Ze_ConfigSection* SectionFor(const Ze_WString& id);
};

class Ze_Config : public Ze_ConfigSectionList {
public:
    Ze_Config() = default;
    Ze_Config(const Ze_Config& other) = default;
    Ze_Config& operator=(const Ze_Config& other) = default;
    ~Ze_Config() = default;

    // Empty configuration, both error fields 0.
    void Clear();
    // Clear, then the other's sections (shared); the file name stays.
    int Assign(const Ze_Config& other);
    int AddSection(const char16_t* id);
    int AddSection(const Ze_WString& id) { return Ze_ConfigSectionList::AddSection(id); }

    // Creates the section when missing, then sets the item; -1 when the
    // section cannot be had.
    int SetItem(const Ze_WString& section, const Ze_WString& id, const Ze_WString& value);
    int SetItem(const Ze_WString& section, const Ze_WString& id, const char16_t* value);
    int SetItem(const Ze_WString& section, const Ze_WString& id, char16_t value);
    int SetItem(const Ze_WString& section, const Ze_WString& id, int value);
    int SetItem(const Ze_WString& section, const Ze_WString& id, double value);
    int SetItem(const char16_t* section, const char16_t* id, const Ze_WString& value);
    int SetItem(const char16_t* section, const char16_t* id, const char16_t* value);
    int SetItem(const char16_t* section, const char16_t* id, char16_t value);
    int SetItem(const char16_t* section, const char16_t* id, int value);
    int SetItem(const char16_t* section, const char16_t* id, double value);

    int GetSectionCount() const { return Count(); }
    const Ze_ConfigSection* GetSection(const char16_t* id) const;
    const Ze_ConfigSection* GetSection(int index) const { return GetItems(index); }
    Ze_ConfigSection* GetSafeSection(const char16_t* id);

    // The item's value, or null.
    const Ze_WString* GetItem(const char16_t* section, const char16_t* id) const;
    const Ze_WString* GetItem(int section, int item) const;
    // The value, or a static empty string.
    const Ze_WString& GetItemNN(const char16_t* section, const char16_t* id) const;
    const Ze_WString& GetItemNN(int section, int item) const;
    // A writable value, or null.
    Ze_WString* GetSafeItem(const char16_t* section, const char16_t* id);

    // Renames and deletions; 0 in every case.
    int ChangeSectionId(const char16_t* oldId, const char16_t* newId);
    int ChangeSectionId(const char16_t* oldId, const Ze_WString& newId);
    int ChangeItemId(const char16_t* section, const char16_t* oldId, const char16_t* newId);
    int ChangeItemId(const char16_t* section, const char16_t* oldId, const Ze_WString& newId);
    int DelSection(const char16_t* id);
    int DelItem(const char16_t* section, const char16_t* id);

    // Remembers path as the file name; the list's result, lastError copied
    // from the list on failure.
    int Load(const char16_t* path);
    // Writes to path, or to the file name of the last Load when path is null.
    int Save(const char16_t* path) const;
    int LoadFromStream(const Ze_Buffer& buffer) { return Ze_ConfigSectionList::LoadFromStream(buffer); }
    int SaveToStream(Ze_Buffer& buffer) const { return Ze_ConfigSectionList::SaveToStream(buffer); }

    const Ze_WString& GetFileName() const noexcept { return fileName; }

    // The list's error after a failed Load.
    int lastError = 0;
    Ze_WString fileName;
};
