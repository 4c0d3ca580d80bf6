// Ze_TabWin32: the tab component's native window, a "SysTabControl32"
// control subclassed so that it keeps one tab item per page (the page's
// window as the item's value), shows the page of the selected tab, paints
// the tab row itself, turns its messages and the notifications its parent
// reflects back into the tab's events, and moves between tabs on Ctrl+Tab.
#pragma once

#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "control_subclass.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/messages.h"
#include "tab/tab_win32_hover.h"
#include "tab/tab_win32_painter.h"
#include "tab/tab_window.h"
#include "ze_string.h"

class Ze_Tab;
class Ze_Result;
class Ze_Variant;
class Ze_VariantList;

class Ze_TabWin32 : public Ze_TabWnd, private Ze_ControlSubclass {
public:
    // The image id of a tab item without image.
    static constexpr char16_t kNoImage[] = u"NULL";
    // The gap the tab leaves around a page it places provisionally.
    static constexpr int kPageMargin = 3;

    explicit Ze_TabWin32(Ze_Tab& owner);
    ~Ze_TabWin32() override;
    Ze_TabWin32(const Ze_TabWin32&) = delete;
    Ze_TabWin32& operator=(const Ze_TabWin32&) = delete;

    // ---- Ze_TabWnd (tab_win32.cpp)
    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) override;
    osl::HWND GetHwnd() const override { return m_window; }
    int GetCurSel() const override { return m_current; }
    int GetItemCount() const override;
    void SetSelTextColor(osl::COLORREF color) override;
    void SetHoverTextColor(osl::COLORREF color) override;
    void SetTextColor(osl::COLORREF color) override;
    void SetMinTabWidth(int width) override;
    int InsertItem(osl::HWND pageWindow, const char16_t* label, const char16_t* imageId, int imageIndex,
                   int position) override;
    int SetCurSel(int index) override;
    int GetItemRect(int index, osl::RECT& rect) const override;
    void SetFont(osl::HFONT font) override;
    void LayoutPage(int index) override;
    void DeleteAllItems() override;
    void DeleteItem(int index) override;
    void SetItemText(int index, const char16_t* text) override;
    int SetItemImage(int index, const char16_t* imageId) override;
    int HitTest(int x, int y) const override;
    int GetPageMargin() const override { return kPageMargin; }
    void RequestContents() override;
    Ze_Context* GetChildContext() const override { return m_child; }
    void SetChildContext(Ze_Context* child) override { m_child = child; }

    // The key rules for a message offered as WM_FORWARDMSG; true when the
    // message is consumed (tab_win32_events.cpp).
    bool PreTranslateMessage(const osl::MSG& message);

    // ---- what the window keeps, as tests see it
    int GetPreviousIndex() const noexcept { return m_previous; }
    const std::deque<int>& GetTabStates() const noexcept { return m_states; }
    const std::vector<Ze_WString>& GetImageIds() const noexcept { return m_imageIds; }
    const Ze_TabHover& GetHover() const noexcept { return m_hover; }

    // The window's and extended styles for the tab's settings (border code
    // 0 none, 1 flat, 2 raised, 3 sunken, 4 default).
    static osl::DWORD StyleFor(int fixedImage, int visible, int enabled, int borderCode);
    static osl::DWORD ExStyleFor(int borderCode);

private:
    // ---- messages (tab_win32_events.cpp)
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    osl::LRESULT OnInputMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    osl::LRESULT OnNotify(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    void OnSelectionChange();
    osl::LRESULT OnKeyDown(osl::WPARAM key, osl::LPARAM lParam);
    void OnSetFocus();
    void OnKillFocus(osl::HWND gaining);
    osl::LRESULT OnStaticColour(osl::HDC hdc);
    // Ctrl+Tab: the tab after the current one, or the first after the last.
    void SelectNextTab();
    // Fires the event on the tab; a failure goes to the tab's OnError.
    void Fire(int eventId, Ze_VariantList* args, Ze_Variant* ret = nullptr);

    // ---- pages (tab_win32.cpp)
    // The page window of the tab item at index; null for none.
    osl::HWND PageWindowAt(int index) const;
    // The page window shown under the row: the selected tab's, else the
    // one left visible; null for none.
    osl::HWND ShownPageWindow() const;
    void ShowPage(osl::HWND pageWindow, int show);

    // ---- painting (tab_win32_paint.cpp)
    void Paint();
    void PaintItem(const osl::DRAWITEMSTRUCT& record);
    Ze_TabItemColours ItemColours();
    // The bitmap of the item's image id through the tab's context; null for
    // "NULL" or an id the image lists do not hold.
    osl::HBITMAP ItemBitmap(int index);

    struct BrushDelete {
        void operator()(osl::HBRUSH brush) const noexcept { (void)osl::DeleteObject(brush); }
    };
    using BrushPtr = std::unique_ptr<std::remove_pointer_t<osl::HBRUSH>, BrushDelete>;

    Ze_Tab& m_owner;
    Ze_Context* m_child = nullptr;
    int m_previous = -1;
    int m_current = 0;
    // The page window shown when the user began to change the selection.
    osl::HWND m_shownBeforeChange = nullptr;
    std::vector<Ze_WString> m_imageIds;
    // One state per tab item, each 1 (enabled); nothing sets another value.
    std::deque<int> m_states;
    osl::COLORREF m_selTextColor = 0;
    bool m_selTextColorSet = false;
    osl::COLORREF m_hoverTextColor = 0;
    osl::COLORREF m_textColor = 0;
    bool m_textColorSet = false;
    Ze_TabHover m_hover;
    BrushPtr m_staticBrush;
};
