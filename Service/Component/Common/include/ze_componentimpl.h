// Ze_ComponentImpl: the layer between the component base and every
// component class of a component plug-in. It turns the by-name script
// interface (property reads and writes, method calls) into calls by table id
// into three operations each component supplies, and falls back to the
// base's common ids for what a component leaves alone; it drives creation
// and destruction of the component's native part through two more
// operations; and it keeps the component id, the XML contents of the
// definition element and the design flag. It is a header-only template
// instantiated once per component class (the class passes itself), so each
// plug-in carries its own copy and no symbol crosses a library boundary.
// The dataset notifications a component does not care about keep the base's
// neutral answers.
#pragma once

#include "osl/types.h"
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_context_codes.h"
#include "ze_xmldom.h"

// The answers of the by-id operations for what a component leaves to the
// base, and for a property write that is complete and must not fall back.
inline constexpr int ze_ByIdNotHandled = -2;
inline constexpr int ze_ByIdPropertyDone = 9999;

template <class Derived>
class Ze_ComponentImpl : public Ze_Component {
public:
    Ze_ComponentImpl() : m_contents(1, 1, 0) {}
    ~Ze_ComponentImpl() override = default;

    // ---- script interface by name
    Ze_Result GetProperty(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList* args,
                          Ze_Variant& out) override {
        Ze_Result result;
        const int id = FindProperty(name, 1);
        if (id == -1) {
            result.AddMsg(ze_ErrNoProperty, m_componentId, NameText(name));
            return result;
        }
        result = GetPropertyById(id, args, out);
        if (result.GetLastCode() != 0) {
            result.Clear();
            result = Ze_Component::GetProperty(out, id);
        }
        return result;
    }

    Ze_Result SetProperty(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value) override {
        Ze_Result result;
        const int id = FindProperty(name, 1);
        if (id == -1) {
            result.AddMsg(ze_ErrNoProperty, m_componentId, NameText(name));
            return result;
        }
        result = SetPropertyById(id, args, value);
        if (result.GetLastCode() == ze_ByIdPropertyDone)
            return Ze_Result(ze_ByIdPropertyDone);
        if (result.GetLastCode() != 0) {
            result.Clear();
            result = Ze_Component::SetProperty(value, id);
        }
        if (result.GetLastCode() != 0)
            result.AddMsg(ze_ErrSetValue, m_componentId, NameText(name));
        return result;
    }

    // kind 1 reads name into ret, kind 2 writes args[0], any other kind
    // calls the method name; a read or write of a name that is no property
    // runs the method of that name instead.
    Ze_Result Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) override {
        Ze_Result result;
        if (name == nullptr) {
            result.AddMsg(ze_ErrActionNameNull, m_componentId);
            return result;
        }
        if (kind == 1) {
            Ze_Variant scratch;
            result = GetProperty(GetContainedContext(), name, nullptr, ret != nullptr ? *ret : scratch);
            if (result.GetLastCode() != ze_ErrNoProperty)
                return result;
        } else if (kind == 2) {
            const Ze_Variant* value = args != nullptr ? args->GetItem(0) : nullptr;
            if (value == nullptr) {
                result.AddMsg(ze_ErrPropertyValueNull, m_componentId, name);
                result.AddMsg(ze_ErrNoProperty, m_componentId, name);
                return result;
            }
            result = SetProperty(GetContainedContext(), name, nullptr, *value);
            if (result.GetLastCode() != ze_ErrNoProperty)
                return result;
        }
        const int id = FindMethod(name);
        if (id == -1) {
            result.AddMsg(ze_ErrNoMethod, m_componentId, name);
            return result;
        }
        result.Clear();
        result = CallMethodById(id, args, ret);
        if (result.GetLastCode() == ze_ByIdNotHandled) {
            result.Clear();
            result = Ze_Component::Action(name, args, ret);
        }
        if (result.GetLastCode() == ze_ErrArgumentCount)
            result.AddMsg(ze_ErrArgumentCount, m_componentId, name);
        else if (result.GetLastCode() == ze_ByIdNotHandled)
            result.AddMsg(ze_ErrActionNameNull, m_componentId, name);
        return result;
    }

    // ---- life of the component
    Ze_Result CreateComponent(const char16_t* id, const Ze_NamedStrList*, const Ze_DOMElement* element, int controlId,
                              int designTime) override {
        m_componentId = Ze_WString(id);
        m_designFlag = designTime;
        if (element != nullptr && element->IsHaveChild() != 0)
            (void)m_contents.Add(element, nullptr);
        osl::HWND window = nullptr;
        Ze_Result result = CreateNativeWindow(controlId, window);
        const int style = GetComponentStyle();
        if (window != nullptr || style == ZE_COMSTYLE_WINDOWLESS || style == ZE_COMSTYLE_NONVISUAL) {
            result.Clear();
            result = Ze_Component::CreateComponent(window);
        }
        if (result.GetLastCode() >= 0) {
            result.Clear();
            result = OnAfterCreate();
        }
        if (result.GetLastCode() < 0)
            result.AddMsg(ze_ErrCreateComponent, NameText(id));
        return result;
    }

    Ze_Result DestroyComponent() override {
        m_contents.Clear();
        Ze_Result result = DestroyNativeWindow();
        if (result.GetLastCode() < 0)
            result.AddMsg(ze_ErrDestroyComponent, m_componentId);
        result = Ze_Component::DestroyComponent();
        return result;
    }

    // Called when Redraw comes back on: the component first re-applies its
    // own state, then the base pushes the common state to the window.
    Ze_Result InitComponent() override {
        Ze_Result result = OnBeforeInit();
        if (result.GetLastCode() >= 0) {
            result.Clear();
            result = Ze_Component::InitComponent();
        }
        return result;
    }

    Ze_Result OnDefaultProperty() override { return {}; }
    Ze_Result ReqCache(Ze_NamedStrList&) override { return {}; }

    // ---- what the layer keeps
    const Ze_WString& GetComponentId() const noexcept { return m_componentId; }
    // The definition element, when it had child elements; else empty.
    const Ze_XmlDOM& GetContentsDocument() const noexcept { return m_contents; }
    int GetDesignFlag() const noexcept { return m_designFlag; }

    // ---- operations each component supplies
    // Makes the native part as child controlId and hands back its window;
    // the default makes none.
    virtual Ze_Result CreateNativeWindow(int, osl::HWND& window) {
        window = nullptr;
        return {};
    }
    virtual Ze_Result DestroyNativeWindow() { return {}; }
    virtual Ze_Result OnAfterCreate() { return Redraw(1); }
    virtual Ze_Result OnBeforeInit() { return {}; }
    virtual void ReservedHook() {}
    // 0 handled, 9999 (writes) handled with no fallback, anything else:
    // the base takes the id. Methods answer -2 to leave the id to the base.
    virtual Ze_Result SetPropertyById(int, const Ze_VariantList*, const Ze_Variant&) {
        return Ze_Result(ze_ByIdNotHandled);
    }
    virtual Ze_Result GetPropertyById(int, const Ze_VariantList*, Ze_Variant&) { return Ze_Result(ze_ByIdNotHandled); }
    virtual Ze_Result CallMethodById(int, const Ze_VariantList*, Ze_Variant*) { return Ze_Result(ze_ByIdNotHandled); }

protected:
    // The contents document for a component that replaces its contents.
    Ze_XmlDOM& ContentsDocument() noexcept { return m_contents; }

private:
    static const char16_t* NameText(const char16_t* name) noexcept { return name != nullptr ? name : u""; }

    Ze_WString m_componentId;
    Ze_XmlDOM m_contents;
    int m_designFlag = 0;
};
