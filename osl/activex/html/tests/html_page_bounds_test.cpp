// The passes that bound a page before litehtml gets it: the scan that keeps
// the parser's stack shallow (knowing comments, raw text, void elements,
// foreign elements and omitted end tags), and the parse written out again
// within the depth and the budget of elements.
#include <gtest/gtest.h>
#include <gumbo.h>

#include <string>
#include <utility>
#include <vector>

#include "bounds/html_page_bounds_internal.h"
#include "html_page_samples.h"

namespace osl::html_detail {
namespace {

using html_samples::Repeated;

std::size_t Count(const std::string& text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(HtmlPageBounds, ScanLeavesOutOnlyTagsBeyondTheDepth) {
    struct Case {
        const char* page;
        int depth;
        const char* kept;
    } cases[] = {
        {"<div><div><div>x</div></div></div>", 2, "<div><div>x</div></div>"},
        {"<div/><DIV/><div/>x", 2, "<div/><DIV/>x"},
        {"<b><i><u>x</u></i></b>y", 2, "<b><i>x</i></b>y"},
        {"<div title=\"a>b\"><div>x</div></div>", 1, "<div title=\"a>b\">x</div>"},
        // Not deeper than it looks.
        {"<div><!--<div><div>-->x</div>", 1, "<div><!--<div><div>-->x</div>"},
        {"<div><!-->x</div><!--->y", 1, "<div><!-->x</div><!--->y"},
        {"<style><div><div></style><div>x</div>", 1, "<style><div><div></style><div>x</div>"},
        {"<script>if (a<b) '<div><div>'</SCRIPT ><div>x</div>", 1,
         "<script>if (a<b) '<div><div>'</SCRIPT ><div>x</div>"},
        {"<div><br><img src=a><hr>x</div>", 1, "<div><br><img src=a><hr>x</div>"},
        {"<svg><path/><path/><g><path/></g></svg>", 2, "<svg><path/><path/><g><path/></g></svg>"},
        {"<ul><li>a<li>b<li>c</ul><p>d<p>e<div>f</div>", 2, "<ul><li>a<li>b<li>c</ul><p>d<p>e<div>f</div>"},
        {"<table><tr><td>a<td>b<tr><td>c</table>", 4, "<table><tr><td>a<td>b<tr><td>c</table>"},
        {"<table><tr><td>a<td>b<tr><td>c</table>", 3, "<table><tr>ab<tr>c</table>"},
        {"<dl><dt>a<dd>b<dt>c</dl>", 2, "<dl><dt>a<dd>b<dt>c</dl>"},
        {"<div></span></b></i><div>x", 1, "<div></span></b></i>x"},
        {"<div><p>x", 1, "<div>x"},
        {"<div><div", 1, "<div><div"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimForParser(c.page, c.depth, 1000).html, c.kept) << c.page;
}

TEST(HtmlPageBounds, ScanCutsTheTextPastItsBudget) {
    const std::string page = Repeated("<p>a b</p>", 1000);
    struct Case {
        std::string page;
        std::string kept;
        PageCut cut;
    } cases[] = {
        // Each paragraph: its tag, a word, a space, a word, the end tag.
        {page, Repeated("<p>a b</p>", 10), PageCut::Nodes},
        {Repeated("<!-- c -->", 200), Repeated("<!-- c -->", 101), PageCut::Nodes},
        // Words and each space count, between tags and after the last one.
        {"<p>" + Repeated("w ", 1000) + "</p>", "<p>" + Repeated("w ", 24) + "w", PageCut::Nodes},
        {Repeated("w ", 1000), Repeated("w ", 25), PageCut::Nodes},
        {"<p>w" + std::string(1000, ' '), "<p>w" + std::string(48, ' '), PageCut::Nodes},
        // Words of raw text count too.
        {"<xmp>" + Repeated("w ", 1000) + "</xmp>", "<xmp>" + Repeated("w ", 24) + "w", PageCut::Nodes},
        // Raw text runs at most half a megabyte.
        {"<style>" + std::string(600 * 1024, 'x'), "<style>" + std::string(512 * 1024, 'x'), PageCut::RawText},
    };
    for (const Case& c : cases) {
        const ScannedText scanned = TrimForParser(c.page, 10, 50);
        EXPECT_EQ(scanned.html, c.kept) << c.page.substr(0, 20);
        EXPECT_EQ(scanned.cut, c.cut) << c.page.substr(0, 20);
    }
    EXPECT_EQ(TrimForParser(page, 10, 5000).html, page);
    EXPECT_EQ(TrimForParser(page, 10, 5000).cut, PageCut::None);
    std::string attributes;
    for (int i = 0; i < 300; ++i)
        attributes += " a" + std::to_string(i) + "='x y'";
    const ScannedText manyAttributes = TrimForParser("<p>x</p><div" + attributes + ">y</div>", 10, 5000);
    EXPECT_EQ(manyAttributes.html, "<p>x</p>");
    EXPECT_EQ(manyAttributes.cut, PageCut::Attributes);
}

// What the parser (as litehtml runs it) builds of a text: how deep its
// elements nest, and the nodes litehtml makes (an element each, a word or
// a space each; a script's text one).
struct Parsed {
    int depth = 0;
    std::size_t nodes = 0;
    std::string text;  // all text, in order
};

Parsed Parse(const std::string& html) {
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    Parsed parsed;
    std::vector<std::pair<const GumboNode*, int>> open{{output->document, 0}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_DOCUMENT) {
            const GumboVector& children =
                node->type == GUMBO_NODE_ELEMENT ? node->v.element.children : node->v.document.children;
            parsed.depth = std::max(parsed.depth, depth);
            parsed.nodes += node->type == GUMBO_NODE_ELEMENT;
            for (unsigned i = children.length; i-- > 0;)
                open.emplace_back(static_cast<const GumboNode*>(children.data[i]), depth + 1);
        } else if (node->type != GUMBO_NODE_COMMENT) {
            const std::string_view text = node->v.text.text;
            parsed.text += text;
            const bool script = node->parent && node->parent->type == GUMBO_NODE_ELEMENT &&
                                node->parent->v.element.tag == GUMBO_TAG_SCRIPT;
            for (std::size_t at = 0; at < text.size() && !script; ++at)
                parsed.nodes += text[at] == ' ' || at == 0 || text[at - 1] == ' ';
            parsed.nodes += script;
        }
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return parsed;
}

// Pages that open elements in ways a scan may miss. The parser, given what
// the scan lets through, never nests deeper than the scan's bound (and the
// html, body and table-body elements it makes of its own).
TEST(HtmlPageBounds, ScanNeverLetsDeeperNestingThrough) {
    constexpr int kBound = 40;
    constexpr int kCount = 3000;
    const std::pair<const char*, std::string> cases[] = {
        {"quote after a value", "<div a=b=\"x>" + Repeated("<div>", kCount) + "\">"},
        {"quote in a name", "<div =\"x>" + Repeated("<div>", kCount) + "\">"},
        {"items in sections", "<ul>" + Repeated("<li><section>", kCount)},
        {"noscript", "<body><noscript>" + Repeated("<div>", kCount) + "</noscript>"},
        {"noscript in the head", "<head><noscript>" + Repeated("<div>", kCount)},
        {"svg style", "<svg><style>" + Repeated("<div>", kCount)},
        {"svg script", "<svg><script>" + Repeated("<g>", kCount)},
        {"math xmp", "<math><xmp>" + Repeated("<mrow>", kCount)},
        {"svg title", "<svg><title><style>" + Repeated("<div>", kCount) + "</style>"},
        {"CDATA outside svg", "<div><![CDATA[>" + Repeated("<div>", kCount) + "]]>"},
        {"svg ended by a div", "<svg><div><style></style>" + Repeated("<div>", kCount)},
        {"paragraph in an object", Repeated("<p><object><div>", kCount / 3)},
        {"end tag past a div", Repeated("<span><div></span>", kCount / 2)},
        {"after the body", "<body>" + Repeated("<div></body>", kCount)},
        {"select list", Repeated("<div><select></div></select>", kCount)},
        {"option not current", Repeated("<option><div>", kCount / 2)},
        {"tables in cells", Repeated("<table><tr><td>", kCount / 3)},
        {"escaped script", "<script><!--<script></script><style></script>" + Repeated("<div>", kCount) + "</style>"},
    };
    for (const auto& [name, page] : cases) {
        const Parsed parsed = Parse(TrimForParser(page, kBound, 1'000'000).html);
        EXPECT_LE(parsed.depth, kBound + 3) << name;
    }
}

// `count` copies of a unit whose formatting element has a number of its
// own: the parser keeps only three alike, but any number that differ.
std::string Numbered(const std::string& before, const std::string& after, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += before + std::to_string(i) + after;
    return out;
}

// Formatting elements that other elements close are opened again by the
// parser before the next text or tag: pages that have it make elements over
// and over (every div of the first page holds every b before it). What the
// parser makes of what the scan lets through stays within the scan's
// budget; a page that misnests now and then is not cut.
TEST(HtmlPageBounds, ScanCountsTheElementsTheParserReCreates) {
    constexpr std::size_t kBudget = 100'000;
    constexpr int kRepeats = 2000;
    const struct {
        const char* name;
        std::string page;
        bool cut;
    } cases[] = {
        {"divs re-open bold", Numbered("<div><b id=", "></div>", kRepeats), true},
        {"paragraphs re-open fonts", Numbered("<p><font color=", ">x</p>", kRepeats), true},
        {"items re-open italics", "<ul>" + Numbered("<li><i class=", ">x", kRepeats), true},
        {"nobr ends the last one", Numbered("<div><nobr id=", "></div>", kRepeats), false},
        {"long attributes are copied", Numbered("<div><u title=" + std::string(300, 'a'), "></div>", kRepeats), true},
        {"end tags across blocks", Numbered("<b id=", "><div><div><div></b>", kRepeats), true},
        {"links end the last one", Numbered("<div><a href=", "></div>", kRepeats), false},
        {"cells take theirs along", Numbered("<table><tr><td><b id=", "></td></tr></table>x", kRepeats), false},
        {"bold across a paragraph now and then", Repeated("<p><b>bold<p>more</b> text</p>", 100), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScannedText scanned = TrimForParser(c.page, 512, kBudget);
        EXPECT_EQ(scanned.cut, c.cut ? PageCut::Nodes : PageCut::None);
        EXPECT_LE(Parse(scanned.html).nodes, kBudget);
    }
}

// The bounded tree, parsed again, stays within the depth and the nodes of
// the bounds: text is written out escaped (but that of the raw-text
// elements of HTML), and raw-text words count.
TEST(HtmlPageBounds, TreeStaysWithinItsBoundsWhenParsedAgain) {
    PageBounds bounds;
    bounds.maxDepth = 30;
    bounds.maxNodes = 5000;
    constexpr int kCount = 20000;
    struct Case {
        const char* name;
        std::string page;
        const char* text;  // that the parsed tree holds
    } cases[] = {
        {"noscript text", "<body><noscript>" + Repeated("&lt;div>", kCount) + "</noscript>", "<div><div>"},
        {"svg script CDATA", "<svg><script><![CDATA[" + Repeated("<div>", kCount), "<div><div>"},
        {"svg xmp", "<svg><xmp>" + Repeated("&lt;div>", kCount), "<div><div>"},
        {"math style", "<math><style>" + Repeated("&lt;p>", kCount), "<p><p>"},
        {"xmp words", Repeated("<xmp>" + Repeated("w ", 2000) + "</xmp>", 16), "w w"},
        {"style words", "<style>" + Repeated("a ", kCount) + "</style>", "a a"},
        {"spaces", "<p>a" + std::string(kCount, ' ') + "b</p>", "a "},
    };
    for (const Case& c : cases) {
        const ScannedText scanned = TrimForParser(c.page, 2 * bounds.maxDepth, 2 * bounds.maxNodes);
        const Parsed parsed = Parse(BoundedPage(scanned.html, bounds, scanned.cut).html);
        EXPECT_LE(parsed.depth, bounds.maxDepth + 1) << c.name;
        EXPECT_LE(parsed.nodes, bounds.maxNodes + 20) << c.name;  // and the cut line
        EXPECT_NE(parsed.text.find(c.text), std::string::npos) << c.name;
    }
}

// Cells span at most 1 000 columns and 65 534 rows, as HTML takes them.
TEST(HtmlPageBounds, CellSpansAreClamped) {
    const struct {
        const char* attributes;
        const char* written;
    } cases[] = {
        {"colspan=65534 rowspan=65534", "colspan=\"1000\" rowspan=\"65534\""},
        {"colspan=99999999999999999999 rowspan=99999999999999999999", "colspan=\"1000\" rowspan=\"65534\""},
        {"colspan=' +12x' rowspan=3", "colspan=\"12\" rowspan=\"3\""},
        {"colspan=0 rowspan=0", "colspan=\"1\" rowspan=\"0\""},
        {"colspan=-4 rowspan=x", "colspan=\"1\" rowspan=\"1\""},
    };
    for (const auto& c : cases) {
        const std::string out =
            BoundedPage(std::string("<table><tr><td ") + c.attributes + ">x</td></tr></table>", PageBounds{}).html;
        EXPECT_NE(out.find(std::string("<td ") + c.written + ">x</td>"), std::string::npos) << out;
    }
    // Elsewhere the attributes stand as they are.
    EXPECT_NE(BoundedPage("<div colspan=65534>x</div>", PageBounds{}).html.find("colspan=\"65534\""),
              std::string::npos);
}

// A cut page ends with a line that says so, closing its body; so does a
// page whose own style text is cut.
TEST(HtmlPageBounds, CutPageEndsWithTheCutLine) {
    PageBounds bounds;
    bounds.maxNodes = 100;
    bounds.maxStyleBytes = 100;
    const struct {
        std::string page;
        PageCut cutBefore;
        PageCut cut;
        bool styleCut;
        std::string_view notice;
    } cases[] = {
        {Repeated("<p>x</p>", 200), PageCut::None, PageCut::Nodes, false, kCutNotice},
        {"<p>x</p>", PageCut::RawText, PageCut::RawText, false, kCutNotice},
        {"<style>" + std::string(200, 'x') + "</style><p>x</p>", PageCut::None, PageCut::None, true, kStyleCutNotice},
        {"<table><tr><td>" + Repeated("<p>x</p>", 200), PageCut::None, PageCut::Nodes, false, kCutNotice},
    };
    for (const auto& c : cases) {
        const BoundedText text = BoundedPage(c.page, bounds, c.cutBefore);
        EXPECT_EQ(text.cut, c.cut) << c.page.substr(0, 20);
        EXPECT_EQ(text.styleCut, c.styleCut) << c.page.substr(0, 20);
        const std::size_t notice = text.html.rfind(c.notice);
        ASSERT_NE(notice, std::string::npos) << text.html;
        EXPECT_EQ(text.html.substr(notice + c.notice.size()), "</p></body></html>");
        EXPECT_EQ(Parse(text.html).text.substr(Parse(text.html).text.size() - c.notice.size()), c.notice);
    }
    const BoundedText whole = BoundedPage("<p>x</p>", bounds);
    EXPECT_EQ(whole.cut, PageCut::None);
    EXPECT_EQ(whole.html.find(kCutNotice), std::string::npos);
}

// A page cut at its bytes ends on a whole character: no replacement
// character stands for the half of one.
TEST(HtmlPageBounds, PageCutAtItsBytesEndsOnACharacter) {
    const std::string page = "<p>" + Repeated("\xC3\xA9", 100);  // e with acute, two bytes each
    for (std::size_t bytes : {101, 102}) {
        PageBounds bounds;
        bounds.maxBytes = bytes;
        const BoundedText text = BoundedPage(page, bounds);
        EXPECT_EQ(text.cut, PageCut::Bytes);
        EXPECT_EQ(text.html.find("\xEF\xBF\xBD"), std::string::npos) << bytes;
        EXPECT_EQ(Count(text.html, "\xC3\xA9"), 49u) << bytes;
    }
    EXPECT_EQ(Utf8Prefix("a\xE4\xB8\x80", 3), "a");
    EXPECT_EQ(Utf8Prefix("a\xE4\xB8\x80", 4), "a\xE4\xB8\x80");
}

TEST(HtmlPageBounds, TreeDeeperThanTheBoundKeepsItsText) {
    PageBounds bounds;
    bounds.maxDepth = 20;
    const std::string out =
        BoundedPage(Repeated("<div>", 100) + "deep" + Repeated("</div>", 100) + "after", bounds).html;
    // html and body hold the rest.
    EXPECT_EQ(Count(out, "<div>"), 18u);
    EXPECT_EQ(Count(out, "</div>"), 18u);
    EXPECT_NE(out.find("deep"), std::string::npos);
    EXPECT_NE(out.find("after"), std::string::npos);
}

TEST(HtmlPageBounds, PageIsCutWhereItsBudgetRunsOut) {
    PageBounds bounds;
    bounds.maxNodes = 1000;
    bounds.cellWeight = 4;
    struct Case {
        std::string page;
        const char* unit;
        std::size_t most;
    } cases[] = {
        {Repeated("<p>x</p>", 5000), "<p>", 500},
        {"<table>" + Repeated("<tr><td>a</td></tr>", 5000) + "</table>", "<td>", 1000 / 6},
        {Repeated("w ", 5000), "w", 500},
        {Repeated("\u4e00", 5000), "\u4e00", 1000},
        {std::string(5000, 'w') + " x", "w", 4096},
        {Repeated("\u00e9", 3000) + " x", "\u00e9", 2048},
    };
    for (const Case& c : cases) {
        const std::string out = BoundedPage(c.page, bounds).html;
        EXPECT_LE(Count(out, c.unit), c.most) << c.unit;
        EXPECT_GE(Count(out, c.unit), c.most * 8 / 10) << c.unit;
        EXPECT_NE(out.find("</html>"), std::string::npos) << "the cut page is closed";
    }
}

TEST(HtmlPageBounds, PageIsWrittenOutAsItParses) {
    const std::string out =
        BoundedPage(
            "<!doctype html><title>T&amp;</title><p title='a\"b&amp;'>x &lt; y<!-- note --><pre>\n\nz</pre>"
            "<style>p>b{color:red}</style><foo-bar data-x=1>c</foo-bar><template><p>t</p></template>",
            PageBounds{})
            .html;
    EXPECT_EQ(out,
              "<!DOCTYPE html><html><head><title>T&amp;</title></head><body><p title=\"a&quot;b&amp;\">x &lt; y</p>"
              "<pre>\n\nz</pre><style>p>b{color:red}</style><foo-bar data-x=\"1\">c</foo-bar></body></html>");
}

// The page's style text, its own and what it fetches, is bounded in bytes
// whatever the page's elements.
TEST(HtmlPageBounds, StyleTextIsBoundedInBytes) {
    PageBounds bounds;
    bounds.maxStyleBytes = 5000;
    const std::string style = "<style>" + Repeated("p{color:red}", 300) + "</style>";  // 3 600 bytes
    struct Case {
        std::string page;
        std::size_t written;
        std::size_t left;
    } cases[] = {
        {style + "<p>x</p>", 3600, 5000 - 3600},
        {style + Repeated("<p>x</p>", 30000), 3600, 5000 - 3600},
        {style + style, 5000, 0},
    };
    for (const Case& c : cases) {
        const BoundedText text = BoundedPage(c.page, bounds);
        std::size_t written = 0;
        for (std::size_t at = text.html.find("<style>"); at != std::string::npos;
             at = text.html.find("<style>", at + 1))
            written += text.html.find("</style>", at) - at - 7;
        EXPECT_EQ(written, c.written) << c.page.size();
        EXPECT_EQ(text.styleBytesLeft, c.left) << c.page.size();
        EXPECT_EQ(text.styleCut, c.left == 0) << c.page.size();
    }
}

}  // namespace
}  // namespace osl::html_detail
