// The frame: the main window that holds bars along its top, a status pane
// along its bottom and the active view in the rest. Commands go to the
// active view, then its document, then the frame, then the application;
// menus ask the same targets whether their items are enabled.
#pragma once

#include <memory>
#include <vector>

#include "osl/appfw/accelerators.h"
#include "osl/appfw/wnd.h"

namespace osl {

class CDocument;
class CView;

// The ids of the bars a frame lays out.
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;

class CFrameWnd : public CWnd {
public:
    ~CFrameWnd() override;

    // Creates the frame as a top-level window over the whole screen unless
    // `rect` says otherwise. The frame owns `menu` and destroys it with
    // its window.
    BOOL Create(LPCWSTR title, DWORD style, const RECT* rect = nullptr, HMENU menu = nullptr);

    // A bar along the top (in the order added) or the status pane along the
    // bottom; the frame lays them out at their own heights.
    void AddControlBar(CWnd* bar);
    void SetStatusBar(CWnd* pane);
    virtual void RecalcLayout();

    // Creates `view` as the frame's view of `document` and makes it active.
    BOOL CreateView(std::unique_ptr<CView> view, CDocument* document);
    CView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CView* view) { m_activeView = view; }
    CDocument* GetActiveDocument() const;
    // The views' first update, then the frame is shown when asked.
    virtual void InitialUpdateFrame(CDocument* document, BOOL makeVisible);

    void SetAccelerators(AcceleratorTable table) { m_accelerators = std::move(table); }
    // Where commands nobody in the frame takes go last (the application).
    void SetCommandOwner(CCmdTarget* owner) { m_commandOwner = owner; }
    // Destroying the frame ends the application's loop.
    void SetEndsApplication(bool ends) { m_endsApplication = ends; }

    BOOL OnCmdMsg(UINT id, int code) override;
    BOOL OnUpdateCmdUI(CCmdUI& state) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Items nobody knows are greyed.
    bool m_bAutoMenuEnable = true;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT kind, int cx, int cy) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void UpdateMenuItems(HMENU popup);
    // The targets a command visits after the frame's view, in order.
    std::vector<CCmdTarget*> RouteAfterView() const;

    std::vector<CWnd*> m_bars;
    CWnd* m_statusBar = nullptr;
    std::unique_ptr<CView> m_view;
    CView* m_activeView = nullptr;
    AcceleratorTable m_accelerators;
    CCmdTarget* m_commandOwner = nullptr;
    HMENU m_ownedMenu = nullptr;
    bool m_endsApplication = false;
};

}  // namespace osl
