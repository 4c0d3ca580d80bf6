// Bindings between a dataset and the components of a form: bound
// properties follow the current row, an edit writes the column back and
// reaches the other bound components but not its source, notifications
// reach only the components of that dataset, and bindings neither write
// back what the dataset set nor outlive the context that made them.
#include "dataset_form_fixture.h"
#include "ze_componentwrapper.h"
#include "ze_record.h"

namespace {

class BindingTest : public DatasetFormTest {
protected:
    void SetUp() override {
        DatasetFormTest::SetUp();
        Start(
            "<Fx Id=\"e1\" BindDataset=\"ds\" Column=\"name\"/><Fx Id=\"e2\" BindDataset=\"ds\" Column=\"name\"/>"
            "<Fx Id=\"e3\"><Binds><Bind Dataset=\"ds2\" Columnid=\"name\" Prop=\"Caption\"/>"
            "<Bind Dataset=\"\" Columnid=\"name\" Prop=\"Text\"/></Binds></Fx>",
            Dataset("ds2", "Kim"));
    }

    Ze_Component* Component(const char16_t* id) {
        Ze_ComponentWrapper* wrapper = container.FindComponent(id);
        return wrapper != nullptr ? wrapper->GetComponent() : nullptr;
    }
    std::string Property(const char16_t* id, const char16_t* name) {
        Ze_Variant value;
        (void)Component(id)->GetProperty(&container, name, nullptr, value);
        return Utf8(value.ToString());
    }
    std::string Text(const char16_t* id) { return Utf8(Component(id)->GetText()); }
    std::string Notes(const char16_t* id) { return Property(id, u"DatasetLog"); }
    void Set(const char16_t* id, const char16_t* name, const Ze_Variant& value) {
        ASSERT_EQ(Component(id)->SetProperty(&container, name, nullptr, value).GetLastCode(), 0);
    }
};

TEST_F(BindingTest, BoundPropertiesFollowTheCurrentRow) {
    EXPECT_EQ(Text(u"e1"), "Ann");
    EXPECT_EQ(Text(u"e2"), "Ann");
    EXPECT_EQ(ds->SetCurrentRow(1), 1);
    EXPECT_EQ(Text(u"e1"), "Bob");
    EXPECT_EQ(Text(u"e2"), "Bob");
    EXPECT_NE(Notes(u"e1").find("row:ds/0>1;"), std::string::npos);
    // Setting the properties from the dataset wrote nothing back.
    EXPECT_EQ(ds->GetSafeDataset()->GetRowType(0), ds->GetSafeDataset()->GetRowType(1));
    EXPECT_NE(ds->GetSafeDataset()->GetRowType(1), ZE_ROW_UPDATED);
}

TEST_F(BindingTest, AnEditWritesTheCurrentRowAndReachesTheOthersButNotItsSource) {
    (void)ds->SetCurrentRow(1);
    Component(u"e1")->SetBindEditable(1);
    EXPECT_EQ(Component(u"e1")->SetText(Ze_Variant(u"Zed")).GetLastCode(), 0);
    EXPECT_EQ(Name(1), "Zed");
    EXPECT_EQ(Name(0), "Ann");
    EXPECT_EQ(Text(u"e2"), "Zed");
    EXPECT_NE(Notes(u"e2").find("col:ds/name;"), std::string::npos);
    EXPECT_EQ(Notes(u"e1").find("col:"), std::string::npos);
    EXPECT_EQ(Log(), "C;");
}

TEST_F(BindingTest, ANotificationReachesOnlyTheComponentsOfThatDataset) {
    // The Binds section bound e3's Caption to ds2, and the empty Dataset
    // attribute bound nothing.
    EXPECT_EQ(Property(u"e3", u"Caption"), "Kim");
    ClearLog();
    ds2()->SetError(0, Ze_WString());
    (void)ds2()->LoadDataXML(
        Ze_WString(u"<root><Dataset>" + Ze_WString(Rows("Lou").c_str(), -1, 65001) + u"</Dataset></root>"));
    EXPECT_EQ(Property(u"e3", u"Caption"), "Lou");
    EXPECT_NE(Notes(u"e3").find("load:ds2/0;"), std::string::npos);
    EXPECT_EQ(Notes(u"e1").find("ds2"), std::string::npos);
    EXPECT_EQ(Text(u"e1"), "Ann");
}

TEST_F(BindingTest, AComponentRefusesAChangeWithAnyCodeButNotHandled) {
    const Ze_Variant value(u"New");
    Set(u"e2", u"Refuse", Ze_Variant(-2));
    EXPECT_EQ(ds->SetColumn(0, Ze_WString(u"name"), &value, nullptr), 1);
    EXPECT_EQ(Log(), "C;");
    ClearLog();
    Set(u"e2", u"Refuse", Ze_Variant(-1));
    const Ze_Variant other(u"Other");
    EXPECT_NE(ds->SetColumn(0, Ze_WString(u"name"), &other, nullptr), 1);
    EXPECT_EQ(Name(0), "New");
    // A component's refusal sends no script question; the refusal itself
    // reaches the script as OnError.
    EXPECT_EQ(Log(), ErrorEntry(ZE_MSG_SETCOLUMN_FAILED));
}

TEST_F(BindingTest, ANestedQuietActionKeepsWriteBacksHeldBack) {
    Set(u"e1", u"Relay", Ze_Variant(u"e3"));
    Component(u"e1")->SetBindEditable(1);
    (void)ds->SetCurrentRow(1);
    EXPECT_NE(Notes(u"e1").find("guard=1;"), std::string::npos) << Notes(u"e1");
    EXPECT_NE(ds->GetSafeDataset()->GetRowType(1), ZE_ROW_UPDATED);
    EXPECT_EQ(container.IsInAction(), 0);
}

TEST_F(BindingTest, BindingsToAMissingDatasetAreReported) {
    const Ze_Result added = container.AddBind(Ze_WString(u"nope"), Ze_WString(u"name"), Ze_WString(u"e3"),
                                              Ze_WString(u"Caption"), &container);
    EXPECT_EQ(MessageCodes(added), std::vector<int>{ze_ErrAddBind});
    // The property the binding would have filled is emptied.
    EXPECT_EQ(Property(u"e3", u"Caption"), "");
    EXPECT_EQ(MessageCodes(container.DeleteBind(Ze_WString(u"nope"), Ze_WString(u"name"), Ze_WString(u"e1"),
                                                Ze_WString(u"Text"), &container)),
              std::vector<int>{ze_ErrDeleteBind});
    // Deleting goes by context, component and property, whatever the column.
    const int before = ds->GetBindInfoList().Count();
    EXPECT_EQ(
        container
            .DeleteBind(Ze_WString(u"ds"), Ze_WString(u"other"), Ze_WString(u"e2"), Ze_WString(u"Text"), &container)
            .GetLastCode(),
        0);
    EXPECT_EQ(ds->GetBindInfoList().Count(), before - 1);
}

// A binding a component makes while the form runs tells it at once that a
// dataset already loaded has loaded; a dataset still loading, or a form
// not running yet, sends the load event later.
TEST_F(BindingTest, AnExplicitBindingToALoadedDatasetShowsItAtOnce) {
    ASSERT_EQ(Component(u"e1")->AddBind(u"ds2", u"name", u"Caption").GetLastCode(), 0);
    EXPECT_NE(Notes(u"e1").find("load:ds2/0;"), std::string::npos) << Notes(u"e1");

    ASSERT_GE(container.AttachDataset(u"ds3", std::make_unique<Ze_DatasetComp>()), 0);
    ASSERT_EQ(container.GetDatasetComp(u"ds3")->IsReady(), 0);
    ASSERT_EQ(Component(u"e2")->AddBind(u"ds3", u"name", u"Caption").GetLastCode(), 0);
    EXPECT_EQ(Notes(u"e2").find("load:ds3"), std::string::npos) << Notes(u"e2");

    container.SetState(ZE_CONTEXT_LOADING);
    ASSERT_EQ(Component(u"e2")->AddBind(u"ds2", u"name", u"Caption").GetLastCode(), 0);
    EXPECT_EQ(Notes(u"e2").find("load:ds2"), std::string::npos) << Notes(u"e2");
    container.SetState(ZE_CONTEXT_RUNNING);
}

// A cleared sub-form takes its bindings out of the datasets it bound to,
// also when it is no longer linked to the forms above it (a popup lets go
// of the form that opened it before the sub-forms inside it end), and
// notifications walk only live contexts.
TEST_F(BindingTest, AClearedSubFormLeavesNoBindingsInTheParentsDatasets) {
    for (const bool cutFromParent : {false, true}) {
        SCOPED_TRACE(cutFromParent ? "cut from its parent" : "linked");
        const int before = ds->GetBindInfoList().Count();
        Ze_Context* child = container.CreateChildContext(&container, u"div", nullptr);
        ASSERT_NE(child, nullptr);
        Ze_Form childForm;
        (void)childForm.InitObject(child);
        (void)childForm.SetID(u"div");
        child->Set_Form(&childForm);
        (void)static_cast<TestContainer*>(child)->Load(
            Form("", "Id=\"c\"",
                 "<Fx Id=\"c1\"><Binds><Bind Dataset=\"ds\" Columnid=\"name\" Prop=\"Caption\"/></Binds></Fx>"));
        EXPECT_EQ(ds->GetBindInfoList().Count(), before + 1);
        if (cutFromParent)
            child->SetParentCtx(nullptr);
        child->Clear();
        EXPECT_EQ(ds->GetBindInfoList().Count(), before);
        child->SetParentCtx(&container);
        (void)childForm.FreeObject();
        EXPECT_EQ(container.DestroyChildContext(child), 1);
        EXPECT_EQ(ds->SetCurrentRow(1), 1);
        EXPECT_EQ(Text(u"e1"), "Bob");
        EXPECT_EQ(ds->SetCurrentRow(0), 1);
    }
}

// A component told of a change may end sub-forms whose components are
// bound to the same dataset: the notification passes them over and goes
// on to the components after them.
TEST_F(DatasetFormTest, ANotificationPassesOverTheSubFormsAHandlerEnded) {
    Start(
        "<Fx Id=\"e1\" BindDataset=\"ds\" Column=\"name\" OnNotice=\"Drop\"/>"
        "<Div Id=\"d1\"><Contents><Div Id=\"d2\"><Contents>"
        "<Fx Id=\"c1\" BindDataset=\"ds\" Column=\"name\"/></Contents></Div></Contents></Div>"
        "<Fx Id=\"e2\" BindDataset=\"ds\" Column=\"name\"/>");
    const int before = ds->GetBindInfoList().Count();
    ASSERT_EQ(before, 3);
    (void)container.GetScript()->SetVarValue(u"drop", Ze_Variant(u"d1"));
    EXPECT_EQ(ds->SetCurrentRow(1), 1);
    EXPECT_EQ(container.FindComponent(u"d1"), nullptr);
    // The ended div is freed from the loop once the handler has returned,
    // and its sub-form's bindings with it.
    RunLoopOnce();
    EXPECT_EQ(ds->GetBindInfoList().Count(), before - 1);
    for (const char16_t* id : {u"e1", u"e2"}) {
        Ze_ComponentWrapper* wrapper = container.FindComponent(id);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(Utf8(wrapper->GetComponent()->GetText()), "Bob");
    }
}

}  // namespace
