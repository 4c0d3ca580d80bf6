// Ze_TreeViewWindow: what the tree view component asks of its native
// window. The component builds its items through it, maps rows to items
// and back, and hands it colours, styles and image lists; it never talks
// to the control itself.
#pragma once

#include "osl/controls/treeview.h"
#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "ze_string.h"

class Ze_TreeViewWindow {
public:
    virtual ~Ze_TreeViewWindow() = default;

    // Makes the control as child controlId of parent; null when it fails.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    virtual void DeleteAllItems() = 0;
    virtual void SetRedraw(int on) = 0;
    // Null for a root item.
    virtual osl::HTREEITEM GetParentItem(osl::HTREEITEM item) = 0;
    // 1 when the item has children, else 0.
    virtual int HasChildren(osl::HTREEITEM item) = 0;
    // Appends an item as the last child of parent (TVI_ROOT or null for a
    // root item); answers it.
    virtual osl::HTREEITEM InsertItem(const Ze_WString& text, int image, int selectedImage, osl::HTREEITEM parent) = 0;
    // Expands every item that has children, then scrolls the last item
    // into view: what expanding and showing each new item in turn comes
    // to, done in one pass once the items are in.
    virtual void ExpandAll() = 0;
    // The image list cut from the owner's ImageID into InnerImageCount
    // pictures.
    virtual void LoadImageList() = 0;
    // The dataset row of an item (null: the selected one), -1 when none.
    virtual int GetItemRow(osl::HTREEITEM item) = 0;
    // Selects the item of `row` and makes it the owner's current row.
    virtual void SelectRow(int row) = 0;
    // The control draws with its own colours: both only repaint it.
    virtual void ApplyBackColor(osl::COLORREF color) = 0;
    virtual void ApplyTextColor(osl::COLORREF color) = 0;
    virtual void SetHasLines(int on) = 0;
    virtual void SetHasButtons(int on) = 0;
    virtual osl::HIMAGELIST GetImageList() = 0;
    // The plug-in's own folder and document pictures; 0 on failure.
    virtual int LoadDefaultImages() = 0;
    virtual void SetItemImage(osl::HTREEITEM item, int image, int selectedImage) = 0;
};
