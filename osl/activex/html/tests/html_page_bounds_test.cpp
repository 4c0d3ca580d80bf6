// The passes that bound a page before litehtml gets it: the scan that keeps
// the parser's stack shallow (knowing comments, raw text, void elements,
// foreign elements and omitted end tags), and the parse written out again
// within the depth and the budget of elements.
#include <gtest/gtest.h>

#include <string>

#include "html_page_bounds_internal.h"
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
        {"<table><tr><td>a<td>b<tr><td>c</table>", 3, "<table><tr><td>a<td>b<tr><td>c</table>"},
        {"<dl><dt>a<dd>b<dt>c</dl>", 2, "<dl><dt>a<dd>b<dt>c</dl>"},
        {"<div></span></b></i><div>x", 1, "<div></span></b></i>x"},
        {"<div><p>x", 1, "<div>x"},
        {"<div><div", 1, "<div><div"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimForParser(c.page, c.depth, 1000), c.kept) << c.page;
}

TEST(HtmlPageBounds, ScanCutsTheTextPastItsBudget) {
    const std::string page = Repeated("<p>a b</p>", 1000);
    // Each paragraph: its tag, a word, a space, a word, the end tag.
    EXPECT_EQ(TrimForParser(page, 10, 50), Repeated("<p>a b</p>", 10));
    EXPECT_EQ(TrimForParser(page, 10, 5000), page);
    EXPECT_EQ(TrimForParser(Repeated("<!-- c -->", 200), 10, 50), Repeated("<!-- c -->", 101));
    // Words count in the text between tags and after the last one.
    EXPECT_EQ(TrimForParser("<p>" + Repeated("w ", 1000) + "</p>", 10, 50), "<p>" + Repeated("w ", 24) + "w");
    EXPECT_EQ(TrimForParser(Repeated("w ", 1000), 10, 50), Repeated("w ", 25));
    // Raw text runs at most half a megabyte.
    EXPECT_EQ(TrimForParser("<style>" + std::string(600 * 1024, 'x'), 10, 50).size(), 7u + 512 * 1024);
    std::string attributes;
    for (int i = 0; i < 300; ++i)
        attributes += " a" + std::to_string(i) + "='x y'";
    EXPECT_EQ(TrimForParser("<p>x</p><div" + attributes + ">y</div>", 10, 5000), "<p>x</p>");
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

// Every rule is tried on every element: the more elements, the less style
// text, shared by the page's own <style> and the sheets it fetches.
TEST(HtmlPageBounds, StyleTextShrinksAsElementsGrow) {
    PageBounds bounds;
    bounds.styleByteElements = 100000;
    bounds.minStyleBytes = 10;
    bounds.maxStyleBytes = 5000;
    const std::string style = "<style>" + Repeated("p{color:red}", 300) + "</style>";  // 3 600 bytes
    struct Case {
        std::string body;
        std::size_t written;
        std::size_t left;
    } cases[] = {
        {"<p>x</p>", 3600, 5000 - 3600},       // 5 elements: the most a page may have
        {Repeated("<p>x</p>", 995), 100, 0},   // 1 000 elements
        {Repeated("<p>x</p>", 30000), 10, 0},  // the least a page has
    };
    for (const Case& c : cases) {
        const BoundedText text = BoundedPage(style + c.body, bounds);
        const std::size_t start = text.html.find("<style>") + 7;
        EXPECT_EQ(text.html.find("</style>") - start, c.written) << c.body.size();
        EXPECT_EQ(text.styleBytesLeft, c.left) << c.body.size();
    }
}

}  // namespace
}  // namespace osl::html_detail
