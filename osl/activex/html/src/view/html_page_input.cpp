// The user's input on a page: focus order, keys, characters and taps.
#include "view/html_page_input_internal.h"

#include <cairo.h>

#include <algorithm>

#include "osl/ui/keys.h"
#include "view/html_form_control_internal.h"

namespace osl::html_detail {

namespace {

// The most bytes a field holds by typing.
constexpr std::size_t kMostFieldBytes = 1u << 20;

// Password fields count as text, and kinds not named here, such as submit and reset, as buttons. A
// new kind would fall under buttons too unless it gets a case.
HtmlFocus FocusOf(const FieldState& field) {
    switch (field.kind) {
    case FieldKind::kText:
    case FieldKind::kPassword: return HtmlFocus::kText;
    case FieldKind::kTextArea: return HtmlFocus::kTextArea;
    case FieldKind::kSelect: return HtmlFocus::kSelect;
    case FieldKind::kCheckbox:
    case FieldKind::kRadio: return HtmlFocus::kToggle;
    default: return HtmlFocus::kButton;
    }
}

// An anchor without href is no link, so Tab passes it by. The null test comes first because a
// string_view must not be built from a null pointer.
bool IsLink(const litehtml::element& element) {
    const char* tag = element.get_tagName();
    return tag != nullptr && std::string_view(tag) == "a" && element.get_attr("href") != nullptr;
}

// Each element goes in before its children, which gives document order. An element with display
// none takes its whole subtree out with it. Everything else is listed; Collect picks the stops.
void CollectStops(const litehtml::element::ptr& element, std::vector<litehtml::element*>& out) {
    if (!element || element->get_display() == litehtml::display_none)
        return;
    out.push_back(element.get());
    const std::size_t count = element->get_children_count();
    for (std::size_t i = 0; i < count; ++i)
        CollectStops(element->get_child(static_cast<int>(i)), out);
}

// An empty box means nothing gathered yet and is replaced, not joined; otherwise a fresh box at
// (0, 0) would stretch every result to the page's corner. Joining x 10 to 30 with x 40 to 50 gives
// left 10 and width 40.
void Unite(litehtml::position& box, const litehtml::position& more) {
    if (more.width <= 0 || more.height <= 0)
        return;
    if (box.width <= 0 || box.height <= 0) {
        box = more;
        return;
    }
    const int left = std::min(box.left(), more.left());
    const int top = std::min(box.top(), more.top());
    const int right = std::max(box.right(), more.right());
    const int bottom = std::max(box.bottom(), more.bottom());
    box = litehtml::position(left, top, right - left, bottom - top);
}

// A link's own placement need not cover the text and images inside it, so the boxes of all its
// descendants are joined to it.
void BoxOfSubtree(litehtml::element& element, litehtml::position& box) {
    Unite(box, element.get_placement());
    const std::size_t count = element.get_children_count();
    for (std::size_t i = 0; i < count; ++i)
        if (const litehtml::element::ptr child = element.get_child(static_cast<int>(i)))
            BoxOfSubtree(*child, box);
}

// Encodes one code point in one to four bytes: U+20AC becomes E2 82 AC. Surrogates and values
// above 10FFFF are not checked here; Character turns them away before calling.
std::string Utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The start of the line that holds `at`, and its column in bytes.
std::size_t LineStart(const std::string& text, std::size_t at) {
    // The search starts one byte before the offset, so a newline right at the caret still belongs
    // to the line it ends. In "ab\ncd", offset 2 gives 0 and offset 4 gives 3. At 0 there is
    // nothing before, and at - 1 would wrap round.
    const std::size_t newline = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    return newline == std::string::npos ? 0 : newline + 1;
}

// The same column (in characters) on the line that starts at `start`.
std::size_t AtColumn(const std::string& text, std::size_t start, std::size_t column) {
    // A line shorter than the column leaves the result at its newline or at the text's end, so the
    // caret never runs on into the next line.
    std::size_t at = start;
    for (std::size_t i = 0; i < column && at < text.size() && text[at] != '\n'; ++i)
        at = NextCharacter(text, at);
    return at;
}

}  // namespace

// The focus is reset directly rather than through Focus, since the field states that Focus would
// update have just been cleared.
void PageInput::StartPage() {
    fields_.Clear();
    stops_.clear();
    focus_ = -1;
}

// Stops hold bare pointers into the element tree, so this has to run again whenever the elements
// are made anew. The focus is kept as an index, which is what lets it outlive them.
void PageInput::Collect(const litehtml::element::ptr& root) {
    std::vector<litehtml::element*> all;
    CollectStops(root, all);
    stops_.clear();
    for (litehtml::element* element : all) {
        if (auto* control = dynamic_cast<FormControl*>(element)) {
            if (control->Focusable())
                stops_.push_back({element, control});
        } else if (IsLink(*element)) {
            stops_.push_back({element, nullptr});
        }
    }
    // With fewer stops than before, the index may point past the end; the focus is then dropped,
    // not moved to another stop.
    if (focus_ >= static_cast<int>(stops_.size()))
        focus_ = -1;
}

// A control is drawn as one box and its content is never laid out, so its own placement is enough;
// a link needs the boxes of its subtree.
litehtml::position PageInput::BoxOf(const Stop& stop) const {
    litehtml::position box;
    if (stop.control != nullptr)
        return stop.element->get_placement();
    BoxOfSubtree(*stop.element, box);
    return box;
}

// Null also when focus_ is set but the stops are gone, as between ForgetElements and the next
// Collect, so callers must test the result.
const PageInput::Stop* PageInput::FocusedStop() const {
    return focus_ >= 0 && static_cast<std::size_t>(focus_) < stops_.size() ? &stops_[static_cast<std::size_t>(focus_)]
                                                                           : nullptr;
}

// Null both when nothing has the focus and when a link has it; KeyDown tells the two apart with
// FocusedStop.
FieldState* PageInput::FocusedField() {
    const Stop* stop = FocusedStop();
    return stop != nullptr && stop->control != nullptr ? &stop->control->State() : nullptr;
}

FormControl* PageInput::Dropped() const {
    for (const Stop& stop : stops_)
        if (stop.control != nullptr && stop.control->State().dropped)
            return stop.control;
    return nullptr;
}

// The box is given in page coordinates and only with a focused stop; without one, the reveal
// request is dropped.
HtmlInputResult PageInput::Result(bool changed, bool reveal) const {
    HtmlInputResult result;
    result.changed = changed;
    result.focus = focus_;
    if (const Stop* focused = FocusedStop()) {
        const Stop& stop = *focused;
        result.focusKind = stop.control != nullptr ? FocusOf(stop.control->State()) : HtmlFocus::kLink;
        const litehtml::position box = BoxOf(stop);
        result.reveal = reveal;
        result.boxTop = box.top();
        result.boxBottom = std::max(box.top(), box.bottom());
    }
    return result;
}

// The old field is found through focus_, so its caret and list must be put away before the index
// changes. Focusing the same stop again does nothing, which leaves an open list open.
bool PageInput::Focus(int index) {
    if (index == focus_)
        return false;
    if (FieldState* old = FocusedField()) {
        old->focused = false;
        old->dropped = false;
    }
    focus_ = index;
    if (FieldState* field = FocusedField())
        field->focused = true;
    return true;
}

HtmlInputResult PageInput::KeyDown(int key, bool shift, const std::string& baseUrl) {
    if (key == VK_TAB) {
        const int count = static_cast<int>(stops_.size());
        // Index -1 is a place of its own in the cycle. With three stops, Tab goes -1, 0, 1, 2, -1
        // and Shift+Tab goes -1, 2, 1, 0, -1. Without stops, both stay at -1.
        int next = shift ? (focus_ < 0 ? count - 1 : focus_ - 1) : focus_ + 1;
        if (next >= count)
            next = -1;
        const bool moved = Focus(next);
        return Result(moved, moved);
    }
    FieldState* field = FocusedField();
    // No field here means a link or nothing: Return follows a link, and other keys leave it alone.
    if (field == nullptr)
        return key == VK_RETURN && FocusedStop() != nullptr ? Activate(baseUrl) : Result(false, false);
    switch (field->kind) {
    case FieldKind::kText:
    case FieldKind::kPassword:
    case FieldKind::kTextArea:
        // Return presses a single-line field, but in a text area it goes on to Edit, which inserts
        // a line break.
        if (key == VK_RETURN && field->kind != FieldKind::kTextArea)
            return Activate(baseUrl);
        return Edit(*field, key, shift);
    case FieldKind::kSelect: return key == VK_RETURN || key == VK_SPACE ? Activate(baseUrl) : Choose(*field, key);
    default: return key == VK_RETURN || key == VK_SPACE ? Activate(baseUrl) : Result(false, false);
    }
}

// Moving the caret works in read-only fields too; only the cases that alter the text test
// editable. The caret is a reference, so each case moves the field's own caret.
HtmlInputResult PageInput::Edit(FieldState& field, int key, bool) {
    std::string& text = field.value;
    std::size_t& caret = field.caret;
    caret = std::min(caret, text.size());
    const bool editable = !field.readOnly && !field.disabled;
    const std::size_t before = caret;
    // The old text is kept because Delete changes the text without moving the caret, so comparing
    // carets alone would miss it.
    const std::string was = text;
    switch (key) {
    case VK_LEFT: caret = PreviousCharacter(text, caret); break;
    case VK_RIGHT: caret = NextCharacter(text, caret); break;
    case VK_HOME: caret = field.kind == FieldKind::kTextArea ? LineStart(text, caret) : 0; break;
    case VK_END:
        // On the last line, find gives npos, which min turns into the text's end.
        caret = field.kind == FieldKind::kTextArea ? std::min(text.find('\n', caret), text.size()) : text.size();
        break;
    case VK_UP:
    case VK_DOWN: {
        if (field.kind != FieldKind::kTextArea)
            return Result(false, false);
        const std::size_t start = LineStart(text, caret);
        // The column is counted in characters, not bytes, so the caret keeps its place between
        // lines whose characters differ in byte length.
        const std::size_t column = CharacterCount(std::string_view(text).substr(start, caret - start));
        // The byte at start - 1 is the newline ending the line above, so LineStart from there
        // finds that line's start. In "abc\nde" with the caret at 6, start is 4 and the column 2,
        // so Up lands on 2. On the first line Up does nothing, nor does Down on the last.
        if (key == VK_UP && start > 0)
            caret = AtColumn(text, LineStart(text, start - 1), column);
        else if (key == VK_DOWN && text.find('\n', caret) != std::string::npos)
            caret = AtColumn(text, text.find('\n', caret) + 1, column);
        break;
    }
    case VK_BACK:
        if (editable && caret > 0) {
            // The whole character goes, not one byte, so the text stays valid UTF-8; the caret
            // then takes the place where it began.
            const std::size_t from = PreviousCharacter(text, caret);
            text.erase(from, caret - from);
            caret = from;
        }
        break;
    case VK_DELETE:
        if (editable && caret < text.size())
            text.erase(caret, NextCharacter(text, caret) - caret);
        break;
    case VK_RETURN:
        if (editable && text.size() < kMostFieldBytes)
            text.insert(caret++, 1, '\n');
        break;
    default: return Result(false, false);
    }
    return Result(caret != before || text != was, false);
}

// The arrow keys change the choice whether or not the list is open, and stop at its ends instead
// of wrapping. From no choice (-1), Up and Down both reach option 0.
HtmlInputResult PageInput::Choose(FieldState& field, int key) {
    if (field.disabled)
        return Result(false, false);
    const int count = static_cast<int>(field.options.size());
    const int was = field.selected;
    switch (key) {
    case VK_UP: field.selected = std::max(0, field.selected - 1); break;
    case VK_DOWN: field.selected = std::min(count - 1, field.selected + 1); break;
    case VK_HOME: field.selected = count > 0 ? 0 : -1; break;
    case VK_END: field.selected = count - 1; break;
    case VK_ESCAPE: {
        // Escape closes the list but keeps the choice made so far, and reports a change only if
        // the list was open.
        const bool open = field.dropped;
        field.dropped = false;
        return Result(open, false);
    }
    default: return Result(false, false);
    }
    // With no options, Up would have left 0, an index to nothing, so the choice goes back to none.
    if (count == 0)
        field.selected = -1;
    return Result(field.selected != was, false);
}

// Control characters are refused, so line breaks and deletions come only through KeyDown.
// Surrogates and values above 10FFFF are refused because they have no valid UTF-8 form.
HtmlInputResult PageInput::Character(char32_t character) {
    FieldState* field = FocusedField();
    if (field == nullptr || field->readOnly || field->disabled || character < 0x20 || character == 0x7F ||
        character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return Result(false, false);
    if (field->kind != FieldKind::kText && field->kind != FieldKind::kPassword && field->kind != FieldKind::kTextArea)
        return Result(false, false);
    // maxLength counts characters while the other limit counts bytes. A field without a maxLength
    // holds npos there, so only the byte limit stops it.
    if (CharacterCount(field->value) >= field->maxLength || field->value.size() >= kMostFieldBytes)
        return Result(false, false);
    const std::string bytes = Utf8Of(character);
    // insert throws when the position is past the end, so the caret is brought inside the text
    // first.
    field->caret = std::min(field->caret, field->value.size());
    field->value.insert(field->caret, bytes);
    field->caret += bytes.size();
    return Result(true, false);
}

// Acts on the focused stop only. Toggles, selects and resets change the field states in place; a
// link or a submission is only handed back in the result, for the caller to carry out.
HtmlInputResult PageInput::Activate(const std::string& baseUrl) {
    const Stop* focused = FocusedStop();
    if (focused == nullptr)
        return Result(false, false);
    const Stop& stop = *focused;
    if (stop.control == nullptr) {
        HtmlInputResult result = Result(false, false);
        result.link = ResolveUrl(baseUrl, stop.element->get_attr("href", ""));
        return result;
    }
    FieldState& field = stop.control->State();
    const int index = stop.control->Index();
    auto& all = fields_.fields();
    switch (field.kind) {
    case FieldKind::kCheckbox: field.checked = !field.checked; return Result(true, false);
    // A control's index is also its field's place in the vector, so it can be passed on as it is.
    case FieldKind::kRadio: CheckRadio(all, static_cast<std::size_t>(index)); return Result(true, false);
    case FieldKind::kSelect: field.dropped = !field.dropped; return Result(true, false);
    case FieldKind::kReset: ResetForm(all, field.form); return Result(true, false);
    case FieldKind::kSubmit: {
        HtmlInputResult result = Result(false, false);
        result.submission = Submit(field.form, index, baseUrl);
        return result;
    }
    case FieldKind::kText:
    case FieldKind::kPassword: {
        // Return in a text field submits its form, as its first submit
        // button would; a form whose default button is disabled does not.
        int submitter = -1;
        // The vector is in page order, so the first match is the form's first submit button. With
        // none, submitter stays -1 and the form is sent without a button's pair.
        for (std::size_t i = 0; i < all.size() && submitter < 0; ++i)
            if (all[i].form == field.form && all[i].kind == FieldKind::kSubmit)
                submitter = static_cast<int>(i);
        if (submitter >= 0 && all[static_cast<std::size_t>(submitter)].disabled)
            return Result(false, false);
        HtmlInputResult result = Result(false, false);
        result.submission = Submit(field.form, submitter, baseUrl);
        return result;
    }
    default: return Result(false, false);
    }
}

// A field outside any form has form -1 and gives no submission. The fields are read as they stand
// now, with the user's edits in them.
std::optional<HtmlSubmission> PageInput::Submit(int form, int submitter, const std::string& baseUrl) const {
    if (form < 0)
        return std::nullopt;
    const FormInfo info = fields_.FormAt(form);
    HtmlSubmission submission;
    submission.action = info.action.empty() ? ResolveUrl(baseUrl, "") : ResolveUrl(baseUrl, info.action);
    submission.post = info.post;
    submission.fields = FormDataSet(fields_.fields(), form, submitter);
    return submission;
}

HtmlInputResult PageInput::Tap(const litehtml::element::ptr& root, int x, int y, const std::string& baseUrl) {
    // An open list lies over the page, so it takes the tap before anything below can. A tap off
    // its options, or on a disabled one, just closes it and reaches nothing underneath.
    if (FormControl* open = Dropped()) {
        const int option = open->OptionAt(open->get_placement(), x, y);
        FieldState& field = open->State();
        field.dropped = false;
        if (option >= 0 && !field.options[static_cast<std::size_t>(option)].disabled)
            field.selected = option;
        return Result(true, false);
    }
    int hit = -1;
    // Controls are tried first, by their boxes, because the elements inside them are never laid
    // out and could not be hit.
    for (std::size_t i = 0; i < stops_.size() && hit < 0; ++i)
        if (stops_[i].control != nullptr && stops_[i].element->get_placement().is_point_inside(x, y))
            hit = static_cast<int>(i);
    if (hit < 0 && root) {
        // The element hit is often deep inside a link, such as bold text in an anchor, so the
        // search climbs through its parents until one is a stop.
        for (litehtml::element::ptr element = root->get_element_by_point(x, y, x, y); element && hit < 0;
             element = element->parent())
            for (std::size_t i = 0; i < stops_.size(); ++i)
                if (stops_[i].element == element.get())
                    hit = static_cast<int>(i);
    }
    // The focus must move before Activate, which works on the focused stop. A tap on no stop
    // passes -1 and so takes the focus away.
    const bool moved = Focus(hit);
    if (hit < 0)
        return Result(moved, false);
    HtmlInputResult result = Activate(baseUrl);
    // The caret of a text or password field goes to the end of its text, wherever in the field the
    // tap fell.
    if (FieldState* field = FocusedField(); field != nullptr && FocusOf(*field) == HtmlFocus::kText)
        field->caret = field->value.size();
    // Following a link reports no change by itself, so the focus move is added here or it would be
    // lost.
    result.changed = result.changed || moved;
    return result;
}

void PageInput::PaintOver(litehtml::uint_ptr hdc, cairo_t* cr, int x, int y) {
    if (const Stop* focused = FocusedStop(); focused != nullptr && cr != nullptr) {
        const litehtml::position box = BoxOf(*focused);
        static const double kDash[] = {1.0, 1.0};
        cairo_save(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        cairo_set_dash(cr, kDash, 2, 0);
        // The half pixels put the one-unit line on whole pixels, with a gap of one around the box.
        // For x 10 and width 20 the ring runs from 8.5 to 31.5, inking pixels 8 and 31.
        cairo_rectangle(cr, box.x + x - 1.5, box.y + y - 1.5, box.width + 3, box.height + 3);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Drawn last, so the open list covers the focus ring and the page.
    if (FormControl* open = Dropped()) {
        // A local copy is shifted from page to drawing coordinates; Tap, in contrast, uses the
        // placement unshifted, as its point is in page coordinates.
        litehtml::position field = open->get_placement();
        field.x += x;
        field.y += y;
        open->DrawDropDown(hdc, field);
    }
}

}  // namespace osl::html_detail
