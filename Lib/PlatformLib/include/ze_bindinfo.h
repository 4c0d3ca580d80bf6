// Ze_BindInfo and Ze_BindInfoList: one binding of a component property to a
// dataset column, and the bindings of one dataset component. Bindings are
// small pooled objects held by copy-on-write lists, so handing a list on
// copies no binding. The dataset is not stored: it is the dataset component
// whose list holds the binding. A list numbers its bindings as they are
// added (a serial that only grows, so the list is in serial order), which
// lets a walk over the list find its place again after a handler changed it.
// A binding holds its context weakly: a context that ended without taking
// its bindings along (see Ze_Context::DropBindings) reads as gone, and its
// bindings are passed over.
#pragma once

#include <cstdint>

#include "ze_context_ref.h"
#include "ze_objlist.h"
#include "ze_string.h"

class Ze_Context;

class Ze_BindInfo {
public:
    Ze_BindInfo() = default;
    Ze_BindInfo(const Ze_WString& columnId, const Ze_WString& componentId, const Ze_WString& propertyName,
                Ze_Context* context)
        : m_columnId(columnId),
          m_componentId(componentId),
          m_propertyName(propertyName),
          m_context(Ze_ContextRef::Of(context)) {}
    Ze_BindInfo(const Ze_BindInfo& other) { Set(other); }
    Ze_BindInfo& operator=(const Ze_BindInfo& other) {
        Set(other);
        return *this;
    }
    virtual ~Ze_BindInfo() = default;

    // Empties the texts and forgets the context.
    void Clear();
    // Copies the fields and the serial; a null or identical source changes
    // nothing.
    int Set(const Ze_BindInfo* other);
    int Set(const Ze_BindInfo& other) { return Set(&other); }
    // 0 for the same object; otherwise the contexts (by address), then the
    // component ids and property names, case ignored. The column is not
    // compared: one component property has one binding per dataset.
    int Compare(const Ze_BindInfo& other) const;

    const Ze_WString& GetColumnId() const noexcept { return m_columnId; }
    const Ze_WString& GetComponentId() const noexcept { return m_componentId; }
    const Ze_WString& GetPropertyName() const noexcept { return m_propertyName; }
    // The context while it lives, else null.
    Ze_Context* GetContext() const noexcept { return m_context.Get(); }
    // Whether the binding was made for context (alive or not).
    bool IsOf(const Ze_Context* context) const noexcept { return m_context.Names(context); }
    // The number the holding list gave the binding; 0 outside a list.
    std::uint64_t GetSerial() const noexcept { return m_serial; }

    // Pool hooks: construct and destroy in place.
    static void* InitWithMemory(void* memory);
    static void FreeWithMemory(void* item);

private:
    friend class Ze_BindInfoList;

    Ze_WString m_columnId;
    Ze_WString m_componentId;
    Ze_WString m_propertyName;
    Ze_ContextRef m_context;
    std::uint64_t m_serial = 0;
};

// Unsorted: bindings stay in the order they were added.
class Ze_BindInfoList : public Ze_ObjList {
public:
    Ze_BindInfoList() noexcept;
    Ze_BindInfoList(const Ze_BindInfoList& other) noexcept = default;
    Ze_BindInfoList& operator=(const Ze_BindInfoList& other) noexcept = default;
    ~Ze_BindInfoList() = default;

    // The index of the appended copy, which takes the next serial.
    int Add(const Ze_BindInfo& binding);
    // 0 when the first equal binding was removed, -1 when there is none.
    int Delete(const Ze_BindInfo& binding);
    const Ze_BindInfo* GetItem(int index) const noexcept {
        return static_cast<const Ze_BindInfo*>(Ze_ObjList::GetItem(index));
    }
    Ze_BindInfo* GetSafeItem(int index) { return static_cast<Ze_BindInfo*>(Ze_ObjList::GetSafeItem(index)); }
    // Out of range: one shared empty binding.
    const Ze_BindInfo& operator[](int index) const noexcept;
    // Share / append the other's entries; a null list changes nothing. The
    // count. Appended entries take new serials.
    int Assign(const Ze_BindInfoList* other);
    int Append(const Ze_BindInfoList* other);
    // Removes every binding made for context (alive or not); the number
    // removed.
    int DeleteContext(const Ze_Context* context);

    // The serial the last binding added took (0 before any).
    std::uint64_t GetLastSerial() const noexcept { return m_lastSerial; }
    // The index of the first binding whose serial is above serial, or -1.
    int FindAfter(std::uint64_t serial) const;
    // Whether the binding with that serial is still in the list.
    bool Holds(std::uint64_t serial) const;

private:
    std::uint64_t m_lastSerial = 0;
};
