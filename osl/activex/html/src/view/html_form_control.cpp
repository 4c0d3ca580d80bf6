// Form fields as elements: their state taken from the page once, their
// size and their drawing at the page's font.
#include "view/html_form_control_internal.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>

#include "ascii_case_internal.h"
#include "osl/gdi/gdi.h"
#include "view/html_view_internal.h"

namespace osl::html_detail {

namespace {

// Space in pixels between a field's edge and its text. Intrinsic() adds it to the sizes and draw()
// insets the text by it, so both follow a change here.
constexpr int kPadding = 3;
// Greys of a button's face and a field's frame.
constexpr double kFace = 224.0 / 255;
constexpr double kFrame = 115.0 / 255;
// Side in pixels of a check box or radio button that has no CSS size of its own.
constexpr int kToggleSide = 13;
// Intrinsic() reserves this strip for a drop-down's arrow and draw() paints the arrow in it, so
// the widest label still fits beside it.
constexpr int kArrowWidth = 16;
// The longest label or text a field draws; the rest is cut.
constexpr std::size_t kMostDrawnBytes = 4096;

// The type is matched without regard to case. A null type becomes the empty string, matches no
// name and so ends as a text field.
FieldKind InputKind(const char* type) {
    const std::string name = AsciiLowered(type != nullptr ? type : "");
    if (name == "password")
        return FieldKind::kPassword;
    if (name == "checkbox")
        return FieldKind::kCheckbox;
    if (name == "radio")
        return FieldKind::kRadio;
    if (name == "submit")
        return FieldKind::kSubmit;
    if (name == "reset")
        return FieldKind::kReset;
    if (name == "hidden")
        return FieldKind::kHidden;
    if (name == "button")
        return FieldKind::kButton;
    // Unknown types are text fields.
    return FieldKind::kText;
}

// Unlike an input, a button with a missing or unknown type submits, so the fallthrough here is
// kSubmit.
FieldKind ButtonKind(const char* type) {
    const std::string name = AsciiLowered(type != nullptr ? type : "submit");
    if (name == "reset")
        return FieldKind::kReset;
    if (name == "button")
        return FieldKind::kButton;
    return FieldKind::kSubmit;
}

// Text with no leading number parses as 0 and gets the fallback, as do zero and negative numbers.
// Larger values are capped: with most = 1000, "5000" gives 1000 and "12abc" gives 12. The cap is
// applied to the long, before the cast, so a huge number cannot wrap in the int.
int PositiveNumber(const char* text, int fallback, int most) {
    if (text == nullptr)
        return fallback;
    const long value = std::strtol(text, nullptr, 10);
    return value > 0 ? static_cast<int>(std::min<long>(value, most)) : fallback;
}

// Runs of white space as one space, none at either end.
std::string Collapsed(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        // A space is written only after a character that is not one, which drops leading space and
        // shortens runs. At most one trailing space can be left, and it is removed after the loop.
        // "  a \n b " becomes "a b".
        if (!space)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// A field's text as it shows: a password as bullets, cut to what is drawn.
std::string Shown(const FieldState& state, std::size_t upTo) {
    // upTo is a byte offset. draw() passes the caret to measure the text before it and the full
    // size to get the text to paint; since both go through here, the caret lines up with the stars
    // of a password too.
    const std::string_view text = std::string_view(state.value).substr(0, upTo);
    if (state.kind == FieldKind::kPassword)
        return std::string(std::min(CharacterCount(text), kMostDrawnBytes), '*');
    return std::string(text.substr(0, kMostDrawnBytes));
}

void Rectangle(cairo_t* cr, double x, double y, double width, double height, double grey) {
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

// The half pixel puts the centre of the one-pixel line in the middle of a pixel, so it is drawn
// sharp and stays inside the box. For x = 10 and width 20 the lines run at 10.5 and 29.5 and fill
// columns 10 and 29.
void Frame(cairo_t* cr, const litehtml::position& box, double grey) {
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, std::max(0, box.width - 1), std::max(0, box.height - 1));
    cairo_stroke(cr);
}

// The drawing of one field: the container's Cairo and text, clipped to the
// field's box.
class FieldPainter {
public:
    // The Cairo context may come back null, in which case no clip is set. Callers must test cr()
    // before they draw shapes. The container is held by reference and has to outlive the painter.
    FieldPainter(Container& container, litehtml::uint_ptr hdc, litehtml::uint_ptr font, const litehtml::position& box)
        : container_(container), hdc_(hdc), font_(font), cr_(container.ClippedCairo(reinterpret_cast<HDC>(hdc))) {
        if (cr_) {
            cairo_rectangle(cr_.get(), box.x, box.y, box.width, box.height);
            cairo_clip(cr_.get());
        }
    }
    cairo_t* cr() const { return cr_.get(); }
    int TextWidth(const std::string& text) const { return container_.text_width(text.c_str(), font_); }
    // Text at (x, y), clipped to `within`.
    void Text(const std::string& text, int x, int y, const litehtml::position& within, litehtml::web_color color) {
        if (text.empty())
            return;
        const HDC dc = reinterpret_cast<HDC>(hdc_);
        // IntersectClipRect can only shrink the clip already set on the device context, so the
        // text stays within the area being painted as well as within the field. RestoreDC brings
        // the former clip back; without it each text would narrow the clip for whatever is drawn
        // next.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, within.left(), within.top(), within.right(), within.bottom());
        container_.draw_text(hdc_, text.c_str(), font_, color, litehtml::position(x, y, 0, 0));
        RestoreDC(dc, saved);
    }

private:
    Container& container_;
    litehtml::uint_ptr hdc_;
    litehtml::uint_ptr font_;
    gdi::ContextPtr cr_;
};

const litehtml::web_color kInk(0, 0, 0);
const litehtml::web_color kGreyInk(128, 128, 128);

}  // namespace

void FormElement::parse_attributes() {
    html_tag::parse_attributes();
    FormInfo& form = fields_.Form(index_);
    const char* action = get_attr("action");
    form.action = action != nullptr ? action : "";
    // Only "post", in any case, sets the flag. A missing or unknown method leaves the form a "get"
    // form.
    form.post = AsciiLowered(get_attr("method", "get")) == "post";
}

FormControl::FormControl(const std::shared_ptr<litehtml::document>& document, FormFields& fields, int index)
    : html_tag(document), fields_(fields), index_(index) {}

// Children are kept in content_ and not handed to html_tag, so they are not laid out or drawn as
// page content. They serve as the source of a button's label, a text area's text and a select's
// options.
bool FormControl::appendChild(const litehtml::element::ptr& child) {
    if (child)
        content_.push_back(child);
    return true;
}

// The state lives in fields_ under this control's index, not in the element. What Field() reports
// through `made` does not matter here; parse_attributes() is where a new entry is filled.
FieldState& FormControl::State() {
    bool made = false;
    return fields_.Field(index_, &made);
}

// A const control cannot add an entry, so this reads one that must exist already. at() checks the
// index and throws if there is none.
const FieldState& FormControl::State() const {
    return fields_.fields().at(static_cast<std::size_t>(index_));
}

std::string FormControl::ContentText() const {
    std::string text;
    for (const litehtml::element::ptr& child : content_) {
        // A fresh string for each child, so the result is right whether get_text() appends to its
        // argument or replaces it.
        litehtml::tstring part;
        child->get_text(part);
        text += part;
    }
    return text;
}

// Needs the children to have been appended already, since a new field's text and options are read
// from content_. Only a newly made entry takes its state from the page; a later parse leaves the
// value, caret and checks as they are and just looks up the form again.
void FormControl::parse_attributes() {
    html_tag::parse_attributes();
    bool made = false;
    FieldState& state = fields_.Field(index_, &made);
    if (made)
        TakeStateFromPage(state);
    // The form is found anew on every parse: the page's forms are numbered
    // as they are made.
    state.form = -1;
    // The walk goes from the parent upwards and stops at the first form, so the nearest enclosing
    // one wins. A field outside any form keeps -1.
    for (litehtml::element::ptr up = parent(); up; up = up->parent())
        if (const auto* form = dynamic_cast<const FormElement*>(up.get())) {
            state.form = form->Index();
            break;
        }
    // Of a group's radio buttons the page checks, the last stays checked.
    if (made && state.kind == FieldKind::kRadio && state.checked)
        for (int earlier = 0; earlier < index_; ++earlier) {
            FieldState& other = fields_.fields()[static_cast<std::size_t>(earlier)];
            if (other.kind == FieldKind::kRadio && other.form == state.form && other.name == state.name)
                other.checked = other.initialChecked = false;
        }
}

// The kind is settled first, since the switch below depends on it to know where the initial value
// comes from. Everything is gathered into the initial members, and the current ones are copied
// from them at the end.
void FormControl::TakeStateFromPage(FieldState& state) {
    const std::string tag = get_tagName();
    if (tag == "select") {
        state.kind = FieldKind::kSelect;
    } else if (tag == "textarea") {
        state.kind = FieldKind::kTextArea;
    } else if (tag == "button") {
        state.kind = ButtonKind(get_attr("type"));
    } else {
        state.kind = InputKind(get_attr("type"));
    }
    state.name = get_attr("name", "");
    state.disabled = get_attr("disabled") != nullptr;
    state.readOnly = get_attr("readonly") != nullptr;
    // A negative maxlength is ignored and leaves the limit as it was.
    if (const char* most = get_attr("maxlength"); most != nullptr && std::strtol(most, nullptr, 10) >= 0)
        state.maxLength = static_cast<std::size_t>(std::strtol(most, nullptr, 10));
    state.size = PositiveNumber(get_attr("size"), 20, 1000);
    state.rows = PositiveNumber(get_attr("rows"), 2, 1000);
    state.cols = PositiveNumber(get_attr("cols"), 20, 1000);
    switch (state.kind) {
    case FieldKind::kTextArea: {
        // Taken as it stands, not collapsed: line breaks and runs of spaces are part of a text
        // area's value, and draw() splits its lines at '\n'.
        state.initialValue = ContentText();
        break;
    }
    case FieldKind::kSelect:
        for (const litehtml::element::ptr& child : content_) {
            const char* childTag = child->get_tagName();
            if (childTag == nullptr || std::string_view(childTag) != "option")
                continue;
            litehtml::tstring text;
            child->get_text(text);
            FieldOption option;
            option.label = Collapsed(text);
            const char* value = child->get_attr("value");
            // Without a value attribute the option's value is its collapsed label. An empty
            // attribute is not null, so it is kept as an empty value.
            option.value = value != nullptr ? value : option.label;
            option.disabled = child->get_attr("disabled") != nullptr;
            // The size before push_back is the index this option is about to get. If several
            // options are marked as selected, the last overwrites the others.
            if (child->get_attr("selected") != nullptr)
                state.initialSelected = static_cast<int>(state.options.size());
            state.options.push_back(std::move(option));
        }
        // With no option marked, the first is selected. An empty list leaves the selection
        // negative, which draw() checks for before it reads a label.
        if (state.initialSelected < 0 && !state.options.empty())
            state.initialSelected = 0;
        break;
    case FieldKind::kCheckbox:
    case FieldKind::kRadio:
        state.initialValue = get_attr("value", "on");
        state.initialChecked = get_attr("checked") != nullptr;
        break;
    case FieldKind::kSubmit:
    case FieldKind::kReset:
    case FieldKind::kButton: {
        // A button element is labelled by its content, so "Save\n  all" shows as "Save all"; an
        // input is labelled by its value attribute. The fallback label applies only to an input
        // without that attribute.
        const bool element = std::string_view(get_tagName()) == "button";
        const char* fallback = state.kind == FieldKind::kSubmit  ? "Submit"
                               : state.kind == FieldKind::kReset ? "Reset"
                                                                 : "";
        state.initialValue = element ? Collapsed(ContentText()) : get_attr("value", fallback);
        break;
    }
    default: {
        // A text field holds one line, within its most characters.
        std::string value = get_attr("value", "");
        // Line breaks go before the length is measured, so they do not use up any of the allowed
        // characters.
        value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }),
                    value.end());
        // `cut` is a byte offset and `count` a number of characters: each step moves the offset
        // past one whole character, so the cut never lands inside one. With maxLength 4, "abcdef"
        // stops at offset 4 and becomes "abcd". npos stands for no limit and skips the resize.
        std::size_t cut = 0;
        for (std::size_t count = 0; cut < value.size() && count < state.maxLength; ++count)
            cut = NextCharacter(value, cut);
        if (state.maxLength != std::string::npos)
            value.resize(cut);
        state.initialValue = std::move(value);
    }
    }
    // From here on the current value and the initial one are separate. The caret is a byte offset
    // into the value and starts behind the last character.
    state.value = state.initialValue;
    state.caret = state.value.size();
    state.checked = state.initialChecked;
    state.selected = state.initialSelected;
}

// A read-only field can still take the focus; only hidden and disabled ones cannot.
bool FormControl::Focusable() const {
    const FieldState& state = State();
    return state.kind != FieldKind::kHidden && !state.disabled;
}

// Never less than 1, because draw() divides by it to count the visible lines of a text area.
int FormControl::RowHeight() {
    litehtml::font_metrics metrics;
    get_font(&metrics);
    return std::max(1, metrics.height);
}

namespace {
litehtml::size Size(int width, int height) {
    litehtml::size size;
    size.width = width;
    size.height = height;
    return size;
}
}  // namespace

// The size a field has before any CSS width or height. Columns are counted in widths of the digit
// "0", at least one pixel each even without a container. A text field of size 20 with a 7 pixel
// digit and a 16 pixel row is 20 * 7 + 6 = 146 wide and 16 + 6 = 22 high.
litehtml::size FormControl::Intrinsic() {
    const FieldState& state = State();
    const std::shared_ptr<litehtml::document> document = get_document();
    litehtml::document_container* container = document ? document->container() : nullptr;
    const litehtml::uint_ptr font = get_font();
    auto width = [&](const std::string& text) {
        return container != nullptr ? container->text_width(text.c_str(), font) : 0;
    };
    const int row = RowHeight();
    const int digit = std::max(1, width("0"));
    switch (state.kind) {
    case FieldKind::kHidden: return Size(0, 0);
    case FieldKind::kCheckbox:
    case FieldKind::kRadio: return Size(kToggleSide, kToggleSide);
    case FieldKind::kSubmit:
    case FieldKind::kReset:
    case FieldKind::kButton:
        return Size(width(state.value.substr(0, kMostDrawnBytes)) + 4 * kPadding + 2, row + 2 * kPadding + 2);
    case FieldKind::kSelect: {
        // Measured over all options, not just the selected one, so the field keeps its width when
        // the selection changes.
        int widest = digit;
        for (const FieldOption& option : state.options)
            widest = std::max(widest, width(option.label.substr(0, kMostDrawnBytes)));
        return Size(widest + 2 * kPadding + kArrowWidth + 2, row + 2 * kPadding);
    }
    case FieldKind::kTextArea: return Size(state.cols * digit + 2 * kPadding, state.rows * row + 2 * kPadding);
    default: return Size(state.size * digit + 2 * kPadding, row + 2 * kPadding);
    }
}

void FormControl::get_content_size(litehtml::size& size, int) {
    size = Intrinsic();
}

// Sets m_pos to the content box: first the intrinsic size, then any CSS width or height in its
// place. The outlines have to be calculated before the content margins are read, as they depend on
// maxWidth. The position is then moved in by the left and top margins, and the returned width
// includes those on both sides.
int FormControl::render(int x, int y, int maxWidth, bool) {
    const std::shared_ptr<litehtml::document> document = get_document();
    m_pos.move_to(x, y);
    const litehtml::size own = Intrinsic();
    m_pos.width = own.width;
    m_pos.height = own.height;
    if (document && !m_css_width.is_predefined())
        m_pos.width = std::max(0, document->cvt_units(m_css_width, m_font_size, maxWidth));
    if (document && !m_css_height.is_predefined())
        m_pos.height = std::max(0, document->cvt_units(m_css_height, m_font_size, 0));
    calc_outlines(maxWidth);
    m_pos.x += content_margins_left();
    m_pos.y += content_margins_top();
    return m_pos.width + content_margins_left() + content_margins_right();
}

// (x, y) is the origin that m_pos is relative to. The background is painted before the tests
// below, and a null clip means that nothing is culled. Each kind then paints its own box, frame
// and text over the background.
void FormControl::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) {
    html_tag::draw_background(hdc, x, y, clip);
    const FieldState& state = State();
    litehtml::position box = m_pos;
    box.x += x;
    box.y += y;
    if (state.kind == FieldKind::kHidden || box.width <= 0 || box.height <= 0 || (clip && !box.does_intersect(clip)))
        return;
    const std::shared_ptr<litehtml::document> document = get_document();
    if (!document)
        return;
    // The cast is unchecked: a FormControl can only be drawn in a document whose container is a
    // Container.
    auto& container = static_cast<Container&>(*document->container());
    FieldPainter paint(container, hdc, get_font(), box);
    cairo_t* cr = paint.cr();
    if (cr == nullptr)
        return;
    const litehtml::web_color ink = state.disabled ? kGreyInk : kInk;
    const int row = RowHeight();
    switch (state.kind) {
    case FieldKind::kCheckbox:
    case FieldKind::kRadio: {
        // The shorter side is used and centred, so a toggle stretched by CSS stays round or
        // square.
        const double side = std::min(box.width, box.height);
        const double cx = box.x + box.width / 2.0;
        const double cy = box.y + box.height / 2.0;
        cairo_set_line_width(cr, 1);
        if (state.kind == FieldKind::kRadio) {
            // Half a pixel less than half the side keeps the outline inside the box: for a side of
            // 13 the radius is 6 and the line reaches 6.5. fill_preserve keeps the path, so the
            // stroke below follows the same circle.
            cairo_arc(cr, cx, cy, side / 2.0 - 0.5, 0, 6.2832);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
            cairo_stroke(cr);
            if (state.checked) {
                cairo_arc(cr, cx, cy, side / 4.0, 0, 6.2832);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_fill(cr);
            }
        } else {
            const litehtml::position square(static_cast<int>(cx - side / 2), static_cast<int>(cy - side / 2),
                                            static_cast<int>(side), static_cast<int>(side));
            Rectangle(cr, square.x, square.y, square.width, square.height, 1);
            Frame(cr, square, 0.4);
            if (state.checked) {
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_set_line_width(cr, 2);
                cairo_move_to(cr, square.x + side * 0.2, square.y + side * 0.5);
                cairo_line_to(cr, square.x + side * 0.42, square.y + side * 0.75);
                cairo_line_to(cr, square.x + side * 0.8, square.y + side * 0.25);
                cairo_stroke(cr);
            }
        }
        return;
    }
    case FieldKind::kSubmit:
    case FieldKind::kReset:
    case FieldKind::kButton: {
        Rectangle(cr, box.x, box.y, box.width, box.height, kFace);
        Frame(cr, box, kFrame);
        const int textWidth = paint.TextWidth(state.value.substr(0, kMostDrawnBytes));
        // The label is centred, but never starts left of the padding. In a box of 100 a 60 pixel
        // label starts at 20; in a box of 50 the sum is -5, so it starts at 3 and loses its end
        // instead of its beginning.
        paint.Text(state.value.substr(0, kMostDrawnBytes), box.x + std::max(kPadding, (box.width - textWidth) / 2),
                   box.y + (box.height - row) / 2, box, ink);
        return;
    }
    case FieldKind::kSelect: {
        Rectangle(cr, box.x, box.y, box.width, box.height, 1);
        Frame(cr, box, kFrame);
        const litehtml::position arrow(box.right() - kArrowWidth, box.y, kArrowWidth, box.height);
        // One pixel is left free at the top, right and bottom so that the frame drawn before stays
        // visible.
        Rectangle(cr, arrow.x, arrow.y + 1, arrow.width - 1, arrow.height - 2, kFace);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        const double ax = arrow.x + arrow.width / 2.0;
        const double ay = arrow.y + arrow.height / 2.0;
        cairo_move_to(cr, ax - 4, ay - 2);
        cairo_line_to(cr, ax + 4, ay - 2);
        cairo_line_to(cr, ax, ay + 3);
        cairo_close_path(cr);
        cairo_fill(cr);
        if (state.selected >= 0 && static_cast<std::size_t>(state.selected) < state.options.size()) {
            // Ends where the arrow begins, so a long label is cut there and does not run over it.
            const litehtml::position inner(box.x + kPadding, box.y, box.width - kArrowWidth - kPadding, box.height);
            paint.Text(state.options[static_cast<std::size_t>(state.selected)].label.substr(0, kMostDrawnBytes),
                       inner.x, box.y + (box.height - row) / 2, inner, ink);
        }
        return;
    }
    case FieldKind::kTextArea: {
        Rectangle(cr, box.x, box.y, box.width, box.height, state.readOnly || state.disabled ? 0.95 : 1);
        Frame(cr, box, kFrame);
        const litehtml::position inner(box.x + kPadding, box.y + kPadding, box.width - 2 * kPadding,
                                       box.height - 2 * kPadding);
        // The lines, scrolled so that the caret's line shows.
        std::vector<std::size_t> starts{0};
        for (std::size_t i = 0; i < state.value.size(); ++i)
            if (state.value[i] == '\n')
                starts.push_back(i + 1);
        const std::size_t caretLine =
            static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), state.caret) - starts.begin()) - 1;
        const int visible = std::max(1, inner.height / row);
        const std::size_t first = caretLine >= static_cast<std::size_t>(visible) ? caretLine + 1 - visible : 0;
        for (std::size_t line = first; line < starts.size() && line < first + static_cast<std::size_t>(visible);
             ++line) {
            // Stops before the '\n', which belongs to no line's text; the last line runs to the
            // end of the value.
            const std::size_t end = line + 1 < starts.size() ? starts[line + 1] - 1 : state.value.size();
            const std::string text = state.value.substr(starts[line], std::min(end - starts[line], kMostDrawnBytes));
            const int top = inner.y + static_cast<int>(line - first) * row;
            paint.Text(text, inner.x, top, inner, ink);
            if (state.focused && line == caretLine) {
                const int caretX =
                    inner.x + paint.TextWidth(state.value.substr(starts[line], state.caret - starts[line]));
                Rectangle(cr, caretX, top, 1, row, 0);
            }
        }
        return;
    }
    default: {
        Rectangle(cr, box.x, box.y, box.width, box.height, state.readOnly || state.disabled ? 0.95 : 1);
        Frame(cr, box, kFrame);
        const litehtml::position inner(box.x + kPadding, box.y, box.width - 2 * kPadding, box.height);
        // Scrolled so that the caret shows.
        const int caretX = paint.TextWidth(Shown(state, state.caret));
        // Moves the text left just far enough to keep the one-pixel caret inside. With an inner
        // width of 100 and the caret at 130 the shift is 31, which puts the caret in column 99,
        // the last one.
        const int shift = std::max(0, caretX - (inner.width - 1));
        const int top = box.y + (box.height - row) / 2;
        paint.Text(Shown(state, state.value.size()), inner.x - shift, top, inner, ink);
        if (state.focused)
            Rectangle(cr, inner.x + caretX - shift, top, 1, row, 0);
        return;
    }
    }
}

// The open list hangs directly below the field and is as wide as it. Each row is two pixels higher
// than the text, and two more are for the frame: three options with a 16 pixel font row give 3 *
// 18 + 2 = 56. OptionAt() and DrawDropDown() use the same row height and must change together with
// this.
litehtml::position FormControl::DropDownBox(const litehtml::position& field) {
    const int row = RowHeight() + 2;
    const int count = static_cast<int>(std::min<std::size_t>(State().options.size(), 1000));
    return litehtml::position(field.x, field.bottom(), std::max(field.width, 1), count * row + 2);
}

int FormControl::OptionAt(const litehtml::position& field, int x, int y) {
    const litehtml::position list = DropDownBox(field);
    if (!list.is_point_inside(x, y))
        return -1;
    const int row = RowHeight() + 2;
    // The 1 is the frame's top line. With rows of 18, a point 20 pixels below the list's top gives
    // 19 / 18 = 1, the second option. The bottom frame line of a three-option list gives 54 / 18 =
    // 3, which is past the end and returns -1. Disabled options are returned like the others.
    const int index = (y - list.y - 1) / row;
    return index >= 0 && static_cast<std::size_t>(index) < State().options.size() ? index : -1;
}

void FormControl::DrawDropDown(litehtml::uint_ptr hdc, const litehtml::position& field) {
    const std::shared_ptr<litehtml::document> document = get_document();
    if (!document)
        return;
    const FieldState& state = State();
    const litehtml::position list = DropDownBox(field);
    auto& container = static_cast<Container&>(*document->container());
    // The painter is clipped to the list's box, not the field's, since the list lies outside the
    // field.
    FieldPainter paint(container, hdc, get_font(), list);
    cairo_t* cr = paint.cr();
    if (cr == nullptr)
        return;
    Rectangle(cr, list.x, list.y, list.width, list.height, 1);
    Frame(cr, list, 0.2);
    const int row = RowHeight() + 2;
    // Stops at the same 1000 options that DropDownBox() makes room for.
    for (std::size_t i = 0; i < state.options.size() && i < 1000; ++i) {
        const litehtml::position line(list.x + 1, list.y + 1 + static_cast<int>(i) * row, list.width - 2, row);
        const bool chosen = static_cast<int>(i) == state.selected;
        if (chosen) {
            cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
            cairo_rectangle(cr, line.x, line.y, line.width, line.height);
            cairo_fill(cr);
        }
        const FieldOption& option = state.options[i];
        // One pixel down centres the text in its row, which is two pixels higher than the font's.
        // The selected row's white text takes precedence over the grey of a disabled option, so it
        // stays readable on the blue.
        paint.Text(option.label.substr(0, kMostDrawnBytes), line.x + kPadding, line.y + 1, line,
                   chosen            ? litehtml::web_color(255, 255, 255)
                   : option.disabled ? kGreyInk
                                     : kInk);
    }
}

}  // namespace osl::html_detail
