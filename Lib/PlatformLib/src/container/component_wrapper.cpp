// One component of a form as its wrapper holds it: creating the plug-in
// object through the library that serves its type name (or any library),
// creating and destroying the component, and the calls forwarded to it.
#include "ze_component_codes.h"
#include "ze_container.h"
#include "ze_context_codes.h"
#include "ze_platformglobal.h"

// The qualified name fixes the call to this class's own version, the one a destructor would reach
// in any case.
Ze_ComponentWrapper::~Ze_ComponentWrapper() {
    (void)Ze_ComponentWrapper::FreeComponent();
}

// FreeObject runs while the object still exists; reset then deletes it. A component borrowed
// through Set is just forgotten, since m_owned is empty then. A second call finds nothing to free.
// SuperDestroyComponent is not called here; that step belongs to DestroyComponent.
Ze_Result Ze_ComponentWrapper::FreeComponent() {
    if (m_owned != nullptr) {
        (void)m_owned->FreeObject();
        m_owned.reset();
    }
    m_component = nullptr;
    m_container = nullptr;
    return {};
}

// Makes the object but not yet the component: CreateComponent has to follow. After a failure to
// make the object the names and container are already set while m_component is null, so later
// calls give their answers for a missing component.
Ze_Result Ze_ComponentWrapper::CreateObject(Ze_Container* container, const Ze_WString& id, const Ze_WString& name,
                                            const Ze_WString& typeName) {
    // Must come before SetNames, because FreeComponent clears m_container: in the other order
    // InitObject would be given a null container.
    if (m_component != nullptr)
        (void)FreeComponent();
    SetNames(container, id, name, typeName);
    Ze_PlatformGlobalMng* manager = GetPlatformGlobalMng();
    Ze_Result result;
    void* object = nullptr;
    // An index of 0 or more names the library that serves this type. A negative one means none is
    // known, and the manager is asked to make the object instead.
    const long index = manager->FindLibItem(typeName);
    if (index >= 0) {
        Ze_LibItem* library = manager->GetLibItem(static_cast<int>(index));
        if (library == nullptr) {
            result.AddMsg(ze_ErrNoComponentDll, typeName);
            return result;
        }
        object = CreateFromLibrary(*library, typeName, name);
    } else {
        object = manager->CreateFrameObject(typeName, name);
    }
    if (object == nullptr) {
        result.AddMsg(ze_ErrCreateFrameObject, name);
        return result;
    }
    // The object arrives as void*, so the cast adjusts nothing: a plug-in has to return the
    // address of its Ze_Component part. From here on the wrapper owns it.
    return Adopt(std::unique_ptr<Ze_Component>(static_cast<Ze_Component*>(object)));
}

void Ze_ComponentWrapper::SetNames(Ze_Container* container, const Ze_WString& id, const Ze_WString& name,
                                   const Ze_WString& typeName) {
    m_id = id;
    m_name = name;
    m_typeName = typeName;
    m_container = container;
}

// A library that does not know the type by its own name gets a second try with the general name.
// Null means both tries failed.
void* Ze_ComponentWrapper::CreateFromLibrary(Ze_LibItem& library, const Ze_WString& typeName, const Ze_WString& name) {
    void* object = library.GetModule().CreateFrameObject(typeName, name);
    if (object == nullptr)
        object = library.GetModule().CreateFrameObject(u"PLATFORMCOMPONENT", name);
    return object;
}

// Needs m_container from SetNames. When InitObject fails, its result is returned but the wrapper
// keeps the component until it is freed or replaced.
Ze_Result Ze_ComponentWrapper::Adopt(std::unique_ptr<Ze_Component> component) {
    m_owned = std::move(component);
    m_component = m_owned.get();
    return m_component->InitObject(m_container);
}

Ze_Result Ze_ComponentWrapper::CreateComponent(const Ze_WString& id, const Ze_NamedStrList* attributes,
                                               const Ze_DOMElement* contents, const Ze_WString* persistData,
                                               int controlId, int designTime) {
    if (m_component == nullptr)
        return Ze_Result(-1);
    // Given before the creation, so that the component already has its persistent data when it is
    // built. A failure to take it does not stop the creation.
    if (persistData != nullptr)
        (void)m_component->SetPersistData(persistData);
    return m_component->SuperCreateComponent(id, attributes, contents, controlId, designTime);
}

// Answers -1 for an empty wrapper as well as for a borrowed component. Unlike FreeComponent it
// leaves m_container set.
Ze_Result Ze_ComponentWrapper::DestroyComponent() {
    // A component taken over by Set belongs to the wrapper it came from,
    // which destroys it: this one only forgets it.
    if (m_owned == nullptr) {
        m_component = nullptr;
        return Ze_Result(-1);
    }
    // The result is taken before the object is deleted. FreeObject comes after the destruction and
    // before reset, while the object can still be called.
    Ze_Result result = m_owned->SuperDestroyComponent();
    (void)m_owned->FreeObject();
    m_owned.reset();
    m_component = nullptr;
    return result;
}

void Ze_ComponentWrapper::Withdraw() {
    if (m_component == nullptr)
        return;
    // What the user typed into it is written while its bindings still
    // stand, as when its form ends: a component ended under its own key
    // or focus handler loses none of it.
    m_component->CommitInput();
    // The wrapper still holds the component afterwards; freeing it is left to DestroyComponent or
    // FreeComponent.
    m_component->Withdraw();
}

int Ze_ComponentWrapper::GetComponentStyle() const {
    return m_component != nullptr ? m_component->GetComponentStyle() : -1;
}

int Ze_ComponentWrapper::IsDefault() const {
    return m_component != nullptr ? m_component->IsDefault() : 0;
}

int Ze_ComponentWrapper::IsEscape() const {
    return m_component != nullptr ? m_component->IsEscape() : 0;
}

const void* Ze_ComponentWrapper::GetHandle() const {
    return m_component != nullptr ? m_component->GetHandle() : nullptr;
}

// Without a component the rectangle is all zeros, so its width and height are 0.
osl::RECT Ze_ComponentWrapper::GetRect() const {
    return m_component != nullptr ? m_component->GetAbsoluteRect() : osl::RECT{};
}

void Ze_ComponentWrapper::SetFont(Ze_FontInfo& info) {
    if (m_component != nullptr)
        m_component->SetFont(info);
}

// An event without a component counts as success, whereas Action answers -1 in the same case.
Ze_Result Ze_ComponentWrapper::FireEvent(int eventId) {
    return m_component != nullptr ? m_component->FireEvent(eventId, nullptr, nullptr) : Ze_Result();
}

Ze_Result Ze_ComponentWrapper::FireReservedEvent() {
    return m_component != nullptr ? m_component->FireReservedEvent() : Ze_Result();
}

Ze_Result Ze_ComponentWrapper::Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) {
    return m_component != nullptr ? m_component->Action(name, kind, args, ret) : Ze_Result(-1);
}

// The answer 1 says that there was a component to move, not that the move succeeded: its own
// result is dropped.
int Ze_ComponentWrapper::MoveWindow(int x, int y, int width, int height) {
    if (m_component == nullptr)
        return 0;
    (void)m_component->SuperMoveWindow(x, y, width, height);
    return 1;
}

Ze_Result Ze_ComponentWrapper::OnDraw(osl::HDC hdc, int x, int y) {
    return m_component != nullptr ? m_component->OnDraw(hdc, x, y) : Ze_Result(-1);
}
