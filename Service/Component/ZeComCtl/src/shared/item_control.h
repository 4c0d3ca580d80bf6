// Ze_ItemControl: the base of the item controls (the combo and the list
// box) on the component template layer. It keeps the native part, makes
// the window and registers the item binding at creation, answers the item
// source rows, Value and INDEX, and hands the dataset events to the item
// binding. Each control owns its binding (reached through its Items()) and
// keeps its own tables, rows and window.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "shared/item_binding.h"
#include "ze_component_tables.h"
#include "ze_componentimpl.h"
#include "ze_context_codes.h"

// The item source rows, numbered alike in every item control.
enum Ze_ItemPropertyId : int { kZeInnerDataset = 0, kZeCodeColumn = 1, kZeDataColumn = 2 };

template <class Derived, class Native>
class Ze_ItemControl : public Ze_ComponentImpl<Derived> {
public:
    Ze_Result DestroyNativeWindow() override { return Binding().Unregister(); }
    Ze_Result OnLoadCompleted(const char16_t* datasetId, int, const char16_t*, int) override {
        return Binding().OnLoadCompleted(datasetId);
    }
    Ze_Result OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                              const Ze_Variant* newValue, int) override {
        return Binding().OnColumnChanged(datasetId, columnId, oldValue, newValue);
    }
    Ze_Result OnRowDeleted(const char16_t* datasetId, int, int) override { return Binding().OnRowsChanged(datasetId); }

protected:
    // Installs the control's tables.
    template <std::size_t PropertyCount, std::size_t MethodCount, std::size_t EventCount>
    Ze_ItemControl(const tag_ZE_PROPINFO (&properties)[PropertyCount], const tag_ZE_DATAINFO (&methods)[MethodCount],
                   const tag_ZE_EVENTINFO (&events)[EventCount]) {
        this->InitComponentData(properties, static_cast<int>(PropertyCount), methods, static_cast<int>(MethodCount),
                                events, static_cast<int>(EventCount));
    }

    Ze_ItemBinding& Binding() noexcept { return static_cast<Derived*>(this)->Items(); }
    bool IsLive() const noexcept { return this->IsInit() == 0 && m_native != nullptr; }

    // No selection, no Value and no item source (the defaults).
    void ResetItems() {
        Ze_ItemBinding& items = Binding();
        items.SetIndexField(-1);
        items.ClearValue();
        if (!items.InnerDataset().IsEmpty())
            items.ForgetNames();
    }

    // Makes the native part `Window` over the component's rectangle and the
    // binding's list; answers its window, or null.
    template <class Window>
    osl::HWND MakeNative(int controlId) {
        auto native = std::make_unique<Window>(static_cast<Derived*>(this));
        Window& window = *native;
        m_native = std::move(native);
        Binding().SetList(m_native.get());
        return window.Create(this->GetRect(), this->GetParentWnd(), controlId);
    }

    // The rest of the creation once `window` is made: the registrations
    // (not at design time), the component's own creation and the first
    // load when the item source is named in full.
    Ze_Result FinishCreate(const char16_t* id, osl::HWND window, int designTime) {
        Ze_Result result;
        if (window == nullptr) {
            result.AddMsg(ze_ErrCreateComponent, id);
            return result;
        }
        Ze_ItemBinding& items = Binding();
        if (designTime == 0) {
            result = items.Register();
            if (Failed(result))
                result.AddMsg(ze_ErrCreateComponent, id);
        }
        result.Set(Ze_Component::CreateComponent(window));
        if (result.GetLastCode() < 0) {
            result.AddMsg(ze_ErrCreateComponent, id);
            return result;
        }
        OnWindowCreated(designTime);
        if (!items.InnerDataset().IsEmpty() && !items.DataColumn().IsEmpty() && !items.CodeColumn().IsEmpty()) {
            result.Set(items.LoadItems(1));
            if (Failed(result))
                result.AddMsg(ze_ErrCreateComponent, id);
        }
        return result;
    }
    // Called once the component's own creation succeeded, before the load.
    virtual void OnWindowCreated(int /*designTime*/) {}

    // The item source rows, Value and INDEX; nullopt for the control's own.
    std::optional<Ze_Result> SetItemProperty(int id, const Ze_Variant& value) {
        Ze_ItemBinding& items = Binding();
        switch (id) {
        case kZeInnerDataset: return items.WriteInnerDataset(value.ToString());
        case kZeCodeColumn: return items.WriteCodeColumn(value.ToString());
        case kZeDataColumn: return items.WriteDataColumn(value.ToString());
        case ZE_PROP_VALUE: return items.SetValue(value);
        case ZE_PROP_INDEX: return items.SetIndex(value.ToInteger());
        default: return std::nullopt;
        }
    }
    std::optional<Ze_Result> GetItemProperty(int id, Ze_Variant& out) {
        const Ze_ItemBinding& items = Binding();
        switch (id) {
        case kZeInnerDataset: out = Ze_Variant(items.InnerDataset()); break;
        case kZeCodeColumn: out = Ze_Variant(items.CodeColumn()); break;
        case kZeDataColumn: out = Ze_Variant(items.DataColumn()); break;
        case ZE_PROP_VALUE: out = items.Value(); break;
        case ZE_PROP_INDEX: out = Ze_Variant(m_native != nullptr ? m_native->GetCurSel() : items.Index()); break;
        default: return std::nullopt;
        }
        return Ze_Result();
    }

    static bool Failed(const Ze_Result& result) { return result.GetLastCode() != 0; }

    std::unique_ptr<Native> m_native;
};
