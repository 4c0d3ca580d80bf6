// The frame: layout of bars, view and status pane, command routing and
// menu item updates.
#include "osl/appfw/frame_wnd.h"

#include <algorithm>

#include "osl/appfw/document.h"
#include "osl/appfw/view.h"
#include "osl/ui/input.h"
#include "osl/ui/menu.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"

namespace osl {
namespace {

// Lays out a frame's child windows and routes its commands. Visible bars stack from the top, the
// status pane sits at the bottom and the active view gets the rest. Commands and menu updates go
// to the view, the targets after it, the frame and then the command owner, until one answers TRUE.
// The frame owns its view and menu but only points to the bars and the pane.
LONG HeightOf(const CWnd& window) {
    RECT r{};
    window.GetWindowRect(&r);
    return r.bottom - r.top;
}

}  // namespace

CFrameWnd::~CFrameWnd() {
    // Must happen here: in the base destructor the virtual OnDestroy would no longer reach this
    // class, and the menu would not be handled.
    DestroyWindow();
}

BOOL CFrameWnd::Create(LPCWSTR title, DWORD style, const RECT* rect, HMENU menu) {
    // Without a rectangle the frame covers the primary screen.
    RECT placed = rect ? *rect : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (!CreateEx(0, title, (style & ~WS_CHILD) | WS_CLIPCHILDREN, placed, nullptr, 0))
        return FALSE;
    // Ownership passes only once the window exists; after FALSE the caller still has the menu.
    if (menu) {
        SetMenu(m_hWnd, menu);
        m_ownedMenu = menu;
    }
    return TRUE;
}

void CFrameWnd::AddControlBar(CWnd* bar) {
    // A bar added twice is listed once; bars are stacked in the order they were added.
    if (bar && std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end())
        m_bars.push_back(bar);
    RecalcLayout();
}

void CFrameWnd::SetStatusBar(CWnd* pane) {
    m_statusBar = pane;
    RecalcLayout();
}

void CFrameWnd::RecalcLayout() {
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    // In a client area 600 high with bars of 30 and 20 and a pane of 25, the bars go to 0 and 30,
    // top ends at 50, the pane starts at 575 and the view fills 50 to 575.
    LONG top = client.top;
    for (CWnd* bar : m_bars) {
        // A hidden bar takes no room, so the ones below it move up.
        if (!bar->GetSafeHwnd() || !bar->IsWindowVisible())
            continue;
        LONG height = HeightOf(*bar);
        bar->MoveWindow(RECT{client.left, top, client.right, top + height});
        top += height;
    }
    LONG bottom = client.bottom;
    if (m_statusBar && m_statusBar->GetSafeHwnd() && m_statusBar->IsWindowVisible()) {
        LONG height = HeightOf(*m_statusBar);
        // In a window too small for everything, the pane starts below the bars instead of covering
        // them, and the view gets height zero.
        bottom = std::max(top, bottom - height);
        m_statusBar->MoveWindow(RECT{client.left, bottom, client.right, bottom + height});
    }
    if (m_activeView && m_activeView->GetSafeHwnd())
        m_activeView->MoveWindow(RECT{client.left, top, client.right, std::max(top, bottom)});
}

BOOL CFrameWnd::CreateView(std::unique_ptr<CView> view, CDocument* document) {
    if (!view || !m_hWnd)
        return FALSE;
    // Linked before the window is made, so the view can already reach its document while it is
    // being created.
    if (document)
        document->AddView(view.get());
    if (!view->CreateView(this, AFX_IDW_PANE_FIRST))
        return FALSE;
    // Kept only once its window exists; on failure the parameter still owns the view and frees it.
    m_view = std::move(view);
    m_activeView = m_view.get();
    RecalcLayout();
    return TRUE;
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_activeView ? m_activeView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible) {
    if (document) {
        // A copy, because OnInitialUpdate may change the document's list.
        for (CView* view : std::vector<CView*>(document->Views()))
            view->OnInitialUpdate();
        // An empty document title keeps the caption given to Create.
        if (!document->GetTitle().empty())
            SetWindowText(document->GetTitle());
    }
    // Laid out before showing, so the first paint already has the final positions.
    RecalcLayout();
    if (makeVisible) {
        ShowWindow(SW_SHOW);
        UpdateWindow(m_hWnd);
    }
}

std::vector<CCmdTarget*> CFrameWnd::RouteAfterView() const {
    std::vector<CCmdTarget*> route;
    if (CDocument* document = GetActiveDocument())
        route.push_back(document);
    return route;
}

// The order decides who wins: a view can take a command that the document or the owner also
// handles.
BOOL CFrameWnd::OnCmdMsg(UINT id, int code) {
    if (m_activeView && m_activeView->OnCmdMsg(id, code))
        return TRUE;
    for (CCmdTarget* target : RouteAfterView()) {
        if (target->OnCmdMsg(id, code))
            return TRUE;
    }
    if (CWnd::OnCmdMsg(id, code))
        return TRUE;
    return m_commandOwner && m_commandOwner->OnCmdMsg(id, code);
}

// Follows the same route as OnCmdMsg, so the object asked first to run a command is also asked
// first for its state.
BOOL CFrameWnd::OnUpdateCmdUI(CCmdUI& state) {
    if (m_activeView && m_activeView->OnUpdateCmdUI(state))
        return TRUE;
    for (CCmdTarget* target : RouteAfterView()) {
        if (target->OnUpdateCmdUI(state))
            return TRUE;
    }
    if (CWnd::OnUpdateCmdUI(state))
        return TRUE;
    return m_commandOwner && m_commandOwner->OnUpdateCmdUI(state);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    // The command goes to the frame whichever child has the focus, and from there takes the usual
    // route.
    return TranslateAccelerator(m_hWnd, m_accelerators, msg);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Items are brought up to date just before the popup appears, so nothing needs to refresh them
    // when state changes elsewhere.
    if (message == WM_INITMENUPOPUP) {
        UpdateMenuItems(reinterpret_cast<HMENU>(wParam));
        return 0;
    }
    // The focus the frame gets (as it is activated, say) goes on to the
    // active view, where the keys are handled.
    if (message == WM_SETFOCUS && m_activeView != nullptr && m_activeView->GetSafeHwnd() != nullptr) {
        ::osl::SetFocus(m_activeView->GetSafeHwnd());
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::UpdateMenuItems(HMENU popup) {
    int count = GetMenuItemCount(popup);
    for (int position = 0; position < count; ++position) {
        // An item that opens a submenu has no command of its own; its popup gets its own message
        // when it opens.
        if (GetSubMenu(popup, position))
            continue;
        UINT id = GetMenuItemID(popup, position);
        if (id == 0 || (GetMenuState(popup, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR))
            continue;
        CCmdUI state(id);
        // FALSE means nobody on the route knows the command; it is then greyed, unless
        // m_bAutoMenuEnable is off, which leaves the item as it was.
        if (!OnUpdateCmdUI(state)) {
            if (m_bAutoMenuEnable)
                state.Enable(FALSE);
        }
        // Only what an update touched is written back, so one that sets just the check mark leaves
        // the enabling alone.
        if (state.m_enableChanged)
            EnableMenuItem(popup, id, MF_BYCOMMAND | (state.m_enabled ? MF_ENABLED : MF_GRAYED));
        if (state.m_checkChanged)
            CheckMenuItem(popup, id, MF_BYCOMMAND | (state.m_checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

void CFrameWnd::OnSize(UINT kind, int cx, int cy) {
    CWnd::OnSize(kind, cx, cy);
    RecalcLayout();
}

void CFrameWnd::OnClose() {
    // The rest of the closing work is in OnDestroy, so it also runs when the window is destroyed
    // some other way.
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    // The window is going: no more layout. The bars may belong to a derived
    // frame that is already destroyed when the base's destructor gets here,
    // and taking the menu away below resizes the client area.
    m_bars.clear();
    m_statusBar = nullptr;
    if (m_ownedMenu) {
        // A window destroys the menu attached to it, so the menu is detached first to keep it from
        // being destroyed twice. A different menu set since then is left in place.
        if (GetMenu(m_hWnd) == m_ownedMenu)
            SetMenu(m_hWnd, nullptr);
        DestroyMenu(m_ownedMenu);
        m_ownedMenu = nullptr;
    }
    // Posts WM_QUIT with code 0, which ends the message loop.
    if (m_endsApplication)
        PostQuitMessage(0);
}

}  // namespace osl
