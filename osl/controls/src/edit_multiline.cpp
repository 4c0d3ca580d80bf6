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

int LineHeight(HWND hwnd, const EditState& state) {
    MeasuringDc measuring(hwnd, state.font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(measuring.dc(), u"Ay", 2, &size);
    return std::max(1, static_cast<int>(size.cy));
}

int VisibleLines(HWND hwnd, int lineHeight) {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(1, (client.bottom - client.top - 2 * kEditMargin) / lineHeight);
}

// Builds the layout again only when text, width or font changed.
const EditLayout& LaidOut(HWND hwnd, EditState& state) {
    const bool password = HasStyle(hwnd, ES_PASSWORD);
    const int width = Wraps(hwnd) ? VisibleWidth(hwnd) : 0;
    if (state.model.Revision() == state.laidOutRevision && password == state.laidOutPassword &&
        width == state.laidOutWidth && state.font == state.laidOutFont)
        return state.layout;
    MeasuringDc measuring(hwnd, state.font);
    const MeasureText measure = [&measuring](const std::u16string& paragraph) {
        return MeasurePrefixWidths(measuring.dc(), paragraph);
    };
    if (password)
        state.layout.Build(DisplayText(hwnd, state), width, width > 0, measure, state.font);
    else
        state.layout.Build(state.model.Text(), width, width > 0, measure, state.font);
    state.laidOutRevision = state.model.Revision();
    state.laidOutPassword = password;
    state.laidOutWidth = width;
    state.laidOutFont = state.font;
    return state.layout;
}

// x of the start of a visual line in the client area.
int LineOrigin(HWND hwnd, const EditState& state, const EditLayout& layout, int line) {
    const int spare = VisibleWidth(hwnd) - layout.LineWidth(line);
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
    return std::clamp(position, 0, std::max(0, last));
}

}  // namespace

bool IsMultiline(HWND hwnd) {
    return IsMultilineStyle(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)));
}

void ShowMultilineCaret(HWND hwnd, EditState& state) {
    const EditLayout& layout = LaidOut(hwnd, state);
    const int height = LineHeight(hwnd, state);
    const int caret = state.model.Caret();
    const int line = layout.LineOf(caret);
    const int shown = VisibleLines(hwnd, height);
    if (line < state.topLine)
        state.topLine = line;
    else if (line >= state.topLine + shown)
        state.topLine = line - shown + 1;
    state.topLine = std::clamp(state.topLine, 0, std::max(0, layout.LineCount() - 1));
    if (Wraps(hwnd)) {
        state.scroll = 0;
    } else {
        const int visible = VisibleWidth(hwnd);
        const int caretX = layout.XInLine(line, caret);
        if (caretX - state.scroll > visible - 1)
            state.scroll = caretX - visible + 1;
        if (caretX < state.scroll)
            state.scroll = caretX;
        state.scroll = std::max(0, state.scroll);
    }
    UpdateScrollBars(hwnd, state, layout, height);
    if (state.focused)
        SetCaretPos(LineOrigin(hwnd, state, layout, line) + layout.XInLine(line, caret), LineTop(state, line, height));
}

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
        state.scroll = ScrolledTo(part, state.scroll, visible, 8, layout.MaxWidth() - visible + 1, thumb);
    }
    UpdateScrollBars(hwnd, state, layout, height);
    if (state.focused) {
        const int caret = state.model.Caret();
        const int line = layout.LineOf(caret);
        SetCaretPos(LineOrigin(hwnd, state, layout, line) + layout.XInLine(line, caret), LineTop(state, line, height));
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void PaintMultiline(HWND hwnd, EditState& state) {
    // Laid out before painting starts: measuring takes a DC of its own.
    const EditLayout& layout = LaidOut(hwnd, state);
    const int height = LineHeight(hwnd, state);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    PrepareEditDc(hwnd, hdc, client);
    const COLORREF textColor = GetTextColor(hdc);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(state.font));
    SetBkMode(hdc, TRANSPARENT);
    const bool password = state.laidOutPassword;
    const EditModel& model = state.model;
    const int last = std::min(layout.LineCount(), state.topLine + VisibleLines(hwnd, height) + 1);
    for (int line = state.topLine; line < last; ++line) {
        const VisualLine& l = layout.Lines()[static_cast<std::size_t>(line)];
        const int x = LineOrigin(hwnd, state, layout, line);
        const int y = LineTop(state, line, height);
        SetTextColor(hdc, textColor);
        const std::u16string shown = ShownPart(state, password, l.start, l.end);
        TextOutW(hdc, x, y, shown.c_str(), static_cast<int>(shown.size()));
        const int from = std::max(model.SelStart(), l.start);
        const int to = std::min(model.SelEnd(), l.end);
        if (!state.focused || !model.HasSelection() || from >= to)
            continue;
        RECT selected{x + layout.XInLine(line, from), y, x + layout.XInLine(line, to), y + height};
        FillRect(hdc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const std::u16string selectedText = ShownPart(state, password, from, to);
        TextOutW(hdc, selected.left, y, selectedText.c_str(), static_cast<int>(selectedText.size()));
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

int MultilineIndexAt(HWND hwnd, EditState& state, int x, int y) {
    const EditLayout& layout = LaidOut(hwnd, state);
    const int height = LineHeight(hwnd, state);
    const int line =
        std::clamp(state.topLine + (y - kEditMargin) / height - (y < kEditMargin ? 1 : 0), 0, layout.LineCount() - 1);
    return layout.IndexAt(line, x - LineOrigin(hwnd, state, layout, line));
}

LRESULT CharFromPos(HWND hwnd, EditState& state, LPARAM point) {
    const int x = GET_X_LPARAM(point);
    const int y = GET_Y_LPARAM(point);
    if (!IsMultiline(hwnd))
        return MAKELONG(MeasureLine(hwnd, state).IndexAt(x), 0);
    const int index = MultilineIndexAt(hwnd, state, x, y);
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

bool MultilineKey(HWND hwnd, EditState& state, int key, bool extend) {
    if (key != VK_UP && key != VK_DOWN && key != VK_HOME && key != VK_END)
        return false;
    const EditLayout& layout = LaidOut(hwnd, state);
    const int caret = state.model.Caret();
    const int line = layout.LineOf(caret);
    const VisualLine& here = layout.Lines()[static_cast<std::size_t>(line)];
    int target = caret;
    switch (key) {
    case VK_HOME: target = here.start; break;
    case VK_END: target = here.end; break;
    default: {
        const int next = line + (key == VK_UP ? -1 : 1);
        if (next < 0 || next >= layout.LineCount())
            return true;
        target = layout.IndexAt(next, layout.XInLine(line, caret));
        break;
    }
    }
    state.model.MoveCaret(target, extend);
    return true;
}

}  // namespace osl::controls_detail
