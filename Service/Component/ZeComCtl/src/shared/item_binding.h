// Ze_ItemBinding: how a selection control's items follow a dataset of its
// form, the inner dataset: one item per row showing the data column's cell,
// the code column's cell the item's code. An item stands for the record of
// its row when the items were filled: a pick reads that record wherever it
// moved since, and a refill selects it again where it stands. It keeps the names, Value, INDEX,
// the selected text and the value-pending flag, registers the control on the
// inner dataset, reloads on the dataset events that change the items, and
// selects by value. The combo and the list box each own one and differ only
// through the hooks below, so their rules stay in one place.
#pragma once

#include "shared/item_list.h"
#include "ze_component.h"
#include "ze_dataset_items.h"
#include "ze_string.h"
#include "ze_variant.h"

// Items are loaded, selected or read while neither column is named.
inline constexpr int ze_WarnNoItemColumns = 0x13b04007;

class Ze_ItemBinding {
public:
    // `resolveFirst`: selecting by value resolves the columns before it looks
    // the dataset up (the combo); else the dataset comes first (the list box).
    Ze_ItemBinding(Ze_Component& owner, bool resolveFirst) noexcept : m_owner(owner), m_resolveFirst(resolveFirst) {}
    Ze_ItemBinding(const Ze_ItemBinding&) = delete;
    Ze_ItemBinding& operator=(const Ze_ItemBinding&) = delete;
    virtual ~Ze_ItemBinding() = default;

    void SetList(Ze_ItemList* list) noexcept { m_list = list; }

    // ---- the names; a write of the current name in any letter case does
    // nothing, a write while initialising only stores
    const Ze_WString& InnerDataset() const noexcept { return m_inner; }
    const Ze_WString& CodeColumn() const noexcept { return m_code; }
    const Ze_WString& DataColumn() const noexcept { return m_data; }
    Ze_Result WriteInnerDataset(const Ze_WString& name);
    Ze_Result WriteCodeColumn(const Ze_WString& name) { return WriteColumn(m_code, name); }
    Ze_Result WriteDataColumn(const Ze_WString& name) { return WriteColumn(m_data, name); }
    // The registrations on the inner dataset made at creation.
    Ze_Result Register();
    // Removes them; answers the last removal's result.
    Ze_Result Unregister();
    // Removes them and empties the three names (the defaults).
    void ForgetNames();

    // ---- selection state (the index is the selected item's)
    int Index() const noexcept { return m_index; }
    void SetIndexField(int index) noexcept { m_index = index; }
    const Ze_Variant& Value() const noexcept { return m_value; }
    void ClearValue() { m_value = Ze_Variant(); }
    const Ze_WString& SelectedText() const noexcept { return m_selectedText; }
    void ClearSelectedText() { m_selectedText.Empty(); }
    int ValuePending() const noexcept { return m_valuePending; }

    // ---- the rules
    // The two column names to use; one named column serves as both.
    Ze_Result ResolveColumns(Ze_WString& code, Ze_WString& data) const;
    // Refills (reload 1) or only re-selects (any other value).
    Ze_Result LoadItems(int reload);
    Ze_Result SelectByValue();
    Ze_Result SetValue(const Ze_Variant& value);
    Ze_Result SetIndex(int index);
    // The window's selection becomes INDEX, Value and the selected text.
    Ze_Result UpdateFromSelection();
    Ze_Result TextAtIndex(Ze_Variant& out) const;
    // `editable`: with nothing selected the typed Value is the code.
    Ze_Result CodeAtIndex(Ze_Variant& out, bool editable) const;
    // The arguments of OnChanged and OnDblClick after a pick: Value, the
    // selected text, the index before and the window's index now.
    Ze_VariantList ChangeArgs(int oldIndex, int newIndex) const;
    // The inner dataset component, null when the form has none of that id.
    Ze_DatasetComp* FindInnerDataset() const;

    // ---- dataset events; each reloads for the inner dataset only
    Ze_Result OnLoadCompleted(const char16_t* datasetId);
    Ze_Result OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                              const Ze_Variant* newValue);
    // A row deleted (and, for the list box, inserted).
    Ze_Result OnRowsChanged(const char16_t* datasetId);

protected:
    // Whether a reload fills the list and a value selects (the list box
    // stays empty at design time).
    virtual bool FillsItems() const { return true; }
    virtual void ItemsCleared() {}
    virtual void ItemAdded(const Ze_WString&) {}
    virtual void ItemsLoaded() {}
    // A Value that matches no code: true when it is shown instead of a
    // selection (an editable combo's field).
    virtual bool ShowUnmatchedValue(const Ze_WString&) { return false; }

private:
    Ze_Result WriteColumn(Ze_WString& field, const Ze_WString& name);
    bool IsInner(const char16_t* datasetId) const;
    Ze_Result AddMissingDataset(Ze_Result& result) const;
    void AddMissingColumn(Ze_Result& result, const Ze_WString& column) const;
    // The two columns and the inner dataset; null with the reason in
    // `result` when the columns are unnamed or the dataset is missing.
    Ze_DatasetComp* ResolveDataset(Ze_WString& code, Ze_WString& data, Ze_Result& result) const;
    // The selected row's cell of the code column (`codeCell`) or the data
    // column, `unselected` with no selection.
    Ze_Result CellAtIndex(Ze_Variant& out, bool codeCell, const Ze_Variant& unselected) const;
    void SelectIndex(int index);
    // The inner dataset's row of the selected item's record now; -1 for
    // none or one whose record went. Before the first fill the index is a
    // row.
    int SelectedRow(const Ze_DatasetComp& dataset) const;
    // The item of the record at a row of the inner dataset, -1 for none.
    int ItemOfRow(Ze_DatasetComp& dataset, int row) const;

    Ze_Component& m_owner;
    const bool m_resolveFirst;
    Ze_ItemList* m_list = nullptr;
    Ze_WString m_inner;
    Ze_WString m_code;
    Ze_WString m_data;
    Ze_Variant m_value;
    Ze_WString m_selectedText;
    int m_valuePending = 0;
    int m_index = -1;
    Ze_DatasetItems m_records;
};
