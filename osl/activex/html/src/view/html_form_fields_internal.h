// What a page's form fields hold while the page is shown: each field's
// kind, attributes and the user's typing, checks and choices, by the
// field's place in the page (which stays when the page is styled or laid
// out again and its elements are made anew), and each form's action and
// method.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace osl::html_detail {

enum class FieldKind { kText, kPassword, kCheckbox, kRadio, kSubmit, kReset, kHidden, kButton, kSelect, kTextArea };

struct FieldOption {
    std::string label;
    std::string value;
    bool disabled = false;
};

struct FieldState {
    FieldKind kind = FieldKind::kText;
    std::string name;
    int form = -1;  // the form it belongs to, -1 for none
    bool disabled = false;
    bool readOnly = false;
    std::size_t maxLength = std::string::npos;  // characters
    int size = 20;                              // characters wide (a text field)
    int rows = 2;                               // a text area's lines and columns
    int cols = 20;
    // Text fields and text areas: the text and the caret (a byte offset);
    // buttons: the label; check boxes and radio buttons: the value sent.
    std::string initialValue;
    std::string value;
    std::size_t caret = 0;
    bool initialChecked = false;
    bool checked = false;
    std::vector<FieldOption> options;
    int initialSelected = -1;
    int selected = -1;
    bool dropped = false;  // a drop-down list shows its options
    bool focused = false;  // the caret shows
    // A button element's own submit/reset/button type is in kind; its
    // label is the element's text.
};

struct FormInfo {
    std::string action;  // resolved; the page's own address when it names none
    bool post = false;
};

class FormFields {
public:
    // A new page: every field and form goes.
    void Clear() {
        fields_.clear();
        forms_.clear();
        Rewind();
    }
    // Before each parse of the page: fields and forms are numbered anew in
    // page order, finding the state they had.
    void Rewind() {
        nextField_ = 0;
        nextForm_ = 0;
    }
    int NextField() { return nextField_++; }
    int NextForm() { return nextForm_++; }
    // The field numbered `index`, and whether it was made now (its state is
    // to be taken from the page).
    FieldState& Field(int index, bool* made) {
        *made = static_cast<std::size_t>(index) >= fields_.size();
        if (*made)
            fields_.resize(static_cast<std::size_t>(index) + 1);
        return fields_[static_cast<std::size_t>(index)];
    }
    FormInfo& Form(int index) {
        if (static_cast<std::size_t>(index) >= forms_.size())
            forms_.resize(static_cast<std::size_t>(index) + 1);
        return forms_[static_cast<std::size_t>(index)];
    }
    // A form as the page gave it; one never made has no action.
    FormInfo FormAt(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < forms_.size() ? forms_[static_cast<std::size_t>(index)]
                                                                             : FormInfo{};
    }
    std::vector<FieldState>& fields() { return fields_; }
    const std::vector<FieldState>& fields() const { return fields_; }

private:
    std::vector<FieldState> fields_;
    std::vector<FormInfo> forms_;
    int nextField_ = 0;
    int nextForm_ = 0;
};

// Field edits on UTF-8 text, by characters.
std::size_t PreviousCharacter(std::string_view text, std::size_t at);
std::size_t NextCharacter(std::string_view text, std::size_t at);
std::size_t CharacterCount(std::string_view text);
// The form data set of `form` as a browser builds it: enabled fields with a
// name, checked boxes only, the chosen option, only the submitting button
// (submitter, or -1); text area lines end in CR LF.
std::vector<std::pair<std::string, std::string>> FormDataSet(const std::vector<FieldState>& fields, int form,
                                                             int submitter);
// Puts every field of `form` back as the page gave it.
void ResetForm(std::vector<FieldState>& fields, int form);
// Checks a radio button and unchecks the others of its group.
void CheckRadio(std::vector<FieldState>& fields, std::size_t index);

}  // namespace osl::html_detail
