// The dialog: building its window and items from the template, the modal
// run and the standard buttons.
#include "osl/appfw/dialog.h"

#include <algorithm>
#include <utility>

#include "osl/appfw/button_messages.h"
#include "osl/appfw/dialog_units.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

namespace osl {
namespace {

HFONT CreateTemplateFont(const DialogTemplate& t) {
    LOGFONT font;
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    font.lfHeight = -std::max(1, (t.fontPoints * (dpi > 0 ? dpi : 96) + 36) / 72);
    font.lfWeight = FW_NORMAL;
    std::size_t length = std::min<std::size_t>(t.fontName.size(), LF_FACESIZE - 1);
    std::copy_n(t.fontName.begin(), length, font.lfFaceName);
    return CreateFontIndirect(&font);
}

// The top-level window a dialog of `parent` disables while it runs.
HWND TopLevelOf(HWND hwnd) {
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}

}  // namespace

CDialog::CDialog(DialogTemplate dialogTemplate, CWnd* parent)
    : m_template(std::move(dialogTemplate)), m_parent(parent) {}

CDialog::~CDialog() {
    DestroyWindow();
    if (m_font)
        DeleteObject(m_font);
}

bool CDialog::CreateFromTemplate(HWND owner) {
    if (!m_font)
        m_font = CreateTemplateFont(m_template);
    SIZE base = DialogBaseUnits(m_font);
    RECT frame = DialogUnitsToPixels(RECT{0, 0, m_template.size.cx, m_template.size.cy}, base);
    DWORD style = (m_template.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP | WS_CAPTION;
    DWORD exStyle = WS_EX_CONTROLPARENT | ((m_template.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    RECT placed{0, 0, frame.right - frame.left, frame.bottom - frame.top};
    if (!CreateEx(exStyle, m_template.caption.c_str(), style, placed, owner, 0))
        return false;
    for (const DialogItem& item : m_template.items) {
        RECT r = DialogUnitsToPixels(item.rect, base);
        HWND control = CreateWindowEx(0, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, r.left,
                                      r.top, r.right - r.left, r.bottom - r.top, m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(item.id)), nullptr, nullptr);
        if (!control) {
            DestroyWindow();
            return false;
        }
        osl::SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }
    CenterWindow();
    return true;
}

LONG_PTR CDialog::DoModal() {
    if (m_hWnd)
        return -1;
    HWND owner = TopLevelOf(m_parent ? m_parent->GetSafeHwnd() : GetActiveWindow());
    if (!CreateFromTemplate(owner))
        return -1;
    bool disabledOwner = owner && osl::IsWindowEnabled(owner) && !osl::EnableWindow(owner, FALSE);
    HWND previousFocus = GetFocus();
    m_ended = false;
    m_result = -1;
    BOOL focusFirst = static_cast<BOOL>(SendMessage(WM_INITDIALOG, 0, 0));
    if (!m_ended && m_hWnd) {
        ShowWindow(SW_SHOW);
        if (focusFirst)
            SetFocus(GetNextDlgTabItem(m_hWnd, nullptr, FALSE));
        m_inLoop = true;
        RunModalLoop(m_hWnd);
        m_inLoop = false;
    }
    if (disabledOwner)
        osl::EnableWindow(owner, TRUE);
    DestroyWindow();
    if (previousFocus && IsWindow(previousFocus))
        SetFocus(previousFocus);
    return m_result;
}

void CDialog::EndDialog(int result) {
    m_ended = true;
    m_result = result;
    if (m_inLoop)
        EndModalLoop(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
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
    if (code != BN_CLICKED)
        return FALSE;
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    if (message == WM_GETFONT)
        return reinterpret_cast<LRESULT>(m_font);
    return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace osl
