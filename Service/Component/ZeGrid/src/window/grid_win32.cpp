// The grid window: its class and creation with the border styles, sizes,
// scroll bars, repaints through a window device context, the bitmap cache,
// the head font, the editing hooks and the message map.
#include "window/grid_win32.h"

#include <algorithm>

#include "grid/grid.h"
#include "layout/grid_geometry.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "osl/ui/scroll.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "ze_context.h"

namespace {

constexpr const char16_t* kClassName = u"Ze_GridWin32";
// What WM_PAINT asks for: more rows than any window shows.
constexpr int kAllRows = 1000;

// Asks the system whether the class exists instead of keeping a flag, so a second grid finds the
// class the first one registered and leaves it alone. The lookup and the registration both use a
// null instance and so mean the same class.
void RegisterOnce() {
    osl::WNDCLASS existing{};
    if (osl::GetClassInfo(nullptr, kClassName, &existing))
        return;
    osl::WNDCLASS wc{};
    // Without this style Windows sends no WM_LBUTTONDBLCLK, and OnLButtonDblClk would not run for
    // a double click.
    wc.style = osl::CS_DBLCLKS;
    // The class has default behaviour only. Create attaches the object with Subclass once
    // CreateWindowEx has returned, so messages sent during creation get the default handling.
    wc.lpfnWndProc = &osl::DefWindowProc;
    wc.hCursor = osl::LoadCursor(nullptr, osl::IDC_ARROW);
    wc.lpszClassName = kClassName;
    osl::RegisterClass(&wc);
}

// Adds bits to what the caller already put into the two styles and clears none. Code 1 uses the
// normal style, codes 2 to 4 the extended one, and an unknown code leaves the window without a
// border.
void BorderStyles(int code, osl::DWORD& style, osl::DWORD& exStyle) {
    switch (code) {
    case 1: style |= osl::WS_BORDER; break;
    case 2: exStyle |= osl::WS_EX_DLGMODALFRAME; break;
    case 3:
    case 4: exStyle |= osl::WS_EX_CLIENTEDGE; break;
    default: break;
    }
}

// Shows a bar with its range, page and position, or hides it.
void SetBar(osl::HWND window, int bar, bool shown, int min, int max, int page, int pos) {
    if (!shown) {
        // Hiding a bar changes the window's frame, so it is done only when the style bit says the
        // bar is there now.
        const osl::DWORD bit = bar == osl::SB_VERT ? osl::WS_VSCROLL : osl::WS_HSCROLL;
        if ((static_cast<osl::DWORD>(osl::GetWindowLong(window, osl::GWL_STYLE)) & bit) != 0)
            osl::ShowScrollBar(window, bar, osl::FALSE);
        return;
    }
    osl::SCROLLINFO info;
    // SIF_DISABLENOSCROLL greys the bar when everything fits on one page. Without it Windows would
    // remove the bar by itself, against the view's own shown flag.
    info.fMask = osl::SIF_RANGE | osl::SIF_PAGE | osl::SIF_POS | osl::SIF_DISABLENOSCROLL;
    info.nMin = min;
    info.nMax = max;
    // nPage is unsigned: a negative page would turn into a huge one.
    info.nPage = static_cast<osl::UINT>(std::max(page, 0));
    info.nPos = pos;
    osl::SetScrollInfo(window, bar, &info, osl::TRUE);
}

// The messages of the user's keys, pointer and scroll bars.
bool IsUserInput(osl::UINT message) {
    // Moving the pointer, releasing a button and focus changes don't count as input here, so they
    // leave waiting reopens in place.
    switch (message) {
    case osl::WM_KEYDOWN:
    case osl::WM_LBUTTONDOWN:
    case osl::WM_LBUTTONDBLCLK:
    case osl::WM_RBUTTONDOWN:
    case osl::WM_VSCROLL:
    case osl::WM_HSCROLL: return true;
    default: return false;
    }
}

}  // namespace

Ze_GridWin32::Ze_GridWin32(Ze_Grid& grid) : m_grid(grid), m_editor(grid) {}

// The window must go while the members still exist: its WM_DESTROY runs OnDestroy, which uses the
// bitmap list, the editor and the grid. The grid must therefore outlive this object.
Ze_GridWin32::~Ze_GridWin32() {
    Destroy();
}

// Keeps parent and control id for a later Recreate. The window is made without WS_VISIBLE, so
// showing it is left to the caller; null means that creation failed.
osl::HWND Ze_GridWin32::Create(osl::HWND parent, const osl::RECT& rect, int controlId, int borderCode) {
    RegisterOnce();
    m_parent = parent;
    m_controlId = controlId;
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN | osl::WS_TABSTOP;
    if (m_grid.GetEnable() == 0)
        style |= osl::WS_DISABLED;
    osl::DWORD exStyle = 0;
    BorderStyles(borderCode, style, exStyle);
    const osl::HWND window = osl::CreateWindowEx(
        exStyle, kClassName, u"", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
        reinterpret_cast<osl::HMENU>(static_cast<osl::UINT_PTR>(controlId)), nullptr, nullptr);
    if (window != nullptr)
        Subclass(window);
    return window;
}

// Replaces the window by one with another border at the same place. Answers null when there is no
// live window to replace or the new one can't be made.
osl::HWND Ze_GridWin32::Recreate(int borderCode) {
    if (m_window == nullptr || !osl::IsWindow(m_window))
        return nullptr;
    osl::RECT rect{};
    osl::GetWindowRect(m_window, &rect);
    // GetWindowRect gives screen coordinates, but a child is created in its parent's client
    // coordinates. With the parent's client origin at (100, 50), a corner at (130, 90) becomes
    // (30, 40). The rectangle is converted as two points.
    osl::MapWindowPoints(nullptr, m_parent, reinterpret_cast<osl::POINT*>(&rect), 2);
    Destroy();
    const osl::HWND window = Create(m_parent, rect, m_controlId, borderCode);
    if (window != nullptr && m_grid.GetVisible() != 0)
        osl::ShowWindow(window, osl::SW_SHOW);
    return window;
}

void Ze_GridWin32::Destroy() {
    const osl::HWND window = m_window;
    // Unsubclass comes after DestroyWindow so that WM_DESTROY still reaches OnDestroy, which frees
    // the bitmaps, the editor and the head font.
    if (window != nullptr && osl::IsWindow(window))
        osl::DestroyWindow(window);
    Unsubclass();
}

osl::SIZE Ze_GridWin32::GetClientSize() const {
    osl::RECT rect{};
    if (m_window == nullptr || !osl::IsWindow(m_window))
        return osl::SIZE{0, 0};
    osl::GetClientRect(m_window, &rect);
    return osl::SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Adds the space of the shown scroll bars back to the client size: a client width of 283 beside a
// 17 pixel vertical bar gives 300. Without a window the size is 0 by 0.
osl::SIZE Ze_GridWin32::GetFullSize() const {
    osl::SIZE size = GetClientSize();
    if (m_window == nullptr || !osl::IsWindow(m_window))
        return size;
    const Ze_GridView& view = m_grid.View();
    if (view.vScrollShown != 0)
        size.cx += osl::GetSystemMetrics(osl::SM_CXVSCROLL);
    if (view.hScrollShown != 0)
        size.cy += osl::GetSystemMetrics(osl::SM_CYHSCROLL);
    return size;
}

void Ze_GridWin32::UpdateScrollBars() {
    if (m_window == nullptr || !osl::IsWindow(m_window))
        return;
    const Ze_GridView& view = m_grid.View();
    SetBar(m_window, osl::SB_HORZ, view.hScrollShown != 0, view.minLeftCol, view.maxLeftCol, 1, view.leftCol);
    // Windows lets the position go no further than max - page + 1, so the page is added to the
    // last top line or row. With maxTopRow 90 and rowPage 10 the maximum is 99, and the thumb
    // stops at 99 - 10 + 1 = 90.
    if (m_grid.Settings().scrollCell != 0)
        SetBar(m_window, osl::SB_VERT, view.vScrollShown != 0, 0, view.maxTopLine + view.linePage - 1, view.linePage,
               view.topLine);
    else
        SetBar(m_window, osl::SB_VERT, view.vScrollShown != 0, 0, view.maxTopRow + view.rowPage - 1, view.rowPage,
               view.topRow);
    // Measured last, because showing or hiding a bar changes the client area.
    m_grid.StoreClientSize(GetClientSize());
}

void Ze_GridWin32::RedrawPart(Ze_GridPart part, int row, int cell) {
    const Ze_GridView& view = m_grid.View();
    switch (part) {
    case ZE_GRID_PART_ALL: RedrawPart(1, 1, -1, -1); break;
    // A row past every shown one: the head alone.
    case ZE_GRID_PART_HEAD: RedrawPart(1, 0, view.topRow + std::max(view.partRows, 0) + 1, -1); break;
    case ZE_GRID_PART_SUMMARY: RedrawPart(0, 1, -1, -1); break;
    case ZE_GRID_PART_BODY: RedrawPart(0, 0, -1, -1); break;
    // Without a row (-1) the whole body.
    case ZE_GRID_PART_ROW: RedrawPart(0, 0, row, -1); break;
    case ZE_GRID_PART_CELL: RedrawPart(0, 0, row, cell); break;
    }
}

// Paints at once through a window device context instead of invalidating. A row of -1 stands for
// the whole body and a cell of -1 for whole rows. With topRow 20, row 23 becomes offset 3 and
// count 1; a row off the screen gives count 0, which leaves only the bands asked for.
void Ze_GridWin32::RedrawPart(int head, int summary, int row, int cell) {
    if (m_window == nullptr || !osl::IsWindow(m_window))
        return;
    const Ze_GridView& view = m_grid.View();
    int count = view.partRows;
    int offset = 0;
    bool onScreen = false;
    if (row >= 0) {
        const osl::RECT rect = ZeGridRowRect(m_grid.Geometry(), row, 1);
        onScreen = rect.bottom > rect.top;
        offset = row - view.topRow;
        count = onScreen ? 1 : 0;
    } else if (head == 0 && summary != 0) {
        // The summary alone needs no body rows.
        count = 0;
    }
    if (head == 0 && summary == 0 && row >= 0 && !onScreen)
        return;
    const osl::HDC hdc = osl::GetDC(m_window);
    if (hdc == nullptr)
        return;
    // A single cell is painted only when the head isn't wanted too; otherwise the row is painted
    // whole.
    if (head == 0 && onScreen && cell >= 0)
        Paint(hdc, 0, summary, offset, 1, cell);
    else
        Paint(hdc, head, summary, offset, count, -1);
    osl::ReleaseDC(m_window, hdc);
}

void Ze_GridWin32::FreeHeadFont() {
    if (m_headFont == nullptr)
        return;
    if (Ze_Context* context = m_grid.GetContext())
        (void)context->DestroyFont(m_headFont);
    m_headFont = nullptr;
}

// Builds the bold font on first use and keeps it until FreeHeadFont, so a later change of font
// shows only after that call. Null means there is no separate head font: bold heads are off, there
// is no context, or the grid's font is bold already.
osl::HFONT Ze_GridWin32::HeadFont() {
    if (m_headFont != nullptr || m_grid.Settings().boldHead == 0 || m_grid.GetContext() == nullptr)
        return m_headFont;
    const Ze_FontInfo* own = m_grid.GetFontInfo();
    if (own != nullptr && own->IsBold() != 0)
        return nullptr;
    Ze_FontInfo bold;
    // Works on a copy, so the grid's own font settings stay as they are.
    if (own != nullptr)
        bold = *own;
    bold.SetBold(1);
    m_headFont = m_grid.GetContext()->CreateFont(*m_grid.GetRealFontInfo(bold));
    return m_headFont;
}

// Looks the name up in the cache before loading. A failed load is stored as null too, so a missing
// picture isn't tried again at each paint. The handles belong to this window and are freed in
// OnDestroy; callers must not delete them.
osl::HBITMAP Ze_GridWin32::GetBitmap(const Ze_WString& name) {
    const int found = m_bitmaps.FindName(name);
    if (found >= 0)
        return m_bitmaps.GetItem(found)->bitmap;
    Ze_GridBitmap item;
    item.name = name;
    if (Ze_Context* context = m_grid.GetContext())
        item.bitmap = context->CreateBitmap(name);
    (void)m_bitmaps.Add(&item);
    return item.bitmap;
}

bool Ze_GridWin32::HasFocus() const {
    const osl::HWND focus = osl::GetFocus();
    // While a cell is edited the focus is in the editor's window, which still counts as the grid
    // having it.
    return focus != nullptr && (focus == m_window || m_editor.OwnsWindow(focus));
}

int Ze_GridWin32::IsEditing() const {
    return m_editor.IsVisible();
}

void Ze_GridWin32::CloseEditor() {
    m_editor.FinishEdit();
}

void Ze_GridWin32::ReopenEdit() {
    ReopenEdit(m_grid.GetCurRow(), m_grid.View().curCell);
}

void Ze_GridWin32::ReopenEdit(int row, int cell) {
    // Without the focus check, reopening an edit could pull the user out of another control.
    if (m_window != nullptr && HasFocus())
        m_editor.BeginEdit(m_window, row, cell);
}

void Ze_GridWin32::RefreshEdit() {
    if (m_editor.IsVisible() != 0)
        m_editor.Refresh();
}

// ---- messages

osl::LRESULT Ze_GridWin32::OnPaint() {
    osl::PAINTSTRUCT paint{};
    // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
    const osl::HDC hdc = osl::BeginPaint(m_window, &paint);
    if (hdc != nullptr)
        Paint(hdc, 1, 1, 0, kAllRows, -1);
    osl::EndPaint(m_window, &paint);
    return 0;
}

osl::LRESULT Ze_GridWin32::OnDestroy(osl::WPARAM wParam, osl::LPARAM lParam) {
    const osl::LRESULT answer = Default(osl::WM_DESTROY, wParam, lParam);
    Ze_Context* context = m_grid.GetContext();
    for (int i = 0; i < m_bitmaps.Count(); ++i) {
        const Ze_GridBitmap* item = m_bitmaps.GetItem(i);
        if (context != nullptr && item != nullptr && item->bitmap != nullptr)
            context->DestroyBitmap(item->bitmap);
    }
    // Emptied so that a window made later by Recreate loads its bitmaps afresh and doesn't find
    // destroyed handles.
    m_bitmaps.Clear();
    if (m_editor.GetHandle() != nullptr)
        m_editor.Destroy();
    FreeHeadFont();
    return answer;
}

// Sends a control's notification back to the control itself, with OCM__BASE added to the message
// number. Where the control's handle is found depends on the message. The handled flag is needed
// because 0 can also be a real answer.
osl::LRESULT Ze_GridWin32::ReflectNotification(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam,
                                               bool& handled) {
    osl::HWND child = nullptr;
    switch (message) {
    case osl::WM_NOTIFY:
        if (lParam != 0)
            child = reinterpret_cast<const osl::NMHDR*>(lParam)->hwndFrom;
        break;
    case osl::WM_CTLCOLORMSGBOX:
    case osl::WM_CTLCOLOREDIT:
    case osl::WM_CTLCOLORLISTBOX:
    case osl::WM_CTLCOLORBTN:
    case osl::WM_CTLCOLORDLG:
    case osl::WM_CTLCOLORSCROLLBAR:
    case osl::WM_CTLCOLORSTATIC: child = reinterpret_cast<osl::HWND>(lParam); break;
    case osl::WM_DRAWITEM:
        if (lParam != 0)
            child = reinterpret_cast<const osl::DRAWITEMSTRUCT*>(lParam)->hwndItem;
        break;
    default: break;
    }
    // For an owner-drawn menu, WM_DRAWITEM carries a menu handle instead of a window; IsWindow
    // turns it down and the message gets default handling.
    handled = child != nullptr && osl::IsWindow(child);
    return handled ? osl::SendMessage(child, message + osl::OCM__BASE, wParam, lParam) : 0;
}

osl::LRESULT Ze_GridWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    // Done before the dispatch, so reopens that the handler itself sets waiting are kept.
    if (IsUserInput(message))
        m_grid.ForgetWaitingReopens();
    switch (message) {
    // Inside a dialog the arrow and Tab keys would otherwise move between controls and not reach
    // OnKeyDown.
    case osl::WM_GETDLGCODE: return Default(message, wParam, lParam) | osl::DLGC_WANTARROWS | osl::DLGC_WANTTAB;
    case osl::WM_COMMAND: return OnCommand(wParam, lParam);
    case osl::WM_DESTROY: return OnDestroy(wParam, lParam);
    case osl::WM_PAINT: return OnPaint();
    case osl::WM_LBUTTONDOWN: return OnLButtonDown(wParam, lParam);
    case osl::WM_LBUTTONUP: return OnLButtonUp(wParam, lParam);
    case osl::WM_LBUTTONDBLCLK: return OnLButtonDblClk(wParam, lParam);
    case osl::WM_MOUSEMOVE: return OnMouseMove(wParam, lParam);
    case osl::WM_VSCROLL: return OnVScroll(wParam, lParam);
    case osl::WM_HSCROLL: return OnHScroll(wParam, lParam);
    case osl::WM_SETFOCUS: return OnSetFocus(wParam, lParam);
    case osl::WM_KILLFOCUS: return OnKillFocus(wParam, lParam);
    case osl::WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case osl::WM_RBUTTONDOWN: return OnRButtonDown(wParam, lParam);
    case osl::WM_RBUTTONUP: return OnRButtonUp(wParam, lParam);
    case osl::WM_FORWARDMSG: return OnForwardMsg(wParam, lParam);
    default: break;
    }
    // Only messages that no case above took come here. WM_COMMAND is one of those taken, so it
    // goes to OnCommand and isn't reflected.
    bool reflected = false;
    const osl::LRESULT answer = ReflectNotification(message, wParam, lParam, reflected);
    return reflected ? answer : Default(message, wParam, lParam);
}
