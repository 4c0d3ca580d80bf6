// The user's input on a page: the links and form fields Tab moves through
// in document order, the focus among them, the keys, characters and taps
// that edit, check, choose, press and follow, and the focus ring and open
// drop-down list drawn over the page.
#pragma once

#include <cairo.h>
#include <litehtml/litehtml.h>

#include <optional>
#include <string>
#include <vector>

#include "osl/activex/html_view.h"
#include "view/html_form_fields_internal.h"

namespace osl::html_detail {

class FormControl;

class PageInput {
public:
    FormFields& fields() { return fields_; }
    // Another page: its fields and focus start afresh.
    void StartPage();
    // The page was laid out (its elements may be new): the focus order is
    // taken again, the focus staying at its place in it.
    void Collect(const litehtml::element::ptr& root);
    int Focusables() const { return static_cast<int>(stops_.size()); }
    // The page's elements go (it is parsed again): none is pointed at until
    // the next Collect.
    void ForgetElements() { stops_.clear(); }

    HtmlInputResult KeyDown(int key, bool shift, const std::string& baseUrl);
    HtmlInputResult Character(char32_t character);
    HtmlInputResult Blur() { return Result(Focus(-1), false); }
    HtmlInputResult Tap(const litehtml::element::ptr& root, int x, int y, const std::string& baseUrl);

    // Whether a focus ring or an open drop-down list is to be drawn.
    bool ShowsOverlay() const { return FocusedStop() != nullptr || Dropped() != nullptr; }
    // Draws the focus ring and an open drop-down list, the page's origin
    // at (x, y).
    void PaintOver(litehtml::uint_ptr hdc, cairo_t* cr, int x, int y);

private:
    struct Stop {
        litehtml::element* element = nullptr;
        FormControl* control = nullptr;  // null for a link
    };

    HtmlInputResult Result(bool changed, bool reveal) const;
    // Moves the focus to stop `index` (-1 for none); true when it moved.
    bool Focus(int index);
    FieldState* FocusedField();
    const Stop* FocusedStop() const;
    FormControl* Dropped() const;
    // Presses the focused field as Return or a tap does.
    HtmlInputResult Activate(const std::string& baseUrl);
    HtmlInputResult Edit(FieldState& field, int key, bool shift);
    HtmlInputResult Choose(FieldState& field, int key);
    std::optional<HtmlSubmission> Submit(int form, int submitter, const std::string& baseUrl) const;
    litehtml::position BoxOf(const Stop& stop) const;

    FormFields fields_;
    std::vector<Stop> stops_;
    int focus_ = -1;
};

}  // namespace osl::html_detail
