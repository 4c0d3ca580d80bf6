// The view of a multi-line edit: the layout kept up to date with text,
// width and font; the caret's place, scrolled into view up and down (and
// sideways when lines do not wrap) with the scroll bars following it; the
// scroll bars' requests; the visible lines painted with the selection;
// points turned into characters; and the keys that move by visual line.
#include <algorithm>

#include "control_support_internal.h"
#include "edit_internal.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/paint.h"
#include "osl/ui/scroll.h"

namespace osl::controls_detail {
namespace {

// Lines wrap unless the edit scrolls sideways.
bool Wraps(HWND hwnd) {
    return !HasStyle(hwnd, ES_AUTOHSCROLL) && !HasStyle(hwnd, WS_HSCROLL);
}

// Never below 1, as VisibleLines and MultilineIndexAt divide by it.
int LineHeight(HWND hwnd, const EditState& state) {
    MeasuringDc measuring(hwnd, state.font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(measuring.dc(), u"Ay", 2, &size);
    return std::max(1, static_cast<int>(size.cy));
}

int VisibleLines(HWND hwnd, int lineHeight) {
    RECT client;
    GetClientRect(hwnd, &client);
    // Counts whole lines only: 90 pixels between the margins and lines of 20 give 4. The floor of
    // 1 lets a page request still move in a window lower than one line.
    return std::max(1, (client.bottom - client.top - 2 * kEditMargin) / lineHeight);
}

// Measures texts in the edit's font while it lives.
class EditMeasure {
public:
    EditMeasure(HWND hwnd, const EditState& state)
        : m_dc(hwnd, state.font),
          m_measure([this](const std::u16string& text) { return MeasurePrefixWidths(m_dc.dc(), text); }) {}
    // m_measure captures this, so a copy would go on measuring with the DC of the object it was
    // copied from.
    EditMeasure(const EditMeasure&) = delete;
    EditMeasure& operator=(const EditMeasure&) = delete;
    const MeasureText& get() const { return m_measure; }

private:
    MeasuringDc m_dc;
    MeasureText m_measure;
};

// Builds the layout again only when text, width or font changed.
const EditLayout& LaidOut(HWND hwnd, EditState& state) {
    const bool password = HasStyle(hwnd, ES_PASSWORD);
    // 0 asks for a layout without wrapping; a wrapping edit with no room between its margins gets
    // it too.
    const int width = Wraps(hwnd) ? VisibleWidth(hwnd) : 0;
    // With all four unchanged it returns here, before a measuring DC is opened, so asking for the
    // layout again costs little.
    if (state.model.Revision() == state.laidOutRevision && password == state.laidOutPassword &&
        width == state.laidOutWidth && state.font == state.laidOutFont)
        return state.layout;
    const EditMeasure measure(hwnd, state);
    // One change of a long text lays out again only what it touched.
    const bool changedOnce = state.model.Revision() == state.laidOutRevision + 1 && !password &&
                             !state.laidOutPassword && width == state.laidOutWidth && state.font == state.laidOutFont;
    // LastEdit knows the newest change alone: laid out at revision 7 with the model at 8 the
    // layout can be updated, at 9 it has to be built anew.
    const EditModel::Edit& edit = state.model.LastEdit();
    if (changedOnce && state.layout.Updates(state.model.Text(), edit.removed + edit.inserted)) {
        state.layout.Update(edit.start, edit.removed, edit.inserted, measure.get());
        state.laidOutRevision = state.model.Revision();
        return state.layout;
    }
    // The layout measures what it was built from when asked: a password
    // edit's stars are kept beside it.
    state.laidOutStars = password ? DisplayText(hwnd, state) : std::u16string();
    state.layout.Build(password ? state.laidOutStars : state.model.Text(), width, width > 0, measure.get(),
                       state.font);
    state.laidOutRevision = state.model.Revision();
    state.laidOutPassword = password;
    state.laidOutWidth = width;
    state.laidOutFont = state.font;
    return state.layout;
}

// x of the start of a visual line in the client area.
int LineOrigin(HWND hwnd, const EditState& state, const EditLayout& layout, int line, const MeasureText& measure) {
    if (EditAlignment(hwnd) == ES_LEFT)
        return kEditMargin - state.scroll;
    // A line wider than the area gets no offset and starts at the margin, less the scroll. In an
    // area of 200 a line of 140 leaves 60: right-aligned it moves by 60, centred by 30.
    const int spare = VisibleWidth(hwnd) - layout.LineWidth(line, measure);
    int offset = 0;
    if (spare > 0 && EditAlignment(hwnd) == ES_RIGHT)
        offset = spare;
    else if (spare > 0 && EditAlignment(hwnd) == ES_CENTER)
        offset = spare / 2;
    return kEditMargin + offset - state.scroll;
}

int LineTop(const EditState& state, int line, int lineHeight) {
    return kEditMargin + (line - state.topLine) * lineHeight;
}

// The scroll bars the window has show the visible lines and columns.
void UpdateScrollBars(HWND hwnd, const EditState& state, const EditLayout& layout, int lineHeight) {
    if (HasStyle(hwnd, WS_VSCROLL)) {
        SCROLLINFO lines;
        lines.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // A bar stops at nMax - nPage + 1: with 100 lines and 10 showing that is 90, the same last
        // position ScrollMultiline clamps to.
        lines.nMax = layout.LineCount() - 1;
        lines.nPage = static_cast<UINT>(VisibleLines(hwnd, lineHeight));
        lines.nPos = state.topLine;
        SetScrollInfo(hwnd, SB_VERT, &lines, TRUE);
    }
    if (HasStyle(hwnd, WS_HSCROLL)) {
        SCROLLINFO columns;
        columns.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        columns.nMax = layout.MaxWidth();
        columns.nPage = static_cast<UINT>(VisibleWidth(hwnd));
        columns.nPos = state.scroll;
        SetScrollInfo(hwnd, SB_HORZ, &columns, TRUE);
    }
}

// Where a scroll bar request leaves a position: a line (or 8 pixels) or a
// page at a time, to the ends, or where the thumb was dragged.
int ScrolledTo(WORD request, int position, int page, int line, int last, int thumb) {
    // The horizontal requests have the same values (SB_LINELEFT is SB_LINEUP), so one switch
    // serves both bars. Other requests, such as SB_ENDSCROLL, only get the position clamped.
    switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = thumb; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = last; break;
    default: break;
    }
    // last is negative when there is room to spare: 3 lines with room for 10 give -7, and the
    // position is then 0.
    return std::clamp(position, 0, std::max(0, last));
}

}  // namespace

bool IsMultiline(HWND hwnd) {
    return IsMultilineStyle(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)));
}

// Moves topLine and scroll by the least that brings the caret into view, then sets the bars and
// the caret from them. No repaint is asked for here.
void ShowMultilineCaret(HWND hwnd, EditState& state) {
    const EditLayout& layout = LaidOut(hwnd, state);
    const int height = LineHeight(hwnd, state);
    const EditMeasure measure(hwnd, state);
    const int caret = state.model.Caret();
    const int line = layout.LineOf(caret);
    const int shown = VisibleLines(hwnd, height);
    if (line < state.topLine)
        state.topLine = line;
    else if (line >= state.topLine + shown)
        state.topLine = line - shown + 1;
    state.topLine = std::clamp(state.topLine, 0, std::max(0, layout.LineCount() - 1));
    const int caretX = layout.XInLine(line, caret, measure.get());
    if (Wraps(hwnd)) {
        state.scroll = 0;
    } else {
        // caretX counts from the line's start. With 200 pixels visible and nothing scrolled, a
        // caret at 250 makes scroll 51 and lands on the last column, 199.
        const int visible = VisibleWidth(hwnd);
        if (caretX - state.scroll > visible - 1)
            state.scroll = caretX - visible + 1;
        // Tested second so that it wins: in an area of no width the test above overshoots by one,
        // and this brings the scroll back to the caret.
        if (caretX < state.scroll)
            state.scroll = caretX;
        state.scroll = std::max(0, state.scroll);
    }
    UpdateScrollBars(hwnd, state, layout, height);
    if (state.focused)
        SetCaretPos(LineOrigin(hwnd, state, layout, line, measure.get()) + caretX, LineTop(state, line, height));
}

// Scrolls the view and leaves the caret's place in the text alone, so the caret may end up outside
// the visible lines.
void ScrollMultiline(HWND hwnd, EditState& state, bool vertical, WPARAM request) {
    const EditLayout& layout = LaidOut(hwnd, state);
    const int height = LineHeight(hwnd, state);
    const auto part = static_cast<WORD>(LOWORD(request));
    const int thumb = static_cast<int>(HIWORD(request));
    if (vertical) {
        const int shown = VisibleLines(hwnd, height);
        state.topLine = ScrolledTo(part, state.topLine, shown, 1, layout.LineCount() - shown, thumb);
    } else if (!Wraps(hwnd)) {
        const int visible = VisibleWidth(hwnd);
        // The extra pixel is the caret's column after the widest line, the same reach
        // ShowMultilineCaret gives.
        state.scroll = ScrolledTo(part, state.scroll, visible, 8, layout.MaxWidth() - visible + 1, thumb);
    }
    UpdateScrollBars(hwnd, state, layout, height);
    if (state.focused) {
        const EditMeasure measure(hwnd, state);
        const int caret = state.model.Caret();
        const int line = layout.LineOf(caret);
        SetCaretPos(LineOrigin(hwnd, state, layout, line, measure.get()) + layout.XInLine(line, caret, measure.get()),
                    LineTop(state, line, height));
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

namespace {

// A visible line as it is painted: its text and, when part of it is
// selected, that part and where its highlight lies.
struct PaintedLine {
    int x = 0;
    int y = 0;
    std::u16string text;
    RECT selected{};
    // Empty means there is nothing to highlight; selected then stays all zero.
    std::u16string selectedText;
};

// The visible lines, measured before painting starts: measuring takes a
// DC of its own.
std::vector<PaintedLine> VisibleLinesToPaint(HWND hwnd, EditState& state, const EditLayout& layout, int height) {
    const EditMeasure measure(hwnd, state);
    const bool password = state.laidOutPassword;
    const EditModel& model = state.model;
    std::vector<PaintedLine> painted;
    const int last = std::min(layout.LineCount(), state.topLine + VisibleLines(hwnd, height) + 1);
    for (int line = state.topLine; line < last; ++line) {
        const VisualLine l = layout.Line(line);
        PaintedLine& p = painted.emplace_back();
        p.x = LineOrigin(hwnd, state, layout, line, measure.get());
        p.y = LineTop(state, line, height);
        p.text = ShownPart(state, password, l.start, l.end);
        // The selection cut to this line: with the line at 20 to 35 and the selection at 30 to 50,
        // 30 to 35 is highlighted. A line the selection does not touch gives from >= to.
        const int from = std::max(model.SelStart(), l.start);
        const int to = std::min(model.SelEnd(), l.end);
        if (!state.focused || !model.HasSelection() || from >= to)
            continue;
        p.selected = RECT{p.x + layout.XInLine(line, from, measure.get()), p.y,
                          p.x + layout.XInLine(line, to, measure.get()), p.y + height};
        p.selectedText = ShownPart(state, password, from, to);
    }
    return painted;
}

}  // namespace

void PaintMultiline(HWND hwnd, EditState& state) {
    const EditLayout& layout = LaidOut(hwnd, state);
    const int height = LineHeight(hwnd, state);
    const std::vector<PaintedLine> painted = VisibleLinesToPaint(hwnd, state, layout, height);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    PrepareEditDc(hwnd, hdc, client);
    // Read after PrepareEditDc, where the parent may have set another colour in its answer; each
    // line starts from it again because a highlight changes the DC's colour.
    const COLORREF textColor = GetTextColor(hdc);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(state.font));
    SetBkMode(hdc, TRANSPARENT);
    for (const PaintedLine& p : painted) {
        SetTextColor(hdc, textColor);
        TextOutW(hdc, p.x, p.y, p.text.c_str(), static_cast<int>(p.text.size()));
        if (p.selectedText.empty())
            continue;
        FillRect(hdc, &p.selected, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOutW(hdc, p.selected.left, p.y, p.selectedText.c_str(), static_cast<int>(p.selectedText.size()));
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

int MultilineIndexAt(HWND hwnd, EditState& state, int x, int y) {
    const EditLayout& layout = LaidOut(hwnd, state);
    const int height = LineHeight(hwnd, state);
    const EditMeasure measure(hwnd, state);
    // Division drops the fraction towards 0, so a y just above the margin would still give
    // topLine; the extra 1 makes it the line above. At 5 pixels above with lines of 16, -5 / 16 is
    // 0 and the result is topLine - 1.
    const int line =
        std::clamp(state.topLine + (y - kEditMargin) / height - (y < kEditMargin ? 1 : 0), 0, layout.LineCount() - 1);
    return layout.IndexAt(line, x - LineOrigin(hwnd, state, layout, line, measure.get()), measure.get());
}

LRESULT CharFromPos(HWND hwnd, EditState& state, LPARAM point) {
    const int x = GET_X_LPARAM(point);
    const int y = GET_Y_LPARAM(point);
    if (!IsMultiline(hwnd))
        return MAKELONG(MeasureLine(hwnd, state).IndexAt(x), 0);
    const int index = MultilineIndexAt(hwnd, state, x, y);
    // The character goes in the low word, its line in the high word. The text has not changed
    // since MultilineIndexAt, so LaidOut only returns the layout it has.
    return MAKELONG(index, LaidOut(hwnd, state).LineOf(index));
}

int LineFromChar(HWND hwnd, EditState& state, int index) {
    if (!IsMultiline(hwnd))
        return 0;
    return LaidOut(hwnd, state).LineOf(index < 0 ? state.model.Caret() : index);
}

int LineCount(HWND hwnd, EditState& state) {
    return IsMultiline(hwnd) ? LaidOut(hwnd, state).LineCount() : 1;
}

// Answers whether the key is one handled here, not whether the caret moved: Up on the first line
// is true with caret and selection left alone.
bool MultilineKey(HWND hwnd, EditState& state, int key, bool extend) {
    if (key != VK_UP && key != VK_DOWN && key != VK_HOME && key != VK_END)
        return false;
    const EditLayout& layout = LaidOut(hwnd, state);
    const EditMeasure measure(hwnd, state);
    const int caret = state.model.Caret();
    const int line = layout.LineOf(caret);
    const VisualLine here = layout.Line(line);
    int target = caret;
    switch (key) {
    case VK_HOME: target = here.start; break;
    case VK_END: target = here.end; break;
    default: {
        const int next = line + (key == VK_UP ? -1 : 1);
        if (next < 0 || next >= layout.LineCount())
            return true;
        // The column is kept in pixels, taken anew from the caret's present place at each key.
        target = layout.IndexAt(next, layout.XInLine(line, caret, measure.get()), measure.get());
        break;
    }
    }
    // MoveCaret ends the typing run and steps off the middle of a CR LF pair. The view is not
    // scrolled here.
    state.model.MoveCaret(target, extend);
    return true;
}

}  // namespace osl::controls_detail
