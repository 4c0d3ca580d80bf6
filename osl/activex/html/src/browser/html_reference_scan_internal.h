// The addresses a page's text or a style sheet names, read as the view's
// parser reads them: a page's href, src, background and action attributes (their
// character references decoded), the style text of its <style> elements
// and style attributes, and in style text every @import (a string or a
// url(...)) and every url(...), quoted or not, with white space inside.
// What is found is a superset of what the view loads: the program lets a
// renderer fetch only addresses these scans found.
#pragma once

#include <functional>
#include <string_view>

namespace osl::html_detail {

enum class ReferenceKind {
    kOther,       // a picture, a link or anything else
    kStyleSheet,  // a sheet the page links or a sheet imports
    kBase,        // the href of a <base> element
};

// Called with each reference as written (for style text, without its
// url(...) wrapper and quotes); not yet resolved.
using ReferenceSink = std::function<void(ReferenceKind kind, std::string_view reference)>;

void ScanPageReferences(std::string_view html, const ReferenceSink& sink);
void ScanStyleReferences(std::string_view css, const ReferenceSink& sink);

}  // namespace osl::html_detail
