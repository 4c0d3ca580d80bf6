// One paint of the grid: bands, rows, cells, lines and cell contents.
#include "paint/grid_painter.h"

#include <algorithm>

#include "grid/grid.h"
#include "osl/gdi/gdi.h"
#include "paint/cell_text.h"
#include "window/grid_win32.h"
#include "ze_dataset.h"

namespace {

// Focus rectangles sit 1 pixel inside at left and top, 2 at right and
// bottom; text starts 2 pixels inside at left and ends 3 inside at right.
constexpr int kFocusInsetNear = 1;
constexpr int kFocusInsetFar = 2;
constexpr int kTextLeft = 2;
constexpr int kTextRight = 3;
constexpr int kCheckBoxSize = 13;
constexpr int kCheckBoxInset = 2;

bool IsEmpty(const osl::RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// A rectangle smaller than the insets comes out with its edges crossed, so callers test the result
// with IsEmpty or use it just as a clip.
osl::RECT Inset(const osl::RECT& rect, int left, int top, int right, int bottom) {
    return osl::RECT{rect.left + left, rect.top + top, rect.right - right, rect.bottom - bottom};
}

// Rectangles that do not overlap give right <= left or bottom <= top, which IsEmpty recognises.
osl::RECT Intersect(const osl::RECT& a, const osl::RECT& b) {
    return osl::RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
}

// A span of `size` pixels centred in [from, to) when there is room for
// more than size, else the whole span.
void CentreSpan(osl::LONG& from, osl::LONG& to, int size) {
    if (to - from <= size)
        return;
    // For 10 to 40 and size 13, from moves by (30 - 13) / 2 = 8 to 18 and to becomes 31. The order
    // matters, as to is taken from the moved from.
    from += (to - from - size) / 2;
    to = from + size;
}

}  // namespace

osl::COLORREF ZeGridRoleColor(int color, int systemIndex) {
    if (color != ze_GridNoColor)
        return static_cast<osl::COLORREF>(color);
    return osl::GetSysColor(systemIndex | osl::SYS_COLOR_INDEX_FLAG);
}

Ze_GridPainter::Ze_GridPainter(Ze_GridWin32& window, osl::HDC hdc)
    : m_window(window), m_grid(window.Grid()), m_hdc(hdc), m_geometry(window.Grid().Geometry()) {
    // The row source, row count and base colours are taken once here and serve the whole paint, so
    // its rows and cells are judged by the same values.
    m_source = m_grid.RowSource();
    m_rowCount = m_grid.GetRowCount();
    m_background = ZeGridRoleColor(m_grid.GetBKColor(), osl::COLOR_INFOBK);
    m_foreground = ZeGridRoleColor(m_grid.GetColor(), osl::COLOR_WINDOWTEXT);
    m_lineColor = ZeGridRoleColor(m_grid.Settings().lineColor, osl::COLOR_3DLIGHT);
}

// The pen is made on demand by DrawCellLines, which selects it out of the device context again
// each time, so it is free to be deleted here.
Ze_GridPainter::~Ze_GridPainter() {
    if (m_linePen != nullptr)
        osl::DeleteObject(m_linePen);
}

void Ze_GridPainter::Paint(int head, int summary, int firstRowOffset, int rowsToPaint, int cell) {
    void* font = m_grid.GetFont();
    // The grid hands its font over as an untyped pointer, so the object type is checked first. If
    // it is not a font, the context's current font stays and m_oldFont remains null.
    if (font != nullptr && osl::GetObjectType(static_cast<osl::HGDIOBJ>(font)) == osl::OBJ_FONT) {
        m_gridFont = static_cast<osl::HFONT>(font);
        m_oldFont = osl::SelectObject(m_hdc, m_gridFont);
    }
    // Line height and focus are read once before the bands, because the text centring and the
    // focus frames below rely on them.
    m_lineHeight = m_window.GetLineHeight();
    m_focus = m_window.HasFocus() ? 1 : 0;
    PaintBands(head, summary, firstRowOffset, rowsToPaint, cell);
    if (m_oldFont != nullptr)
        osl::SelectObject(m_hdc, m_oldFont);
}

void Ze_GridPainter::PaintBands(int head, int summary, int firstRowOffset, int rowsToPaint, int cell) {
    const Ze_GridSettings& settings = m_grid.Settings();
    const Ze_GridFormat& format = m_grid.Format();
    BandStyle bandStyle;
    bandStyle.lineStyle = settings.headBorderCode;
    bandStyle.bkDefault = ZeGridRoleColor(ze_GridNoColor, osl::COLOR_BTNFACE);
    bandStyle.fgDefault = ZeGridRoleColor(ze_GridNoColor, osl::COLOR_WINDOWTEXT);
    if (head != 0 && format.head.LineCount() > 0) {
        const osl::HFONT bold = m_window.HeadFont();
        if (bold != nullptr)
            osl::SelectObject(m_hdc, bold);
        // The head is drawn while its own font is selected. Cells that bring a font of their own
        // select it on top of this one and put this one back afterwards.
        PaintBand(ze_GridHeadRow, format.head, bandStyle);
        if (bold != nullptr && m_gridFont != nullptr)
            osl::SelectObject(m_hdc, m_gridFont);
        else if (bold != nullptr && m_oldFont != nullptr)
            osl::SelectObject(m_hdc, m_oldFont);
    }
    // The summary is painted once, before the body when it sits on top and after it otherwise. A
    // summary without lines is skipped even when the caller asks for it.
    const bool hasSummary = summary != 0 && format.summary.LineCount() > 0;
    if (hasSummary && settings.topSummary != 0)
        PaintBand(ze_GridSummaryRow, format.summary, bandStyle);
    if (rowsToPaint > 0)
        PaintBody(firstRowOffset, rowsToPaint, cell);
    if (hasSummary && settings.topSummary == 0)
        PaintBand(ze_GridSummaryRow, format.summary, bandStyle);
}

void Ze_GridPainter::PaintBody(int firstRowOffset, int rowsToPaint, int cell) {
    const Ze_GridSettings& settings = m_grid.Settings();
    const Ze_GridView& view = m_grid.View();
    // With fillArea set, an empty grid does not stop here: it goes on to the row loop, which
    // paints empty rows.
    if (m_rowCount == 0 && settings.fillArea == 0) {
        PaintNoData();
        return;
    }
    // With 10 part rows in view and an offset of 7, a request for 5 rows is cut to 3. A negative
    // result simply makes the loop run zero times.
    long long rows = std::min<long long>(rowsToPaint, static_cast<long long>(view.partRows) - firstRowOffset);
    // When scrolling by cell lines, the top row may be partly scrolled out, which makes room for
    // one more row at the bottom. With 3 lines per row and topLine 4, the remainder 1 adds that
    // row.
    if (settings.scrollCell != 0 && view.topLine % m_geometry.LinesPerRow() != 0)
        ++rows;
    const int currentRow = m_source.currentRow;
    const Ze_Dataset* dataset = m_source.dataset;
    for (long long i = 0; i < rows; ++i) {
        // The sum is 64-bit, so a large top row cannot wrap round, and values that are no valid
        // row number are skipped.
        const long long at = static_cast<long long>(view.topRow) + firstRowOffset + i;
        if (at < 0 || at > 0x7fffffffLL)
            continue;
        const int row = static_cast<int>(at);
        BandStyle style;
        style.isBody = 1;
        style.lineStyle = 1;
        style.bkDefault = m_background;
        style.fgDefault = m_foreground;
        if (settings.multiSelect != 0 && dataset != nullptr)
            style.selected = row < m_rowCount && dataset->GetSelect(row) != 0 ? 1 : 0;
        else
            style.selected = row == currentRow ? 1 : 0;
        // The cell filter is passed to the current row alone, so a request to repaint one cell
        // narrows just that row. The cell selection settings also matter only there.
        if (row == currentRow) {
            style.isCurrentRow = 1;
            style.cellSelectMode = settings.cellSelect;
            style.currentCell = view.curCell;
            style.cellFilter = cell;
        }
        PaintBand(row, m_grid.Format().body, style);
    }
}

void Ze_GridPainter::PaintNoData() {
    const Ze_GridView& view = m_grid.View();
    const Ze_GridFormat& format = m_grid.Format();
    const long long strip = m_geometry.HeadBottom() + m_geometry.SummaryHeight();
    // The top is capped at the client height, so a head and summary that fill the window leave an
    // empty area and nothing is drawn.
    const osl::RECT area{0, static_cast<osl::LONG>(std::min<long long>(strip, view.clientHeight)), view.clientWidth,
                         view.clientHeight};
    if (IsEmpty(area))
        return;
    // A bottom summary keeps its pixels: the fill stops above it.
    osl::RECT fill = area;
    if (m_grid.Settings().topSummary == 0 && format.summary.LineCount() > 0)
        fill.bottom = static_cast<osl::LONG>(std::clamp<long long>(m_geometry.BodyBottom(), fill.top, fill.bottom));
    Fill(fill, m_background);
    // An image name takes precedence: once one is set, the text is not drawn, even if no bitmap is
    // found for the name.
    if (!m_grid.NoDataImage().IsEmpty()) {
        PaintBitmap(m_grid.NoDataImage(), area);
        return;
    }
    const Ze_WString& text = m_grid.NoDataText();
    if (text.IsEmpty())
        return;
    osl::RECT textRect = area;
    const long long textHeight = static_cast<long long>(ZeGridCountTextLines(text)) * m_lineHeight;
    const long long areaHeight = area.bottom - area.top;
    // DrawTextW centres the lines across but not down, so the top is moved by hand. An area 101
    // high with 20 of text gives (101 - 20 + 1) / 2 = 41, rounding up. Text taller than the area
    // starts at its top.
    if (textHeight < areaHeight)
        textRect.top += static_cast<osl::LONG>((areaHeight - textHeight + 1) / 2);
    osl::DrawTextW(m_hdc, text, text.GetLength(), &textRect, osl::DT_CENTER | osl::DT_NOPREFIX);
}

// Clears the row, or the one filtered cell, to the grid background and then paints the cells over
// it. PaintCell counts on this fill and skips its own when a cell has the same colour.
void Ze_GridPainter::PaintBand(int row, const Ze_GridCellList& cells, const BandStyle& style) {
    const bool oneCell = style.isBody != 0 && style.cellFilter >= 0;
    const osl::RECT rowRect =
        oneCell ? ZeGridCellRect(m_geometry, row, style.cellFilter, 0) : ZeGridRowRect(m_geometry, row, 0);
    Fill(rowRect, m_background);
    // Without fillArea, rows past the data end as plain background. With it, they go on to get
    // cell colours and lines, and PaintCell leaves out the content.
    if (style.isBody != 0 && row >= m_rowCount && m_grid.Settings().fillArea == 0)
        return;
    for (int i = 0; i < cells.Count(); ++i) {
        if (oneCell && i != style.cellFilter)
            continue;
        const Ze_GridCell* cell = cells.GetItem(i);
        if (cell == nullptr || cell->col < 0 || cell->row < 0)
            continue;
        PaintBandCell(row, i, *cell, style);
    }
    const Ze_GridSettings& settings = m_grid.Settings();
    // The frame round the whole row is for read-only grids that select by row; in the other modes
    // PaintBandCell frames single cells. It comes after the cells, whose fills would otherwise
    // cover it.
    if (style.isCurrentRow != 0 && settings.editable == 0 && settings.cellSelect == 0 && m_focus != 0) {
        osl::RECT focus = ZeGridRowRect(m_geometry, row, 0);
        const int last = m_grid.Format().cols.Count() - 1;
        const int right = ZeGridColRight(m_geometry, last);
        // A negative right edge means the last column gives no usable position, so the total
        // column width is used, held within the row rectangle.
        focus.right = right >= 0
                          ? right
                          : static_cast<osl::LONG>(std::min<long long>(m_grid.Format().cols.TotalWidth(), focus.right));
        DrawFocus(focus);
    }
}

void Ze_GridPainter::PaintBandCell(int row, int index, const Ze_GridCell& cell, const BandStyle& style) {
    // In cell select mode, a current cell of 2 makes cells 0, 1 and 3 "other": they lose both the
    // selection colours and the focus. With the mode off no cell is "other", and the whole row
    // shows as selected.
    const bool other = style.cellSelectMode != 0 && index != style.currentCell;
    CellJob job;
    job.cell = &cell;
    job.isBody = style.isBody;
    job.row = row;
    job.selected = style.selected != 0 && !other ? 1 : 0;
    const int focus = style.isCurrentRow != 0 && !other ? 1 : 0;
    const bool odd = style.isBody != 0 && row % 2 == 1;
    // Body rows 1, 3, 5 use the second background and rows 0, 2, 4 the first. If the second yields
    // no colour, the band's default is used and not the cell's first colour. Head and summary
    // cells use the first one.
    job.bk = odd ? CellColor(row, cell.bkcolor2, cell.bkcolor2Expr, style.bkDefault)
                 : CellColor(row, cell.bkcolor, cell.bkcolorExpr, style.bkDefault);
    // The visible rectangle bounds fills, lines and clipping, while the whole one positions the
    // text. This keeps the text of a partly scrolled cell in place and does not centre it anew in
    // the part that shows.
    job.visible = ZeGridCellRect(m_geometry, row, index, 0);
    job.whole = ZeGridCellRect(m_geometry, row, index, 1);
    if (cell.contentKind == ZE_GRID_CONTENT_SUBCELLS) {
        const osl::COLORREF parentFg = CellColor(row, cell.color, cell.colorExpr, style.fgDefault);
        for (int s = 0; s < cell.subCells.Count(); ++s) {
            const Ze_GridCell* sub = cell.subCells.GetItem(s);
            if (sub == nullptr)
                continue;
            // Starting from the container's job lets a sub-cell inherit its background and
            // selected state. The text colour is its own, with the container's as fallback.
            CellJob subJob = job;
            subJob.cell = sub;
            subJob.visible = ZeGridSubCellRect(m_geometry, row, cell, *sub, 0);
            subJob.whole = ZeGridSubCellRect(m_geometry, row, cell, *sub, 1);
            if (IsEmpty(subJob.visible))
                continue;
            subJob.fg = CellColor(row, sub->color, sub->colorExpr, parentFg);
            PaintCell(subJob);
        }
        // Lines are drawn once round the container after its sub-cells, so their fills cannot
        // cover them.
        if (!IsEmpty(job.visible))
            DrawCellLines(job.visible, style.lineStyle, style.isBody, row, cell);
    } else if (!IsEmpty(job.visible)) {
        job.fg = CellColor(row, cell.color, cell.colorExpr, style.fgDefault);
        PaintCell(job);
        DrawCellLines(job.visible, style.lineStyle, style.isBody, row, cell);
    }
    const Ze_GridSettings& settings = m_grid.Settings();
    // Drawn last, over content and lines. DrawFocusRect inverts pixels, so a second call on the
    // same rectangle would erase the frame; the row frame in PaintBand excludes both modes tested
    // here.
    if (focus != 0 && m_focus != 0 &&
        (settings.cellSelect != 0 || (settings.editable != 0 && index == style.currentCell)) && !IsEmpty(job.visible))
        DrawFocus(job.visible);
}

void Ze_GridPainter::PaintCell(const CellJob& job) {
    const Ze_GridSettings& settings = m_grid.Settings();
    const Ze_GridCell& cell = *job.cell;
    osl::COLORREF bk = job.bk;
    osl::COLORREF fg = job.fg;
    if (job.selected != 0 && settings.useSelColor != 0) {
        bk = ZeGridRoleColor(settings.bkSelColor, osl::COLOR_HIGHLIGHT);
        fg = ZeGridRoleColor(settings.selColor, osl::COLOR_HIGHLIGHTTEXT);
    }
    // PaintBand has already filled this area with the grid background, so an equal colour needs no
    // second fill.
    if (bk != m_background)
        Fill(job.visible, bk);
    // Needed even after the fill: text output uses this colour behind the characters when the
    // context's background mode is opaque, and a skipped fill may have left another colour set.
    osl::SetBkColor(m_hdc, bk);
    // Leaves after the background is done, so filler rows and repeated values keep their colour
    // but show no content. The row test comes first and keeps rows past the data from being
    // compared with their predecessor.
    if (job.isBody != 0 &&
        (job.row >= m_rowCount || (cell.suppress > 0 && m_grid.Format().body.HasFullSuppress() != 0 &&
                                   m_grid.SameLevelAsPrev(job.row, cell.suppress) != 0)))
        return;
    const int kind = ZeGridDisplayKind(m_source, cell, job.row);
    if (kind == ZE_GRID_DISPLAY_NULL)
        return;
    int align = ZeGridCellAlign(m_source, cell, job.row);
    // Anything outside 1 to 3 counts as not set. Head and summary cells, images and check boxes
    // are then centred, body numbers go right and other body content goes left.
    if (align < ze_GridAlignLeft || align > ze_GridAlignRight) {
        if (job.isBody == 0 || kind == ZE_GRID_DISPLAY_IMAGE || kind == ZE_GRID_DISPLAY_CHECKBOX)
            align = ze_GridAlignCenter;
        else
            align = kind == ZE_GRID_DISPLAY_NUMBER ? ze_GridAlignRight : ze_GridAlignLeft;
    }
    const bool boxed = kind == ZE_GRID_DISPLAY_IMAGE || kind == ZE_GRID_DISPLAY_CHECKBOX;
    // A text cell visible from 0 to 100 gets a clip from 2 to 97, the same margins DrawTextLine
    // uses to place text. Images and check boxes may use one pixel more on either side.
    const osl::RECT content = boxed ? Inset(job.visible, 1, 1, 2, 1) : Inset(job.visible, 2, 1, 3, 1);
    int temporary = 0;
    const osl::HFONT font = m_grid.GetCellFont(cell, job.row, temporary);
    osl::HGDIOBJ previousFont = font != nullptr ? osl::SelectObject(m_hdc, font) : nullptr;
    const osl::COLORREF previousText = osl::SetTextColor(m_hdc, fg);
    PaintContent(job, kind, content, align);
    osl::SetTextColor(m_hdc, previousText);
    // The previous font goes back in before a temporary one is released, because a GDI font should
    // not be deleted while it is selected.
    if (previousFont != nullptr)
        osl::SelectObject(m_hdc, previousFont);
    if (temporary != 0)
        m_grid.ReleaseCellFont(font);
}

void Ze_GridPainter::PaintContent(const CellJob& job, int kind, const osl::RECT& content, int align) {
    const Ze_GridCell& cell = *job.cell;
    switch (kind) {
    case ZE_GRID_DISPLAY_NUMBER:
        DrawCellText(job.whole, content, align,
                     ZeGridNumberText(cell.display, ZeGridCellNumber(cell.contentKind, m_source, job.row, cell)));
        break;
    case ZE_GRID_DISPLAY_TEXT:
    case ZE_GRID_DISPLAY_COMBO:
    case ZE_GRID_DISPLAY_IMAGE: {
        const Ze_WString text = ZeGridDisplayText(m_source, cell, job.row);
        // For image cells the display text is the name of the bitmap to draw.
        if (kind == ZE_GRID_DISPLAY_IMAGE)
            PaintBitmap(text, content);
        else
            DrawCellText(job.whole, content, align, text);
        break;
    }
    case ZE_GRID_DISPLAY_CHECKBOX: PaintCheckBox(content, ZeGridCellInt(m_source, job.row, cell)); break;
    default: DrawCellText(job.whole, content, align, ZeGridCellText(cell.contentKind, m_source, job.row, cell).text);
    }
}

void Ze_GridPainter::PaintCheckBox(const osl::RECT& content, int checked) {
    osl::RECT box = content;
    // A cell with less than 13 pixels of room in a direction keeps that smaller span, so the box
    // shrinks instead of spilling over.
    CentreSpan(box.left, box.right, kCheckBoxSize);
    CentreSpan(box.top, box.bottom, kCheckBoxSize);
    if (IsEmpty(box))
        return;
    osl::DrawEdge(m_hdc, &box, osl::BDR_SUNKENOUTER, osl::BF_RECT);
    const osl::RECT inner = Inset(box, kCheckBoxInset, kCheckBoxInset, kCheckBoxInset, kCheckBoxInset);
    osl::FillRect(m_hdc, &inner, osl::GetSysColorBrush(osl::COLOR_WINDOW));
    if (checked == 0)
        return;
    const osl::HPEN pen = osl::CreatePen(osl::PS_SOLID, 1, osl::GetSysColor(osl::COLOR_WINDOWTEXT));
    const osl::HGDIOBJ old = osl::SelectObject(m_hdc, pen);
    const int x = inner.left;
    const int y = inner.top;
    // Three copies of the tick, each one pixel lower, make it three pixels thick. In a full-size
    // box the inside is 13 - 4 = 9 pixels wide, and the points reach from x + 1 to x + 8 and from
    // y to y + 7.
    for (int d = 0; d < 3; ++d) {
        const osl::POINT mark[3] = {{x + 1, y + 3 + d}, {x + 3, y + 5 + d}, {x + 8, y + d}};
        osl::Polyline(m_hdc, mark, 3);
    }
    // The pen has to be selected out before it is deleted.
    osl::SelectObject(m_hdc, old);
    osl::DeleteObject(pen);
}

void Ze_GridPainter::PaintBitmap(const Ze_WString& name, const osl::RECT& area) {
    if (name.IsEmpty() || IsEmpty(area))
        return;
    const osl::HBITMAP bitmap = m_window.GetBitmap(name);
    osl::BITMAP info{};
    if (bitmap == nullptr || osl::GetObject(bitmap, sizeof(info), &info) == 0)
        return;
    // A bitmap 140 wide in an area 100 wide starts 20 pixels left of it. The visible part then
    // begins at source column 20, so the middle of the image shows at its original size.
    const osl::LONG left = area.left + (area.right - area.left - info.bmWidth) / 2;
    const osl::LONG top = area.top + (area.bottom - area.top - info.bmHeight) / 2;
    const osl::RECT placed{left, top, left + info.bmWidth, top + info.bmHeight};
    const osl::RECT shown = Intersect(placed, area);
    if (IsEmpty(shown))
        return;
    const osl::HDC source = osl::CreateCompatibleDC(m_hdc);
    const osl::HGDIOBJ old = osl::SelectObject(source, bitmap);
    osl::BitBlt(m_hdc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, source,
                shown.left - placed.left, shown.top - placed.top, osl::SRCCOPY);
    // The bitmap is released from the memory context before that context goes. It is not deleted,
    // since it came from the window's GetBitmap and will be asked for by name again.
    osl::SelectObject(source, old);
    osl::DeleteDC(source);
}

void Ze_GridPainter::DrawCellText(const osl::RECT& whole, const osl::RECT& clip, int align, const Ze_WString& text) {
    if (text.IsEmpty())
        return;
    const long long textHeight = static_cast<long long>(ZeGridCountTextLines(text)) * m_lineHeight;
    const long long height = static_cast<long long>(whole.bottom) - whole.top;
    long long top = whole.top;
    // One line of 16 pixels in a cell 40 high starts 12 below its top. Text that is taller than
    // the cell starts at the top and loses its end, not its beginning.
    if (textHeight < height)
        top += (height - textHeight) / 2;
    const Ze_WStrList lines = ZeGridSplitTextLines(text);
    // If the split gives no line at all, the text is drawn unsplit, which also avoids reading
    // lines[0] from an empty list.
    if (lines.Count() <= 1) {
        DrawTextLine(whole, clip, align, static_cast<int>(top), lines.Count() == 1 ? lines[0] : text);
        return;
    }
    // Stops at the first line that would start below the clip, so a long text costs no more than
    // the lines that can show.
    for (int i = 0; i < lines.Count() && top < clip.bottom; ++i, top += m_lineHeight)
        DrawTextLine(whole, clip, align, static_cast<int>(top), lines[i]);
}

void Ze_GridPainter::DrawTextLine(const osl::RECT& whole, const osl::RECT& clip, int align, int top,
                                  const Ze_WString& line) {
    osl::SIZE extent{};
    int fit = 0;
    (void)osl::GetTextExtentExPointW(m_hdc, line, line.GetLength(), 0, &fit, nullptr, &extent);
    long long x = static_cast<long long>(whole.left) + kTextLeft;
    if (align == ze_GridAlignCenter)
        x = (static_cast<long long>(whole.left) + whole.right - extent.cx) / 2;
    else if (align == ze_GridAlignRight)
        x = static_cast<long long>(whole.right) - kTextRight - extent.cx;
    // The position is worked out in 64 bits and limited before the cast, so a very long line
    // cannot wrap to a wrong place.
    osl::ExtTextOutW(m_hdc, static_cast<int>(std::clamp<long long>(x, -0x3fffffffLL, 0x3fffffffLL)), top,
                     osl::ETO_CLIPPED, &clip, line, static_cast<osl::UINT>(line.GetLength()), nullptr);
}

void Ze_GridPainter::DrawCellLines(const osl::RECT& rect, int lineStyle, int isBody, int row, const Ze_GridCell& cell) {
    osl::RECT edge = rect;
    switch (lineStyle) {
    case 1: {
        // Made at the first lined cell and kept for the rest of the paint, which spares a new pen
        // per cell.
        if (m_linePen == nullptr)
            m_linePen = osl::CreatePen(osl::PS_SOLID, 1, m_lineColor);
        const osl::HGDIOBJ old = osl::SelectObject(m_hdc, m_linePen);
        osl::MoveToEx(m_hdc, rect.right - 1, rect.top, nullptr);
        osl::LineTo(m_hdc, rect.right - 1, rect.bottom - 1);
        // Counterpart of the suppression in PaintCell: when the next row repeats this value, the
        // line between them is left out and the rows look like one tall cell.
        const bool merged = isBody != 0 && m_grid.Format().body.HasFullSuppress() != 0 && cell.suppress > 0 &&
                            m_grid.SameLevelAsNext(row, cell.suppress) != 0;
        if (!merged) {
            osl::MoveToEx(m_hdc, rect.left, rect.bottom - 1, nullptr);
            osl::LineTo(m_hdc, rect.right - 1, rect.bottom - 1);
        }
        osl::SelectObject(m_hdc, old);
        break;
    }
    case 2: osl::DrawEdge(m_hdc, &edge, osl::BDR_RAISEDINNER, osl::BF_RECT); break;
    case 3: osl::DrawEdge(m_hdc, &edge, osl::BDR_SUNKENOUTER, osl::BF_RECT); break;
    default: break;
    }
}

void Ze_GridPainter::DrawFocus(const osl::RECT& rect) {
    const osl::RECT inner = Inset(rect, kFocusInsetNear, kFocusInsetNear, kFocusInsetFar, kFocusInsetFar);
    if (!IsEmpty(inner))
        osl::DrawFocusRect(m_hdc, &inner);
}

// An empty string drawn with ETO_OPAQUE fills the rectangle in the background colour without
// needing a brush. It leaves that colour set in the context, so callers that draw text afterwards
// set their own.
void Ze_GridPainter::Fill(const osl::RECT& rect, osl::COLORREF color) {
    if (IsEmpty(rect))
        return;
    osl::SetBkColor(m_hdc, color);
    osl::ExtTextOutW(m_hdc, rect.left, rect.top, osl::ETO_OPAQUE, &rect, u"", 0, nullptr);
}

osl::COLORREF Ze_GridPainter::CellColor(int row, int color, const Ze_Expr& expr, osl::COLORREF fallback) const {
    const int value = ZeGridColor(m_source, row, color, expr);
    return value == ze_GridNoColor ? fallback : static_cast<osl::COLORREF>(value);
}

// Measures the digit "0" in the grid's font first, so line height and digit width are up to date
// before the painter starts. If the measurement fails, the earlier values stay in use.
void Ze_GridWin32::Paint(osl::HDC hdc, int head, int summary, int firstRowOffset, int rowsToPaint, int cell) {
    if (hdc == nullptr)
        return;
    osl::HGDIOBJ old = nullptr;
    void* font = m_grid.GetFont();
    if (font != nullptr && osl::GetObjectType(static_cast<osl::HGDIOBJ>(font)) == osl::OBJ_FONT)
        old = osl::SelectObject(hdc, static_cast<osl::HGDIOBJ>(font));
    osl::SIZE digit{};
    if (osl::GetTextExtentPoint32W(hdc, u"0", 1, &digit) != 0) {
        m_lineHeight = digit.cy;
        m_digitWidth = digit.cx;
    }
    // Puts the caller's font back, so the painter saves and later restores that one when it
    // selects the grid's font itself.
    if (old != nullptr)
        osl::SelectObject(hdc, old);
    Ze_GridPainter painter(*this, hdc);
    painter.Paint(head, summary, firstRowOffset, rowsToPaint, cell);
}
