// The grid with 20 x 10 body cells shown, over 10,000 and 100,000 rows:
// a full repaint, a page down (the current row moves a page and the grid
// repaints), and the repaint of one cell, each with plain cells and with
// cells whose background comes from an "expr:" attribute. Beside them, the
// same texts and lines drawn straight through the device context, with the
// calls the grid's painter makes for those cells, so that the grid's own
// cost shows as a ratio. Painting touches only the shown rows, so both
// sizes should take the same time.
//
// The measured steps are functions of their own (never inlined) so that an
// instruction count under callgrind can be taken for each:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Once*'
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "grid_host.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/keys.h"
#include "osl/ui/messages.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "window/grid_win32.h"

namespace {

constexpr int kCols = 20;
constexpr int kRows = 10;
constexpr int kCellWidth = 40;
constexpr int kRowHeight = 18;
// The window's sunken border takes 2 pixels on each side; the vertical
// scroll bar takes its width beside the cells.
constexpr int kHeight = (kRows + 1) * kRowHeight + 4;
constexpr osl::COLORREF kLight = osl::RGB(0xD0, 0xE8, 0xFF);
constexpr osl::COLORREF kLineColor = osl::RGB(223, 223, 223);

std::u16string Number(int value) {
    return std::u16string(Ze_WString::FromInteger(value));
}

std::u16string HeadText(int col) {
    std::u16string text = u"C";
    text += Number(col);
    return text;
}

// Twenty columns of 40 pixels: names left aligned and quantities with a
// thousands mask, right aligned, in turn. With `byExpr` the backgrounds
// come from each row's CLR column, else they alternate by row.
Ze_WString Contents(bool byExpr) {
    std::u16string text = u"<Contents><columns>";
    for (int c = 0; c < kCols; ++c)
        text += u"<col width='40'/>";
    text += u"</columns><head>";
    for (int c = 0; c < kCols; ++c)
        text += u"<cell col='" + Number(c) + u"' text='" + HeadText(c) + u"'/>";
    text += u"</head><body>";
    const std::u16string colours =
        byExpr ? u" bkcolor='expr:CLR' bkcolor2='expr:CLR'" : u" bkcolor='white' bkcolor2='#D0E8FF'";
    for (int c = 0; c < kCols; ++c) {
        const std::u16string col = u"<cell col='" + Number(c) + u"'";
        text += c % 2 == 0 ? col + u" colid='NAME'" + colours + u"/>"
                           : col + u" colid='QTY' display='number' mask='#,##0'" + colours + u"/>";
    }
    text += u"</body></Contents>";
    return Ze_WString(text.c_str());
}

// A started grid of `rows` rows showing 20 x 10 body cells; false (with
// the reason given to state) when it does not build or shows another
// number of rows.
bool MakeGrid(grid_host::GridHost& host, benchmark::State& state, bool byExpr) {
    const int width = kCols * kCellWidth + 4 + osl::GetSystemMetrics(osl::SM_CXVSCROLL);
    if (host.Make(static_cast<int>(state.range(0)), Contents(byExpr), width, kHeight).GetLastCode() < 0) {
        state.SkipWithError("the grid does not build");
        return false;
    }
    const Ze_GridView& view = host.grid->View();
    if (view.fullRows != kRows || view.partRows != kRows || view.hScrollShown != 0) {
        const std::string shown = "the grid shows " + std::to_string(view.fullRows) + "/" +
                                  std::to_string(view.partRows) + " rows, horizontal bar " +
                                  std::to_string(view.hScrollShown) + ", not 20 x 10 cells";
        state.SkipWithError(shown.c_str());
        return false;
    }
    osl::UpdateWindow(host.Window());
    return true;
}

Ze_GridWin32& Win32(const grid_host::GridHost& host) {
    return static_cast<Ze_GridWin32&>(*host.grid->Window());
}

[[gnu::noinline]] void RepaintOnce(grid_host::GridHost& host) {
    Win32(host).RedrawPart(ZE_GRID_PART_ALL, -1, -1);
}

[[gnu::noinline]] void RedrawCellOnce(grid_host::GridHost& host, int row, int cell) {
    Win32(host).RedrawPart(ZE_GRID_PART_CELL, row, cell);
}

[[gnu::noinline]] void PageDownOnce(grid_host::GridHost& host) {
    (void)osl::SendMessage(host.Window(), osl::WM_KEYDOWN, osl::VK_NEXT, 0);
    osl::UpdateWindow(host.Window());
}

void BM_GridRepaint(benchmark::State& state) {
    grid_host::GridHost host;
    if (!MakeGrid(host, state, state.range(1) != 0))
        return;
    for (auto _ : state)
        RepaintOnce(host);
}

void BM_GridPageDown(benchmark::State& state) {
    grid_host::GridHost host;
    if (!MakeGrid(host, state, state.range(1) != 0))
        return;
    const int last = host.grid->GetRowCount() - 1;
    for (auto _ : state) {
        if (host.grid->GetCurRow() + kRows > last) {
            state.PauseTiming();
            (void)osl::SendMessage(host.Window(), osl::WM_KEYDOWN, osl::VK_HOME, 0);
            osl::UpdateWindow(host.Window());
            state.ResumeTiming();
        }
        PageDownOnce(host);
    }
}

void BM_GridRedrawOneCell(benchmark::State& state) {
    grid_host::GridHost host;
    if (!MakeGrid(host, state, state.range(1) != 0))
        return;
    // A quantity cell of the current row: a cell of any other row repaints
    // with its whole row, as the painting rules have it.
    const int row = host.grid->GetCurRow();
    for (auto _ : state)
        RedrawCellOnce(host, row, 5);
}

// The texts of the shown rows as the grid shows them, made before drawing.
std::vector<Ze_WString> ShownTexts(int firstRow) {
    std::vector<Ze_WString> texts;
    for (int r = 0; r < kRows; ++r) {
        const int row = firstRow + r;
        const std::u16string plain = Number(row * 7);
        std::u16string digits;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (i > 0 && (plain.size() - i) % 3 == 0)
                digits.push_back(u',');
            digits.push_back(plain[i]);
        }
        for (int c = 0; c < kCols; ++c)
            texts.push_back(c % 2 == 0 ? Ze_WString::FromInteger(row) : Ze_WString(digits.c_str()));
    }
    return texts;
}

// What the painter does for the head, the 10 rows and their cells: a
// background per row, one per cell whose colour differs from it, each
// text measured and drawn clipped into its cell, and each cell's right and
// bottom lines (head cells take a raised edge).
class DirectDrawing {
public:
    explicit DirectDrawing(const grid_host::GridHost& host) : m_window(host.Window()), m_texts(ShownTexts(0)) {
        m_font = static_cast<osl::HFONT>(host.grid->GetFont());
        m_pen = osl::CreatePen(osl::PS_SOLID, 1, kLineColor);
        for (int c = 0; c < kCols; ++c)
            m_heads.push_back(Ze_WString(HeadText(c).c_str()));
    }
    ~DirectDrawing() { osl::DeleteObject(m_pen); }
    DirectDrawing(const DirectDrawing&) = delete;
    DirectDrawing& operator=(const DirectDrawing&) = delete;

    [[gnu::noinline]] void DrawOnce() {
        const osl::HDC hdc = osl::GetDC(m_window);
        const osl::HGDIOBJ oldFont = osl::SelectObject(hdc, m_font);
        const osl::COLORREF face = osl::GetSysColor(osl::COLOR_BTNFACE | osl::SYS_COLOR_INDEX_FLAG);
        const osl::COLORREF background = osl::GetSysColor(osl::COLOR_INFOBK | osl::SYS_COLOR_INDEX_FLAG);
        Fill(hdc, osl::RECT{0, 0, kCols * kCellWidth, kRowHeight}, face);
        for (int c = 0; c < kCols; ++c) {
            osl::RECT cell = CellRect(-1, c);
            osl::SetBkColor(hdc, face);
            Text(hdc, cell, m_heads[static_cast<std::size_t>(c)], 0);
            osl::DrawEdge(hdc, &cell, osl::BDR_RAISEDINNER, osl::BF_RECT);
        }
        for (int r = 0; r < kRows; ++r) {
            Fill(hdc, osl::RECT{0, (r + 1) * kRowHeight, kCols * kCellWidth, (r + 2) * kRowHeight}, background);
            const osl::COLORREF bk = r % 2 == 1 ? kLight : osl::RGB(255, 255, 255);
            for (int c = 0; c < kCols; ++c) {
                const osl::RECT cell = CellRect(r, c);
                Fill(hdc, cell, bk);
                osl::SetBkColor(hdc, bk);
                Text(hdc, cell, m_texts[static_cast<std::size_t>(r * kCols + c)], c % 2 == 0 ? -1 : 1);
                const osl::HGDIOBJ oldPen = osl::SelectObject(hdc, m_pen);
                osl::MoveToEx(hdc, cell.right - 1, cell.top, nullptr);
                osl::LineTo(hdc, cell.right - 1, cell.bottom - 1);
                osl::MoveToEx(hdc, cell.left, cell.bottom - 1, nullptr);
                osl::LineTo(hdc, cell.right - 1, cell.bottom - 1);
                osl::SelectObject(hdc, oldPen);
            }
        }
        osl::SelectObject(hdc, oldFont);
        osl::ReleaseDC(m_window, hdc);
    }

private:
    static osl::RECT CellRect(int row, int col) {
        return osl::RECT{col * kCellWidth, (row + 1) * kRowHeight, (col + 1) * kCellWidth, (row + 2) * kRowHeight};
    }
    static void Fill(osl::HDC hdc, const osl::RECT& rect, osl::COLORREF color) {
        osl::SetBkColor(hdc, color);
        osl::ExtTextOutW(hdc, rect.left, rect.top, osl::ETO_OPAQUE, &rect, u"", 0, nullptr);
    }
    // align: -1 left (2 pixels in), 0 centred, 1 right (3 pixels in).
    static void Text(osl::HDC hdc, const osl::RECT& cell, const Ze_WString& text, int align) {
        const osl::COLORREF previous = osl::SetTextColor(hdc, osl::RGB(0, 0, 0));
        osl::SIZE extent{};
        int fit = 0;
        (void)osl::GetTextExtentExPointW(hdc, text, text.GetLength(), 0, &fit, nullptr, &extent);
        const int x = align < 0   ? cell.left + 2
                      : align > 0 ? cell.right - 3 - extent.cx
                                  : (cell.left + cell.right - extent.cx) / 2;
        const osl::RECT clip{cell.left + 2, cell.top + 1, cell.right - 3, cell.bottom - 1};
        osl::ExtTextOutW(hdc, x, cell.top + (kRowHeight - extent.cy) / 2, osl::ETO_CLIPPED, &clip, text,
                         static_cast<osl::UINT>(text.GetLength()), nullptr);
        osl::SetTextColor(hdc, previous);
    }

    osl::HWND m_window;
    osl::HFONT m_font = nullptr;
    osl::HPEN m_pen = nullptr;
    std::vector<Ze_WString> m_texts;
    std::vector<Ze_WString> m_heads;
};

void BM_DirectRepaint(benchmark::State& state) {
    grid_host::GridHost host;
    if (!MakeGrid(host, state, false))
        return;
    DirectDrawing direct(host);
    for (auto _ : state)
        direct.DrawOnce();
}

// The first paint as the window's paint message does it.
void BM_GridFirstPaint(benchmark::State& state) {
    grid_host::GridHost host;
    if (!MakeGrid(host, state, false))
        return;
    for (auto _ : state) {
        osl::InvalidateRect(host.Window(), nullptr, osl::TRUE);
        osl::UpdateWindow(host.Window());
    }
}

void BM_GridScrollOneRow(benchmark::State& state) {
    grid_host::GridHost host;
    if (!MakeGrid(host, state, false))
        return;
    // Each scrolls down and back up by one row.
    int step = 1;
    for (auto _ : state) {
        host.grid->ScrollRows(step);
        step = -step;
    }
}

// Arguments: rows, and whether backgrounds come from "expr:".
void RowsAndKinds(benchmark::internal::Benchmark* b) {
    b->ArgNames({"rows", "expr"});
    for (int rows : {10000, 100000})
        for (int byExpr : {0, 1})
            b->Args({rows, byExpr});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_GridRepaint)->Apply(RowsAndKinds);
BENCHMARK(BM_GridPageDown)->Apply(RowsAndKinds);
BENCHMARK(BM_GridRedrawOneCell)->Apply(RowsAndKinds);
BENCHMARK(BM_DirectRepaint)->ArgName("rows")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridFirstPaint)->ArgName("rows")->Arg(10)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridScrollOneRow)->ArgName("rows")->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
