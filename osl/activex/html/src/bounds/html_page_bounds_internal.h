// What one page may cost. litehtml builds, styles and lays out its element
// tree recursively and makes an element of each word, each space and each
// ideograph of text, and the HTML parser below it slows with the square of
// the nesting depth. A page therefore reaches litehtml only after two
// passes:
//   - TrimForParser, a scan of the text that follows the parser's tokenizer
//     (tags and their attributes, comments, raw text and script text, CDATA
//     in svg and math) and keeps a model of its stack of open elements (the
//     end tags it implies, where end tags and implied ends stop, foreign
//     content and where it breaks out, select lists). It leaves out the start
//     tags that would open deeper than a generous bound, and their end tags,
//     so that the parser never holds a deep stack, and cuts the text well
//     past the page's budget, so that the parser (which spends some fifty
//     bytes on each byte of markup) never reads it all. Where the model
//     cannot follow the parser it errs on the deeper side;
//   - BoundedPage, which parses the result and writes it out again as
//     well-formed HTML, with the elements deeper than the depth bound left
//     out (their text stays, in the deepest element kept) and the page cut
//     where its elements, words and table cells exceed the page's budget
//     (words longer than a word may be are cut). All text is escaped but
//     that of the raw-text elements (style, script, ...), whose words count
//     in the budget too. A cut page ends with a line that says so.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "osl/activex/html_view.h"

namespace osl::html_detail {

struct PageBounds {
    // Elements deeper than this are not made (the text in them is).
    int maxDepth = HtmlPageLimits{}.depth;
    // Elements, words, spaces and ideographs: what litehtml makes a node of.
    std::size_t maxNodes = HtmlPageLimits{}.nodes;
    // Longer words are cut.
    std::size_t maxWordBytes = HtmlPageLimits{}.wordBytes;
    // A table cell costs as much as this many nodes.
    std::size_t cellWeight = 4;
    // Bytes of page text read; the rest is cut.
    std::size_t maxBytes = HtmlPageLimits{}.bytes;
    // Bytes of style text of the page, its own and the sheets it fetches.
    std::size_t maxStyleBytes = HtmlPageLimits{}.styleBytes;
};

// Why a page (or its style) is not shown whole; None when it is.
enum class PageCut {
    None,
    Bytes,       // longer than the bytes a page may have
    Nodes,       // more elements, words and table cells than a page may have
    Attributes,  // a tag of more attributes than a tag may have
    RawText,     // raw text (style, script, ...) longer than it may be
};

// What the debug output says of a cut: which bound the page ran into.
std::string_view CutReason(PageCut cut);

// The lines a page ends with when it is cut, and when its style text is.
inline constexpr std::string_view kCutNotice = "The rest of this page is not shown.";
inline constexpr std::string_view kStyleCutNotice = "The rest of this page's style is not applied.";

// Appends a line saying `text` to HTML text.
void AppendNotice(std::string& html, std::string_view text);
// The bounded page with a line saying `text` at the end of its body.
std::string WithNotice(std::string_view html, std::string_view text);

struct ScannedText {
    std::string html;
    PageCut cut = PageCut::None;
};

struct BoundedText {
    std::string html;
    // Of the page's style text, what its own <style> elements left for the
    // sheets it fetches.
    std::size_t styleBytesLeft = 0;
    PageCut cut = PageCut::None;
    // Whether the page's own style text was cut at the style bound.
    bool styleCut = false;
};

// How much of `text` holds at most `budget` of the nodes litehtml makes of
// text (words, white-space characters, ideographs), and how many that is.
struct TextNodes {
    std::size_t bytes = 0;
    std::size_t nodes = 0;
};
TextNodes TextWithin(std::string_view text, std::size_t budget);

// The longest start of `text` of at most `most` bytes that does not end
// inside a UTF-8 character.
std::string_view Utf8Prefix(std::string_view text, std::size_t most);

// The page text with the start tags (and their end tags) left out that
// would open deeper than maxDepth elements, cut before the tag where it has
// held more than maxNodes tags, comments and text nodes (or before a tag of
// more attributes than a tag may have, or in raw text longer than it may
// be); the text itself when it is within all of these.
ScannedText TrimForParser(std::string_view html, int maxDepth, std::size_t maxNodes);

// The page as well-formed HTML within `bounds`. `cutBefore` says why the
// text given was cut before (the page then ends with the cut line too).
BoundedText BoundedPage(std::string_view html, const PageBounds& bounds, PageCut cutBefore = PageCut::None);

}  // namespace osl::html_detail
