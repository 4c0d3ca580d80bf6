// Ze_Radio: a group of radio buttons of which at most one is checked. The
// group is windowless: it paints its border (and its id while it has no
// items), and each item is a "BUTTON" window of its own placed inside the
// group's rectangle. Items come from the Contents XML (each "Layout" child
// with its own position) or from the rows of an inner dataset laid out in
// ColumnCount columns. The value is the checked item's code; INDEX is the
// checked item's index, the position of its element among the contents
// children or its dataset row, so a row without text never shifts it.
#pragma once

#include <memory>
#include <vector>

#include "radio/radio_item_native.h"
#include "ze_componentimpl.h"

class Ze_DatasetComp;

class Ze_Radio : public Ze_ComponentImpl<Ze_Radio> {
public:
    enum Align : int { kLeft = 0, kRight = 1 };

    Ze_Radio();
    ~Ze_Radio() override;

    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result OnAfterCreate() override;
    Ze_Result DestroyComponent() override;
    Ze_Result SetContents(Ze_WString& text) override;
    Ze_Result SetContents(const Ze_DOMElement* element) override;
    Ze_Result GetContents(Ze_WString& text) override;
    Ze_Result OnDefaultProperty() override;
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override;
    Ze_Result OnDraw(osl::HDC hdc, int dx, int dy) override;
    void MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect) override;
    using Ze_Component::MoveWindow;
    void Refresh(int erase) override;
    void ChangeFont() override;
    Ze_Result OnBeforeInit() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;
    Ze_Result OnLoadCompleted(const char16_t* datasetId, int errorCode, const char16_t* errorMessage,
                              int reason) override;
    Ze_Result OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                              const Ze_Variant* newValue, int row) override;
    Ze_Result OnRowInserted(const char16_t* datasetId, int row, int count) override;
    Ze_Result OnRowDeleted(const char16_t* datasetId, int row, int count) override;

    // ---- what the item windows work from
    const Ze_Variant& GetValue() const noexcept { return m_value; }
    // Checks the first item whose code is `value` (see radio_items.cpp).
    Ze_Result SetValue(const Ze_Variant& value);
    int GetIndex() const noexcept { return m_index; }
    int GetAlign() const noexcept { return m_align; }
    osl::HWND GetGroupHandle() const noexcept { return m_groupHandle; }
    int ItemCount() const noexcept { return static_cast<int>(m_items.size()); }
    const Ze_RadioItemData* ItemData(int position) const;
    // The item's position in the list, or -1.
    int PositionOf(const Ze_RadioItemNative* item) const;
    void SetFocusedItem(int position) noexcept { m_focusedItem = position; }
    // Moves the focus by one item, wrapping at both ends.
    void StepFocus(int step);

private:
    // ---- items (radio_items.cpp)
    Ze_Result BuildItems();
    Ze_Result BuildFromContents();
    Ze_Result BuildFromDataset();
    Ze_RadioItemNative* AddItem(const osl::RECT& rect, Ze_Variant code, const Ze_WString& text, int index);
    void DestroyItems();
    // Widest data text per column, or empty when there is no dataset.
    std::vector<int> MeasureColumns(Ze_DatasetComp* dataset) const;
    osl::RECT LayoutArea() const;
    void PlaceItems();
    void SetIndex(int index);
    // The value again when there is one, else `index` (0 when negative).
    void Recheck(int index);
    void RebuildFromDataset(int index);
    void ApplyFont();
    osl::HFONT ItemFont() const;
    const Ze_DOMElement* ContentsRoot() const;
    bool HasContents() const { return ContentsRoot() != nullptr; }
    Ze_WString ItemColumnText() const;
    void BindColumns(const Ze_WString& dataset);
    void UnbindColumns(const Ze_WString& dataset);
    Ze_Result ChangeSource(int id, const Ze_Variant& value);
    Ze_Result RadioProp(const Ze_VariantList* args, int argc, Ze_RadioItemNative*& item, Ze_WString& name);

    int m_align = kRight;
    Ze_WString m_appearance;
    osl::HWND m_groupHandle = nullptr;
    int m_focusedItem = -1;
    int m_controlId = 0;
    int m_index = -1;
    std::vector<std::unique_ptr<Ze_RadioItemNative>> m_items;
    std::vector<int> m_columnWidths;
    Ze_WString m_innerDataset;
    Ze_WString m_dataColumn;
    Ze_WString m_codeColumn;
    int m_columnCount = 1;
    Ze_Variant m_value;
    int m_markWidth = 20;
    bool m_resync = true;
    Ze_XmlDOM m_contents;
};
