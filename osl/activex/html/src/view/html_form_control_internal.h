// The page's form and its fields as elements of the layout engine: a form
// records its action and method; a field (input, select, textarea, button)
// is a box of its own size, drawn as the control it is, with its state in
// the page's FormFields. A field keeps the elements inside it (options, a
// text area's text, a button's label) as its content, never laid out.
#pragma once

#include <litehtml/litehtml.h>

#include <memory>
#include <string>
#include <vector>

#include "view/html_form_fields_internal.h"

namespace osl::html_detail {

class FormElement final : public litehtml::html_tag {
public:
    FormElement(const std::shared_ptr<litehtml::document>& document, FormFields& fields, int index)
        : html_tag(document), fields_(fields), index_(index) {}
    void parse_attributes() override;
    int Index() const { return index_; }

private:
    FormFields& fields_;
    int index_;
};

class FormControl final : public litehtml::html_tag {
public:
    FormControl(const std::shared_ptr<litehtml::document>& document, FormFields& fields, int index);

    bool appendChild(const litehtml::element::ptr& child) override;
    void parse_attributes() override;
    bool is_replaced() const override { return true; }
    int render(int x, int y, int maxWidth, bool secondPass = false) override;
    int line_height() const override { return height(); }
    void get_content_size(litehtml::size& size, int maxWidth) override;
    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;

    int Index() const { return index_; }
    FieldState& State();
    const FieldState& State() const;
    // Whether Tab stops here.
    bool Focusable() const;
    // The drop-down list of a select below the field (page coordinates of
    // the field given), and the option at a point of it, or -1.
    litehtml::position DropDownBox(const litehtml::position& field);
    int OptionAt(const litehtml::position& field, int x, int y);
    // Draws the open drop-down list over the page.
    void DrawDropDown(litehtml::uint_ptr hdc, const litehtml::position& field);

private:
    // The field's own size when the page gives none.
    litehtml::size Intrinsic();
    int RowHeight();
    std::string ContentText() const;
    void TakeStateFromPage(FieldState& state);

    FormFields& fields_;
    int index_;
    std::vector<litehtml::element::ptr> content_;
};

}  // namespace osl::html_detail
