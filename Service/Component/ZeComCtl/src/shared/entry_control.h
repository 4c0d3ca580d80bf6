// Ze_EntryControl: the base of the entry controls (the edit, the text area
// and the mask edit) on the component template layer. It keeps the native
// part and the shared settings (entry_settings.h), answers their rows, the
// flat default border and the window's creation, and gives the native part
// what it reads of them. Each control keeps its own tables, rows and rules.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "shared/entry_settings.h"
#include "shared/typed_cell_write.h"
#include "ze_component_codes.h"
#include "ze_component_tables.h"
#include "ze_componentimpl.h"

template <class Derived, class Native>
class Ze_EntryControl : public Ze_ComponentImpl<Derived> {
public:
    ~Ze_EntryControl() override { m_native.reset(); }

    // Called when Redraw comes back on: the window takes Readonly again
    // before the control's own state and the common state.
    Ze_Result InitComponent() override {
        if (m_native != nullptr)
            m_native->SetReadonly(GetReadonly());
        return Ze_ComponentImpl<Derived>::InitComponent();
    }
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override {
        border = u"FLAT";
        return {};
    }
    Ze_Result OnAfterCreate() override { return {}; }
    // A change typed and not yet written is written now.
    void CommitInput() override {
        if (IsLive())
            m_native->CommitTyped();
    }
    // A write of the bound cell replaces typed text, told once when lost.
    Ze_Result OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                              const Ze_Variant* newValue, int row) override {
        if (IsLive())
            ZeTypedTextMeetsWrite(*this, *m_native, datasetId, columnId, oldValue, newValue, row);
        return Ze_ComponentImpl<Derived>::OnColumnChanged(datasetId, columnId, oldValue, newValue, row);
    }
    // The shared rows and methods first, then the control's own.
    Ze_Result SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) override {
        if (auto shared = m_entry.Set(*this, m_native.get(), id, value))
            return *shared;
        return SetOwnProperty(id, value);
    }
    Ze_Result GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) override {
        if (auto shared = m_entry.Get(id, out))
            return *shared;
        return GetOwnProperty(id, out);
    }
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override {
        if (auto shared = m_entry.Call(*this, m_native.get(), id, args, ret))
            return *shared;
        return CallOwnMethod(id, args, ret);
    }

    // ---- what the native part works from
    int GetReadonly() const noexcept { return m_entry.readonly; }
    int GetMaxLength() const noexcept { return m_entry.maxLength; }
    int GetInputPanel() const noexcept { return m_entry.inputPanel; }
    // The conversion mode ImeMode asks for, or kImeModeUnset.
    int GetImeMode() const noexcept { return m_entry.imeMode; }
    // The text against which a finished change is judged.
    const Ze_WString& GetOldText() const noexcept { return m_entry.oldText; }
    Ze_WString& OldText() noexcept { return m_entry.oldText; }
    void SetOldText(const Ze_WString& text) { m_entry.oldText = text; }
    // The window's text, typed or shown there, becomes the component's text
    // with no binding write and no event.
    void TakeTypedText(const Ze_WString& text) { this->TakeWindowText(text); }

protected:
    // Installs the control's tables; `ids` names its shared rows.
    template <std::size_t PropertyCount, std::size_t MethodCount, std::size_t EventCount>
    Ze_EntryControl(Ze_EntrySettings::Ids ids, const tag_ZE_PROPINFO (&properties)[PropertyCount],
                    const tag_ZE_DATAINFO (&methods)[MethodCount], const tag_ZE_EVENTINFO (&events)[EventCount])
        : m_entry(ids) {
        this->InitComponentData(properties, static_cast<int>(PropertyCount), methods, static_cast<int>(MethodCount),
                                events, static_cast<int>(EventCount));
    }

    bool IsLive() const noexcept { return this->IsInit() == 0 && m_native != nullptr; }
    // The shared settings and the flat border back to their defaults.
    void ResetEntry() {
        m_entry.Reset();
        this->SetBorder(Ze_Variant(u"FLAT"));
    }
    // Makes the native part `Window` over the component's rectangle, with
    // the bound column editable; answers its window, or null.
    template <class Window>
    osl::HWND MakeNative(int controlId) {
        this->SetBindEditable(1);
        auto native = std::make_unique<Window>(static_cast<Derived*>(this));
        Window& window = *native;
        m_native = std::move(native);
        return window.Create(this->GetRect(), this->GetParentWnd(), controlId);
    }
    // The control's own rows and methods; an unknown id answers -1 (rows)
    // or "not handled" (methods).
    virtual Ze_Result SetOwnProperty(int id, const Ze_Variant& value) = 0;
    virtual Ze_Result GetOwnProperty(int id, Ze_Variant& out) = 0;
    virtual Ze_Result CallOwnMethod(int, const Ze_VariantList*, Ze_Variant*) { return Ze_Result(ze_ByIdNotHandled); }

    std::unique_ptr<Native> m_native;
    Ze_EntrySettings m_entry;
};
