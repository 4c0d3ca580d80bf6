// Row, column and cell views of a dataset.
#include "dataset/dataset_view_objects.h"

#include <gtest/gtest.h>

#include <optional>

#include "script_host.h"

using ze_script_host::ToU16;
using ze_script_host::TraceContext;

namespace {

// Ten rows in which A holds the row number and B holds 100 plus the row number, so a value read
// through a view tells which row and column it came from.
class DatasetViews : public ::testing::Test {
protected:
    DatasetViews() {
        data.SetId(Ze_WString(u"ds"));
        data.AddColumn(u"A", ZE_COL_INT, 4, ZE_SUMM_NONE);
        data.AddColumn(u"B", ZE_COL_INT, 4, ZE_SUMM_NONE);
        for (int i = 0; i < 10; ++i) {
            const int r = data.AppendRow(0);
            data.SetColumn(r, 0, i);
            data.SetColumn(r, 1, 100 + i);
        }
    }
    // Takes the view out of a variant, or null if the variant holds no object. The cast is
    // unchecked, so pass only variants filled by dataset views or their wrapper. Keep the variant
    // while the pointer is in use, as the tests do.
    static Ze_ExprDatasetObject* View(const Ze_Variant& v) {
        const Ze_VarObject* object = v.GetConstObject();
        return object != nullptr ? static_cast<Ze_ExprDatasetObject*>(object->GetObjectW()) : nullptr;
    }
    // Reads a property with no context and no arguments, and hands out the result code if asked.
    // An empty result alone does not show a failure, since a successful read can be empty too.
    static Ze_Variant Prop(Ze_ExprDatasetObject* view, const char16_t* name, int* code = nullptr) {
        Ze_Variant out;
        const int rc = view->GetProperty(nullptr, name, nullptr, out).GetLastCode();
        if (code != nullptr)
            *code = rc;
        return out;
    }

    Ze_Dataset data{0, 0};
    TraceContext context;
    Ze_ExprDataset wrapper{&data, &context};
};

TEST_F(DatasetViews, RowView) {
    Ze_Variant row;
    wrapper.GetItem(3, row);
    Ze_ExprDatasetObject* view = View(row);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Prop(view, u"count").ToInteger(), 2);
    EXPECT_EQ(Prop(view, u"LEVEL").ToInteger(), 0);
    EXPECT_EQ(ToU16(view->GetID()), u"ds");
    // A column name used as a property of a row view gives a view of that cell, not the bare
    // value. It is kept in a variable because the pointer taken from it is used in the lines that
    // follow.
    const Ze_Variant held = Prop(view, u"A");
    Ze_ExprDatasetObject* cell = View(held);
    ASSERT_NE(cell, nullptr);
    // A cell's sum covers its single value, here 3 for row 3.
    EXPECT_EQ(Prop(cell, u"sum").ToInteger(), 3);
    EXPECT_EQ(Prop(cell, u"Value").ToInteger(), 3);  // the default property
    EXPECT_EQ(ToU16(cell->GetID()), u"ds.A");

    Ze_Variant item;
    view->GetItem(1, item);
    EXPECT_EQ(ToU16(View(item)->GetColId()), u"B");
    // An index past the columns still gives a view, but one with an empty column id. An index past
    // the rows, tried at the end of this test, gives no object.
    Ze_Variant past;
    view->GetItem(5, past);
    EXPECT_TRUE(View(past)->GetColId().IsEmpty());
    int code = 0;
    Prop(view, u"nosuch", &code);
    EXPECT_EQ(code, -1);
    // A column cannot be written by setting it as a property of the row view.
    EXPECT_EQ(view->SetProperty(nullptr, u"A", nullptr, Ze_Variant(1)).GetLastCode(), -1);

    Ze_Variant none;
    wrapper.GetItem(10, none);
    EXPECT_EQ(View(none), nullptr);
}

TEST_F(DatasetViews, ColumnView) {
    Ze_Variant column;
    wrapper.GetItem(Ze_WString(u"A"), column);
    Ze_ExprDatasetObject* view = View(column);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Prop(view, u"count").ToInteger(), 10);
    // Column A holds 0 to 9, so the sum is 45 and the maximum 9.
    EXPECT_EQ(Prop(view, u"sum").ToInteger(), 45);
    EXPECT_EQ(Prop(view, u"max").ToInteger(), 9);
    Ze_Variant cell;
    view->GetItem(9, cell);
    EXPECT_EQ(View(cell)->GetRow(), 9);
    Ze_Variant beyond;
    view->GetItem(10, beyond);
    EXPECT_EQ(View(beyond), nullptr);

    // This view covers no rows. Its sum is an empty value with code 0, so having nothing to add is
    // not an error; code starts at -7 to show that the call really set it.
    Ze_ExprDatasetObject empty(Ze_ExprDatasetObject::kColumn, &wrapper, 4, 0, Ze_WString(u"A"));
    int code = -7;
    EXPECT_EQ(Prop(&empty, u"sum", &code).vt, 0);
    EXPECT_EQ(code, 0);
}

TEST_F(DatasetViews, ViewWithoutLiveDatasetAnswersNothing) {
    // A wrapper that was never given a dataset: the view can be built on it, but reading a
    // property or an item fails with -1.
    Ze_ExprDataset unbound;
    Ze_ExprDatasetObject view(Ze_ExprDatasetObject::kRow, &unbound, 0, 1, Ze_WString());
    int code = 0;
    Prop(&view, u"count", &code);
    EXPECT_EQ(code, -1);
    Ze_Variant out;
    EXPECT_EQ(view.GetItem(0, out).GetLastCode(), -1);
}

// A registered context, as forms and service scripts run in, that can end
// before it is freed.
class RegisteredTrace final : public TraceContext {
public:
    RegisteredTrace() {
        Ze_VarObjectCtx::RegisterContainer(this);
        SetRegistered(1);
    }
    // A test may already have called End, so ending has to be harmless when it happens twice.
    ~RegisteredTrace() override { End(); }
    // The registration is tied to this object's address; a copy would not be registered, yet would
    // still unregister itself when destroyed.
    RegisteredTrace(const RegisteredTrace&) = delete;
    RegisteredTrace& operator=(const RegisteredTrace&) = delete;
    void End() { Ze_VarObjectCtx::UnRegisterContainer(this); }
};

// A view held after its wrapper or the wrapper's context has ended answers
// nothing, even with another wrapper made at the wrapper's address.
TEST_F(DatasetViews, ViewOutlivingItsWrapperOrContextAnswersNothing) {
    for (const bool endContext : {false, true}) {
        SCOPED_TRACE(endContext ? "context ends" : "wrapper ends, another takes its place");
        RegisteredTrace live;
        // An optional keeps its object in its own storage, so a second emplace builds the new
        // wrapper at the address of the first. A view that compared just addresses would then take
        // it for its own wrapper.
        std::optional<Ze_ExprDataset> slot;
        slot.emplace(&data, &live);
        const Ze_ExprDataset* first = &*slot;
        Ze_Variant row;
        slot->GetItem(3, row);
        Ze_ExprDatasetObject* view = View(row);
        ASSERT_NE(view, nullptr);
        // Shows that the view answers while both are alive, so the failures below come from what
        // ends in between.
        ASSERT_EQ(Prop(view, u"count").ToInteger(), 2);
        ASSERT_EQ(view->GetContainedContext(), &live);
        if (endContext) {
            live.End();
        } else {
            slot.reset();
            slot.emplace(&data, &live);
            // Without the same address the second case would not test what it is meant to, so the
            // test stops here.
            ASSERT_EQ(&*slot, first);
        }
        int code = 0;
        Prop(view, u"A", &code);
        EXPECT_EQ(code, -1);
        // Calls without a result code have to show the loss through their values: an empty id, a
        // null context and an item count of 0.
        EXPECT_TRUE(view->GetID().IsEmpty());
        EXPECT_EQ(view->GetContainedContext(), nullptr);
        Ze_Variant out;
        EXPECT_EQ(view->GetItem(0, out).GetLastCode(), -1);
        EXPECT_EQ(view->GetItemCount(), 0);
    }
}

}  // namespace
