// Ze_TreeViewWin32: the tree view's native part, a "SysTreeView32" control
// subclassed so that taps on labels, keys and the user's expansions become
// the component's events and moves of the dataset's current row. It keeps
// the image list it made and frees it when it is replaced or goes.
#pragma once

#include <vector>

#include "control_subclass.h"
#include "tree_window.h"
#include "ze_result.h"
#include "ze_variant.h"

class Ze_TreeView;
class Ze_DatasetComp;

class Ze_TreeViewWin32 : public Ze_TreeViewWindow, private Ze_ControlSubclass {
public:
    explicit Ze_TreeViewWin32(Ze_TreeView* owner) noexcept : m_owner(owner) {}
    ~Ze_TreeViewWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) override;
    void DeleteAllItems() override;
    void SetRedraw(int on) override;
    osl::HTREEITEM GetParentItem(osl::HTREEITEM item) override;
    int HasChildren(osl::HTREEITEM item) override;
    osl::HTREEITEM InsertItem(const Ze_WString& text, int image, int selectedImage, osl::HTREEITEM parent) override;
    void ExpandAll() override;
    void LoadImageList() override;
    int GetItemRow(osl::HTREEITEM item) override;
    void SelectRow(int row) override;
    void ApplyBackColor(osl::COLORREF color) override;
    void ApplyTextColor(osl::COLORREF color) override;
    void SetHasLines(int on) override;
    void SetHasButtons(int on) override;
    osl::HIMAGELIST GetImageList() override { return m_images; }
    int LoadDefaultImages() override;
    void SetItemImage(osl::HTREEITEM item, int image, int selectedImage) override;

    using Ze_ControlSubclass::GetHandle;

private:
    // ---- messages (tree_window_events.cpp)
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    osl::LRESULT OnTap(bool twice, osl::LPARAM lParam);
    osl::LRESULT OnRightTap(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnKeyDown(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    void OnExpanded(const osl::NMTREEVIEWW& note);
    // The item whose label is at the point, or null.
    osl::HTREEITEM LabelAt(osl::LPARAM lParam);
    // Moves the dataset to `row` with the follow flag off; the tree follows
    // when the dataset takes the row, else goes back to the row it had.
    void MoveDatasetRow(Ze_DatasetComp& dataset, int row);
    void Report(Ze_Result result);

    // ---- rows and images (tree_window_win32.cpp)
    osl::HTREEITEM Next(osl::UINT code, osl::HTREEITEM item);
    // Lets go of the image list: the control forgets it, then it is freed.
    void ReleaseImageList();
    void SetStyleBit(osl::DWORD bit, int on);

    Ze_TreeView* m_owner;
    osl::HIMAGELIST m_images = nullptr;
    // The items in the order they were inserted, which is the pre-order
    // of the tree and the order of the dataset's rows; each item carries
    // its row as its parameter.
    std::vector<osl::HTREEITEM> m_rowItems;
};
