// XML node lists and nodes: tag searches, sharing, parent links and attribute
// access.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "xml_test_text.h"
#include "ze_domelement.h"

namespace {

// Only the three given fields are set, and what is left out stays as a new node has it. Text,
// comment and CDATA nodes in these tests pass a null tag, so no tag search matches them. The
// result is often a temporary handed straight to Add, which must therefore take its own copy.
Ze_DOMElement Node(int type, const char16_t* tag, const char16_t* text = nullptr) {
    Ze_DOMElement node;
    node.type = type;
    node.tag = tag;
    node.text = text;
    return node;
}

// Save appends to its target, so the fresh string here is what makes the result the markup alone.
std::u16string Saved(const Ze_DOMElemList& list, int encode, int pretty) {
    Ze_WString out;
    list.Save(out, encode, pretty, 0);
    return Wide(out);
}

// The second argument counts matches, not positions. Both "a" at 0 and "A" at 3 match without
// regard to case, so match 1 is index 3 and match 2 gives -1. The text node at 1 holds "a" as its
// text, not its tag, and is not counted.
TEST(DOMElemList, FindTagCountsMatchesOfOneLevel) {
    Ze_DOMElemList list;
    list.Add(Node(ZE_DOM_ELEMENT, u"a"), nullptr);
    list.Add(Node(ZE_DOM_TEXT, nullptr, u"a"), nullptr);
    list.Add(Node(ZE_DOM_ELEMENT, u"b"), nullptr);
    list.Add(Node(ZE_DOM_ELEMENT, u"A"), nullptr);
    EXPECT_EQ(list.FindTag(u"a", 0), 0);
    // A negative count finds the first match here, while FindTagRecurs answers null for it.
    EXPECT_EQ(list.FindTag(u"a", -3), 0);
    EXPECT_EQ(list.FindTag(u"A", 0), 0);
    EXPECT_EQ(list.FindTag(u"a", 1), 3);
    EXPECT_EQ(list.FindTag(u"a", 2), -1);
    EXPECT_EQ(list.GetItem(u"b", 0), list.GetItem(2));
}

// The walk enters p before it moves on to the next sibling, so match 0 is the "first" inside p and
// match 1 the "second" on the top level. There is no match 2, because the x below the text node
// does not count.
TEST(DOMElemList, FindTagRecursIsDepthFirstAndSkipsTextNodes) {
    Ze_DOMElement inner = Node(ZE_DOM_ELEMENT, u"x");
    inner.text = u"first";
    Ze_DOMElement parent = Node(ZE_DOM_ELEMENT, u"p");
    parent.children.Add(inner, nullptr);
    Ze_DOMElement text = Node(ZE_DOM_TEXT, nullptr, u"t");
    text.children.Add(Node(ZE_DOM_ELEMENT, u"x"), nullptr);  // never searched below a text
    Ze_DOMElemList list;
    list.Add(text, nullptr);
    list.Add(parent, nullptr);
    Ze_DOMElement later = Node(ZE_DOM_ELEMENT, u"x");
    later.text = u"second";
    list.Add(later, nullptr);

    ASSERT_NE(list.FindTagRecurs(u"X", 0), nullptr);
    EXPECT_EQ(Wide(list.FindTagRecurs(u"X", 0)->text), u"first");
    EXPECT_EQ(Wide(list.FindTagRecurs(u"x", 1)->text), u"second");
    EXPECT_EQ(list.FindTagRecurs(u"x", 2), nullptr);
    EXPECT_EQ(list.FindTagRecurs(u"x", -1), nullptr);
}

TEST(DOMElemList, SafeSearchUnsharesOnlyTheCopyWritten) {
    Ze_DOMElement parent = Node(ZE_DOM_ELEMENT, u"p");
    parent.children.Add(Node(ZE_DOM_ELEMENT, u"x"), nullptr);
    Ze_DOMElemList original;
    original.Add(parent, nullptr);
    Ze_DOMElemList copy(original);

    // The safe search has to unshare the whole path, the list as well as p and its children,
    // before it returns a node for writing. Without that the new text would also show up in the
    // original.
    Ze_DOMElement* found = copy.FindSafeTagRecurs(u"x", 0);
    ASSERT_NE(found, nullptr);
    found->text = u"changed";
    EXPECT_EQ(Wide(copy.FindTagRecurs(u"x", 0)->text), u"changed");
    EXPECT_TRUE(original.FindTagRecurs(u"x", 0)->text.IsEmpty());
}

// Emptying a list or a node releases only what it alone holds: sharers of
// its node array, or of single nodes, keep the whole subtree.
TEST(DOMElemList, ReleasingNodesLeavesEverySharerIntact) {
    Ze_DOMElement parent = Node(ZE_DOM_ELEMENT, u"p");
    for (const char16_t* tag : {u"a", u"b", u"c"}) {
        Ze_DOMElement child = Node(ZE_DOM_ELEMENT, tag);
        // Each child holds a text equal to its own tag, so a lost or swapped node shows in the
        // markup as a pair that does not match.
        child.children.Add(Node(ZE_DOM_TEXT, nullptr, tag), nullptr);
        parent.children.Add(child, nullptr);
    }
    const std::u16string markup = u"<p><a>a</a><b>b</b><c>c</c></p>";

    auto list = std::make_unique<Ze_DOMElemList>();
    list->Add(parent, nullptr);
    const Ze_DOMElemList sharesTheArray(*list);
    Ze_DOMElemList sharesTheNodes;
    sharesTheNodes += *list;
    // The tree is now held in three ways: through the shared array, through single nodes linked
    // into another list, and through a copied node.
    Ze_DOMElement nodeCopy(*list->GetItem(0));

    // The list is emptied, then destroyed, and the parent it was built from is emptied too. The
    // sharers are read only after all three, so a node released once too often by any of these
    // steps would show.
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    list.reset();
    parent.Clear();
    EXPECT_EQ(parent.children.Count(), 0);

    EXPECT_EQ(Saved(sharesTheArray, 0, 0), markup);
    EXPECT_EQ(Saved(sharesTheNodes, 0, 0), markup);
    Ze_DOMElemList holder;
    holder.Add(nodeCopy, nullptr);
    nodeCopy.Clear();
    EXPECT_EQ(Saved(holder, 0, 0), markup);
}

// Both forms of Add return the new index, and the same child added twice becomes two entries with
// their own indexes 0 and 1. A null node is refused with -1 and leaves the count alone.
TEST(DOMElemList, AddAndAppendSetParentLinks) {
    Ze_DOMElement parent = Node(ZE_DOM_ELEMENT, u"p");
    Ze_DOMElement child = Node(ZE_DOM_ELEMENT, u"c");
    Ze_DOMElemList list;
    EXPECT_EQ(list.Add(child, &parent), 0);
    EXPECT_EQ(list.Add(&child, &parent), 1);
    EXPECT_EQ(list.Add(nullptr, &parent), -1);
    EXPECT_EQ(list[0].GetParentIndex(), 0);
    EXPECT_EQ(list[1].GetParentIndex(), 1);
    EXPECT_EQ(list[1].GetParent(), &parent);
    // With two entries, index 7 is out of range and yields an empty node instead of failing.
    EXPECT_EQ(list[7].tag.IsEmpty(), 1);

    Ze_DOMElemList other;
    other.Append(&list, nullptr);
    // The second Append numbers on from the first, 2 and 3 after 0 and 1. Its parent also ends up
    // on the two entries that were appended with a null parent.
    other.Append(&list, &child);
    ASSERT_EQ(other.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(other[i].GetParentIndex(), i);
        EXPECT_EQ(other[i].GetParent(), &child);
    }
    EXPECT_EQ(list[0].GetParent(), &parent);  // the source keeps its links
}

// Set takes over type and attributes but leaves the target's parent and index alone, here null and
// -1. The copy constructor does carry the index over, so c has 4.
TEST(DOMElement, SetCopiesContentButNotTheLink) {
    Ze_DOMElement parent;
    Ze_DOMElement a = Node(ZE_DOM_EMPTY_ELEMENT, u"a");
    a.attrs.AddStr(u"k", u"v", ZE_NAMEDSTR_KEEP);
    a.SetParent(&parent);
    a.SetParentIndex(4);
    Ze_DOMElement b;
    EXPECT_EQ(b.Set(a), 1);
    EXPECT_EQ(b.type, ZE_DOM_EMPTY_ELEMENT);
    EXPECT_EQ(Wide(b.attrs.Str(u"K")), u"v");
    EXPECT_EQ(b.GetParent(), nullptr);
    EXPECT_EQ(b.GetParentIndex(), -1);
    const Ze_DOMElement c(a);
    EXPECT_EQ(c.GetParentIndex(), 4);
    b.Clear();
    EXPECT_EQ(b.type, ZE_DOM_ELEMENT);
    EXPECT_EQ(b.attrs.Count(), 0);
}

struct AttrCase {
    const char16_t* text;
    std::u16string expected;  // id=value pairs joined by "|"
};

// Reading by index instead of by id keeps order and duplicates visible, as in "a=1|a=2".
std::u16string Pairs(const Ze_NamedStrList& attrs) {
    std::u16string out;
    for (int i = 0; i < attrs.Count(); ++i) {
        if (i > 0)
            out += u'|';
        out += Wide(attrs.Id(i)) + u"=" + Wide(attrs.Str(i));
    }
    return out;
}

TEST(DOMElement, MakeVarListParsesAttributeText) {
    // Round and square brackets work as quotes, and entities are decoded in names as well as in
    // values. A name without "=" gets an empty value, and when another name follows it, as in "a
    // b=c", the rest is not read. A value without a name, as in "=x", is dropped.
    const AttrCase cases[] = {
        {u"a=\"1\" b = '2' c= \"x\\\"y\"", u"a=1|b=2|c=x\"y"},
        {u"c=\"x\\\"y\"", u"c=x\\"},  // directly after "=": no escapes, the quote inside ends it
        {u"a b=c", u"a="},
        {u"a\t=\r\n'v w'", u"a=v w"},
        {u"x=&lt;&amp; &amp;y='q'", u"x=<&|&y=q"},
        {u"a=1 a=2", u"a=1|a=2"},
        {u"d=(1) e=[z]", u"d=1|e=z"},
        {u"lone", u"lone="},
        {u"name =", u"name="},
        {u"=x y='' z", u"y=|z="},
        {u"", u""},
    };
    for (const AttrCase& c : cases) {
        Ze_DOMElement node;
        // Old raw text must be gone after parsing, since GetAttribute prefers attrText to the list
        // and would go on writing it.
        node.attrText = u"stale";
        EXPECT_EQ(node.MakeVarList(Ze_WString(c.text)), 1);
        EXPECT_EQ(Pairs(node.attrs), c.expected) << std::string(Ze_AString(c.text, -1, 65001));
        EXPECT_TRUE(node.attrText.IsEmpty());
    }
}

// The form without an argument returns 1 only when it has parsed something: 0 with no raw text, 1
// after SetAttrib, and 0 again once the list is filled.
TEST(DOMElement, MakeVarListWithoutArgumentParsesRawText) {
    Ze_DOMElement node;
    EXPECT_EQ(node.MakeVarList(), 0);
    node.SetAttrib(u"k='v'");
    EXPECT_EQ(node.MakeVarList(), 1);
    EXPECT_EQ(Pairs(node.attrs), u"k=v");
    EXPECT_EQ(node.MakeVarList(), 0);  // attrs already filled
}

TEST(DOMElement, GetAttributeWritesTheList) {
    Ze_DOMElement node;
    // A node without attributes leaves the target untouched. Otherwise its content is replaced,
    // not extended as Save does.
    Ze_WString out(u"kept");
    node.GetAttribute(out);
    EXPECT_EQ(Wide(out), u"kept");
    node.attrs.AddStr(u"a", u"x y", ZE_NAMEDSTR_KEEP);
    // A value containing a double quote is put in single quotes, and the quote itself is still
    // written as an entity. An id starting with "~" has its value written bare, without name or
    // quotes.
    node.attrs.AddStr(u"b", u"say \"hi\"", ZE_NAMEDSTR_KEEP);
    node.attrs.AddStr(u"~raw", u"RAW", ZE_NAMEDSTR_KEEP);
    node.GetAttribute(out);
    EXPECT_EQ(Wide(out), u"a=\"x&#32;y\" b='say&#32;&quot;hi&quot;' RAW");
    node.attrText = u"text wins";
    node.GetAttribute(out);
    EXPECT_EQ(Wide(out), u"text wins");
}

// The tree is built from the inside out, because Add copies: a node must be complete before it
// goes into its parent.
Ze_DOMElemList SampleTree() {
    Ze_DOMElement root = Node(ZE_DOM_ELEMENT, u"r");
    root.attrs.AddStr(u"id", u"1", ZE_NAMEDSTR_KEEP);
    Ze_DOMElement x = Node(ZE_DOM_ELEMENT, u"x");
    x.children.Add(Node(ZE_DOM_TEXT, nullptr, u"a b"), nullptr);
    root.children.Add(x, nullptr);
    Ze_DOMElement e = Node(ZE_DOM_EMPTY_ELEMENT, u"e");
    e.attrs.AddStr(u"q", u"a\"b", ZE_NAMEDSTR_KEEP);
    e.attrs.AddStr(u"empty", u"", ZE_NAMEDSTR_KEEP);
    root.children.Add(e, nullptr);
    root.children.Add(Node(ZE_DOM_COMMENT, nullptr, u" c "), nullptr);
    root.children.Add(Node(ZE_DOM_CDATA, nullptr, u"<raw>"), nullptr);
    Ze_DOMElemList list;
    Ze_DOMElement declaration = Node(ZE_DOM_DECLARATION, u"xml");
    declaration.attrs.AddStr(u"version", u"1.0", ZE_NAMEDSTR_KEEP);
    list.Add(declaration, nullptr);
    list.Add(root, nullptr);
    return list;
}

TEST(DOMElemList, SaveWritesMarkup) {
    const Ze_DOMElemList list = SampleTree();
    EXPECT_EQ(
        Saved(list, 0, 0),
        u"<?xml version=\"1.0\"?><r id=\"1\"><x>a b</x><e q='a&quot;b' empty=\"\"/><!-- c --><![CDATA[<raw>]]></r>");
    EXPECT_EQ(Saved(list, 0, 1), Saved(list, 0, 0));  // pretty only together with encoding
    // Pretty output starts a line with one tab per level for elements, but x stays on one line
    // because it holds only text, and the CDATA follows the comment without a break. Encoding
    // turns the space in "a b" into an entity, while the quote in q is escaped even in raw output.
    EXPECT_EQ(Saved(list, 1, 1),
              u"<?xml version=\"1.0\"?>\r\n<r id=\"1\">\r\n\t<x>a&#32;b</x>\r\n\t<e q='a&quot;b' empty=\"\"/>"
              u"\r\n\t<!-- c --><![CDATA[<raw>]]>\r\n</r>");
}

TEST(DOMElemList, SaveOfOtherKinds) {
    Ze_DOMElemList list;
    Ze_DOMElement doctype = Node(ZE_DOM_DOCTYPE, u"DOCTYPE");
    doctype.attrText = u"html";
    list.Add(doctype, nullptr);
    // A raw node writes its own text unescaped, even with encoding on, and ignores its children.
    // The void node after it gets neither a slash nor an end tag.
    Ze_DOMElement raw = Node(ZE_DOM_HTML_RAW, u"script", u"if (a<b) x();");
    raw.children.Add(Node(ZE_DOM_TEXT, nullptr, u"ignored"), nullptr);
    list.Add(raw, nullptr);
    list.Add(Node(ZE_DOM_HTML_VOID, u"br"), nullptr);
    Ze_WString out(u"pre:");
    list.Save(out, ZE_XML_ENCODE, ZE_XML_COMPACT, u'\t', 0);
    EXPECT_EQ(Wide(out), u"pre:\r\n<!DOCTYPE\thtml><script>if (a<b) x();</script><br>");
}

TEST(DOMElemList, ByteSaveUsesTheListCodePage) {
    // The byte form converts attributes and texts alike to the list's code page. In 949 U+AC00
    // becomes B0 A1 and U+AC01 becomes B0 A2.
    Ze_DOMElemList list(949);
    Ze_DOMElement node = Node(ZE_DOM_ELEMENT, u"t");
    node.attrs.AddStr(u"v", u"\uAC00", ZE_NAMEDSTR_KEEP);
    node.children.Add(Node(ZE_DOM_TEXT, nullptr, u"\uAC01"), nullptr);
    list.Add(node, nullptr);
    Ze_Buffer out;
    list.Save(out, ZE_XML_RAW, ZE_XML_COMPACT, 0);
    const std::string bytes(static_cast<const char*>(out), static_cast<std::size_t>(out.GetLength()));
    EXPECT_EQ(bytes, "<t v=\"\xB0\xA1\">\xB0\xA2</t>");
}

}  // namespace
