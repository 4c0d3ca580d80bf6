// Where an edit's text is drawn: aligned when it fits, scrolled to keep the
// caret in view when it does not; the selection drawn in highlight colours
// while the edit has the focus; the background and text colours asked of
// the parent.
#include <algorithm>
#include <cstdlib>

#include "control_support_internal.h"
#include "edit_internal.h"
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
    const int last = static_cast<int>(prefixWidths.size()) - 1;
    return origin + prefixWidths[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

int EditLine::IndexAt(int x) const {
    int best = 0;
    for (int i = 1; i < static_cast<int>(prefixWidths.size()); ++i)
        if (std::abs(XOf(i) - x) < std::abs(XOf(best) - x))
            best = i;
    return best;
}

std::u16string DisplayText(HWND hwnd, const EditState& state) {
    if (HasStyle(hwnd, ES_PASSWORD))
        return std::u16string(state.model.Text().size(), u'*');
    return state.model.Text();
}

EditLine MeasureLine(HWND hwnd, const EditState& state) {
    const std::u16string text = DisplayText(hwnd, state);
    MeasuringDc measuring(hwnd, state.font);
    EditLine line;
    SIZE size{0, 0};
    GetTextExtentPoint32W(measuring.dc(), u"Ay", 2, &size);
    line.height = size.cy;
    line.prefixWidths = MeasurePrefixWidths(measuring.dc(), text);
    RECT client;
    GetClientRect(hwnd, &client);
    line.top = std::max(0, (client.bottom - client.top - line.height) / 2);
    const int width = line.prefixWidths.back();
    const int visible = VisibleWidth(hwnd);
    int offset = 0;
    if (width <= visible) {
        if (EditAlignment(hwnd) == ES_RIGHT)
            offset = visible - width;
        else if (EditAlignment(hwnd) == ES_CENTER)
            offset = (visible - width) / 2;
    } else {
        offset = -state.scroll;
    }
    line.origin = kEditMargin + offset;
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
        state.scroll = 0;
        return;
    }
    EditLine line = MeasureLine(hwnd, state);
    const int width = line.prefixWidths.back();
    const int visible = VisibleWidth(hwnd);
    if (width <= visible) {
        state.scroll = 0;
    } else {
        const int caretX = line.prefixWidths[static_cast<std::size_t>(state.model.Caret())];
        if (caretX - state.scroll > visible - 1)
            state.scroll = caretX - visible + 1;
        if (caretX < state.scroll)
            state.scroll = caretX;
        state.scroll = std::clamp(state.scroll, 0, width - visible + 1);
    }
    if (state.focused) {
        line = MeasureLine(hwnd, state);
        SetCaretPos(line.XOf(state.model.Caret()), line.top);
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

// The first character whose glyph may reach into the client area: a long
// text scrolled to its end is drawn from there, not from its start. Two
// characters more on the left cover glyphs that reach past their advance.
std::size_t FirstVisibleIndex(const EditLine& line, std::u16string_view text) {
    const auto& widths = line.prefixWidths;
    const auto past = std::upper_bound(widths.begin(), widths.end(), -line.origin);
    std::size_t index = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, past - widths.begin() - 3));
    index = std::min(index, text.size());
    if (index > 0 && index < text.size() && text[index] >= 0xDC00 && text[index] <= 0xDFFF)
        --index;  // a surrogate pair stays whole
    return index;
}

void PaintEdit(HWND hwnd, EditState& state) {
    if (IsMultiline(hwnd)) {
        PaintMultiline(hwnd, state);
        return;
    }
    // Measured before painting starts: the measuring DC is a DC of its own.
    const EditLine line = MeasureLine(hwnd, state);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    PrepareEditDc(hwnd, hdc, client);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(state.font));
    SetBkMode(hdc, TRANSPARENT);
    const std::u16string text = DisplayText(hwnd, state);
    const std::size_t first = FirstVisibleIndex(line, text);
    TextOutW(hdc, line.XOf(static_cast<int>(first)), line.top, text.c_str() + first,
             static_cast<int>(text.size() - first));
    const EditModel& model = state.model;
    if (state.focused && model.HasSelection()) {
        RECT selected{line.XOf(model.SelStart()), line.top, line.XOf(model.SelEnd()), line.top + line.height};
        FillRect(hdc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOutW(hdc, selected.left, line.top, text.c_str() + model.SelStart(), model.SelEnd() - model.SelStart());
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

}  // namespace osl::controls_detail
