// Ze_TabWnd: what the tab component asks of its native window, the tab
// control. The control keeps one tab item per page, with the page's window
// as the item's value, and switches the visible page when the selection
// changes. The window object also holds the tab's child context, since
// that context lives exactly as long as the control it was made for.
#pragma once

#include <memory>

#include "osl/types.h"

class Ze_Context;
class Ze_Tab;

// Posted to the tab control to swap in the pages of new contents, once the
// event that wrote them (perhaps a page's own button) has returned. The
// window answers it with Ze_Tab::ApplyPendingContents.
inline constexpr osl::UINT WM_TABCONTENTS_SWAP = 0x0400 + 102;

class Ze_TabWnd {
public:
    virtual ~Ze_TabWnd() = default;
    // Creates the tab control at rect under parent with the child id; its
    // handle, or null.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    virtual osl::HWND GetHwnd() const = 0;
    // The selection as last recorded by the window.
    virtual int GetCurSel() const = 0;
    virtual int GetItemCount() const = 0;
    virtual void SetSelTextColor(osl::COLORREF color) = 0;
    // Also turns hover tracking on.
    virtual void SetHoverTextColor(osl::COLORREF color) = 0;
    virtual void SetTextColor(osl::COLORREF color) = 0;
    virtual void SetMinTabWidth(int width) = 0;
    // Adds a tab item for pageWindow at position (-1: the end) and places
    // the page window under the tab row, shown only when it is the first
    // item; the item's index.
    virtual int InsertItem(osl::HWND pageWindow, const char16_t* label, const char16_t* imageId, int imageIndex,
                           int position) = 0;
    // Selects the tab at index and shows its page (a negative index
    // deselects every tab); 1 when accepted, 0 for an index past the last.
    virtual int SetCurSel(int index) = 0;
    virtual int GetItemRect(int index, osl::RECT& rect) const = 0;
    virtual void SetFont(osl::HFONT font) = 0;
    // Moves the page of the tab item at index to the display area.
    virtual void LayoutPage(int index) = 0;
    virtual void DeleteAllItems() = 0;
    virtual void DeleteItem(int index) = 0;
    virtual void SetItemText(int index, const char16_t* text) = 0;
    virtual int SetItemImage(int index, const char16_t* imageId) = 0;
    // The tab item at the point in client coordinates, or -1.
    virtual int HitTest(int x, int y) const = 0;

    // The gap the tab leaves around a page it places provisionally.
    virtual int GetPageMargin() const = 0;
    // Posts WM_TABCONTENTS_SWAP to the control: the swap runs after the
    // caller has returned. A control not created yet gets nothing.
    virtual void RequestContents() = 0;

    virtual Ze_Context* GetChildContext() const = 0;
    virtual void SetChildContext(Ze_Context* child) = 0;
};

// The tab control's window object for owner (defined with the window).
std::unique_ptr<Ze_TabWnd> Ze_MakeTabWindow(Ze_Tab& owner);
