// The XML tokenizer and the XML document built from its reports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "xml_test_text.h"
#include "ze_codepage.h"
#include "ze_xmldom.h"

namespace {

// Checks the tokenizer by the list of reports it makes, and the document by the nodes, errors and
// saved text that result. The tokenizer tests run text through Reports, which parses with a
// Recorder and gives back one line for each report, built with Span; the two byte or length cases
// drive a Recorder directly. The document tests load text or bytes and then look at nodes by
// index, so the order of nodes and attributes is part of what they expect. Spans come with a
// length, and a null one is written as "(null)" to tell it from one that is merely empty.
std::u16string Span(const char16_t* p, int n) {
    return p == nullptr ? u"(null)" : std::u16string(p, n);
}

// Writes every report as one line: kind:name[:text].
class Recorder : public Ze_SAXCtxHandler {
public:
    // Reports pile up here over the recorder's whole life, so a recorder used for a second parse
    // still holds those of the first.
    std::vector<std::u16string> calls;

    int OnCharSet(unsigned int cp) override { return Add(u"charset:" + Num(cp)); }
    int OnProcessingInstruction(const char16_t* n, int nl, const char16_t* a, int al) override {
        return Add(u"pi:" + Span(n, nl) + u":" + Span(a, al));
    }
    int OnDocType(const char16_t* n, int nl, const char16_t* b, int bl) override {
        return Add(u"doctype:" + Span(n, nl) + u":" + Span(b, bl));
    }
    int OnEmptyElement(const char16_t* n, int nl, const char16_t* a, int al) override {
        return Add(u"empty:" + Span(n, nl) + u":" + Span(a, al));
    }
    int OnStartElement(const char16_t* n, int nl, const char16_t* a, int al) override {
        return Add(u"start:" + Span(n, nl) + u":" + Span(a, al));
    }
    int OnEndElement(const char16_t* n, int nl) override { return Add(u"end:" + Span(n, nl)); }
    int OnWhiteSpace(const char16_t* t, int l) override { return Add(u"ws:" + Span(t, l)); }
    int OnText(const char16_t* t, int l) override { return Add(u"text:" + Span(t, l)); }
    int OnCData(const char16_t* t, int l) override { return Add(u"cdata:" + Span(t, l)); }
    int OnComment(const char16_t* t, int l) override { return Add(u"comment:" + Span(t, l)); }

private:
    // Every handler answers with this 1, so a result of 0 in the tests comes from the tokenizer
    // and not from the recorder.
    int Add(std::u16string s) {
        calls.push_back(std::move(s));
        return 1;
    }
    static std::u16string Num(unsigned int v) {
        const std::string s = std::to_string(v);
        return std::u16string(s.begin(), s.end());
    }
};

// Gives the reports made before a failure too, so a test that cares whether the parse succeeded
// must ask for the result. The length is passed along, which lets a text carry a 0 in its middle.
std::vector<std::u16string> Reports(const std::u16string& text, int* result = nullptr) {
    Recorder r;
    const int got = Ze_SAXIterator(&r).Parse(text.c_str(), static_cast<int>(text.size()));
    if (result)
        *result = got;
    return r.calls;
}

using Calls = std::vector<std::u16string>;

TEST(SAXIterator, ReportsConstructsInOrder) {
    int result = 0;
    const Calls calls = Reports(
        u"<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"x\">]><r a='1'> x &amp; y <e/><!--c--><![CDATA[<b>]]>"
        u"<!ELEMENT skipped></R>",
        &result);
    EXPECT_EQ(result, 1);
    // References stay as written at this level, so "&amp;" is still in the text report; blanks
    // around a text are reported apart from it. The skipped "<!ELEMENT" construct leaves no line,
    // and "</R>" closes "r" but is reported with the spelling of the open name.
    EXPECT_EQ(calls,
              (Calls{u"pi:xml:version=\"1.0\"", u"doctype:DOCTYPE:r [<!ENTITY e \"x\">]", u"start:r:a='1'", u"ws: ",
                     u"text:x &amp; y", u"ws: ", u"empty:e:(null)", u"comment:c", u"cdata:<b>", u"end:r"}));
}

TEST(SAXIterator, QuotedValuesMayHoldTagEnds) {
    int result = 0;
    const Calls calls = Reports(u"<if test=\"a > b\" alt = 'x/>y' note=it's>t</if>", &result);
    EXPECT_EQ(result, 1);
    // The apostrophe in the unquoted it's opens no quote; if it did, the tag's own ">" would be
    // taken as part of a value.
    EXPECT_EQ(calls, (Calls{u"start:if:test=\"a > b\" alt = 'x/>y' note=it's", u"text:t", u"end:if"}));
    // A quoted value that never closes leaves the tag without an end.
    EXPECT_EQ(Reports(u"<a b=\"x>y</a>", &result), Calls{});
    EXPECT_EQ(result, 0);
}

TEST(SAXIterator, TagNames) {
    const Calls calls = Reports(u"<r><1a> < a> <\uAC00 <\u00E9t\uAC80/><my-tag x/></r>");
    // A "<" before a digit, a blank or U+AC00 starts no tag and stays in the text, while U+00E9
    // may start a name and U+AC80 may continue one. A name ends at "-", so "my-tag x" gives the
    // name "my" and the attribute text "tag x", without the dash.
    EXPECT_EQ(calls, (Calls{u"start:r:(null)", u"text:<1a> < a> <\uAC00", u"ws: ", u"empty:\u00E9t\uAC80:(null)",
                            u"empty:my:tag x", u"end:r"}));
}

TEST(SAXIterator, EndTagsMatchByThePrefixOfTheOpenName) {
    int result = 0;
    // The end name only has to be the beginning of the open one: "ab" closes "abc", and the report
    // carries the shorter name.
    EXPECT_EQ(Reports(u"<abc></ab>", &result), (Calls{u"start:abc:(null)", u"end:ab"}));
    EXPECT_EQ(result, 1);
    struct Case {
        const char16_t* text;
        int result;
    };
    // Running out of text is not always a failure. "<a></a" fails because the end tag is cut off
    // within its name, but "<a></a x" passes since a blank has already ended the name. Likewise
    // "<!X y" fails while "<!X" passes. Empty text and text without tags succeed as well.
    const Case cases[] = {
        {u"", 1},          {u"<abc></abcd>", 0}, {u"<a>", 0},     {u"</a>", 0},     {u"<a></b>", 0},
        {u"<!-- open", 0}, {u"<![CDATA[x", 0},   {u"<?xml a", 0}, {u"<a b", 0},     {u"<!DOCTYPE x", 0},
        {u"<!X y", 0},     {u"text only", 1},    {u"<a/>x</", 1}, {u"<a></a >", 1}, {u"<a></a", 0},
        {u"<a></a x", 1},  {u"<!X", 1},
    };
    for (const Case& c : cases) {
        Reports(c.text, &result);
        EXPECT_EQ(result, c.result) << std::string(Ze_AString(c.text, -1, 65001));
    }
    // Without a handler the parse gives 0, even for text that is well formed.
    EXPECT_EQ(Ze_SAXIterator(nullptr).Parse(u"<a/>", 4), 0);
}

// An end tag that repeats the open name as it stands ends it at once; one
// that differs in case, is longer or is cut short is read as any other.
TEST(SAXIterator, EndTagsRepeatingTheOpenNameOrNearlySo) {
    int result = 0;
    EXPECT_EQ(Reports(u"<ab><c>x</c></ab>", &result),
              (Calls{u"start:ab:(null)", u"start:c:(null)", u"text:x", u"end:c", u"end:ab"}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Reports(u"<abc></ABC>", &result), (Calls{u"start:abc:(null)", u"end:abc"}));
    EXPECT_EQ(result, 1);
    const auto resultOf = [](const char16_t* text) {
        // Starts at a value that no case expects, so a result that was never written would show up
        // as a mismatch.
        int r = -1;
        Reports(text, &r);
        return r;
    };
    EXPECT_EQ(resultOf(u"<ab></abc>"), 0);       // longer
    EXPECT_EQ(resultOf(u"<ab></ab\u00E9>"), 0);  // longer by a name character beyond ASCII
    EXPECT_EQ(resultOf(u"<ab></ab"), 0);         // cut short
    // What follows the matching name before the ">" does not matter here, so the stray slash is
    // accepted.
    EXPECT_EQ(resultOf(u"<ab></ab/>"), 1);
    EXPECT_EQ(resultOf(u"<a:b></a:b>"), 1);
}

TEST(SAXIterator, EndSearchesStayWithinTheLength) {
    // The comment's end lies behind the given length: not found.
    const std::u16string text = u"<!-- c -->";
    Recorder r;
    // The first 7 units are "<!-- c ", which stop just before "-->". In the next check 11 units
    // take in only the first "]" of "]]>". The buffers do hold the full endings, so a search that
    // ran past the length would succeed and give 1.
    EXPECT_EQ(Ze_SAXIterator(&r).Parse(text.c_str(), 7), 0);
    EXPECT_EQ(Ze_SAXIterator(&r).Parse(u"<![CDATA[x]]>", 11), 0);
}

// Plain text is scanned several units at a time: a tag or a 0 is found
// wherever it falls within or across those steps, and the scan stops at the
// text's length.
TEST(SAXIterator, TextEndsAtTheNextTagOrZeroWherever) {
    // Starts at 2 so that n / 2 below is at least 1, which leaves some text in front of the zero
    // to be reported.
    for (int n = 2; n <= 19; ++n) {
        const std::u16string run(static_cast<std::size_t>(n), u'x');
        EXPECT_EQ(Reports(u"<a>" + run + u"</a>"), (Calls{u"start:a:(null)", u"text:" + run, u"end:a"})) << n;
        std::u16string stopped = u"<a/>" + run + u"<b/>";
        // The run begins at index 4, right after "<a/>". For n = 7 the zero lands at index 7, the
        // fourth x, so three are reported. The "<b/>" behind it must not appear, because a zero
        // ends the parse.
        stopped[4 + static_cast<std::size_t>(n) / 2] = 0;
        EXPECT_EQ(Reports(stopped), (Calls{u"empty:a:(null)", u"text:" + run.substr(0, n / 2)})) << n;
        // With no tag after it, the run has to be ended by the length alone.
        EXPECT_EQ(Reports(u"<a/>" + run).back(), u"text:" + run) << n;
    }
}

TEST(SAXIterator, DocTypeEnds) {
    EXPECT_EQ(Reports(u"<!DOCTYPE html>x"), (Calls{u"doctype:DOCTYPE:html", u"text:x"}));
    // The ">" of "<!ELEMENT a>" lies inside the brackets and does not end the doctype; the one
    // after "]" does. The keyword is matched in either case and reported as written.
    EXPECT_EQ(Reports(u"<!doctype d [<!ELEMENT a>]>x"), (Calls{u"doctype:doctype:d [<!ELEMENT a>]", u"text:x"}));
    // Without a blank after the name the body starts at once: nothing of it is dropped.
    EXPECT_EQ(Reports(u"<!DOCTYPEd[<!ELEMENT a>]>x"), (Calls{u"doctype:DOCTYPEd:[<!ELEMENT a>]", u"text:x"}));
}

TEST(SAXIterator, DepthIsCapped) {
    std::u16string deep;
    for (int i = 0; i < Ze_SAXIterator::kMaxDepth; ++i)
        deep += u"<a>";
    for (int i = 0; i < Ze_SAXIterator::kMaxDepth; ++i)
        deep += u"</a>";
    int result = 0;
    Reports(deep, &result);
    EXPECT_EQ(result, 1);
    // One more pair around a document that is exactly at the limit is enough to make it fail, so
    // the limit itself is still allowed.
    Reports(u"<a>" + deep + u"</a>", &result);
    EXPECT_EQ(result, 0);
}

// The caller passes 1252, but the declared euc-kr wins and is reported first, as 949. Only then do
// the bytes B0 A1 become the single character U+AC00; read as 1252 they would be two characters.
// The terminator of the array is left out of the length.
TEST(SAXIterator, ByteFormReportsTheDeclaredCharset) {
    Recorder r;
    const char data[] = "<?xml version=\"1.0\" encoding=\"euc-kr\"?><a>\xB0\xA1</a>";
    EXPECT_EQ(Ze_SAXIterator(&r).Parse(data, static_cast<int>(sizeof(data) - 1), 1252), 1);
    ASSERT_GE(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0], u"charset:949");
    EXPECT_EQ(r.calls[3], u"text:\uAC00");
}

TEST(XmlDOM, LoadBuildsTheTree) {
    Ze_XmlDOM dom;
    const std::u16string text = u"<a k=\"v\"> x &amp; y <b/>\r\n\t<!-- c --></a>";
    EXPECT_EQ(dom.Load(text.c_str(), static_cast<int>(text.size())), 1);
    ASSERT_EQ(dom.Count(), 1);
    const Ze_DOMElement& a = dom[0];
    EXPECT_EQ(a.type, ZE_DOM_ELEMENT);
    EXPECT_EQ(Wide(a.tag), u"a");
    EXPECT_EQ(Wide(a.attrs.Str(u"k")), u"v");
    // By default the blanks and the comment are dropped, leaving the text and "<b/>". Unlike the
    // tokenizer's reports, the text of a node has its references resolved.
    ASSERT_EQ(a.children.Count(), 2);
    EXPECT_EQ(a.children[0].type, ZE_DOM_TEXT);
    EXPECT_EQ(Wide(a.children[0].text), u"x & y");
    EXPECT_EQ(a.children[1].type, ZE_DOM_EMPTY_ELEMENT);
    EXPECT_EQ(dom.GetCodePage(), ZeGetLocaleCP());

    // A third argument of 1 keeps blanks and comments. The children are then a blank, the text, a
    // blank, "<b/>", the line break with its tab, and the comment, which makes 6.
    Ze_XmlDOM keep(1, 1, 1);
    EXPECT_EQ(keep.Load(text.c_str(), static_cast<int>(text.size())), 1);
    const Ze_DOMElemList& kids = keep[0].children;
    ASSERT_EQ(kids.Count(), 6);
    EXPECT_EQ(kids[0].type, ZE_DOM_WHITESPACE);
    EXPECT_EQ(kids[2].type, ZE_DOM_WHITESPACE);
    EXPECT_EQ(Wide(kids[4].text), u"\r\n\t");
    EXPECT_EQ(kids[5].type, ZE_DOM_COMMENT);
    EXPECT_EQ(Wide(kids[5].text), u" c ");
}

// Many distinct names, some differing only in case, and texts with and
// without references: every node keeps its own name exactly as written.
TEST(XmlDOM, NamesAndTextsOfALargeDocument) {
    std::u16string text = u"<r>";
    auto num = [](int i) {
        const std::string s = std::to_string(i);
        return std::u16string(s.begin(), s.end());
    };
    for (int i = 0; i < 100; ++i) {
        const std::u16string n = num(i);
        // Neighbours share a number and differ only in case: 4 gives "t2" and 5 gives "T2". The
        // two attribute ids of a node differ the same way, so treating names as equal regardless
        // of case would give some nodes the wrong spelling.
        const std::u16string tag = (i % 2 == 0 ? u"t" : u"T") + num(i / 2);
        text += u"<" + tag + u" id" + n + u"=\"v" + n + u"\" ID" + n + u"='&lt;" + n + u"'>" +
                (i % 3 == 0 ? u"a &amp; " + n : u"plain " + n) + u"</" + tag + u">";
    }
    text += u"</r>";
    Ze_XmlDOM dom;
    ASSERT_EQ(dom.Load(text.c_str(), static_cast<int>(text.size())), 1);
    const Ze_DOMElemList& nodes = dom[0].children;
    ASSERT_EQ(nodes.Count(), 100);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        const std::u16string n = num(i);
        const Ze_DOMElement& node = nodes[i];
        EXPECT_EQ(Wide(node.tag), (i % 2 == 0 ? u"t" : u"T") + num(i / 2));
        ASSERT_EQ(node.attrs.Count(), 2);
        EXPECT_EQ(Wide(node.attrs.Id(0)), u"id" + n);
        EXPECT_EQ(Wide(node.attrs.Str(0)), u"v" + n);
        EXPECT_EQ(Wide(node.attrs.Id(1)), u"ID" + n);
        EXPECT_EQ(Wide(node.attrs.Str(1)), u"<" + n);
        EXPECT_EQ(Wide(node.children[0].text), i % 3 == 0 ? u"a & " + n : u"plain " + n);
    }
}

TEST(XmlDOM, XmlStartTagBecomesADeclarationNode) {
    Ze_XmlDOM dom;
    // A length of -1 means the text runs to its terminator. The lower case "xml" start tag turns
    // into a declaration, while "<XML/>", upper case and empty, stays an ordinary element.
    EXPECT_EQ(dom.Load(u"<xml a='1'></xml><XML/>", -1), 1);
    EXPECT_EQ(dom[0].type, ZE_DOM_DECLARATION);
    EXPECT_EQ(dom[1].type, ZE_DOM_EMPTY_ELEMENT);
}

TEST(XmlDOM, FailedLoadKeepsOnlyWhatWasThere) {
    Ze_XmlDOM dom;
    EXPECT_EQ(dom.Load(u"<first/>", -1), 1);
    // Loading nothing succeeds and adds no node, which is why the count below is still 1.
    EXPECT_EQ(dom.Load(u"", 0), 1);
    // Here "b" and "c" are complete, but "a" is never closed, so the whole load is taken back,
    // finished children included.
    EXPECT_EQ(dom.Load(u"<a><b>text</b><c/>", -1), 0);
    ASSERT_EQ(dom.Count(), 1);
    EXPECT_EQ(Wide(dom[0].tag), u"first");
    EXPECT_EQ(dom.Load(u"<second/>", -1), 1);  // loading appends
    EXPECT_EQ(dom.Count(), 2);
}

// A failed load says where (line and column from 1, the column in
// characters) and why; a later load that succeeds forgets it.
TEST(XmlDOM, FailedLoadSaysWhereAndWhy) {
    struct Case {
        const char* bytes;
        const char16_t* error;
    };
    // A mismatched end tag is placed where that end tag starts, an element left open where its
    // start tag begins. "\r\n" counts as one line break. In the third case U+00E9 is column 1, the
    // character beyond 16 bits is column 2 although it takes two UTF-16 units, and "<b>" fills 3
    // to 5, so "</a>" is at 6; counting bytes would give 10.
    const Case cases[] = {
        {"<App>\n  <Form>\n  </App>", u"line 3, column 3: the end tag </App> does not close the open element <Form>"},
        {"<App>\r\n  <Form a=\"1>\r\n</App>", u"line 2, column 3: a tag is never closed (a missing \">\" or quote)"},
        {"<a>\n\xc3\xa9\xf0\x9f\x98\x80<b></a>",
         u"line 2, column 6: the end tag </a> does not close the open element <b>"},
        {"<a>\n <b/>\n", u"line 1, column 1: the element <a> is never closed"},
        {"</a>", u"line 1, column 1: an end tag with no element open"},
        {"<a><!-- never", u"line 1, column 4: a comment is never closed"},
    };
    for (const Case& c : cases) {
        Ze_XmlDOM dom;
        EXPECT_EQ(dom.Load(c.bytes, static_cast<int>(std::strlen(c.bytes)), 65001), 0) << c.bytes;
        EXPECT_EQ(Wide(dom.GetSyntaxError()), c.error) << c.bytes;
        const Ze_WString text(c.bytes, -1, 65001);
        // The same content loaded as UTF-16 has to name the same place, so the column may not
        // depend on how the document was handed in.
        EXPECT_EQ(dom.Load(text, text.GetLength()), 0) << c.bytes;
        EXPECT_EQ(Wide(dom.GetSyntaxError()), c.error) << c.bytes;
        EXPECT_EQ(dom.Load(u"<ok/>", -1), 1);
        EXPECT_TRUE(dom.GetSyntaxError().IsEmpty());
    }
    std::string deep;
    // Opens one element more than the limit. Each "<d>" takes 3 columns, so the 257th starts at
    // 256 * 3 + 1 = 769. The text expected below spells out both numbers and has to follow if
    // kMaxDepth changes.
    for (int i = 0; i <= Ze_SAXIterator::kMaxDepth; ++i)
        deep += "<d>";
    Ze_XmlDOM dom;
    EXPECT_EQ(dom.Load(deep.data(), static_cast<int>(deep.size()), 65001), 0);
    EXPECT_EQ(Wide(dom.GetSyntaxError()), u"line 1, column 769: elements nest deeper than 256 levels");
}

TEST(XmlDOM, ByteLoadTakesTheDeclaredEncoding) {
    Ze_XmlDOM dom;
    const char data[] = "<?xml version=\"1.0\" encoding=\"euc-kr\"?><a v=\"\xB0\xA1\">\xB0\xA2</a>";
    EXPECT_EQ(dom.Load(data, static_cast<int>(sizeof(data) - 1), 1252), 1);
    // The declared encoding replaces the 1252 given to the load, and the document remembers it.
    EXPECT_EQ(dom.GetCodePage(), 949u);
    ASSERT_EQ(dom.Count(), 2);
    EXPECT_EQ(dom[0].type, ZE_DOM_DECLARATION);
    EXPECT_EQ(Wide(dom[0].attrs.Id(0)), u"version");
    EXPECT_EQ(Wide(dom[0].attrs.Str(u"encoding")), u"euc-kr");
    EXPECT_EQ(Wide(dom[1].attrs.Str(u"v")), u"\uAC00");
    EXPECT_EQ(Wide(dom[1].children[0].text), u"\uAC01");

    Ze_XmlDOM plain;
    // A code page argument of 0 falls back on the one set in the document, under which the byte E9
    // is U+00E9.
    plain.codePage = 1252;
    EXPECT_EQ(plain.Load("<a>\xE9</a>", 8, 0), 1);
    EXPECT_EQ(Wide(plain[0].children[0].text), u"\u00E9");
    EXPECT_EQ(plain.GetCodePage(), 1252u);
}

TEST(XmlDOM, CharsetOfTheDeclaration) {
    struct Case {
        const char* data;
        int result;
        const char* charset;
    };
    // The search goes on past a declaration without an encoding, so the second case finds "x" in
    // the next one. A declaration that is never closed does not count. Where nothing is found the
    // output keeps its old content, which the "keep" put there beforehand makes visible.
    const Case cases[] = {
        {"<?xml version='1.0' encoding = 'UTF-8' ?><a/>", 1, "UTF-8"},
        {"<?xml version=\"1.0\"?><?xml encoding=\"x\"?>", 1, "x"},
        {"<?xml version=\"1.0\"?>", 0, "keep"},
        {"<?xml?>", 0, "keep"},
        {"<?xml encoding=\"x\"", 0, "keep"},
        {"<a/>", 0, "keep"},
    };
    for (const Case& c : cases) {
        Ze_AString charset("keep");
        EXPECT_EQ(
            Ze_SAXIterator::GetCharSet_A(c.data, static_cast<int>(std::char_traits<char>::length(c.data)), charset),
            c.result)
            << c.data;
        EXPECT_STREQ(static_cast<const char*>(charset), c.charset) << c.data;
    }
    EXPECT_EQ(Ze_SAXIterator::FindTag_A(nullptr, "<a", 2), -2);
    // The position given is that of the "<", here 1, not that of the name behind it. Not found is
    // -1, and a null name is told apart as -2.
    EXPECT_EQ(Ze_SAXIterator::FindTag_A("a", "x<a", 3), 1);
    EXPECT_EQ(Ze_SAXIterator::FindTag_A("ab", "x<a", 3), -1);  // the tag would run past the length
}

TEST(XmlDOM, IsXmlLooksAtTheFirstTenBytes) {
    EXPECT_EQ(Ze_XmlDOM::IsXML_A("<?xml version", 13), 1);
    EXPECT_EQ(Ze_XmlDOM::IsXML_A("\xEF\xBB\xBF<?xml ?>", 11), 1);
    // The mark may start at offset 9, the last of the ten bytes, and reach beyond them; one byte
    // further, at offset 10, it is no longer seen.
    EXPECT_EQ(Ze_XmlDOM::IsXML_A("123456789<?xml", 14), 1);
    EXPECT_EQ(Ze_XmlDOM::IsXML_A("1234567890<?xml", 15), 0);
    EXPECT_EQ(Ze_XmlDOM::IsXML_A("<?xm", 4), 0);
}

TEST(XmlDOM, SetCharSetNamesTheEncoding) {
    Ze_XmlDOM dom;
    dom.Load(u"<r/>", -1);
    // The result tells whether a declaration was already there, not whether one was made. With 0
    // as second argument nothing is added; with 1 a declaration is put in front of the root, yet
    // the answer is still 0.
    EXPECT_EQ(dom.SetCharSet(949, 0), 0);
    EXPECT_EQ(dom.Count(), 1);
    EXPECT_EQ(dom.SetCharSet(949, 1), 0);
    ASSERT_EQ(dom.Count(), 2);
    EXPECT_EQ(dom[0].type, ZE_DOM_DECLARATION);
    EXPECT_EQ(Wide(dom[0].attrs.Id(0)), u"version");
    EXPECT_EQ(Wide(dom[0].attrs.Str(u"encoding")), u"euc-kr");
    // Now that a declaration exists, its encoding is changed in place, so the count stays at 2.
    EXPECT_EQ(dom.SetCharSet(65001, 1), 1);
    EXPECT_EQ(dom.Count(), 2);
    EXPECT_EQ(Wide(dom[0].attrs.Str(u"encoding")), Wide(Ze_WString(ze_findcharset(65001))));
    Ze_WString out;
    dom.Save(out, ZE_XML_RAW, ZE_XML_COMPACT, 0);
    EXPECT_EQ(Wide(out), u"<?xml version=\"1.0\" encoding=\"" + Wide(Ze_WString(ze_findcharset(65001))) + u"\"?><r/>");

    Ze_XmlDOM bare;
    bare.Load(u"<?xml version=\"1.0\"?><r/>", -1);
    // A declaration that lacks an encoding gets one as its second attribute, even when the second
    // argument does not allow adding a node.
    EXPECT_EQ(bare.SetCharSet(949, 0), 1);
    EXPECT_EQ(Wide(bare[0].attrs.Id(1)), u"encoding");
}

TEST(XmlDOM, SavedTreeLoadsBack) {
    Ze_XmlDOM dom;
    const std::u16string text =
        u"<?xml version=\"1.0\"?><form a=\"1 &lt; 2\" e=\"\"><t>x &amp; y</t><n/><![CDATA[<keep>]]></form>";
    ASSERT_EQ(dom.Load(text.c_str(), -1), 1);
    Ze_WString out;
    dom.Save(out, ZE_XML_ENCODE, ZE_XML_PRETTY, 0);
    Ze_XmlDOM again;
    ASSERT_EQ(again.Load(out, out.GetLength()), 1);
    Ze_WString second;
    again.Save(second, ZE_XML_ENCODE, ZE_XML_PRETTY, 0);
    // Compares two saves rather than the first save with the source, since the layout of the
    // output need not match the text that was loaded.
    EXPECT_EQ(Wide(second), Wide(out));
    const Ze_DOMElement* form = again.FindTagRecurs(u"form", 0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Wide(form->attrs.Str(u"a")), u"1 < 2");
    // An empty value must survive the round trip as an attribute at index 1 and not vanish.
    EXPECT_EQ(form->attrs.FindId(u"e"), 1);
    EXPECT_EQ(Wide(again.FindTagRecurs(u"t", 0)->children[0].text), u"x & y");
}

TEST(XmlDOM, DocTypeWithoutABlankLoadsBack) {
    Ze_XmlDOM dom;
    // The "<b>" belongs to the doctype's body. If saving let it slip out of the brackets, it would
    // be read back as an element that is never closed and the second load would fail.
    ASSERT_EQ(dom.Load(u"<!DOCTYPEd[<b>]><r/>", -1), 1);
    Ze_WString out;
    dom.Save(out, ZE_XML_ENCODE, ZE_XML_PRETTY, 0);
    Ze_XmlDOM again;
    EXPECT_EQ(again.Load(out, out.GetLength()), 1);
    EXPECT_NE(again.FindTagRecurs(u"r", 0), nullptr);
}

}  // namespace
