// The plain grid window: creation with the border style, sizes, repaints
// and a simple paint of the head and body bands.
#include "grid/grid_plain_window.h"

#include <algorithm>

#include "control_subclass.h"
#include "grid/grid.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

namespace {

// Puts the grid on screen through a child window of its own class, whose messages reach OnMessage
// by subclassing. Create keeps the parent and control id, so that Recreate can build the window
// again in the same place with another border. Painting takes its data from the grid each time:
// Paint fills the background, then hands the head and each visible row to PaintBand, which places
// cells by the format's columns and asks the row source for text and colours. Calls about scroll
// bars, editors and the head font do nothing or answer 0, so the grid can make them on this window
// too.
constexpr const char16_t* kClassName = u"ZeGridWindow";
constexpr int kDefaultDigitWidth = 7;
constexpr int kTextMargin = 2;

// Asks for the class by name first, so later windows find it registered and skip the rest.
void RegisterOnce() {
    osl::WNDCLASS existing{};
    if (osl::GetClassInfo(nullptr, kClassName, &existing))
        return;
    osl::WNDCLASS wc{};
    wc.lpfnWndProc = &osl::DefWindowProc;
    wc.lpszClassName = kClassName;
    osl::RegisterClass(&wc);
}

// Only adds bits to the styles passed in. The codes are those BorderCodeOf gives: 1 for FLAT, 2
// for RAISED, 3 for SUNKEN; 0 falls to the default and gets no border.
void BorderStyles(int code, osl::DWORD& style, osl::DWORD& exStyle) {
    switch (code) {
    case 1: style |= osl::WS_BORDER; break;
    case 2: exStyle |= osl::WS_EX_DLGMODALFRAME; break;
    case 3:
    case 4: exStyle |= osl::WS_EX_CLIENTEDGE; break;
    default: break;
    }
}

osl::UINT AlignFormat(int align) {
    switch (align) {
    case ze_GridAlignCenter: return osl::DT_CENTER;
    case ze_GridAlignRight: return osl::DT_RIGHT;
    default: return osl::DT_LEFT;
    }
}

// Keeps a reference to the grid and reads it on each paint, so the grid must outlive the window
// object.
class Ze_GridPlainWindow : public Ze_GridWindow, private Ze_ControlSubclass {
public:
    explicit Ze_GridPlainWindow(Ze_Grid& grid) : m_grid(grid) {}
    ~Ze_GridPlainWindow() override { Destroy(); }

    osl::HWND Create(osl::HWND parent, const osl::RECT& rect, int controlId, int borderCode) override {
        RegisterOnce();
        m_parent = parent;
        m_controlId = controlId;
        osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_TABSTOP;
        osl::DWORD exStyle = 0;
        BorderStyles(borderCode, style, exStyle);
        // The style has no WS_VISIBLE, so the new window stays hidden until someone shows it.
        const osl::HWND window = osl::CreateWindowEx(
            exStyle, kClassName, u"", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
            parent, reinterpret_cast<osl::HMENU>(static_cast<osl::UINT_PTR>(controlId)), nullptr, nullptr);
        // Subclassing needs a handle, so the messages sent during creation go to the class's
        // default procedure and not to OnMessage.
        if (window != nullptr)
            Subclass(window);
        return window;
    }

    osl::HWND Recreate(int borderCode) override {
        if (m_window == nullptr)
            return nullptr;
        osl::RECT rect{};
        osl::GetWindowRect(m_window, &rect);
        // GetWindowRect answers in screen coordinates, while Create needs them relative to the
        // parent. The rectangle is converted as two points, hence the 2.
        osl::MapWindowPoints(nullptr, m_parent, reinterpret_cast<osl::POINT*>(&rect), 2);
        // Must be read before Destroy, because the new window starts hidden and has to be shown
        // again if the old one was.
        const bool visible = osl::IsWindowVisible(m_window) != 0;
        Destroy();
        const osl::HWND window = Create(m_parent, rect, m_controlId, borderCode);
        if (window != nullptr && visible)
            osl::ShowWindow(window, osl::SW_SHOW);
        return window;
    }

    void Destroy() override {
        // The handle is copied first, so that it is still at hand after Unsubclass.
        const osl::HWND window = m_window;
        Unsubclass();
        // A parent that is destroyed takes its child windows with it, so the handle may already be
        // dead here.
        if (window != nullptr && osl::IsWindow(window))
            osl::DestroyWindow(window);
    }

    osl::HWND GetHandle() const override { return m_window; }

    osl::SIZE GetClientSize() const override {
        osl::RECT rect{};
        if (m_window != nullptr)
            osl::GetClientRect(m_window, &rect);
        return osl::SIZE{rect.right - rect.left, rect.bottom - rect.top};
    }
    // No scroll bars take room from this window.
    osl::SIZE GetFullSize() const override { return GetClientSize(); }
    void UpdateScrollBars() override {}
    // Ignores the part and the indexes and marks the whole client area. Several calls before the
    // next WM_PAINT merge into one paint.
    void RedrawPart(Ze_GridPart, int, int) override {
        if (m_window != nullptr)
            osl::InvalidateRect(m_window, nullptr, osl::TRUE);
    }
    void FreeHeadFont() override {}
    // Answers the default of 7 until the first paint has measured the font.
    int GetDigitWidth() const override { return m_digitWidth; }
    int IsEditing() const override { return 0; }
    void CloseEditor() override {}
    void ReopenEdit() override {}
    void RefreshEdit() override {}

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override {
        if (message == osl::WM_PAINT) {
            osl::PAINTSTRUCT paint{};
            // BeginPaint also clears the update region; without it Windows would keep sending
            // WM_PAINT.
            const osl::HDC hdc = osl::BeginPaint(m_window, &paint);
            if (hdc != nullptr)
                Paint(hdc);
            osl::EndPaint(m_window, &paint);
            return 0;
        }
        return CallDefault(message, wParam, lParam);
    }

    void Paint(osl::HDC hdc);
    void PaintBand(osl::HDC hdc, const Ze_GridCellList& band, long long top, int lineHeight, int row);

    Ze_Grid& m_grid;
    osl::HWND m_parent = nullptr;
    int m_controlId = 0;
    int m_digitWidth = kDefaultDigitWidth;
};

// Pixel positions come from counts and spans read from outside: they are
// summed in 64 bits and held to the int range of a rectangle.
int Pixel(long long value) {
    // Half the int range is the limit, which leaves room for the margins and single pixels added
    // to or taken from the edges later.
    return static_cast<int>(std::clamp<long long>(value, -0x3fffffffLL, 0x3fffffffLL));
}

// Draws one band of cells starting at pixel top. A row of -1 stands for the head; body rows pass
// their own index.
void Ze_GridPlainWindow::PaintBand(osl::HDC hdc, const Ze_GridCellList& band, long long top, int lineHeight, int row) {
    const Ze_GridFormat& format = m_grid.Format();
    const Ze_GridRowSource source = m_grid.RowSource();
    for (int i = 0; i < band.Count(); ++i) {
        const Ze_GridCell* cell = band.GetItem(i);
        const Ze_GridCol* first = cell != nullptr ? format.cols.GetItem(cell->col) : nullptr;
        if (first == nullptr)
            continue;
        // A span that runs past the last column is cut there: column 3 with colspan 4 in a grid of
        // 5 columns gives min(6, 4) = 4.
        const long long lastIndex =
            std::min<long long>(static_cast<long long>(cell->col) + cell->colspan - 1, format.cols.Count() - 1);
        const Ze_GridCol* last = format.cols.GetItem(static_cast<int>(lastIndex));
        osl::RECT rect{first->left, Pixel(top + static_cast<long long>(cell->row) * lineHeight),
                       Pixel(static_cast<long long>(last->left) + last->width),
                       Pixel(top + (static_cast<long long>(cell->row) + cell->rowspan) * lineHeight)};
        // Even rows take the first background, odd rows the second.
        const bool odd = row >= 0 && row % 2 == 1;
        const int back = odd ? ZeGridColor(source, row, cell->bkcolor2, cell->bkcolor2Expr)
                             : ZeGridColor(source, row, cell->bkcolor, cell->bkcolorExpr);
        // Without a colour of its own the cell keeps the background that Paint has already filled
        // in.
        if (back != ze_GridNoColor) {
            const osl::HBRUSH brush = osl::CreateSolidBrush(static_cast<osl::COLORREF>(back));
            osl::FillRect(hdc, &rect, brush);
            // The brush is made for each cell, so it has to be deleted here or GDI objects would
            // pile up with each paint.
            osl::DeleteObject(brush);
        }
        // Draws only the right and bottom edges; the neighbours' lines close the other two sides.
        // LineTo leaves out its end point, so the last line runs to left - 1 to cover the pixel at
        // left.
        osl::MoveToEx(hdc, rect.right - 1, rect.top, nullptr);
        osl::LineTo(hdc, rect.right - 1, rect.bottom - 1);
        osl::LineTo(hdc, rect.left - 1, rect.bottom - 1);
        const Ze_WString text = ZeGridDisplayText(source, *cell, row);
        rect.left += kTextMargin;
        rect.right -= kTextMargin;
        osl::DrawText(hdc, text, text.GetLength(), &rect,
                      AlignFormat(ZeGridCellAlign(source, *cell, row)) | osl::DT_VCENTER | osl::DT_SINGLELINE);
    }
}

void Ze_GridPlainWindow::Paint(osl::HDC hdc) {
    osl::RECT client{};
    osl::GetClientRect(m_window, &client);
    osl::FillRect(hdc, &client, osl::GetSysColorBrush(osl::COLOR_WINDOW));
    osl::SIZE digit{};
    // A failed or zero measurement keeps the earlier width.
    if (osl::GetTextExtentPoint32(hdc, u"0", 1, &digit) != 0 && digit.cx > 0)
        m_digitWidth = digit.cx;
    osl::SetBkMode(hdc, osl::TRANSPARENT);
    osl::SetTextColor(hdc, osl::GetSysColor(osl::COLOR_WINDOWTEXT));
    const Ze_GridFormat& format = m_grid.Format();
    const Ze_GridSettings& settings = m_grid.Settings();
    const long long headHeight = static_cast<long long>(format.head.LineCount()) * settings.headHeight;
    osl::RECT headRect{client.left, client.top, client.right, Pixel(headHeight)};
    osl::FillRect(hdc, &headRect, osl::GetSysColorBrush(osl::COLOR_BTNFACE));
    PaintBand(hdc, format.head, 0, settings.headHeight, -1);
    const long long recordHeight = static_cast<long long>(std::max(format.body.LineCount(), 1)) * settings.rowHeight;
    // A record without height would never move top down, and the loop would paint all remaining
    // rows on the same spot.
    if (recordHeight < 1)
        return;
    const int rows = m_grid.GetRowCount();
    long long top = headHeight;
    // The last row may be cut by the lower edge. With head and records 18 high and a client bottom
    // of 60, rows start at 18, 36 and 54, so three are drawn.
    for (int row = m_grid.View().topRow; row < rows && top < client.bottom; ++row, top += recordHeight)
        PaintBand(hdc, format.body, top, settings.rowHeight, row);
}

}  // namespace

std::unique_ptr<Ze_GridWindow> ZeGridMakePlainWindow(Ze_Grid& grid) {
    return std::make_unique<Ze_GridPlainWindow>(grid);
}
