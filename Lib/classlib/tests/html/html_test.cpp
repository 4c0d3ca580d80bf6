// The HTML document: tag classes, what the flags keep, failures that leave the
// document unchanged, saving and the meta charset.
#include <gtest/gtest.h>

#include <string>

#include "ze_codepage.h"
#include "ze_html.h"

namespace {

// An empty string is answered directly, so the result does not depend on what the conversion of an
// empty Ze_WString yields.
std::u16string Wide(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(s);
}

// A compact picture of a tree: kind:tag[text]{children} per node.
std::u16string Shape(const Ze_DOMElemList& list) {
    std::u16string out;
    for (int i = 0; i < list.Count(); ++i) {
        // Tag, text and children appear only where the node has them. A closed p holding the text
        // a reads 80:p{0[a]}, and siblings are separated by one space.
        const Ze_DOMElement& n = list[i];
        if (i > 0)
            out += u' ';
        // The node type is printed as a decimal number. Its digits are plain ASCII, so widening
        // them one character at a time is enough.
        const std::string kind = std::to_string(n.type);
        out += std::u16string(kind.begin(), kind.end());
        if (!n.tag.IsEmpty()) {
            out += u':';
            out += Wide(n.tag);
        }
        if (!n.text.IsEmpty()) {
            out += u'[';
            out += Wide(n.text);
            out += u']';
        }
        if (n.children.Count() > 0) {
            out += u'{';
            out += Shape(n.children);
            out += u'}';
        }
    }
    return out;
}

std::u16string Parsed(const std::u16string& text, int flags = 0x111) {
    // Each hex digit of flags feeds one constructor argument, from left to right: 0x110 becomes
    // (1, 1, 0). A digit other than 0 or 1 would lose its upper bits.
    Ze_HtmlDOM dom((flags >> 8) & 1, (flags >> 4) & 1, flags & 1);
    EXPECT_EQ(dom.Load(text.c_str(), static_cast<int>(text.size())), 1) << std::string(text.begin(), text.end());
    return Shape(dom);
}

TEST(HtmlDOM, ClassifiesTagsByName) {
    struct Case {
        const char16_t* text;
        const char16_t* shape;
    };
    // The number also tells how an element ended. A div is 48 with its end tag and 50 when the
    // input runs out first; a p is 80 when an end tag or the next p closes it and 81 at the end of
    // the input. A br is 32, or 49 when written with a space and a slash. Without that space, and
    // for unknown or unfinished tags, the markup stays plain text.
    const Case cases[] = {
        {u"<p>a<p>b", u"80:p{0[a]} 81:p{0[b]}"},
        {u"<table><tr><td>1<td>2</table>", u"96:table{97:tr{98:td{0[1]} 98:td{0[2]}}}"},
        {u"<script>if (a<b) x();</script>", u"64:script[if (a<b) x();]"},
        {u"<div>word", u"50:div{0[word]}"},
        {u"<br/>x", u"0[<br/>x]"},
        {u"<br>x<br />y", u"32:br 0[x] 49:br 0[y]"},
        {u"a</b>c", u"0[a</b>c]"},
        {u"<div><div>in</div>out</div>", u"48:div{48:div{0[in]} 0[out]}"},
        {u"<p>one</p>two", u"80:p{0[one]} 0[two]"},
        {u"<table><tr><td>1</tr><tr><td>2</td></table>", u"96:table{97:tr{98:td{0[1]}} 97:tr{98:td{0[2]}}}"},
        {u"<p>x<div>y</div>z<p>w</p>", u"80:p{0[x] 48:div{0[y]} 0[z]} 80:p{0[w]}"},
        {u"<!DOCTYPE html><?xml version='1'?><!--c-->t", u"17:DOCTYPE 16:xml 153[c] 0[t]"},
        {u"<my-tag>x", u"0[<my-tag>x]"},
        {u"<a href=\"x>y\">l</a>", u"48:a{0[l]}"},
        {u"<div", u"0[<div]"},
        {u"<ul><li>one<li>two</ul>", u"48:ul{32:li 0[one] 32:li 0[two]}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parsed(c.text), c.shape) << std::string(Ze_AString(c.text, -1, 65001));
}

TEST(HtmlDOM, FlagsChooseWhatIsKept) {
    // With the last flag at 0 the spaces around the text a are dropped; with it at 1, two lines
    // below, they are kept.
    EXPECT_EQ(Parsed(u" a  <b>x</b>", 0x110), u"0[a] 48:b{0[x]}");
    EXPECT_EQ(Parsed(u"a  <b>x</b>", 0x110), Parsed(u"a<b>x</b>", 0x110));
    EXPECT_EQ(Parsed(u" a <!--c--><b>x</b>", 0x111), u"0[ a ] 153[c] 48:b{0[x]}");
    // With the first flag at 0 no tree is built below the element: the content of b, inner tags
    // included, is kept as one text.
    EXPECT_EQ(Parsed(u"<b> <i>x</i></b>", 0x011), u"48:b[ <i>x</i>]");

    // With the second flag at 0 the attributes stay one unparsed string and the list is empty. The
    // default document below splits them, takes off the quotes and finds href whatever its case.
    Ze_HtmlDOM raw(1, 0, 0);
    ASSERT_EQ(raw.Load(u"<a href='u' id=1>t</a>", 22), 1);
    EXPECT_EQ(Wide(raw[0].attrText), u"href='u' id=1");
    EXPECT_EQ(raw[0].attrs.Count(), 0);
    Ze_HtmlDOM split;
    ASSERT_EQ(split.Load(u"<a href='u' id=1>t</a>", 22), 1);
    EXPECT_EQ(Wide(split[0].attrs.Str(u"HREF")), u"u");
}

TEST(HtmlDOM, FailuresLeaveTheDocumentAsItWas) {
    Ze_HtmlDOM dom;
    ASSERT_EQ(dom.Load(u"<b>kept</b>", 11), 1);
    EXPECT_EQ(dom.Load(u"x<!-- open", 10), 0);
    // The same open comment, now two elements deep: the failure has to travel up through the
    // nested levels and still discard what was parsed on the way.
    EXPECT_EQ(dom.Load(u"<div><p>x<!-- open", 18), 0);
    EXPECT_EQ(dom.Load(nullptr, 3), 0);
    EXPECT_EQ(dom.Load(u"x", 0), 0);
    std::u16string deep;
    // The loop opens kMaxDepth + 2 elements, which is enough to pass the limit on nesting.
    for (int i = 0; i <= Ze_HtmlDOM::kMaxDepth + 1; ++i)
        deep += u"<div>";
    EXPECT_EQ(dom.Load(deep.c_str(), static_cast<int>(deep.size())), 0);
    // One check after all five failed loads is enough, because a change made by any of them would
    // still be visible here.
    EXPECT_EQ(Shape(dom), u"48:b{0[kept]}");
}

TEST(HtmlDOM, SavedMarkupKeepsTheStructure) {
    Ze_HtmlDOM dom(1, 1, 0);
    const std::u16string text =
        u"<html><head><title>T</title></head><body><p>a<br>b<table><tr><td>1</table></body></html>";
    ASSERT_EQ(dom.Load(text.c_str(), static_cast<int>(text.size())), 1);
    Ze_WString out;
    dom.Save(out, ZE_XML_RAW, ZE_XML_COMPACT, 0);
    // The cell and the row had no end tags in the input but get them when saved, and br stays a
    // single tag.
    EXPECT_EQ(
        Wide(out),
        u"<html><head><title>T</title></head><body><p>a<br>b<table><tr><td>1</td></tr></table></body></html>");  // the unclosed p has no end tag
}

TEST(HtmlDOM, ByteLoadReadsTheMetaCharset) {
    // The two metas ahead of the real one are there to mislead the search: one names no charset,
    // and the other has comment marks and a closing bracket inside its quotes. The body bytes B0
    // A1 are U+AC00 in code page 949 but would be two characters in 1252, the code page passed in.
    const char page[] =
        "<html><head><meta name=a><meta name=\"b<!-- > -->\">"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\"></head>"
        "<body>\xB0\xA1</body></html>";
    Ze_HtmlDOM dom(1, 1, 0);
    ASSERT_EQ(dom.Load(page, static_cast<int>(sizeof(page) - 1), 1252), 1);
    EXPECT_EQ(dom.GetCodePage(), 949u);
    const Ze_DOMElement* body = dom.FindTagRecurs(u"body", 0);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(Wide(body->children[0].text), u"\uAC00");

    Ze_HtmlDOM plain(1, 1, 0);
    // Without a meta the code page passed to Load decides, so the byte E9 is read as U+00E9.
    ASSERT_EQ(plain.Load("<b>\xE9</b>", 8, 1252), 1);
    EXPECT_EQ(plain.GetCodePage(), 1252u);
    EXPECT_EQ(Wide(plain[0].children[0].text), u"\u00E9");
    Ze_HtmlDOM unknown(1, 1, 0);
    // A charset name that is not known leaves the document's own earlier value in place; the 1252
    // passed to Load does not replace it.
    unknown.codePage = 932;
    ASSERT_EQ(unknown.Load("<meta content=\"charset=nonsense\"><b>x</b>", 41, 1252), 1);
    EXPECT_EQ(unknown.GetCodePage(), 932u);
}

TEST(HtmlDOM, SetCharSetWritesTheContentTypeMeta) {
    Ze_HtmlDOM dom(1, 1, 0);
    ASSERT_EQ(dom.Load(u"<head></head><HEAD><title>t</title></HEAD>", 42), 1);
    EXPECT_EQ(dom.SetCharSet(949, 0), 0);
    EXPECT_EQ(dom.SetCharSet(949, 1), 0);
    EXPECT_EQ(dom[0].type, ZE_DOM_ELEMENT);
    // The second head, written in capitals, is recognised too, and its meta is placed after the
    // existing title.
    ASSERT_EQ(dom[1].children.Count(), 2);
    const Ze_DOMElement& meta = dom[1].children[1];
    EXPECT_EQ(meta.type, ZE_DOM_HTML_VOID);
    EXPECT_EQ(Wide(meta.attrs.Id(0)), u"HTTP-EQUIV");
    EXPECT_EQ(Wide(meta.attrs.Str(u"content")), u"text/html; charset=euc-kr");
    // This call returns 1, and the meta in the first head now names the new charset. The second
    // head still has two children, so no second meta was added to it.
    EXPECT_EQ(dom.SetCharSet(65001, 1), 1);
    EXPECT_EQ(Wide(dom[0].children[0].attrs.Str(u"content")),
              u"text/html; charset=" + Wide(Ze_WString(ze_findcharset(65001))));
    EXPECT_EQ(dom[1].children.Count(), 2);
}

TEST(HtmlDOM, TagNamesAndStyles) {
    // A table tag is matched by its beginning and without regard to case, so "trx" yields tr and
    // "TABLEx" yields TABLE. Other names need a character that ends them, which is why "div"
    // without one yields 0.
    EXPECT_EQ(Ze_HtmlDOM::GetTagName(u"trx>", 4), 2);
    EXPECT_EQ(Ze_HtmlDOM::GetTagName(u"TABLEx", 6), 5);
    EXPECT_EQ(Ze_HtmlDOM::GetTagName(u"!doctype x", 10), 8);
    EXPECT_EQ(Ze_HtmlDOM::GetTagName(u"div", 3), 0);  // no end within the length
    EXPECT_EQ(Ze_HtmlDOM::GetTagName(u"di_v>", 5), 0);
    EXPECT_EQ(Ze_HtmlDOM::GetTagName(u"1a>", 3), 0);
    // The name's style is looked up the same way, by its beginning: "SCRIPTx" counts as script. A
    // text that does not start like a name gives 0.
    EXPECT_EQ(Ze_HtmlDOM::FindTagStyle(u"SCRIPTx", 7), ZE_DOM_HTML_RAW);
    EXPECT_EQ(Ze_HtmlDOM::FindTagStyle(u"param", 5), ZE_DOM_HTML_OPTIONAL);
    EXPECT_EQ(Ze_HtmlDOM::FindTagStyle(u"b", 1), ZE_DOM_ELEMENT);
    EXPECT_EQ(Ze_HtmlDOM::FindTagStyle(u"\u00E9", 1), 0);
}

}  // namespace
