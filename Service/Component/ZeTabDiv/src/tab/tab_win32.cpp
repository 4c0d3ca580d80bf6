// The tab control's window object: creation, the tab items with their page
// windows and image ids, the selection made by the program and the pages'
// places under the tab row. Messages lie in tab_win32_events.cpp, painting
// in tab_win32_paint.cpp.
#include "tab/tab_win32.h"

#include <algorithm>

#include "osl/controls/controls.h"
#include "osl/controls/tab.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/styles.h"
#include "tab/tab.h"
#include "tab/tab_page.h"

namespace {

// Drives the native tab control for the component. Create makes and subclasses the window, and the
// other calls send it messages, so it must come first. Each native item carries its page's window
// handle as its value, while m_states and m_imageIds run parallel to the items and must be changed
// together with them. Selection by the program goes through SetCurSel, which hides the old page,
// lets the control change and then shows the new page. InsertItem and LayoutPage place a page
// below the tab row.
int Edge() {
    return osl::GetSystemMetrics(osl::SM_CXEDGE);
}

int Width(const osl::RECT& r) {
    return r.right - r.left;
}

int Height(const osl::RECT& r) {
    return r.bottom - r.top;
}

}  // namespace

std::unique_ptr<Ze_TabWnd> Ze_MakeTabWindow(Ze_Tab& owner) {
    return std::make_unique<Ze_TabWin32>(owner);
}

// Only a reference to the tab is kept, so the tab must outlive this object. The white brush is
// replaced whenever OnStaticColour answers.
Ze_TabWin32::Ze_TabWin32(Ze_Tab& owner)
    : m_owner(owner), m_staticBrush(osl::CreateSolidBrush(osl::RGB(255, 255, 255))) {}

// Detaches while the members still exist; a later message would otherwise reach OnMessage on a
// destroyed object.
Ze_TabWin32::~Ze_TabWin32() {
    Unsubclass();
}

// Visible takes effect only for exactly 1, whereas just 0 disables. Border code 1 is a plain
// style; codes 2 and 3 are extended styles and come from ExStyleFor.
osl::DWORD Ze_TabWin32::StyleFor(int fixedImage, int visible, int enabled, int borderCode) {
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN | osl::WS_TABSTOP;
    if (fixedImage == 1)
        style |= osl::TCS_OWNERDRAWFIXED;
    if (visible == 1)
        style |= osl::WS_VISIBLE;
    if (enabled == 0)
        style |= osl::WS_DISABLED;
    if (borderCode == 1)
        style |= osl::WS_BORDER;
    return style;
}

osl::DWORD Ze_TabWin32::ExStyleFor(int borderCode) {
    if (borderCode == 2)
        return osl::WS_EX_DLGMODALFRAME;
    if (borderCode == 3)
        return osl::WS_EX_CLIENTEDGE;
    return 0;
}

osl::HWND Ze_TabWin32::Create(const osl::RECT& rect, osl::HWND parent, int controlId) {
    // InitCommonControls has to succeed first, since it registers the class that CreateWindowEx
    // names.
    if (parent == nullptr || !osl::InitCommonControls())
        return nullptr;
    const osl::DWORD style =
        StyleFor(m_owner.GetFixedImage(), m_owner.GetVisible(), m_owner.GetEnable(), m_owner.GetBorder());
    // For a child window the menu parameter carries the control id, which the TCM_SETCURSEL
    // handler reads back with GetDlgCtrlID.
    const osl::HWND window = osl::CreateWindowEx(
        ExStyleFor(m_owner.GetBorder()), osl::WC_TABCONTROL, u"", style, rect.left, rect.top, Width(rect), Height(rect),
        parent, reinterpret_cast<osl::HMENU>(static_cast<std::intptr_t>(controlId)), nullptr, nullptr);
    if (window == nullptr)
        return nullptr;
    // Subclassing needs an existing window, so messages sent during creation do not pass through
    // OnMessage.
    Subclass(window);
    (void)osl::SendMessage(window, osl::TCM_SETEXTENDEDSTYLE, 1, 0);
    return window;
}

int Ze_TabWin32::GetItemCount() const {
    return static_cast<int>(osl::SendMessage(m_window, osl::TCM_GETITEMCOUNT, 0, 0));
}

// The flag is needed because 0 is itself a colour, black, and cannot stand for "not set".
void Ze_TabWin32::SetSelTextColor(osl::COLORREF color) {
    m_selTextColor = color;
    m_selTextColorSet = true;
}

void Ze_TabWin32::SetHoverTextColor(osl::COLORREF color) {
    m_hoverTextColor = color;
    m_hover.TurnOn();
}

void Ze_TabWin32::SetTextColor(osl::COLORREF color) {
    m_textColor = color;
    m_textColorSet = true;
}

void Ze_TabWin32::SetMinTabWidth(int width) {
    (void)osl::SendMessage(m_window, osl::TCM_SETMINTABWIDTH, 0, width);
}

// Position -1 appends; other positions are clamped. With three tabs, 10 becomes 3 and -5 becomes
// 0. The answer is the index used.
int Ze_TabWin32::InsertItem(osl::HWND pageWindow, const char16_t* label, const char16_t* imageId, int imageIndex,
                            int position) {
    const Ze_WString kept = imageId != nullptr && imageId[0] != u'\0' ? Ze_WString(imageId) : Ze_WString(kNoImage);
    // Taken before the new state is added, so it is the index of an appended item.
    int index = static_cast<int>(m_states.size());
    if (position == -1) {
        m_imageIds.push_back(kept);
    } else {
        index = std::clamp(position, 0, static_cast<int>(m_imageIds.size()));
        m_imageIds.insert(m_imageIds.begin() + index, kept);
    }
    // Adding at the end is right for an insertion in the middle too, because the states are all 1.
    m_states.push_back(1);

    osl::TCITEMW item;
    item.mask = osl::TCIF_TEXT | osl::TCIF_IMAGE | osl::TCIF_PARAM;
    item.pszText = const_cast<char16_t*>(label != nullptr ? label : u"");
    item.iImage = imageIndex;
    // PageWindowAt reads the handle back from here; it may be null for a tab without a page
    // window.
    item.lParam = reinterpret_cast<osl::LPARAM>(pageWindow);
    (void)osl::SendMessage(m_window, osl::TCM_INSERTITEMW, static_cast<osl::WPARAM>(index),
                           reinterpret_cast<osl::LPARAM>(&item));

    const int edge = Edge();
    if (m_owner.GetTabImageWidth() > 0 && m_owner.GetTabImageHeight() > 0)
        (void)osl::SendMessage(m_window, osl::TCM_SETITEMSIZE, 0,
                               osl::MAKELPARAM(m_owner.GetTabImageWidth() - edge, m_owner.GetTabImageHeight() - edge));

    // The page goes under the first tab shown when the row is scrolled.
    osl::RECT shown{};
    // If no tab has a left edge at 0 or beyond, the last rectangle read is used.
    for (int i = 0, count = GetItemCount(); i < count; ++i) {
        (void)GetItemRect(i, shown);
        if (shown.left >= 0)
            break;
    }
    osl::RECT control{};
    (void)osl::GetWindowRect(m_window, &control);
    // With an edge of 2, a control of 400 by 300 and a first tab with left 2, top 2 and bottom 24,
    // the page starts at 2, 26 and measures 396 by 272, which leaves 2 free at the right and the
    // bottom.
    const int top = shown.bottom + edge;
    // Just a page inserted at index 0 is shown at once; the others stay hidden until their tab is
    // selected.
    if (pageWindow != nullptr) {
        (void)osl::MoveWindow(pageWindow, shown.left, top, Width(control) - edge - shown.left,
                              Height(control) - shown.top - top, osl::FALSE);
        (void)osl::ShowWindow(pageWindow, index == 0 ? osl::SW_SHOW : osl::SW_HIDE);
    }
    return index;
}

// Answers 1 when the selection was carried out and 0 for an index past the last tab, which
// SetTabIndex turns into an error.
int Ze_TabWin32::SetCurSel(int index) {
    if (index >= static_cast<int>(m_states.size()))
        return 0;
    // Deselects every tab but leaves the page windows alone. m_current follows through the
    // notification that TCM_SETCURSEL sets off.
    if (index < 0) {
        (void)osl::SendMessage(m_window, osl::TCM_SETCURSEL, static_cast<osl::WPARAM>(-1), 0);
        return 1;
    }
    m_previous = index;
    m_current = index;
    // Cleared so that OnSelectionChange hides nothing during this change; the hiding is done here.
    m_shownBeforeChange = nullptr;
    // Must be read before TCM_SETCURSEL, while the control's selection still leads to the old
    // page.
    const osl::HWND oldPage = ShownPageWindow();
    ShowPage(oldPage, 0);
    // The control's notification comes back reflected before this returns:
    // the tab hears of the change with the new index twice.
    (void)osl::SendMessage(m_window, osl::TCM_SETCURSEL, static_cast<osl::WPARAM>(index), 0);
    const osl::HWND newPage = PageWindowAt(index);
    // A tab without a page window brings the old page back, so the area under the row does not go
    // blank.
    ShowPage(newPage != nullptr ? newPage : oldPage, 1);
    return 1;
}

int Ze_TabWin32::GetItemRect(int index, osl::RECT& rect) const {
    return static_cast<int>(osl::SendMessage(m_window, osl::TCM_GETITEMRECT, static_cast<osl::WPARAM>(index),
                                             reinterpret_cast<osl::LPARAM>(&rect)));
}

void Ze_TabWin32::SetFont(osl::HFONT font) {
    (void)osl::SendMessage(m_window, osl::WM_SETFONT, reinterpret_cast<osl::WPARAM>(font), 0);
}

void Ze_TabWin32::LayoutPage(int index) {
    const osl::HWND pageWindow = PageWindowAt(index);
    if (pageWindow == nullptr)
        return;
    osl::RECT first{};
    (void)GetItemRect(0, first);
    osl::RECT control{};
    (void)osl::GetWindowRect(m_window, &control);
    const int edge = Edge();
    // With an image height of 40, a first tab from 2 to 26 and an edge of 2, extra is 14 and the
    // page's top moves from 28 to 42. With no image height, extra is negative and the top stays at
    // 28.
    const int extra = m_owner.GetTabImageHeight() - Height(first) - edge;
    int top = first.bottom + edge;
    if (extra > 0) {
        (void)osl::SendMessage(m_window, osl::TCM_SETPADDING, 0, osl::MAKELPARAM(0, extra));
        top += extra;
    }
    const int width = Width(control) - edge - first.left;
    const int height = Height(control) - top - first.top;
    // The page component is given the same place as its window, so that the two agree.
    if (ZeTabPage* page = m_owner.PageOfWindow(pageWindow); page != nullptr)
        page->MoveWindow(first.left, top, width, height);
    (void)osl::MoveWindow(pageWindow, first.left, top, width, height, osl::FALSE);
}

// The page windows are not destroyed; only the items that held their handles go.
void Ze_TabWin32::DeleteAllItems() {
    m_states.clear();
    m_imageIds.clear();
    (void)osl::SendMessage(m_window, osl::TCM_DELETEALLITEMS, 0, 0);
}

void Ze_TabWin32::DeleteItem(int index) {
    // An index outside the lists leaves them untouched, and the control refuses the message for an
    // item it does not have.
    if (index >= 0 && index < static_cast<int>(m_states.size())) {
        m_states.erase(m_states.begin() + index);
        m_imageIds.erase(m_imageIds.begin() + index);
    }
    (void)osl::SendMessage(m_window, osl::TCM_DELETEITEM, static_cast<osl::WPARAM>(index), 0);
}

void Ze_TabWin32::SetItemText(int index, const char16_t* text) {
    osl::TCITEMW item;
    // With the text alone in the mask, the item's image and its page handle stay as they are.
    item.mask = osl::TCIF_TEXT;
    item.pszText = const_cast<char16_t*>(text != nullptr ? text : u"");
    item.cchTextMax = static_cast<int>(std::char_traits<char16_t>::length(item.pszText));
    (void)osl::SendMessage(m_window, osl::TCM_SETITEMW, static_cast<osl::WPARAM>(index),
                           reinterpret_cast<osl::LPARAM>(&item));
}

// Changes just the id kept for painting: the control is not told, nothing is repainted, and an
// index out of range also answers 1.
int Ze_TabWin32::SetItemImage(int index, const char16_t* imageId) {
    if (index >= 0 && index < static_cast<int>(m_imageIds.size()))
        m_imageIds[static_cast<std::size_t>(index)] = Ze_WString(imageId != nullptr ? imageId : u"");
    return 1;
}

// Takes client coordinates and answers -1 for a point on no tab.
int Ze_TabWin32::HitTest(int x, int y) const {
    osl::TCHITTESTINFO hit;
    hit.pt = osl::POINT{x, y};
    return static_cast<int>(osl::SendMessage(m_window, osl::TCM_HITTEST, 0, reinterpret_cast<osl::LPARAM>(&hit)));
}

// Posted and not sent, so the swap runs later from the message loop and not inside the call that
// asked for it.
void Ze_TabWin32::RequestContents() {
    if (m_window != nullptr)
        (void)osl::PostMessage(m_window, WM_TABCONTENTS_SWAP, 0, 0);
}

osl::HWND Ze_TabWin32::PageWindowAt(int index) const {
    osl::TCITEMW item;
    item.mask = osl::TCIF_PARAM;
    // The control answers 0 for an index without an item, -1 included.
    if (osl::SendMessage(m_window, osl::TCM_GETITEMW, static_cast<osl::WPARAM>(index),
                         reinterpret_cast<osl::LPARAM>(&item)) == 0)
        return nullptr;
    return reinterpret_cast<osl::HWND>(item.lParam);
}

// With every tab deselected (a negative TabIndex) the page of the last
// selection stays shown: it is the page window still visible.
osl::HWND Ze_TabWin32::ShownPageWindow() const {
    const auto selected = static_cast<int>(osl::SendMessage(m_window, osl::TCM_GETCURSEL, 0, 0));
    if (selected >= 0)
        return PageWindowAt(selected);
    for (int i = 0, count = GetItemCount(); i < count; ++i) {
        const osl::HWND page = PageWindowAt(i);
        // Tests the page's own style bit, so a page counts as shown even while the tab or one of
        // its parents is hidden.
        if (page != nullptr && (osl::GetWindowLong(page, osl::GWL_STYLE) & osl::WS_VISIBLE) != 0)
            return page;
    }
    return nullptr;
}

// Ignores null, so callers can pass on what PageWindowAt answers without a check.
void Ze_TabWin32::ShowPage(osl::HWND pageWindow, int show) {
    if (pageWindow != nullptr)
        m_owner.ShowPageWindow(pageWindow, show);
}
