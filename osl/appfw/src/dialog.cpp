// The dialog: building its window and items from the template, the modal
// run and the standard buttons.
#include "osl/appfw/dialog.h"

#include <algorithm>
#include <utility>

#include "osl/gdi/gdi.h"
#include "osl/ui/button_messages.h"
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "template_windows_internal.h"

namespace osl {
namespace {

// The top-level window a dialog of `parent` disables while it runs.
HWND TopLevelOf(HWND hwnd) {
    // Climbs out of child windows: for a view inside a frame, the answer is the frame.
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}

}  // namespace

CDialog::CDialog(DialogTemplate dialogTemplate, CWnd* parent)
    : m_template(std::move(dialogTemplate)), m_parent(parent) {}

CDialog::CDialog(const CResources& resources, UINT templateId, CWnd* parent) : m_parent(parent) {
    if (const DialogTemplate* found = resources.FindDialog(templateId)) {
        m_template = *found;
    } else {
        // With an unknown id the object still exists, but DoModal answers -1 and the other create
        // calls FALSE.
        m_template.id = templateId;
        m_hasTemplate = false;
    }
}

CDialog::~CDialog() {
    // Done here, while m_font and this class's handlers still exist; the base destructor would
    // come too late for both.
    DestroyWindow();
}

bool CDialog::CreateFromTemplate(HWND owner) {
    if (!m_font)
        m_font = std::make_unique<appfw_detail::TemplateFont>(m_template);
    RECT frame = appfw_detail::TemplateClientRect(m_template, *m_font);
    // The window stays hidden until its items exist and WM_INITDIALOG has run.
    DWORD style = (m_template.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP | WS_CAPTION;
    DWORD exStyle = WS_EX_CONTROLPARENT | ((m_template.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // The adjusted rectangle grows outwards from the client area, so its left and top can be
    // negative. With borders of 3, a client from 0 to 200 becomes -3 to 203, which gives a width
    // of 206.
    RECT placed{0, 0, frame.right - frame.left, frame.bottom - frame.top};
    if (!CreateEx(exStyle, m_template.caption.c_str(), style, placed, owner, 0))
        return false;
    if (!appfw_detail::CreateTemplateItems(m_hWnd, m_template, *m_font)) {
        DestroyWindow();
        return false;
    }
    CenterWindow();
    return true;
}

LONG_PTR CDialog::DoModal() {
    // The active window stands in only when no parent object was given; a parent object without a
    // window gives no owner.
    return DoModalOver(m_parent ? m_parent->GetSafeHwnd() : GetActiveWindow());
}

BOOL CDialog::CreateModeless(HWND owner) {
    if (m_hWnd || !m_hasTemplate || !CreateFromTemplate(owner))
        return FALSE;
    (void)SendMessage(WM_INITDIALOG, 0, 0);
    // The WM_INITDIALOG handler may have destroyed the window, so the handle is checked again.
    return m_hWnd != nullptr ? TRUE : FALSE;
}

BOOL CDialog::CreateChild(HWND parent) {
    if (m_hWnd || !m_hasTemplate || parent == nullptr)
        return FALSE;
    if (!m_font)
        m_font = std::make_unique<appfw_detail::TemplateFont>(m_template);
    const RECT client = appfw_detail::TemplateClientRect(m_template, *m_font);
    const DWORD style = (m_template.style & ~(WS_VISIBLE | WS_POPUP | WS_CAPTION)) | WS_CHILD;
    // The template's client size is used as the window size, with no allowance for a caption or
    // frame.
    const RECT placed{0, 0, client.right - client.left, client.bottom - client.top};
    if (!CreateEx(WS_EX_CONTROLPARENT, m_template.caption.c_str(), style, placed, parent, 0))
        return FALSE;
    if (!appfw_detail::CreateTemplateItems(m_hWnd, m_template, *m_font)) {
        DestroyWindow();
        return FALSE;
    }
    (void)SendMessage(WM_INITDIALOG, 0, 0);
    return m_hWnd != nullptr ? TRUE : FALSE;
}

LONG_PTR CDialog::DoModalOver(HWND ownerWindow) {
    if (m_hWnd || !m_hasTemplate)
        return -1;
    HWND owner = TopLevelOf(ownerWindow);
    if (!CreateFromTemplate(owner))
        return -1;
    // EnableWindow answers nonzero when the window was disabled before. Only a dialog that
    // disabled the owner itself enables it again, so a nested dialog leaves that to the outer one.
    bool disabledOwner = owner && osl::IsWindowEnabled(owner) && !osl::EnableWindow(owner, FALSE);
    HWND previousFocus = GetFocus();
    m_ended = false;
    // Stays the answer if the window goes away without EndDialog.
    m_result = -1;
    BOOL focusFirst = static_cast<BOOL>(SendMessage(WM_INITDIALOG, 0, 0));
    // OnInitDialog may already have called EndDialog; the dialog is then never shown and no loop
    // runs.
    if (!m_ended && m_hWnd) {
        ShowWindow(SW_SHOW);
        if (focusFirst)
            SetFocus(GetNextDlgTabItem(m_hWnd, nullptr, FALSE));
        m_inLoop = true;
        RunModalLoop(m_hWnd);
        m_inLoop = false;
    }
    // The owner is enabled before the dialog is destroyed; otherwise the system would have to
    // activate some other window.
    if (disabledOwner)
        osl::EnableWindow(owner, TRUE);
    DestroyWindow();
    if (previousFocus && IsWindow(previousFocus))
        SetFocus(previousFocus);
    return m_result;
}

void CDialog::EndDialog(int result) {
    // Recorded even when no loop is running, which is how DoModalOver learns of an end during
    // WM_INITDIALOG.
    m_ended = true;
    m_result = result;
    if (m_inLoop)
        EndModalLoop(m_hWnd, result);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // When the exchange fails, the dialog stays open for the user to correct the input.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnClose() {
    OnCancel();
}

BOOL CDialog::OnCmdMsg(UINT id, int code) {
    if (code == BN_CLICKED && id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return CWnd::OnCmdMsg(id, code);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    // The object keeps ownership of the font; whoever asks must not delete it.
    if (message == WM_GETFONT)
        return reinterpret_cast<LRESULT>(m_font ? m_font->Get() : nullptr);
    return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace osl
