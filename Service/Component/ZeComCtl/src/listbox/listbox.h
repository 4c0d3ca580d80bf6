// Ze_ListBox: the always-open selection list of forms ("ZeListBox",
// "ZeList"). Its items follow an inner dataset through the item binding it
// shares with the combo; it also reloads when a row is inserted, keeps the
// rows' order, shows no items at design time and reloads when Redraw comes
// back on. Its native part fires OnChanged, OnDblClick and the focus events.
#pragma once

#include "listbox/listbox_native.h"
#include "shared/item_control.h"

// The list box's item binding: at design time the list stays empty.
class Ze_ListBoxItems : public Ze_ItemBinding {
public:
    explicit Ze_ListBoxItems(Ze_Component& owner) : Ze_ItemBinding(owner, false), m_owner(owner) {}

private:
    bool FillsItems() const override { return m_owner.IsDesignTime() == 0; }

    Ze_Component& m_owner;
};

class Ze_ListBox : public Ze_ItemControl<Ze_ListBox, Ze_ListBoxNative> {
public:
    Ze_ListBox();
    ~Ze_ListBox() override;

    Ze_Result CreateComponent(const char16_t* id, const Ze_NamedStrList* attrs, const Ze_DOMElement* element,
                              int controlId, int designTime) override;
    Ze_Result OnDefaultProperty() override;
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override;
    Ze_Result DestroyNativeWindow() override;
    Ze_Result OnBeforeInit() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result OnRowInserted(const char16_t* datasetId, int row, int count) override;

    Ze_ItemBinding& Items() noexcept { return m_items; }

private:
    Ze_ListBoxItems m_items{*this};
};
