// A dataset component's changes run no script inside one another: a column
// change told while another change runs reaches its handler once that
// change has ended, on its record's row then, and a row a script names is
// the record at that row when it asked, whatever the handlers asked first
// do to the rows.
#include <vector>

#include "dataset_form_fixture.h"

namespace {

class DatasetChangesTest : public ContainerTest {
protected:
    // Ann, Bob and Cy; the handlers log what they hear, and with "sorting"
    // set the ones told before a delete or a write sort the rows by name,
    // descending.
    void Start() {
        const char* script =
            "var sorting = 0;\n"
            "function Changed(o, row, col, oldValue, newValue) { log = log + 'V' + row + newValue + ';'; }\n"
            "function Deleting(o, row, count) { log = log + 'D' + row + ';'; if (sorting == 1) ds.Sort('name', 0); }\n"
            "function CanChange(o, row, col, oldValue, newValue) { if (sorting == 1) ds.Sort('name', 0); return 1; }\n";
        const std::string dataset =
            "<Dataset Id=\"ds\" OnColumnChanged=\"Changed\" OnRowDeleting=\"Deleting\" CanColumnChange=\"CanChange\">"
            "<Contents><colinfo id=\"name\" size=\"20\" type=\"STRING\"/><record><name>Ann</name></record>"
            "<record><name>Bob</name></record><record><name>Cy</name></record></Contents></Dataset>";
        ASSERT_EQ(container.Load(Form(script, "Id=\"f\"", "<Datasets>" + dataset + "</Datasets>")).GetLastCode(), 0);
        ds = container.GetDatasetComp(u"ds");
        ASSERT_NE(ds, nullptr);
        (void)container.GetScript()->SetVarValue(u"log", Ze_Variant(u""));
    }
    std::string Rows() {
        std::string rows;
        for (int r = 0; r < ds->RowCount(); ++r)
            rows += (r > 0 ? "," : "") + Utf8(ds->GetColumn(r, Ze_WString(u"name")).ToString());
        return rows;
    }
    Ze_Result Call(const char16_t* method, std::vector<Ze_Variant> args) {
        Ze_VariantList list;
        for (const Ze_Variant& arg : args)
            list.Add(arg);
        Ze_Variant ret;
        return ds->CallMethod(&container, method, &list, ret);
    }
    Ze_DatasetComp* ds = nullptr;
};

TEST_F(DatasetChangesTest, AColumnChangeToldInsideAChangeIsHandledAfterItOnItsRecordsRow) {
    Start();
    {
        const Ze_Dataset::RowsChange change(*ds->GetSafeDataset());
        const Ze_Variant zed(u"Zed");
        ASSERT_EQ(ds->SetColumn(1, Ze_WString(u"name"), &zed, nullptr), 1);
        (void)ds->GetSafeDataset()->InsertRow(0, 1);
        EXPECT_EQ(container.Global(u"log"), "") << "nothing runs inside the change";
    }
    EXPECT_EQ(container.Global(u"log"), "V2Zed;") << "Bob's record is row 2 once the insert is done";
}

TEST_F(DatasetChangesTest, AScriptsRowNamesTheRecordAtItWhenItAsked) {
    // DeleteRow(2) names Cy; the handler told before the delete sorts her
    // to the top. SetColumn(0, ...) names Ann; the question asked before
    // the write sorts her to the bottom.
    Start();
    (void)container.GetScript()->SetVarValue(u"sorting", Ze_Variant(1));
    ASSERT_EQ(Call(u"DeleteRow", {Ze_Variant(2)}).GetLastCode(), 0);
    EXPECT_EQ(Rows(), "Bob,Ann");
    EXPECT_EQ(container.Global(u"log"), "D2;");
    ASSERT_EQ(Call(u"Sort", {Ze_Variant(u"name"), Ze_Variant(1)}).GetLastCode(), 0);
    ASSERT_EQ(Rows(), "Ann,Bob");
    ASSERT_EQ(Call(u"SetColumn", {Ze_Variant(0), Ze_Variant(u"name"), Ze_Variant(u"Ada")}).GetLastCode(), 0);
    EXPECT_EQ(Rows(), "Bob,Ada");
}

}  // namespace
