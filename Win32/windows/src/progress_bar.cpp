// CProgressBar: the control is a child of the status bar; the bar's width is
// a share of the room the message leaves in the pane, and the bar follows
// its pane whenever the control's background is erased.
#include "progress_bar.h"

#include <algorithm>
#include <thread>

#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

using namespace osl;

namespace {

constexpr int kControlId = 1;
constexpr auto kClearPause = std::chrono::milliseconds(100);

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The size starts at zero, so a failed measurement counts as no width.
int TextWidth(HDC hdc, const char16_t* text, int length) {
    SIZE size{};
    GetTextExtentPoint32W(hdc, text, length, &size);
    return size.cx;
}

}  // namespace

CProgressBar::CProgressBar(StatusBarFinder finder) : m_finder(std::move(finder)) {}

// The result of Create is not reported. Without a status bar the object simply has no window, and
// the calls that need one return 0 or FALSE.
CProgressBar::CProgressBar(StatusBarFinder finder, const Ze_WString& message, int size, int maximum, BOOL smooth,
                           int pane)
    : m_finder(std::move(finder)) {
    Create(message, size, maximum, smooth, pane);
}

// Clear runs first, while the window can still lead it to the pane. The control's own procedure is
// put back before DestroyWindow, so the messages of the destruction no longer reach this object
// through SubclassProc.
CProgressBar::~CProgressBar() {
    Clear();
    if (HasWindow()) {
        SetWindowLong(m_hWnd, GWL_WNDPROC, ProcToLong(m_controlProc));
        DestroyWindow(m_hWnd);
    }
}

Ze_StatusPanes* CProgressBar::GetStatusBar() const {
    return m_finder ? m_finder() : nullptr;
}

// The control is a child of the status bar and is destroyed along with it, so a stored handle
// alone does not prove that the window still exists.
bool CProgressBar::HasWindow() const {
    return m_hWnd && IsWindow(m_hWnd);
}

LRESULT CProgressBar::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(m_hWnd, message, wParam, lParam);
}

// Changes only the style bit and repaints nothing. Resize sees the result through IsWindowVisible.
void CProgressBar::Show(bool visible) {
    LONG_PTR style = GetWindowLong(m_hWnd, GWL_STYLE);
    style = visible ? (style | static_cast<LONG_PTR>(WS_VISIBLE)) : (style & ~static_cast<LONG_PTR>(WS_VISIBLE));
    SetWindowLong(m_hWnd, GWL_STYLE, style);
}

// The object is found through the window's user data; until that is set, messages get the default
// handling. An erase refits the bar to its pane before the control's own procedure erases.
LRESULT CProgressBar::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CProgressBar*>(GetWindowLong(hwnd, GWL_USERDATA));
    if (!self)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_ERASEBKGND)
        self->Resize();
    return CallWindowProc(self->m_controlProc, hwnd, message, wParam, lParam);
}

BOOL CProgressBar::Create(const Ze_WString& message, int size, int maximum, BOOL smooth, int pane) {
    Ze_StatusPanes* bar = GetStatusBar();
    if (!bar || HasWindow())
        return FALSE;
    RECT rect{};
    bar->GetItemRect(pane, &rect);
    InitCommonControls();
    DWORD style = WS_CHILD | WS_VISIBLE | (smooth ? PBS_SMOOTH : 0);
    m_hWnd = CreateWindowEx(0, PROGRESS_CLASS, u"", style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, bar->GetSafeHwnd(),
                            reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kControlId)), nullptr, nullptr);
    if (!m_hWnd)
        return FALSE;
    // The user data is set before the procedure is replaced, so SubclassProc finds its object from
    // the first message on.
    SetWindowLong(m_hWnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_controlProc = LongToProc(SetWindowLong(m_hWnd, GWL_WNDPROC, ProcToLong(&CProgressBar::SubclassProc)));
    SetRange(0, maximum, 1);
    SetStep(1);
    m_message = message;
    m_size = size;
    m_pane = pane;
    // The pane's text is saved before Resize overwrites it with the message; Clear puts it back.
    m_savedPaneText = bar->GetPaneText(pane);
    Resize();
    return TRUE;
}

BOOL CProgressBar::SetRange(int lower, int upper, int step) {
    if (!HasWindow())
        return FALSE;
    Send(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper);
    Send(PBM_SETSTEP, static_cast<WPARAM>(step), 0);
    return TRUE;
}

BOOL CProgressBar::SetText(const Ze_WString& message) {
    m_message = message;
    return Resize();
}

BOOL CProgressBar::SetSize(int percent) {
    m_size = percent;
    return Resize();
}

// Returns the position the bar had before, as PBM_SETPOS does. Showing the bar here brings it back
// after a Clear, which hides the control but keeps it.
int CProgressBar::SetPos(int position) {
    if (!HasWindow())
        return 0;
    Show(true);
    return static_cast<int>(Send(PBM_SETPOS, static_cast<WPARAM>(position), 0));
}

int CProgressBar::OffsetPos(int delta) {
    if (!HasWindow())
        return 0;
    Show(true);
    return static_cast<int>(Send(PBM_DELTAPOS, static_cast<WPARAM>(delta), 0));
}

int CProgressBar::SetStep(int step) {
    if (!HasWindow())
        return 0;
    Show(true);
    return static_cast<int>(Send(PBM_SETSTEP, static_cast<WPARAM>(step), 0));
}

int CProgressBar::StepIt() {
    if (!HasWindow())
        return 0;
    Show(true);
    return static_cast<int>(Send(PBM_STEPIT, 0, 0));
}

BOOL CProgressBar::Resize() {
    Ze_StatusPanes* bar = HasWindow() ? GetStatusBar() : nullptr;
    if (!bar)
        return FALSE;
    HWND barWindow = bar->GetSafeHwnd();
    // Only a visible bar writes its message. Otherwise an erase arriving after Clear would put the
    // message back over the restored pane text.
    if (IsWindowVisible(m_hWnd)) {
        bar->SetPaneText(m_pane, m_message, true);
        UpdateWindow(barWindow);
    }
    HDC hdc = GetDC(barWindow);
    auto font = reinterpret_cast<HFONT>(SendMessage(barWindow, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = SelectObject(hdc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    int messageWidth = TextWidth(hdc, m_message, m_message.GetLength());
    int blankWidth = TextWidth(hdc, u" ", 1);
    SelectObject(hdc, oldFont);
    ReleaseDC(barWindow, hdc);

    RECT rect{};
    bar->GetItemRect(m_pane, &rect);
    // The bar starts four blanks after the message and takes m_size percent of the rest. With a
    // pane from 0 to 200, a message 60 wide, blanks of 3 and a size of 50, left becomes 72, the
    // room is 128, and right becomes 200 - 64 = 136.
    if (!m_message.IsEmpty())
        rect.left += messageWidth + 4 * blankWidth;
    long long width = static_cast<long long>(rect.right) - rect.left;
    rect.right = static_cast<LONG>(rect.right - (100LL - m_size) * width / 100);
    // A message wider than the pane makes the room negative. With left at 230, right at 200 and a
    // size of 50, right comes out as 215 and is raised to 230, which gives an empty bar and not a
    // negative width.
    rect.right = std::max(rect.right, rect.left);
    // A tenth of the height stays free above and below: a pane 20 high gives a bar 16 high.
    int inset = (rect.bottom - rect.top) / 10;
    rect.top += inset;
    rect.bottom -= inset;
    // Moving the window causes new erases, and these call Resize again through SubclassProc.
    // Skipping an unchanged rectangle ends that circle.
    if (!SameRect(rect, m_lastRect)) {
        MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
        m_lastRect = rect;
    }
    return TRUE;
}

void CProgressBar::Clear() {
    if (!HasWindow())
        return;
    // Hiding comes first, so that a Resize triggered by the pane's repaint does not write the
    // message again. Pane 0 then gets the idle message, the others the text saved in Create. The
    // pause blocks the calling thread.
    Show(false);
    if (Ze_StatusPanes* bar = GetStatusBar()) {
        bar->SetPaneText(m_pane, m_pane != 0 ? m_savedPaneText : Ze_WString(kIdleMessage), true);
        UpdateWindow(bar->GetSafeHwnd());
    }
    std::this_thread::sleep_for(kClearPause);
}
