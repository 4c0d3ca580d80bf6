// The form fields' text edits, their form data set and reset.
#include <utility>

#include "view/html_form_fields_internal.h"

namespace osl::html_detail {

namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx, so masking the top two bits
// tells them from a first byte. In é (C3 A9), C3 masks to C0 and starts the character, while A9
// masks to 80 and continues it.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Line breaks of a text area as a form sends them: CR LF.
std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\r\n";
            // A CR LF pair is taken as one break; without the skip, its LF would be turned into a
            // second one on the next round.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

// Radio buttons of one group: the same form and name.
bool SameGroup(const FieldState& a, const FieldState& b) {
    // Only b's kind is tested, so a must already be a radio button.
    return b.kind == FieldKind::kRadio && a.form == b.form && a.name == b.name;
}
}  // namespace

// Steps back one byte, then over continuation bytes to the character's first byte: in "aé" (3
// bytes), from 3 past 2 to 1. The offset must not lie beyond the text's end.
std::size_t PreviousCharacter(std::string_view text, std::size_t at) {
    if (at == 0)
        return 0;
    --at;
    while (at > 0 && Continuation(text[at]))
        --at;
    return at;
}

// An offset at or past the end gives the text's size, so a caret moved by this stays within the
// text.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
    if (at >= text.size())
        return text.size();
    ++at;
    while (at < text.size() && Continuation(text[at]))
        ++at;
    return at;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        count += Continuation(c) ? 0 : 1;
    return count;
}

// The submitter is an index into the whole vector, not a count within the form, and the pairs come
// out in the vector's order.
std::vector<std::pair<std::string, std::string>> FormDataSet(const std::vector<FieldState>& fields, int form,
                                                             int submitter) {
    std::vector<std::pair<std::string, std::string>> set;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldState& field = fields[i];
        if (field.form != form || field.disabled || field.name.empty())
            continue;
        switch (field.kind) {
        case FieldKind::kText:
        case FieldKind::kPassword:
        case FieldKind::kHidden: set.emplace_back(field.name, field.value); break;
        case FieldKind::kTextArea: set.emplace_back(field.name, WithCrLf(field.value)); break;
        case FieldKind::kCheckbox:
        case FieldKind::kRadio:
            // An unchecked box adds no pair at all; a checked one with an empty value sends "on".
            if (field.checked)
                set.emplace_back(field.name, field.value.empty() ? std::string("on") : field.value);
            break;
        case FieldKind::kSubmit:
            if (static_cast<int>(i) == submitter)
                set.emplace_back(field.name, field.value);
            break;
        case FieldKind::kSelect:
            // A select with no choice, an index outside its options or a disabled option chosen
            // adds nothing.
            if (field.selected >= 0 && static_cast<std::size_t>(field.selected) < field.options.size() &&
                !field.options[static_cast<std::size_t>(field.selected)].disabled)
                set.emplace_back(field.name, field.options[static_cast<std::size_t>(field.selected)].value);
            break;
        case FieldKind::kReset:
        case FieldKind::kButton: break;
        }
    }
    return set;
}

void ResetForm(std::vector<FieldState>& fields, int form) {
    for (FieldState& field : fields) {
        if (field.form != form)
            continue;
        field.value = field.initialValue;
        // The caret is a byte offset into the value just replaced, so it moves to the end of the
        // restored text; the old offset could lie past it.
        field.caret = field.value.size();
        field.checked = field.initialChecked;
        field.selected = field.initialSelected;
        field.dropped = false;
    }
}

// The clearing pass takes in the chosen button too, as it is of its own group, so its check has to
// be set after the loop.
void CheckRadio(std::vector<FieldState>& fields, std::size_t index) {
    for (FieldState& other : fields)
        if (SameGroup(fields[index], other))
            other.checked = false;
    fields[index].checked = true;
}

}  // namespace osl::html_detail
