// Ze_ComponentWrapper holds one component that a plug-in library created:
// the names it was asked for under, its creation through the loaded
// libraries, and the calls the context forwards to it. The wrapper owns the
// component and deletes it through its virtual destructor, never through
// the library, since plug-ins and the platform library share one heap.
// Ze_ComponentWrapperList is a context's wrappers in creation order; it owns
// them, so that a wrapper ends when it leaves the list.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "ze_component.h"
#include "ze_fontinfo.h"
#include "ze_result.h"
#include "ze_string.h"

class Ze_Container;
class Ze_LibItem;

class Ze_ComponentWrapper {
public:
    Ze_ComponentWrapper() = default;
    Ze_ComponentWrapper(const Ze_ComponentWrapper&) = delete;
    Ze_ComponentWrapper& operator=(const Ze_ComponentWrapper&) = delete;
    // Frees a component it still holds.
    virtual ~Ze_ComponentWrapper();
    // Frees the component's native side and lets it go; success.
    virtual Ze_Result FreeComponent();

    // Asks the loaded libraries for the plug-in object of typeName.
    Ze_Result CreateObject(Ze_Container* container, const Ze_WString& id, const Ze_WString& name,
                           const Ze_WString& typeName);
    // Persistent data first, then the component's creation from attributes.
    Ze_Result CreateComponent(const Ze_WString& id, const Ze_NamedStrList* attributes, const Ze_DOMElement* contents,
                              const Ze_WString* persistData, int controlId, int designTime);
    // The component's native side, then the component itself; -1 without one.
    Ze_Result DestroyComponent();
    // The component withdraws until DestroyComponent (Ze_Component::Withdraw).
    void Withdraw();

    Ze_Component* GetComponent() const noexcept { return m_component; }
    int IsInited() const noexcept { return m_component != nullptr ? 1 : 0; }
    const Ze_WString& GetID() const noexcept { return m_id; }
    const Ze_WString& GetName() const noexcept { return m_name; }
    const Ze_WString& GetTypeName() const noexcept { return m_typeName; }
    Ze_Container* GetContainer() const noexcept { return m_container; }
    int GetControlId() const noexcept { return m_controlId; }
    void SetControlId(int id) noexcept { m_controlId = id; }

    int GetComponentStyle() const;
    int IsDefault() const;
    int IsEscape() const;
    const void* GetHandle() const;
    osl::RECT GetRect() const;
    void SetFont(Ze_FontInfo& info);
    Ze_Result FireEvent(int eventId);
    Ze_Result FireReservedEvent();
    Ze_Result Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret);
    int MoveWindow(int x, int y, int width, int height);
    Ze_Result OnDraw(osl::HDC hdc, int x, int y);

    // ---- further forwarders (component_wrapper_forwarders.cpp); without a
    // component each answers -1 unless said otherwise.
    // The component's child context of that name; null.
    Ze_ExprContext* GetContext(const Ze_WString& name);
    // The context the component hosts; null.
    Ze_ExprContext* GetContext();
    // Takes the other's names, container and component, not its control id:
    // the component stays the other's, which destroys it (a component this
    // wrapper owned is freed first). 1.
    int Set(const Ze_ComponentWrapper& other);
    // Do nothing.
    void Reload() {}
    void SetComponent(Ze_Component*) {}
    Ze_Result SetPersistData(const Ze_WString* data);
    // Empty without a component.
    Ze_WString GetPersistData();
    Ze_Result EditPersistData(osl::HWND window);
    Ze_Result GetContents(Ze_WString& text);
    Ze_Result SetContents(Ze_WString& text);
    // The component's dataset events.
    Ze_Result OnLoadCompleted(const char16_t* datasetId, int errorCode, const char16_t* errorMessage, int reason);
    Ze_Result OnFail(const char16_t* datasetId, int errorCode, const char16_t* errorMessage);
    Ze_Result CanColumnChange(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                              const Ze_Variant* newValue, int row);
    Ze_Result OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                              const Ze_Variant* newValue, int row);
    Ze_Result CanRowPosChange(const char16_t* datasetId, int oldRow, int newRow);
    Ze_Result OnRowPosChanged(const char16_t* datasetId, int oldRow, int newRow);
    Ze_Result OnRowInserted(const char16_t* datasetId, int row, int count);
    Ze_Result OnRowDeleting(const char16_t* datasetId, int row, int count);
    Ze_Result OnRowDeleted(const char16_t* datasetId, int row, int count);

protected:
    // For wrappers that find their plug-in object their own way: the names,
    // the object a library makes for typeName (its own type name first, then
    // "PLATFORMCOMPONENT"), and taking the object with its InitObject.
    void SetNames(Ze_Container* container, const Ze_WString& id, const Ze_WString& name, const Ze_WString& typeName);
    static void* CreateFromLibrary(Ze_LibItem& library, const Ze_WString& typeName, const Ze_WString& name);
    Ze_Result Adopt(std::unique_ptr<Ze_Component> component);

private:
    Ze_WString m_typeName;
    Ze_WString m_id;
    Ze_WString m_name;
    Ze_Container* m_container = nullptr;
    int m_controlId = -1;
    // The component, and the same component when this wrapper made it and
    // owns it (null for one taken over by Set).
    Ze_Component* m_component = nullptr;
    std::unique_ptr<Ze_Component> m_owned;
};

class Ze_ComponentWrapperList {
public:
    Ze_ComponentWrapperList() = default;
    Ze_ComponentWrapperList(const Ze_ComponentWrapperList&) = delete;
    Ze_ComponentWrapperList& operator=(const Ze_ComponentWrapperList&) = delete;
    virtual ~Ze_ComponentWrapperList();

    // Appends and takes the wrapper; its index.
    int Add(std::unique_ptr<Ze_ComponentWrapper> wrapper);
    // Deletes the wrapper at index; -1 outside the list.
    int Delete(int index);
    // The wrapper at index taken out of the list and handed over; null
    // outside the list.
    std::unique_ptr<Ze_ComponentWrapper> Take(int index);
    void Clear();
    int Count() const noexcept { return static_cast<int>(m_items.size()); }
    Ze_ComponentWrapper* GetItem(int index) const;
    Ze_ComponentWrapper* GetSafeItem(int index) const { return GetItem(index); }
    // The wrapper at index, or one shared empty wrapper out of range (read
    // only, so that nobody fills the shared one).
    const Ze_ComponentWrapper& operator[](int index) const;

    // Index of the first wrapper whose id equals id in any case; -1 when none.
    int FindComponent(const Ze_WString& id) const;
    // Index of the wrapper with that window; 0x83b01010 when none.
    int FindComponent(const void* window) const;
    // Index of the wrapper holding object; 0x83b01010 when none.
    int FindComponent(const Ze_VarObjectBase* object) const;
    // Orders the wrappers by control id, increasing when ascending is 1.
    Ze_Result Sort(int ascending);
    // Every wrapper's start event, in list order; success.
    Ze_Result FireReservedEvent();

private:
    // The index of each id's first wrapper, keyed by the id with its ASCII
    // letters in lower case (as ids are compared), so that building a form
    // does not search the list once per component. Kept up to date by
    // Add and by the removal of the last wrapper; other changes move
    // wrappers and leave it to be rebuilt by the next look-up.
    void RebuildIdIndex() const;
    // The index of the first wrapper whose key(wrapper) is key, through the
    // cache of earlier answers: an answer is used only while the wrapper it
    // names still has that key, so a window or component that changed since
    // is searched for again; a search remembers what it finds. Every use of
    // a component's reference and every message of a window asks, so that
    // a form of many components does not search its list each time.
    template <class Key, class KeyOf>
    int FindCached(std::unordered_map<Key, int>& cache, Key key, KeyOf keyOf) const;
    // Forgets the answers of the caches: wrappers moved.
    void ForgetPlaces() const;
    std::vector<std::unique_ptr<Ze_ComponentWrapper>> m_items;
    mutable std::unordered_map<std::u16string, int> m_firstById;
    mutable bool m_idIndexStale = false;
    mutable std::unordered_map<const void*, int> m_byWindow;
    mutable std::unordered_map<const Ze_VarObjectBase*, int> m_byObject;
};
