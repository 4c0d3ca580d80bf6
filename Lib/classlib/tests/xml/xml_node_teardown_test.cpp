// Taking loaded trees apart: pieces shared out of a document (nodes, texts,
// child lists) stay valid and unchanged once the document is gone; trees
// that mix loaded and pooled nodes, or nodes of several loads, free
// cleanly (checked by the sanitizers); children filled in one step at their
// end tag keep their indexes, and a failed load keeps only the earlier nodes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "xml_test_text.h"
#include "ze_xmldom.h"

namespace {

std::unique_ptr<Ze_XmlDOM> Loaded(const std::u16string& xml) {
    auto dom = std::make_unique<Ze_XmlDOM>();
    EXPECT_EQ(dom->Load(xml.c_str(), static_cast<int>(xml.size())), 1);
    return dom;
}

const std::u16string kRows = u"<r><row><c>x</c><c>y</c></row><row><c>z</c></row><row/></r>";

TEST(XmlNodeTeardown, PiecesTakenFromADocumentOutliveIt) {
    auto dom = Loaded(kRows);
    // Each piece is held elsewhere while the rest of the tree is held only
    // by the document.
    Ze_DOMElemList rowsLinked;
    rowsLinked += (*dom)[0].children;                       // the row nodes themselves
    Ze_DOMElemList cells = (*dom)[0].children[0].children;  // one child list
    const Ze_WString text = (*dom)[0].children[1].children[0].children[0].text;
    const Ze_DOMElement secondRow = (*dom)[0].children[1];  // a copy sharing its parts
    dom.reset();

    EXPECT_EQ(Markup(rowsLinked), u"<row><c>x</c><c>y</c></row><row><c>z</c></row><row/>");
    EXPECT_EQ(Markup(cells), u"<c>x</c><c>y</c>");
    EXPECT_EQ(Wide(text), u"z");
    EXPECT_EQ(Markup(secondRow.children), u"<c>z</c>");
    EXPECT_EQ(cells[1].GetParentIndex(), 1);

    // The holders let go in another order than they took.
    rowsLinked.Clear();
    EXPECT_EQ(Markup(cells), u"<c>x</c><c>y</c>");
    cells.Clear();
    EXPECT_EQ(Wide(secondRow.children[0].children[0].text), u"z");
}

TEST(XmlNodeTeardown, TreesMixingLoadsAndPooledNodesFree) {
    auto first = Loaded(u"<a><b>1</b></a><c/>");
    auto second = Loaded(u"<d><e>2</e></d>");
    // Nodes of two loads side by side, and a pooled node inside a loaded one.
    *first += *second;
    Ze_DOMElement pooled;
    pooled.tag = u"p";
    pooled.text = u"kept";
    ASSERT_GE(first->GetSafeItem(0)->children.Add(pooled, nullptr), 0);
    second.reset();
    EXPECT_EQ(Markup(*first), u"<a><b>1</b><p>kept</p></a><c/><d><e>2</e></d>");
    const Ze_DOMElement fromSecond = (*first)[2];
    first.reset();
    EXPECT_EQ(Markup(fromSecond.children), u"<e>2</e>");
}

TEST(XmlNodeTeardown, ChildrenKeepTheirIndexesAtEveryLevel) {
    auto dom = Loaded(u"<r><a/>x<b><c/><d>t</d></b><e/></r><s/>");
    const Ze_DOMElemList& top = (*dom)[0].children;
    ASSERT_EQ(top.Count(), 4);
    for (int i = 0; i < top.Count(); ++i)
        EXPECT_EQ(top[i].GetParentIndex(), i);
    EXPECT_EQ(top[2].children[1].GetParentIndex(), 1);
    EXPECT_EQ(top[2].children[1].children[0].GetParentIndex(), 0);
    EXPECT_EQ((*dom)[1].GetParentIndex(), 1);
}

// Markup that fails with elements open at several depths, each holding
// children read so far.
TEST(XmlNodeTeardown, FailedLoadWithOpenElementsKeepsOnlyTheEarlierNodes) {
    for (const std::u16string bad : {u"<a><b>t</b><c><d/><e>u</x>", u"<a>t<b/><c>", u"<a><b><c/>d</b><e>"}) {
        auto dom = Loaded(u"<kept>1</kept>");
        EXPECT_EQ(dom->Load(bad.c_str(), static_cast<int>(bad.size())), 0);
        EXPECT_EQ(Markup(*dom), u"<kept>1</kept>");
    }
}

}  // namespace
