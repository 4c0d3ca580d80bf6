// What one page may cost. litehtml builds, styles and lays out its element
// tree recursively and spends about a kilobyte on each element (one per
// word of text too), and the HTML parser below it slows with the square of
// the nesting depth. A page therefore reaches litehtml only after two
// passes:
//   - TrimForParser, a scan of the text that knows comments, raw text (style,
//     script, ...), void elements and the end tags the parser implies (an
//     item ends the item before it, a row the row before it, ...), leaves
//     out the start tags that would open deeper than a generous bound, and
//     their end tags, so that the parser never holds a deep stack, and
//     cuts the text well past the page's budget, so that the parser (which
//     spends some fifty bytes on each byte of markup) never reads it all;
//   - BoundedPage, which parses the result and writes it out again as
//     well-formed HTML, with the elements deeper than the depth bound left
//     out (their text stays, in the deepest element kept) and the page cut
//     where its elements, words and table cells exceed the page's budget
//     (words longer than a word may be are cut).
//     Every style rule is tried on every element, so the page's style text
//     (its own and the sheets it fetches) is bounded by its elements too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "osl/activex/html_view.h"

namespace osl::html_detail {

struct PageBounds {
    // Elements deeper than this are not made (the text in them is).
    int maxDepth = 256;
    // Elements, words and spaces between words: what litehtml makes a node of.
    std::size_t maxNodes = 25000;
    // Longer words are cut.
    std::size_t maxWordBytes = 4096;
    // A table cell costs as much as this many nodes.
    std::size_t cellWeight = 4;
    // Bytes of page text read; the rest is cut.
    std::size_t maxBytes = kHtmlPageBytes;
    // Bytes of style text times elements, within these bytes of style.
    std::size_t styleByteElements = 200'000'000;
    std::size_t minStyleBytes = 8 * 1024;
    std::size_t maxStyleBytes = 256 * 1024;
};

struct BoundedText {
    std::string html;
    // Of the page's style text, what its own <style> elements left for the
    // sheets it fetches.
    std::size_t styleBytesLeft = 0;
};

// The page text with the start tags (and their end tags) left out that
// would open deeper than maxDepth elements, cut before the tag where it has
// held more than maxNodes tags, comments and runs of words and spaces (or
// before a tag of more attributes than a tag may have); the text itself
// when it is within all of these.
std::string TrimForParser(std::string_view html, int maxDepth, std::size_t maxNodes);

// The page as well-formed HTML within `bounds`.
BoundedText BoundedPage(std::string_view html, const PageBounds& bounds);

}  // namespace osl::html_detail
