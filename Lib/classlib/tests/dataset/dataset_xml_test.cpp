// The dataset XML form: elements and attributes, write modes, the declared code
// page and the reader's rules.
#include <gtest/gtest.h>

#include <string>

#include "dataset_fixture.h"
#include "ze_codepage.h"
#include "ze_dataset.h"

using namespace ze_dataset_test;

namespace {

using Names = std::vector<std::u16string>;

// The length comes from the buffer and not from a terminator, so a zero byte in the output does
// not cut the text short before it is compared.
std::string AsText(const Ze_Buffer& b) {
    return std::string(static_cast<const char*>(b), static_cast<std::size_t>(b.GetLength()));
}

// name, age, born (DATE) and pic (BLOB); a(1) b(2) c(3) d(4); b updated,
// d deleted, e inserted.
Ze_Dataset Changed() {
    // The order of the steps matters: columns and cells are set up first, then tracking is
    // switched on, then the rows are edited. Setting the date or the blob after SetUpdate(1) would
    // turn row a into an updated row, and the counts expected by the tests below would no longer
    // hold.
    Ze_Dataset ds = People({{u"a", 1}, {u"b", 2}, {u"c", 3}, {u"d", 4}});
    ds.AddColumn(u"born", ZE_COL_DATE, 8, ZE_SUMM_NONE);
    ds.AddColumn(u"pic", ZE_COL_BLOB, 0, ZE_SUMM_NONE);
    Ze_Variant date;
    date.SetDate(2020, 5, 17, 0, 0, 0);
    ds.SetColumn(0, 2, &date);
    Ze_Variant blob;
    const unsigned char bytes[] = {0, 1, 0xFE, 0xFF, 'x'};
    blob.SetBinary(bytes, 5);
    ds.SetColumn(0, 3, &blob);
    ds.AddConstColumn(u"k", Ze_Variant(7));
    // From here on edits are tracked: b keeps its original age 2 beside the new 20, and d moves to
    // the deleted rows instead of vanishing.
    ds.SetUpdate(1);
    ds.SetColumn(1, 1, 20);
    ds.DeleteRow(3);
    // AppendRow gives the index of the new row. With d already deleted, the rows a, b and c are
    // left, so e lands at index 3, where the round trip test looks for it.
    ds.SetColumn(ds.AppendRow(1), 0, Ze_WString(u"e"));
    return ds;
}

TEST(DatasetXml, ElementsAndAttributes) {
    Ze_Dataset ds = People({{u"a", 1}});
    ds.AddConstColumn(u"k", Ze_Variant(u""));
    ds.AddColumn(u"pic", ZE_COL_BLOB, 0, ZE_SUMM_NONE);
    Ze_Buffer out;
    ASSERT_GT(ds.SaveDataXml(out, ZE_XML_COMPACT, ZE_XML_WITH_DECLARATION, ZE_DS_WRITE_PLAIN, 65001), 0);
    // The constant column k was added between age and pic, yet its element comes before the
    // colinfo elements. Its empty string is written as an open and close pair, while the blob cell
    // that was never set becomes a single empty element.
    EXPECT_EQ(AsText(out),
              "<?xml version=\"1.0\" encoding=\"" + std::string(ze_findcharset(65001)) +
                  "\"?><dataset id=\"people\"><column id=\"k\" type=\"STRING\"></column>"
                  "<colinfo id=\"name\" size=\"20\" type=\"STRING\"/><colinfo id=\"age\" size=\"4\" type=\"INT\"/>"
                  "<colinfo id=\"pic\" size=\"0\" type=\"BLOB\" encrypt=\"base64\"/>"
                  "<record><name>a</name><age>1</age><pic/></record></dataset>");
}

TEST(DatasetXml, ModesRoundTripStatesOriginalsAndDeletions) {
    const Ze_Dataset ds = Changed();
    Ze_Buffer out;
    ASSERT_GT(ds.SaveDataXml(out, ZE_XML_PRETTY, ZE_XML_WITH_DECLARATION, ZE_DS_WRITE_STATES, 0), 0);
    Ze_Dataset back;
    // The result counts the live rows a, b, c and e. The deleted d is not part of the 4 and is
    // checked through GetDelRowCount below.
    EXPECT_EQ(back.LoadDataXml(out, ZE_DS_LOAD_CLEAR), 4);
    EXPECT_EQ(Column(back, back.GetColIndex(u"name")), (Names{u"a", u"b", u"c", u"e"}));
    EXPECT_EQ(back.GetRowType(1), ZE_ROW_UPDATED);
    EXPECT_EQ(back.GetRowType(3), ZE_ROW_INSERTED);
    EXPECT_EQ(back.GetOrgColumn(1, u"age")->ToInteger(), 2);
    EXPECT_EQ(back.GetColumn(1, u"age")->ToInteger(), 20);
    EXPECT_EQ(back.GetDelRowCount(), 1);
    EXPECT_EQ(CellText(back.GetDelColumn(0, u"name")), u"d");
    EXPECT_EQ(back.GetConstColumn(u"k")->ToInteger(), 7);
    // Dates come back as the text they were written as; bytes through Base64.
    EXPECT_EQ(back.GetColumn(0, u"born")->vt, ZE_VT_STRING);
    // The loaded cell is a string and the source cell is a date, so the two are compared by their
    // text and not by their variants.
    EXPECT_EQ(Text(back.GetColumn(0, u"born")->ToString()), Text(ds.GetColumn(0, 2)->ToString()));
    const Ze_Variant* pic = back.GetColumn(0, u"pic");
    ASSERT_EQ(pic->vt, ZE_VT_BINARY);
    EXPECT_EQ(Bytes(*pic->GetConstBinary()), (std::vector<unsigned char>{0, 1, 0xFE, 0xFF, 'x'}));
    EXPECT_EQ(back.GetColumn(1, u"pic")->vt, ZE_VT_EMPTY);  // an empty element

    Ze_Buffer changes;
    // Writing changes leaves out the untouched rows a and c. What loads again is b and e as live
    // rows, which gives 2, and d as the one deleted row.
    ds.SaveDataXml(changes, ZE_XML_COMPACT, ZE_XML_NO_DECLARATION, ZE_DS_WRITE_CHANGES, 0);
    Ze_Dataset only;
    EXPECT_EQ(only.LoadDataXml(changes, ZE_DS_LOAD_CLEAR), 2);
    EXPECT_EQ(only.GetDelRowCount(), 1);

    Ze_Buffer plain;
    // The plain form drops the history: the same four live rows come back, but as normal rows and
    // without any original values.
    ds.SaveDataXml(plain, ZE_XML_COMPACT, ZE_XML_NO_DECLARATION, ZE_DS_WRITE_PLAIN, 0);
    Ze_Dataset normal;
    EXPECT_EQ(normal.LoadDataXml(plain, ZE_DS_LOAD_CLEAR), 4);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(normal.GetRowType(r), ZE_ROW_NORMAL);
    EXPECT_EQ(normal.GetOrgBuffCount(), 0);
}

TEST(DatasetXml, DeclarationNamesTheCodePageUsed) {
    // Both Hangul syllables exist in the two code pages but as different bytes, six in UTF-8 and
    // four in 949. LoadDataXml is given no code page, so reading the bytes in the wrong one would
    // show up in the name.
    Ze_Dataset ds = People({{u"\uAC00\uB098", 1}});
    for (unsigned cp : {65001u, 949u}) {
        Ze_Buffer out;
        ASSERT_GT(ds.SaveDataXml(out, ZE_XML_COMPACT, ZE_XML_WITH_DECLARATION, ZE_DS_WRITE_PLAIN, cp), 0);
        EXPECT_NE(AsText(out).find(std::string("encoding=\"") + ze_findcharset(cp) + "\""), std::string::npos);
        Ze_Dataset back;
        EXPECT_EQ(back.LoadDataXml(out, ZE_DS_LOAD_CLEAR), 1);
        EXPECT_EQ(CellText(back.GetColumn(0, u"name")), u"\uAC00\uB098") << cp;
    }
}

TEST(DatasetXml, ReaderRules) {
    const char16_t* text =
        u"<root><dataset id=\"D\">"
        u"<column id=\"c\" type=\"DECIMAL\">2.5</column>"
        u"<colinfo id=\"n\" type=\"integer\" size=\"4\" summ=\"count\"/>"
        u"<colinfo id=\"t\" type=\"STRING\" summ=\"text:Total\"/>"
        u"<colinfo id=\"N\" type=\"STRING\"/>"
        u"<record><x>1</x></record>"
        u"<record></record>"
        u"<record type=\"Update\"><n>5</n><t></t><org_record><n>4</n><zz>1</zz><t>q</t></org_record></record>"
        u"<record type=\"update\"><n>6</n></record>"
        u"</dataset></root>";
    Ze_Dataset ds;
    // The dataset is found although it sits inside a root element. Four record elements give three
    // rows, because the record without children adds none.
    EXPECT_EQ(ds.LoadDataXml(text, -1, ZE_DS_LOAD_CLEAR), 3);
    EXPECT_EQ(Text(ds.GetId()), u"D");
    EXPECT_DOUBLE_EQ(ds.GetConstColumn(u"c")->ToDouble(), 2.5);
    EXPECT_EQ(ds.GetNormalCount(), 2);  // "N" repeats "n"
    const Ze_ColInfo* n = ds.GetColInfo(ds.GetColIndex(u"n"));
    // Type and summary names are matched without regard to case, and "integer" is accepted as
    // another spelling of INT.
    EXPECT_EQ(n->type, ZE_COL_INT);
    EXPECT_EQ(n->summ, ZE_SUMM_COUNT);
    const Ze_ColInfo* t = ds.GetColInfo(ds.GetColIndex(u"t"));
    // The summ attribute carries two values here: the part before the colon picks the kind, and
    // the rest, "Total", becomes the column's text.
    EXPECT_EQ(t->summ, ZE_SUMM_TEXT);
    EXPECT_EQ(Text(t->text), u"Total");
    EXPECT_EQ(ds.GetRowCountNF(), 3);  // the unknown-only record makes an empty row
    // A cell whose element is missing is a null pointer, whereas an empty element, as for t in row
    // 1, gives a cell of type ZE_VT_EMPTY. Callers have to tell the two apart before they use the
    // pointer.
    EXPECT_EQ(ds.GetColumn(0, u"n"), nullptr);
    EXPECT_EQ(ds.GetColumn(1, u"n")->ToInteger(), 5);
    EXPECT_EQ(ds.GetColumn(1, u"t")->vt, ZE_VT_EMPTY);
    EXPECT_EQ(ds.GetOrgColumn(1, u"n")->ToInteger(), 4);
    EXPECT_EQ(ds.GetOrgColumn(1, u"t"), nullptr);         // reading stopped at zz
    // An update record without originals takes its current value as the original, so n is 6 in
    // both places.
    EXPECT_EQ(ds.GetOrgColumn(2, u"n")->ToInteger(), 6);  // no org_record
    EXPECT_EQ(ds.SetColumn(2, u"n", 7), 1);

    const Ze_NamedStrList none;
    EXPECT_EQ(Ze_Dataset::GetXmlTypeValue(none), 1);
    // Both failures return -1: a document without a dataset element, and one that ends before its
    // elements are closed. The column count after them shows that the columns of the earlier, good
    // load are gone too.
    EXPECT_EQ(ds.LoadDataXml(u"<a><b/></a>", -1, ZE_DS_LOAD_CLEAR), -1);
    EXPECT_EQ(ds.LoadDataXml(u"<dataset><x>", -1, ZE_DS_LOAD_CLEAR), -1);
    EXPECT_EQ(ds.GetColCount(), 0);
}

TEST(DatasetXml, SummaryKindsAreNotWritten) {
    Ze_Dataset ds(0, 0);
    // The reader does understand the summ attribute, as ReaderRules shows, so the ZE_SUMM_NONE
    // found after the round trip means that the writer left the attribute out.
    ds.AddColumn(u"n", ZE_COL_INT, 0, ZE_SUMM_SUM);
    Ze_Buffer out;
    ds.SaveDataXml(out, ZE_XML_COMPACT, ZE_XML_NO_DECLARATION, ZE_DS_WRITE_PLAIN, 0);
    Ze_Dataset back;
    back.LoadDataXml(out, ZE_DS_LOAD_CLEAR);
    EXPECT_EQ(back.GetColInfo(0)->summ, ZE_SUMM_NONE);
}

TEST(DatasetXml, ElementFormCountsRecordsAndOriginals) {
    const Ze_Dataset ds = Changed();
    Ze_DOMElement parent;
    // Six is made up of the four live rows, the deleted row d and the original values of b.
    EXPECT_EQ(ds.SaveDataXml(parent, ZE_XML_WITH_DECLARATION, ZE_DS_WRITE_STATES), 4 + 2);
    ASSERT_EQ(parent.children.Count(), 2);
    EXPECT_EQ(parent.children[0].type, ZE_DOM_DECLARATION);
    const Ze_DOMElement& dataset = parent.children[1];
    EXPECT_EQ(Text(dataset.tag), u"dataset");
    Ze_Dataset back;
    // The load starts at the dataset element itself, not at the parent that also holds the
    // declaration.
    EXPECT_EQ(back.LoadDataXml(dataset, ZE_DS_LOAD_CLEAR), 4);
    EXPECT_EQ(back.GetDelRowCount(), 1);
}

}  // namespace
