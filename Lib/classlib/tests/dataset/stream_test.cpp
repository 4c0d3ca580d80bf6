// Whole messages (variables plus datasets) in their binary and XML forms: round
// trips, damaged messages and declarations.
#include <gtest/gtest.h>

#include <cstring>

#include "dataset_fixture.h"
#include "ze_codepage.h"
#include "ze_stream.h"

using namespace ze_dataset_test;

namespace {

using Names = std::vector<std::u16string>;

// Columns name and age, sorted as message readers make them: cells follow
// the column list's order in the binary form.
Ze_Dataset SortedPeople(std::initializer_list<std::pair<const char16_t*, int>> rows) {
    // Cells are set by column name because a sorted column list need not keep the order of the
    // AddColumn calls. A fixed index could put a name into the age column.
    Ze_Dataset ds;
    ds.AddColumn(u"name", ZE_COL_STRING, 20, ZE_SUMM_NONE);
    ds.AddColumn(u"age", ZE_COL_INT, 4, ZE_SUMM_NONE);
    for (const auto& [name, age] : rows) {
        // The rows are appended with 0 before tracking starts, so they form the unchanged base.
        // Message appends its last row with 1, and that one is expected back as inserted.
        const int r = ds.AppendRow(0);
        ds.SetColumn(r, u"name", Ze_WString(name));
        ds.SetColumn(r, u"age", age);
    }
    return ds;
}

// Two variables and two datasets, one with every row state.
struct Message {
    // The constructor fills both lists, so each test starts from the same message: a is updated
    // from 1 to 10, b is untouched, c is deleted and d is inserted.
    Ze_VariableList vars;
    Ze_DatasetList datasets;
    Message() {
        vars.AddVariable(u"user", Ze_Variant(u"kim"));
        vars.AddVariable(u"n", Ze_Variant(3));
        Ze_Dataset changed = SortedPeople({{u"a", 1}, {u"b", 2}, {u"c", 3}});
        // Tracking starts after the three rows exist. Switched on later, the change of a would not
        // keep its original age 1, which ExpectSameMessage asks for.
        changed.SetUpdate(1);
        changed.SetColumn(0, u"age", 10);
        changed.DeleteRow(2);
        // With c deleted the rows a and b remain, so d is appended at index 2. ExpectSameMessage
        // relies on that position.
        changed.SetColumn(changed.AppendRow(1), u"name", Ze_WString(u"d"));
        datasets.AddDataset(u"people", &changed);
        Ze_Dataset other = SortedPeople({{u"x", 9}});
        datasets.AddDataset(u"other", &other);
    }
};

// Shared by the binary and the XML round trip, so both forms have to restore the same values, row
// states and originals. A failed ASSERT leaves this helper but not the calling test.
void ExpectSameMessage(const Ze_VariableList& vars, const Ze_DatasetList& datasets) {
    EXPECT_EQ(Text(vars.Var(u"user").ToString()), u"kim");
    EXPECT_EQ(vars.Var(u"n").ToInteger(), 3);
    ASSERT_EQ(datasets.Count(), 2);
    const Ze_Dataset* people = datasets.GetItem(u"people");
    // The pointer is dereferenced below, so a missing dataset has to end the check here instead of
    // crashing the test program.
    ASSERT_NE(people, nullptr);
    EXPECT_EQ(Column(*people, people->GetColIndex(u"name")), (Names{u"a", u"b", u"d"}));
    EXPECT_EQ(people->GetRowType(0), ZE_ROW_UPDATED);
    EXPECT_EQ(people->GetOrgColumn(0, u"age")->ToInteger(), 1);
    EXPECT_EQ(people->GetRowType(2), ZE_ROW_INSERTED);
    EXPECT_EQ(CellText(people->GetDelColumn(0, u"name")), u"c");
    EXPECT_EQ(datasets.GetItem(u"other")->GetRowCount(), 1);
}

TEST(BinaryStream, EmptyMessage) {
    Ze_VariableList vars;
    Ze_DatasetList datasets;
    Ze_Buffer out;
    // With nothing to store the message is just its eight bytes. The first two hold the number of
    // datasets plus one, high byte first, so no datasets gives 00 01.
    EXPECT_EQ(ZeBinStreamSave(vars, datasets, out, ZE_DS_WRITE_STATES), 8);
    EXPECT_EQ(Bytes(out), (std::vector<unsigned char>{0x00, 0x01, 0xFF, 0x10, 0x07, 0xD0, 0x00, 0x00}));
    // The variable added here is not in the saved message. Finding none after the load proves that
    // loading replaces the list's content and does not add to it.
    vars.AddVariable(u"stale", Ze_Variant(1));
    // The result is the number of datasets, so 0 is a success here, and errors have to be
    // negative.
    EXPECT_EQ(ZeBinStreamLoad(vars, datasets, out), 0);
    EXPECT_EQ(vars.Count(), 0);
}

TEST(BinaryStream, RoundTripsVariablesAndDatasetsWithAllStates) {
    const Message m;
    Ze_Buffer out;
    ASSERT_GT(ZeBinStreamSave(m.vars, m.datasets, out, ZE_DS_WRITE_STATES), 0);
    EXPECT_EQ(out[1], 3);  // two datasets plus one
    Ze_VariableList vars;
    Ze_DatasetList datasets;
    EXPECT_EQ(ZeBinStreamLoad(vars, datasets, out), 2);
    ExpectSameMessage(vars, datasets);
}

TEST(BinaryStream, DamagedMessagesLeaveBothListsEmpty) {
    const Message m;
    Ze_Buffer out;
    ZeBinStreamSave(m.vars, m.datasets, out, ZE_DS_WRITE_STATES);
    const std::vector<unsigned char> bytes = Bytes(out);
    // Every cut that ends inside a dataset is refused; cuts between datasets
    // are whole messages with fewer datasets.
    int whole = 0;
    // The loop stops one byte short of the full length, so the complete message is never tried and
    // does not count towards whole. The first cut is an empty buffer, which has to be refused as
    // well.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        Ze_VariableList vars;
        Ze_DatasetList datasets;
        const std::vector<unsigned char> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        const int result = ZeBinStreamLoad(vars, datasets, BufferOf(part));
        if (result >= 0) {
            ++whole;
            // A message cut between datasets still announces two of them in its count, but the
            // result gives the number that was really read.
            EXPECT_EQ(result, datasets.Count());
        } else {
            // By the time a later dataset turns out to be cut, the variables and perhaps the first
            // dataset have been read. They must be dropped again, so that a caller never sees half
            // a message.
            EXPECT_EQ(datasets.Count(), 0) << cut;
            EXPECT_EQ(vars.Count(), 0) << cut;
        }
    }
    EXPECT_EQ(whole, 2);  // the variables alone, and the first dataset
    Ze_VariableList vars;
    Ze_DatasetList datasets;
    // The bytes are those of the empty message except for the count, which is 0 instead of 1. As
    // the count includes one extra, 0 cannot stand for an empty message and has its own error.
    EXPECT_EQ(ZeBinStreamLoad(vars, datasets, BufferOf({0x00, 0x00, 0xFF, 0x10, 0x07, 0xD0, 0x00, 0x00})),
              ZE_ERR_STREAM_NO_DATA);
}

TEST(XmlStream, RoundTripsVariablesAndDatasetsWithAllStates) {
    const Message m;
    Ze_Buffer out;
    ASSERT_GT(ZeXmlStreamSave(m.vars, m.datasets, out, 65001, nullptr, ZE_DS_WRITE_STATES), 0);
    const std::string text(static_cast<const char*>(out), static_cast<std::size_t>(out.GetLength()));
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // checks that the declaration comes first.
    EXPECT_EQ(text.rfind(std::string("<?xml version=\"1.0\" encoding=\"") + ze_findcharset(65001) + "\"?>", 0), 0u);
    EXPECT_NE(text.find("<root>"), std::string::npos);
    Ze_VariableList vars;
    Ze_DatasetList datasets;
    // Starting from 0 makes sure that the 65001 checked below was set by the load.
    unsigned codePage = 0;
    EXPECT_EQ(ZeXmlStreamLoad(vars, datasets, out, codePage), 2);
    EXPECT_EQ(codePage, 65001u);
    ExpectSameMessage(vars, datasets);
}

TEST(XmlStream, DeclarationDuplicatesAndFailures) {
    const char* text =
        "<root><params><param id=\"a\" type=\"INTEGER\">1</param></params>"
        "<dataset id=\"d\"><colinfo id=\"x\" type=\"INT\"/><record><x>1</x></record></dataset>"
        "<dataset id=\"D\"><colinfo id=\"x\" type=\"INT\"/><record><x>2</x></record><record><x>3</x></record></dataset>"
        "</root>";
    Ze_VariableList vars;
    Ze_DatasetList datasets;
    unsigned codePage = 0;
    const Ze_Buffer in(reinterpret_cast<const unsigned char*>(text), static_cast<long>(std::strlen(text)));
    // Dataset names are compared without regard to case, so "d" and "D" are one dataset and the
    // result is 1, although two elements were read.
    EXPECT_EQ(ZeXmlStreamLoad(vars, datasets, in, codePage), 1);
    // The text has no declaration, so the code page reported is that of the locale.
    EXPECT_EQ(codePage, ZeGetLocaleCP());
    EXPECT_EQ(vars.Var(u"a").ToInteger(), 1);
    EXPECT_EQ(datasets.GetItem(0)->GetRowCount(), 2);  // the later element wins

    // The inputs are an empty text, a root without content, a wrong root element and a text that
    // breaks off. The lists still hold the good message when the first of them is loaded, so a
    // failed load has to clear them as well.
    for (const char* bad : {"", "<root/>", "<other><x/></other>", "<root><params>"}) {
        Ze_Buffer damaged(reinterpret_cast<const unsigned char*>(bad), static_cast<long>(std::strlen(bad)));
        EXPECT_EQ(ZeXmlStreamLoad(vars, datasets, damaged, codePage), -1) << bad;
        EXPECT_EQ(vars.Count(), 0);
        EXPECT_EQ(datasets.Count(), 0);
    }
}

TEST(XmlStream, EncodingNameOverridesTheDeclaration) {
    Ze_VariableList vars;
    Ze_DatasetList datasets;
    Ze_Buffer out;
    // Empty lists are enough, since the declaration is written even without content. The name
    // passed in appears as it stands, while 949 remains the code page argument.
    ZeXmlStreamSave(vars, datasets, out, 949, u"ks_c_5601-1987", ZE_DS_WRITE_PLAIN);
    const std::string text(static_cast<const char*>(out), static_cast<std::size_t>(out.GetLength()));
    EXPECT_NE(text.find("encoding=\"ks_c_5601-1987\""), std::string::npos);
}

}  // namespace
