// The component side of bindings: a bound component shows the column's
// value when it becomes live, writes an edit back only when its bind
// property is editable and the dataset takes edits, and reports missing
// datasets, columns and rows.
#include "context_test_support.h"
#include "ze_component_codes.h"
#include "ze_dataset.h"

namespace {

// A dataset component as far as bindings see it: the dataset view of a
// dataset with one column "name".
class TestDatasetComp : public Ze_DatasetComp {
public:
    explicit TestDatasetComp(Ze_Dataset* data) { SetDataset(data); }
    Ze_Result GetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant&) override { return {}; }
    Ze_Result SetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, const Ze_Variant&) override {
        return {};
    }
    Ze_Result CreateComponent(const char16_t*, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) override {
        return {};
    }
    Ze_Result Action(const char16_t*, int, const Ze_VariantList*, Ze_Variant*) override { return {}; }
};

class BindTest : public FormTest {
protected:
    // Leaves the dataset with a single row, "Ann", and the row position on it. That row is index 0
    // of an empty dataset, which the later DeleteRow(0) relies on.
    void SetUp() override {
        FormTest::SetUp();
        data.AddColumn(u"name", ZE_COL_STRING, 0, 1);
        const int row = data.AppendRow(0);
        data.SetColumn(row, u"name", Ze_WString(u"Ann"));
        (void)datasetComp.SetRowPosition(row);
    }

    // The dataset goes into the context before Make, because the component fetches the column's
    // value as it becomes live. Every component made here has the id "e1", hence the "e1:" prefix
    // in the expected trails.
    ComponentPtr MakeBound(const char16_t* column = u"name") {
        context.dataset = &datasetComp;
        return Make(u"e1", Attributes({{u"BindDataset", u"ds"}, {u"Column", column}}));
    }

    // Must stay declared before datasetComp, whose constructor passes this address to SetDataset.
    // Members are built in order and destroyed in reverse, so the dataset outlives the component
    // pointing at it.
    Ze_Dataset data;
    TestDatasetComp datasetComp{&data};
};

TEST_F(BindTest, ALiveComponentShowsTheColumnValue) {
    ComponentPtr c = MakeBound();
    EXPECT_EQ(Utf8(c->GetText()), "Ann");
}

// Even an editable binding neither writes back nor fires when the new text equals the shown one.
TEST_F(BindTest, EqualTextIsStoredWithoutWriteBack) {
    ComponentPtr c = MakeBound();
    c->SetBindEditable(1);
    EXPECT_EQ(c->SetText(Ze_Variant(u"Ann")).GetLastCode(), 0);
    EXPECT_TRUE(context.writeBacks.empty());
    EXPECT_TRUE(context.events.empty());
}

TEST_F(BindTest, ANotEditableBindingKeepsTheText) {
    ComponentPtr c = MakeBound();
    // The refused edit still answers 0, so a caller learns of it only by reading the text again.
    EXPECT_EQ(c->SetText(Ze_Variant(u"Bob")).GetLastCode(), 0);
    EXPECT_EQ(Utf8(c->GetText()), "Ann");
    EXPECT_TRUE(context.writeBacks.empty());
}

TEST_F(BindTest, AnEditableBindingWritesBackAndFiresOnChanged) {
    ComponentPtr c = MakeBound();
    c->SetBindEditable(1);
    EXPECT_EQ(c->SetText(Ze_Variant(u"Bob")).GetLastCode(), 0);
    EXPECT_EQ(Utf8(c->GetText()), "Bob");
    // A write-back is recorded as id:column=value, an event as id:event code.
    EXPECT_EQ(context.writeBacks, std::vector<std::string>{"e1:name=Bob"});
    EXPECT_EQ(context.EventTrail(), std::vector<std::string>{"e1:99903"});
}

TEST_F(BindTest, MissingDatasetColumnOrRowsAreReported) {
    ComponentPtr noColumn = MakeBound(u"age");
    noColumn->SetBindEditable(1);
    EXPECT_EQ(MessageCodes(noColumn->SetText(Ze_Variant(u"x"))), std::vector<int>{ze_ErrNoColumn});
    EXPECT_EQ(MessageCodes(noColumn->FireOnRequestEdit(ZE_PROP_TEXT)), std::vector<int>{ze_ErrNoColumn});

    ComponentPtr c = MakeBound();
    // The dataset stays attached but has no rows left, which gives a different code from having no
    // dataset at all.
    data.DeleteRow(0);
    EXPECT_EQ(MessageCodes(c->FireOnRequestEdit(ZE_PROP_TEXT)), std::vector<int>{ze_ErrDatasetNoRows});
    // The same component now reports a missing dataset, so the context is asked again at each
    // request and no earlier answer is kept.
    context.dataset = nullptr;
    EXPECT_EQ(MessageCodes(c->FireOnRequestEdit(ZE_PROP_TEXT)), std::vector<int>{ze_ErrNoDataset});
    EXPECT_EQ(MessageCodes(c->SetText(Ze_Variant(u"x"))), std::vector<int>{ze_ErrNoDataset});
    // Only the bind property asks.
    EXPECT_EQ(c->FireOnRequestEdit(ZE_PROP_TOOLTIPTEXT).Count(), 0);
}

TEST_F(BindTest, WriteBackNeedsBothNamesAndTheBindProperty) {
    ComponentPtr c = MakeBound();
    EXPECT_EQ(c->FireOnChanged(ZE_PROP_TOOLTIPTEXT, nullptr).GetLastCode(), 0);
    EXPECT_TRUE(context.writeBacks.empty());
    const Ze_Variant value(u"v");
    // SetBindEditable was never called here, yet the value is written back: FireOnChanged itself
    // does not check whether the binding is editable.
    EXPECT_EQ(c->FireOnChanged(ZE_PROP_TEXT, &value).GetLastCode(), 0);
    EXPECT_EQ(context.writeBacks, std::vector<std::string>{"e1:name=v"});
}

TEST_F(BindTest, ColoursThatFollowTheDataRepaintOnRowChanges) {
    ComponentPtr c = MakeBound();
    c->SetColor(Ze_Variant(u"expr:255"));
    (void)c->GetColor();
    // GetColor has just evaluated the expression, and evaluating it again gives the same 255, so
    // nothing counts as changed.
    EXPECT_EQ(c->IsChangedExprValue(), 0);
    c->SetColor(Ze_Variant(u"expr:65280"));
    // The dataset id matches the component's BindDataset. After the row change the colour is that
    // of the new expression, 65280 (0x00FF00).
    EXPECT_EQ(c->OnRowPosChanged(u"ds", 0, 0).GetLastCode(), 0);
    EXPECT_EQ(c->GetColor(), 65280);
}

}  // namespace
