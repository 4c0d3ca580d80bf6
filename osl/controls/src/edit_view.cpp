// Where an edit's text is drawn: aligned when it fits, scrolled to keep the
// caret in view when it does not; the selection drawn in highlight colours
// while the edit has the focus; the background and text colours asked of
// the parent.
#include <algorithm>
#include <cstdlib>

#include "control_support_internal.h"
#include "edit_internal.h"
#include "edit_line_measure_internal.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
int VisibleWidth(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(0, client.right - client.left - 2 * kEditMargin);
}

DWORD EditAlignment(HWND hwnd) {
    const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if (style & ES_RIGHT)
        return ES_RIGHT;
    return (style & ES_CENTER) ? ES_CENTER : ES_LEFT;
}

int EditLine::XOf(int index) const {
    return origin + prefixWidths[static_cast<std::size_t>(std::clamp(index, first, Last()) - first)];
}

int EditLine::IndexAt(int x) const {
    int best = 0;
    for (int i = 1; i < static_cast<int>(prefixWidths.size()); ++i)
        if (std::abs(XOf(first + i) - x) < std::abs(XOf(first + best) - x))
            best = i;
    return first + best;
}

std::u16string DisplayText(HWND hwnd, const EditState& state) {
    if (HasStyle(hwnd, ES_PASSWORD))
        return std::u16string(state.model.Text().size(), u'*');
    return state.model.Text();
}

std::u16string ShownPart(const EditState& state, bool password, int from, int to) {
    const auto count = static_cast<std::size_t>(std::max(0, to - from));
    if (password)
        return std::u16string(count, u'*');
    return state.model.Text().substr(static_cast<std::size_t>(from), count);
}

namespace {

// Two characters left of the first shown one are measured and drawn too:
// their glyphs may reach past their advance into the text area.
constexpr int kOverhang = 2;

// True when the whole text fits the text area: measured no further than
// one area's width.
bool TextFits(LineMeasure& measure, int visible) {
    const std::vector<int> widths = measure.Forward(0, visible);
    return static_cast<int>(widths.size()) - 1 == measure.Length() && widths.back() <= visible;
}

// Shows the text from the character whose left part spans `span` pixels
// to the left of `end`, so that `end` sits `span` pixels into the area.
void ShowUpTo(EditState& state, LineMeasure& measure, int end, int span) {
    const auto [start, width] = measure.StartSpanning(end, span);
    state.firstShown = start;
    state.lead = std::max(0, width - span);
}

}  // namespace

EditLine MeasureLine(HWND hwnd, const EditState& state) {
    LineMeasure measure(hwnd, state);
    EditLine line;
    line.height = measure.LineHeight();
    RECT client;
    GetClientRect(hwnd, &client);
    line.top = std::max(0, (client.bottom - client.top - line.height) / 2);
    const int visible = VisibleWidth(hwnd);
    const int shown = std::min(state.firstShown, measure.Length());
    line.first = measure.PairStart(std::max(0, shown - kOverhang));
    const int before = measure.Width(line.first, shown);
    line.prefixWidths = measure.Forward(line.first, before + state.lead + visible + kEditMargin);
    int offset = 0;
    const int width = line.prefixWidths.back();
    if (line.first == 0 && state.lead == 0 && line.Last() == measure.Length() && width <= visible) {
        if (EditAlignment(hwnd) == ES_RIGHT)
            offset = visible - width;
        else if (EditAlignment(hwnd) == ES_CENTER)
            offset = (visible - width) / 2;
    }
    line.origin = kEditMargin + offset - state.lead - before;
    return line;
}

void ShowCaretPlace(HWND hwnd, EditState& state) {
    if (IsMultiline(hwnd)) {
        ShowMultilineCaret(hwnd, state);
        return;
    }
    // A caret at the start of the text always shows with nothing scrolled
    // out, and without the focus there is no caret to place: no need to
    // measure the text (a new edit is placed like this many times).
    if (state.model.Caret() == 0 && !state.focused) {
        state.firstShown = state.lead = 0;
        return;
    }
    LineMeasure measure(hwnd, state);
    const int visible = VisibleWidth(hwnd);
    const int right = visible - 1;  // the caret's last column
    const int caret = state.model.Caret();
    state.firstShown = std::min(state.firstShown, measure.Length());
    if (TextFits(measure, visible)) {
        state.firstShown = state.lead = 0;
    } else {
        if (caret <= state.firstShown) {
            state.firstShown = caret;
            state.lead = 0;
        } else {
            const std::vector<int> widths = measure.Forward(state.firstShown, state.lead + right);
            const int measured = state.firstShown + static_cast<int>(widths.size()) - 1;
            if (caret > measured || widths[static_cast<std::size_t>(caret - state.firstShown)] - state.lead > right)
                ShowUpTo(state, measure, caret, right);
        }
        // Scrolled, the text reaches the area's last column.
        const std::vector<int> rest = measure.Forward(state.firstShown, state.lead + right);
        if (state.firstShown + static_cast<int>(rest.size()) - 1 == measure.Length() &&
            rest.back() - state.lead < right)
            ShowUpTo(state, measure, measure.Length(), right);
    }
    if (state.focused) {
        const EditLine line = MeasureLine(hwnd, state);
        SetCaretPos(line.XOf(caret), line.top);
    }
}

void PrepareEditDc(HWND hwnd, HDC hdc, const RECT& client) {
    const bool enabled = IsWindowEnabled(hwnd);
    const bool editable = enabled && !HasStyle(hwnd, ES_READONLY);
    SetTextColor(hdc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(hdc, GetSysColor(editable ? COLOR_WINDOW : COLOR_BTNFACE));
    HWND parent = GetParent(hwnd);
    const LRESULT answer = parent ? SendMessage(parent, editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                                reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd))
                                  : 0;
    const HBRUSH back =
        answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(editable ? COLOR_WINDOW : COLOR_BTNFACE);
    FillRect(hdc, &client, back);
}

void PaintEdit(HWND hwnd, EditState& state) {
    if (IsMultiline(hwnd)) {
        PaintMultiline(hwnd, state);
        return;
    }
    // Measured before painting starts: the measuring DC is a DC of its own.
    const EditLine line = MeasureLine(hwnd, state);
    const EditModel& model = state.model;
    const int from = std::clamp(model.SelStart(), line.first, line.Last());
    const int to = std::clamp(model.SelEnd(), line.first, line.Last());
    std::u16string shown;
    std::u16string selectedText;
    {
        LineMeasure measure(hwnd, state);
        shown = measure.Part(line.first, line.Last());
        selectedText = measure.Part(from, to);
    }
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    PrepareEditDc(hwnd, hdc, client);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(state.font));
    SetBkMode(hdc, TRANSPARENT);
    TextOutW(hdc, line.origin, line.top, shown.c_str(), static_cast<int>(shown.size()));
    if (state.focused && model.HasSelection()) {
        RECT selected{line.XOf(model.SelStart()), line.top, line.XOf(model.SelEnd()), line.top + line.height};
        FillRect(hdc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOutW(hdc, line.XOf(from), line.top, selectedText.c_str(), static_cast<int>(selectedText.size()));
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

}  // namespace osl::controls_detail
