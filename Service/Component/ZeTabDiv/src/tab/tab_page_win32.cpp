// The tab page window: creation, the load of the page's sub-form, showing
// and hiding, and the message map of mouse, timer, focus and show messages.
#include "tab/tab_page_win32.h"

#include "osl/ui/input.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "subform/subform_contents.h"
#include "tab/tab.h"
#include "tab/tab_page.h"
#include "ze_component_tables.h"
#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_util.h"

namespace {
// Runs a page's native window and the download of its sub-form. A load takes two steps: StartLoad
// notes the request and posts a message, and WindowProc later calls Load, which ends the shown
// sub-form and asks the tab's context for the new one. The requested and loaded flags carry the
// state between the steps; IsReady reads them, and the end of a download sets the loaded flag
// before the tab checks its pages again.
constexpr int kOnTimer = 5;
// Create writes this over the whole window style. It holds no WS_VISIBLE, so the window stays
// hidden until Show.
constexpr osl::DWORD kPageStyle =
    osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN | osl::WS_TABSTOP | 0x2000;
}  // namespace

Ze_TabPageWnd::Ze_TabPageWnd(Ze_Tab& tab, ZeTabPage& page)
    : Ze_SubFormWindow(page), m_tab(tab), m_page(page), m_loadGuard(tab, *this) {}

Ze_TabPageWnd::~Ze_TabPageWnd() = default;

osl::HWND Ze_TabPageWnd::Create(const osl::RECT& rect, osl::HWND parent, int controlId) {
    if (!CreateHidden(parent))
        return nullptr;
    (void)osl::SetWindowLong(m_hWnd, osl::GWL_STYLE, static_cast<osl::LONG_PTR>(kPageStyle));
    (void)osl::SetWindowLong(m_hWnd, osl::GWL_EXSTYLE, 0);
    (void)osl::SetWindowLong(m_hWnd, osl::GWL_ID, static_cast<osl::LONG_PTR>(controlId));
    (void)osl::SetWindowText(m_hWnd, u"TabPage");
    (void)osl::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, osl::FALSE);
    return m_hWnd;
}

osl::HWND Ze_TabPageWnd::GetParentHwnd() const {
    return m_tab.GetTabWindow() != nullptr ? m_tab.GetTabWindow()->GetHwnd() : nullptr;
}

// Before the window exists only the request is noted; the page asks again
// once its window is made.
Ze_Result Ze_TabPageWnd::StartLoad() {
    if (Url().IsEmpty())
        return {};
    // Set at once rather than when the message arrives, so that IsReady already counts a first
    // load as pending and a Show in between does not start a second one.
    SetLoadRequested(1);
    PostLoad();
    return {};
}

int Ze_TabPageWnd::IsReady() const {
    if (IsLoadRequested() == 0)
        return 1;
    if (IsLoaded() == 0)
        return 0;
    const Ze_Context* child = GetChildContext();
    // Having arrived is not enough: with both flags set and IsLoadedAll still 0, the page answers
    // 0 until the sub-form has finished starting.
    return child == nullptr || child->IsLoadedAll() == 1 ? 1 : 0;
}

Ze_Result Ze_TabPageWnd::SetUrl(const Ze_WString& url, int load) {
    if (!Url().IsEmpty() && Url().CompareNoCase(url) == 0)
        return {};
    Url() = url;
    if (load != 1)
        return {};
    Ze_Result result = StartLoad();
    if (result.GetLastCode() < 0 && m_tab.GetContext() != nullptr)
        m_tab.GetContext()->FireOnError(m_tab.GetComponentId(), result);
    return result;
}

void Ze_TabPageWnd::Show(int show) {
    if (m_hWnd == nullptr)
        return;
    if (show != 1) {
        (void)ShowWindow(osl::SW_HIDE);
        return;
    }
    (void)ShowWindow(osl::SW_SHOW);
    // Switching back to a page does not fetch it again. A failed download also counts as loaded,
    // so showing the page does not retry it.
    if (IsLoadRequested() != 0 || IsLoaded() != 0 || Url().IsEmpty())
        return;
    Ze_Result result = StartLoad();
    if (result.GetLastCode() < 0 && m_tab.GetContext() != nullptr)
        m_tab.GetContext()->FireOnError(m_tab.GetComponentId(), result);
}

void Ze_TabPageWnd::Destroy() {
    if (m_hWnd != nullptr)
        (void)DestroyWindow();
}

void Ze_TabPageWnd::Invalidate(int erase) {
    if (m_hWnd != nullptr && osl::IsWindow(m_hWnd) != 0)
        (void)osl::InvalidateRect(m_hWnd, nullptr, erase == 1 ? osl::TRUE : osl::FALSE);
}

void Ze_TabPageWnd::RequestContents() {
    if (m_hWnd != nullptr)
        (void)PostMessage(WM_SUBFORM_CONTENTS, 0, 0);
}

void Ze_TabPageWnd::Load() {
    if (Url().IsEmpty())
        return;
    SetLoadRequested(1);
    Ze_Context* holder = m_tab.GetContext();
    if (holder == nullptr)
        return;
    // Comes before the request, so a sub-form that refuses to end keeps its place and no download
    // is started for it.
    if (!m_page.EndSubForm())
        return;
    // The shown sub-form has gone: until the new one is handed over the
    // page is not ready.
    SetLoaded(0);
    Ze_Result result = holder->AddScriptLoader(this, Url(), u"OrvaScript");
    if (result.GetLastCode() < 0) {
        result.AddMsg(ze_ErrFormBuild, m_tab.GetComponentId());
        m_page.FireOnError(result);
        // Ends the wait for a request that failed at once; otherwise IsReady would stay 0 and this
        // page would hold up the whole tab.
        OnLoadOver();
    }
    m_page.ResumeHolderStart();
}

void Ze_TabPageWnd::OnSubFormBuilt() {
    Invalidate(0);
    // Must precede CheckPagesReady, which reads this flag through IsReady.
    SetLoaded(1);
    (void)m_tab.CheckPagesReady();
}

void Ze_TabPageWnd::OnLoadOver() {
    // Does nothing when OnSubFormBuilt has already set the flag, so one download does not trigger
    // the tab's check twice.
    if (IsLoaded() != 0)
        return;
    SetLoaded(1);
    (void)m_tab.CheckPagesReady();
}

void Ze_TabPageWnd::OnSetFocus() {
    if (m_page.IsInit() != 0 || GetChildContext() == nullptr)
        return;
    // A null answer leaves the focus where it is.
    if (osl::HWND focus = Ze_KeepFormFocus(m_hWnd, GetChildContext()); focus != nullptr)
        (void)osl::SetFocus(focus);
}

osl::LRESULT Ze_TabPageWnd::WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    switch (message) {
    case osl::WM_PAINT: PaintSubForm(m_tab.GetEnable() != 0); return 0;
    case osl::WM_SHOWWINDOW:
        (void)osl::CDialog::WindowProc(message, wParam, lParam);
        // Fired after the default handling, and only with a child context. A nonzero wParam means
        // the window is being shown, which gives OnActivate; zero gives OnDeactivate.
        if (GetChildContext() != nullptr)
            Ze_FireFormEvent(&m_page, wParam != 0 ? ZE_EVENT_ONACTIVATE : ZE_EVENT_ONDEACTIVATE, nullptr, true);
        return 0;
    case osl::WM_MOUSEMOVE: {
        (void)osl::CDialog::WindowProc(message, wParam, lParam);
        Ze_Result result = m_page.FireDefaultMouseMoveEvent(message, wParam, lParam);
        if (result.GetLastCode() < 0)
            m_page.FireOnError(result);
        return 0;
    }
    case osl::WM_LBUTTONDOWN:
    case osl::WM_LBUTTONUP:
        (void)osl::CDialog::WindowProc(message, wParam, lParam);
        // Button events are held back until the page has finished its init; the default handling
        // above runs either way.
        if (m_page.IsInit() == 0)
            FireMouse(message, lParam);
        return 0;
    case osl::WM_TIMER: {
        (void)osl::CDialog::WindowProc(message, wParam, lParam);
        Ze_VariantList args;
        // The timer's id becomes the event's argument: a WM_TIMER with wParam 3 arrives as
        // nEventID 3.
        args.Add(Ze_Variant(static_cast<int>(wParam)));
        Ze_FireFormEvent(&m_page, kOnTimer, &args, true);
        return 0;
    }
    case osl::WM_SETFOCUS: OnSetFocus(); return 0;
    case WM_SUBFORM_LOAD:
        if (!MustWaitForScripts(message))
            Load();
        return 0;
    // RequestContents posts this message, so the swap runs after the code that wrote the contents
    // has returned to the message loop.
    case WM_SUBFORM_CONTENTS: m_page.ApplyPendingContents(); return 0;
    case WM_SUBFORM_CLOSE: m_page.ApplySubFormClose(); return 0;
    // Asks the dialog manager to leave the keys to this window; without the flag it would take Tab
    // for itself before OnTabKeyDown could see it.
    case osl::WM_GETDLGCODE: return osl::CDialog::WindowProc(message, wParam, lParam) | osl::DLGC_WANTALLKEYS;
    default: break;
    }
    // The shared sub-form handling comes after the page's own cases, so a message handled above
    // does not reach it.
    osl::LRESULT answer = 0;
    if (HandleCommon(message, wParam, lParam, answer))
        return answer;
    return osl::CDialog::WindowProc(message, wParam, lParam);
}
