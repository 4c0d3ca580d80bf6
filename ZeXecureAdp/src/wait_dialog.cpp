// The wait window: its text, its bitmap painted as its background, and
// transparent static texts over it.
#include "wait_dialog.h"

#include "osl/appfw/dialog.h"
#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/window.h"
#include "xecure_resources.h"

// Shows a modeless dialog with a bitmap behind its texts and manages its lifetime.
// Ze_XecureWaitDlg stores the text, and each Create copies it into a new WaitWindow, so SetText
// must come before Create to show. The window holds only a reference to its resources, which is
// why PluginResources keeps them in a static. At most one window exists per object, since Create
// closes the former one first.
class WaitWindow final : public osl::CDialog {
public:
    WaitWindow(const osl::CResources& resources, osl::UINT id, const Ze_WString& text)
        : osl::CDialog(resources, id, nullptr), m_resources(resources), m_text(text) {}

protected:
    osl::BOOL OnInitDialog() override {
        if (!m_text.IsEmpty())
            (void)osl::SetWindowText(GetDlgItem(static_cast<int>(kWaitTextId)), m_text);
        // FALSE tells the dialog manager not to set the default keyboard focus.
        return osl::FALSE;
    }

    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override {
        if (message == osl::OCM_CTLCOLORSTATIC || message == osl::WM_CTLCOLORSTATIC) {
            const auto dc = reinterpret_cast<osl::HDC>(wParam);
            (void)osl::SetBkMode(dc, osl::TRANSPARENT);
            (void)osl::SetTextColor(dc, osl::RGB(0, 0, 0));
            // The hollow brush paints nothing, so the bitmap stays visible behind the text. It is
            // a stock object and needs no deletion.
            return reinterpret_cast<osl::LRESULT>(osl::GetStockObject(osl::HOLLOW_BRUSH));
        }
        if (message == osl::WM_PAINT) {
            PaintBitmap();
            return 0;
        }
        return osl::CDialog::WindowProc(message, wParam, lParam);
    }

private:
    void PaintBitmap() {
        osl::PAINTSTRUCT paint;
        // BeginPaint and EndPaint run even when the bitmap fails to load; otherwise the area stays
        // invalid and WM_PAINT keeps coming.
        const osl::HDC dc = osl::BeginPaint(m_hWnd, &paint);
        const osl::HBITMAP bitmap = m_resources.LoadBitmap(kWaitBitmapId);
        if (dc != nullptr && bitmap != nullptr) {
            const osl::HDC source = osl::CreateCompatibleDC(dc);
            // The bitmap must be deselected again before it can be deleted, hence the order of the
            // clean-up below.
            const osl::HGDIOBJ old = osl::SelectObject(source, bitmap);
            osl::RECT client;
            osl::GetClientRect(m_hWnd, &client);
            (void)osl::BitBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, osl::SRCCOPY);
            (void)osl::SelectObject(source, old);
            (void)osl::DeleteDC(source);
        }
        if (bitmap != nullptr)
            (void)osl::DeleteObject(bitmap);
        osl::EndPaint(m_hWnd, &paint);
    }

    const osl::CResources& m_resources;
    Ze_WString m_text;
};

namespace {
const osl::CResources& PluginResources() {
    static const osl::CResources resources(&XecureResources());
    return resources;
}
}  // namespace

Ze_XecureWaitDlg::Ze_XecureWaitDlg() = default;

Ze_XecureWaitDlg::~Ze_XecureWaitDlg() {
    Close();
}

bool Ze_XecureWaitDlg::Create(osl::UINT resourceId, osl::HWND parent) {
    Close();
    (void)osl::InitCommonControls();
    // The window becomes m_window only after it was created, so a failure leaves IsOpen false.
    auto window = std::make_unique<WaitWindow>(PluginResources(), resourceId, m_text);
    if (!window->CreateModeless(parent))
        return false;
    (void)osl::ShowWindow(window->GetSafeHwnd(), osl::SW_SHOW);
    m_window = std::move(window);
    return true;
}

void Ze_XecureWaitDlg::Close() {
    if (m_window != nullptr && m_window->GetSafeHwnd() != nullptr)
        (void)m_window->DestroyWindow();
    m_window.reset();
}

bool Ze_XecureWaitDlg::IsOpen() const {
    return m_window != nullptr && m_window->GetSafeHwnd() != nullptr;
}
