// The arena that holds the nodes of a loaded document: growth past its
// first block, nodes, lists and strings that outlive the document they
// were loaded into (the arena stays until the last of them goes), and the
// blocks a thread keeps for its next load.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "xml/xml_node_arena.h"
#include "xml/xml_spare_blocks.h"
#include "xml_test_text.h"
#include "ze_xmldom.h"

namespace {

// <r><i n="0">t0</i>...<i n="count-1">t..</i></r>
std::u16string ManyItems(int count) {
    std::u16string xml = u"<r>";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const std::u16string w(n.begin(), n.end());
        xml += u"<i n=\"" + w + u"\">t" + w + u"</i>";
    }
    return xml + u"</r>";
}

TEST(XmlNodeArena, GrowsByBlocksAndFreesWithItsLastNode) {
    ze_xml::NodeArena::Hold arena = ze_xml::NodeArena::Create();
    ASSERT_TRUE(arena);
    const long firstBlock = arena->BlockBytes();
    Ze_DOMElemList list;
    for (int i = 0; i < 3000; ++i) {
        Ze_DOMElement* node = arena->NewNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(node) % 16, 0u);
        EXPECT_EQ(node->type, ZE_DOM_ELEMENT);
        EXPECT_EQ(node->GetParentIndex(), -1);
        node->text = u"n";
        ASSERT_EQ(list.Ze_ObjList::AddLink(node), i);
    }
    // Several blocks, each at most twice the one before.
    EXPECT_GT(arena->BlockBytes(), 8 * firstBlock);
    EXPECT_LT(arena->BlockBytes(), 3000L * 128 * 3);
    arena.reset();  // the nodes keep it
    EXPECT_EQ(Wide(list[2999].text), u"n");
    list.Delete(0, 2999);
    EXPECT_EQ(list.Count(), 1);
    list.Clear();  // the last node frees the arena (checked by the sanitizers)
}

// The text of item count - 1: "t" and its number.
std::u16string LastText(int count) {
    std::u16string text(1, u't');
    for (const char c : std::to_string(count - 1))
        text += static_cast<char16_t>(c);
    return text;
}

TEST(XmlNodeArena, DocumentLargerThanOneBlockLoadsAndSavesAsBefore) {
    for (const int count : {1, 15, 16, 17, 500, 5000}) {
        const std::u16string xml = ManyItems(count);
        Ze_XmlDOM dom;
        ASSERT_EQ(dom.Load(xml.c_str(), static_cast<int>(xml.size())), 1) << count;
        ASSERT_EQ(dom.Count(), 1);
        ASSERT_EQ(dom[0].children.Count(), count);
        const Ze_DOMElement& last = dom[0].children[count - 1];
        EXPECT_EQ(last.GetParentIndex(), count - 1);
        EXPECT_EQ(Wide(last.children[0].text), LastText(count));
        EXPECT_EQ(Markup(dom), xml) << count;
    }
}

TEST(XmlNodeArena, NodesListsAndStringsOutliveTheirDocument) {
    Ze_WString text;
    Ze_WString tag;
    Ze_DOMElement rowCopy;
    Ze_DOMElemList rows;
    Ze_DOMElemList wholeDocument;
    {
        const std::u16string xml = u"<r><row a=\"1\"><c>x</c><c>y</c></row><row a=\"2\"><c>z</c></row></r>";
        Ze_XmlDOM dom;
        ASSERT_EQ(dom.Load(xml.c_str(), static_cast<int>(xml.size())), 1);
        const Ze_DOMElement* row = dom.FindTagRecurs(u"row", 0);
        ASSERT_NE(row, nullptr);
        text = row->children[1].children[0].text;
        tag = row->tag;
        rowCopy = *row;
        rows = dom[0].children;
        wholeDocument = dom;
    }
    EXPECT_EQ(Wide(text), u"y");
    EXPECT_EQ(Wide(tag), u"row");
    EXPECT_EQ(Markup(rowCopy.children), u"<c>x</c><c>y</c>");
    EXPECT_EQ(Markup(rows), u"<row a=\"1\"><c>x</c><c>y</c></row><row a=\"2\"><c>z</c></row>");

    // Writing through a copy unshares only what it passes; the others keep
    // the loaded nodes.
    Ze_DOMElement* c = rowCopy.children.GetSafeItem(0);
    ASSERT_NE(c, nullptr);
    c->children.GetSafeItem(0)->text = u"changed";
    EXPECT_EQ(Markup(rowCopy.children), u"<c>changed</c><c>y</c>");
    EXPECT_EQ(Markup(rows), u"<row a=\"1\"><c>x</c><c>y</c></row><row a=\"2\"><c>z</c></row>");

    // Each holder lets go in turn; the arena goes with the last.
    wholeDocument.Clear();
    rows.Delete(0);
    EXPECT_EQ(Markup(rows), u"<row a=\"2\"><c>z</c></row>");
    rowCopy.Clear();
    // The last holder lets go on another thread.
    Ze_DOMElemList last(rows);
    rows.Clear();
    std::thread([&last] { last.Clear(); }).join();
    EXPECT_EQ(Wide(text), u"y");
}

TEST(XmlNodeArena, FailedLoadKeepsTheEarlierNodes) {
    Ze_XmlDOM dom;
    const std::u16string good = ManyItems(40);
    ASSERT_EQ(dom.Load(good.c_str(), static_cast<int>(good.size())), 1);
    const std::u16string bad = ManyItems(40) + u"<open><x>";
    EXPECT_EQ(dom.Load(bad.c_str(), static_cast<int>(bad.size())), 0);
    EXPECT_EQ(Markup(dom), good);
}

// A thread keeps the large blocks of a freed document, within its bound,
// and its next load reuses them: the same nodes, and no more kept than
// before. Blocks freed on another thread stay with that thread until it ends.
TEST(XmlNodeArena, FreedBlocksAreKeptWithinTheBoundForTheNextLoad) {
    const std::u16string xml = ManyItems(40000);  // far more than the bound
    std::u16string first;
    {
        Ze_XmlDOM dom;
        ASSERT_EQ(dom.Load(xml.c_str(), static_cast<int>(xml.size())), 1);
        first = Markup(dom);
    }
    const long kept = ze_xml::spare_blocks::KeptBytes();
    EXPECT_GT(kept, 0);
    EXPECT_LE(kept, ze_xml::spare_blocks::kKeptBytesLimit);
    {
        Ze_XmlDOM dom;
        ASSERT_EQ(dom.Load(xml.c_str(), static_cast<int>(xml.size())), 1);
        EXPECT_LT(ze_xml::spare_blocks::KeptBytes(), kept);  // taken for this load
        EXPECT_EQ(Markup(dom), first);
    }
    EXPECT_EQ(ze_xml::spare_blocks::KeptBytes(), kept);

    Ze_XmlDOM loaded;
    ASSERT_EQ(loaded.Load(xml.c_str(), static_cast<int>(xml.size())), 1);
    std::thread([&loaded] {
        loaded.Clear();
        EXPECT_GT(ze_xml::spare_blocks::KeptBytes(), 0);
    }).join();  // the thread's end frees them (checked by the sanitizers)
    EXPECT_LT(ze_xml::spare_blocks::KeptBytes(), kept);
}

}  // namespace
