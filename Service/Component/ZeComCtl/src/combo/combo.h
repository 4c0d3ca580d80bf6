// Ze_Combo: the drop-down selection component of forms ("ZeComboEx"). Its
// items follow an inner dataset through the shared item binding; Value (the
// code of the selection, or the committed typed text of an editable combo)
// is its bindable property, INDEX the selected row and Text the shown text.
// Window work goes to its native part, which fires the combo's events.
#pragma once

#include <vector>

#include "combo/combo_native.h"
#include "shared/item_control.h"

class Ze_Combo;

// The combo's item binding: it mirrors the items, shows an unmatched value
// in an editable combo's field and widens the dropped list after a load.
class Ze_ComboItems : public Ze_ItemBinding {
public:
    explicit Ze_ComboItems(Ze_Combo& combo);

private:
    void ItemsCleared() override;
    void ItemAdded(const Ze_WString& text) override;
    void ItemsLoaded() override;
    bool ShowUnmatchedValue(const Ze_WString& text) override;

    Ze_Combo& m_combo;
};

class Ze_Combo : public Ze_ItemControl<Ze_Combo, Ze_ComboNative> {
public:
    Ze_Combo();
    ~Ze_Combo() override;

    Ze_Result CreateComponent(const char16_t* id, const Ze_NamedStrList* attrs, const Ze_DOMElement* element,
                              int controlId, int designTime) override;
    Ze_Result OnDefaultProperty() override;
    void MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect) override;
    using Ze_Component::MoveWindow;
    void ChangeFont() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;
    // Text typed and not yet written is written now.
    void CommitInput() override;
    // A write of the bound cell replaces typed text, told once when lost.
    Ze_Result OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                              const Ze_Variant* newValue, int row) override;

    // ---- what the native part works from
    Ze_ItemBinding& Items() noexcept { return m_items; }
    const Ze_ItemBinding& Items() const noexcept { return m_items; }
    int GetEditable() const noexcept { return m_editable; }
    int GetInputPanel() const noexcept { return m_inputPanel; }
    int GetDisplayRowCnt() const noexcept { return m_displayRowCnt; }
    const std::vector<Ze_WString>& GetItemTexts() const noexcept { return m_itemTexts; }
    Ze_ComboNative* GetNative() const noexcept { return m_native.get(); }

private:
    friend class Ze_ComboItems;

    void OnWindowCreated(int designTime) override;

    Ze_ComboItems m_items{*this};
    int m_displayRowCnt = 1;
    int m_editable = 0;
    int m_inputPanel = 1;
    std::vector<Ze_WString> m_itemTexts;
};
