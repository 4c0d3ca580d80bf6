// Members of the component wrappers, their list and the container that
// plug-ins call: the calls a wrapper passes on to its component (and what
// it answers without one), a wrapper that shares another's component, the
// list's index forms, the empty container list, and the container's hooks
// for a right click and for writing one cell of a dataset.
#include "container_test_support.h"
#include "ze_containerlist.h"

namespace {

// The container's cell writer, open to the test.
class CellContainer : public TestContainer {
public:
    using Ze_Container::SetColumn;
};

class WrapperMembersTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        const std::string datasets =
            "<Datasets><Dataset Id=\"ds\"><Contents><colinfo id=\"a\" size=\"5\" type=\"STRING\"/>"
            "<record><a>x</a></record></Contents></Dataset></Datasets><Fx Id=\"f1\"/>";
        ASSERT_EQ(container.Load(Form("", "Id=\"main\"", datasets)).GetLastCode(), 0);
        wrapper = container.FindComponent(u"f1");
        ASSERT_NE(wrapper, nullptr);
    }
    std::string DatasetLog() const {
        Ze_Variant log;
        (void)wrapper->GetComponent()->GetProperty(nullptr, u"DatasetLog", nullptr, log);
        return Utf8(log.ToString());
    }

    Ze_ComponentWrapper* wrapper = nullptr;
};

// Each forwarder's answer for a wrapper.
std::vector<int> ForwarderCodes(Ze_ComponentWrapper& w) {
    Ze_WString text(u"t");
    const Ze_Variant value(Ze_WString(u"v"));
    return {w.OnLoadCompleted(u"ds", 0, u"", 3).GetLastCode(),
            w.OnFail(u"ds", -1, u"m").GetLastCode(),
            w.CanColumnChange(u"ds", u"a", &value, &value, 0).GetLastCode(),
            w.OnColumnChanged(u"ds", u"a", &value, &value, 0).GetLastCode(),
            w.CanRowPosChange(u"ds", 0, 1).GetLastCode(),
            w.OnRowPosChanged(u"ds", 0, 1).GetLastCode(),
            w.OnRowInserted(u"ds", 1, 1).GetLastCode(),
            w.OnRowDeleting(u"ds", 1, 1).GetLastCode(),
            w.OnRowDeleted(u"ds", 1, 1).GetLastCode(),
            w.SetPersistData(&text).GetLastCode(),
            w.EditPersistData(nullptr).GetLastCode(),
            w.GetContents(text).GetLastCode(),
            w.SetContents(text).GetLastCode()};
}

TEST_F(WrapperMembersTest, CallsReachTheComponentAndAnswerMinusOneWithoutIt) {
    // The component answers 0 to each, but -2 to EditPersistData (it has no
    // editor).
    std::vector<int> answers(13, 0);
    answers[10] = -2;
    EXPECT_EQ(ForwarderCodes(*wrapper), answers);
    EXPECT_EQ(DatasetLog().find("load:ds/3"), 0u) << DatasetLog();
    for (const char* entry : {"fail:ds", "can:ds/a"})
        EXPECT_NE(DatasetLog().find(entry), std::string::npos) << entry << " in " << DatasetLog();
    // The component's own answer comes back.
    ASSERT_EQ(wrapper->GetComponent()->SetProperty(nullptr, u"Refuse", nullptr, Ze_Variant(5)).GetLastCode(), 0);
    EXPECT_EQ(wrapper->CanColumnChange(u"ds", u"a", nullptr, nullptr, 0).GetLastCode(), 5);
    EXPECT_EQ(wrapper->GetContext(), wrapper->GetComponent()->GetSelfContainer());
    EXPECT_EQ(wrapper->GetContext(u"x"), nullptr);

    Ze_ComponentWrapper empty;
    EXPECT_EQ(ForwarderCodes(empty), std::vector<int>(13, -1));
    EXPECT_TRUE(empty.GetPersistData().IsEmpty());
    EXPECT_EQ(empty.GetContext(), nullptr);
    EXPECT_EQ(empty.GetContext(u"x"), nullptr);
}

// A wrapper set from another shares its component; destroying it through
// the sharer leaves the component to its owner.
TEST_F(WrapperMembersTest, ASharedComponentStaysItsOwners) {
    auto sharer = std::make_unique<Ze_ComponentWrapper>();
    sharer->SetControlId(99);
    EXPECT_EQ(sharer->Set(*wrapper), 1);
    EXPECT_EQ(sharer->GetComponent(), wrapper->GetComponent());
    EXPECT_EQ(Utf8(sharer->GetID()), "f1");
    EXPECT_EQ(sharer->GetContainer(), wrapper->GetContainer());
    EXPECT_EQ(sharer->GetControlId(), 99);
    sharer->Reload();
    sharer->SetComponent(nullptr);
    EXPECT_EQ(sharer->GetComponent(), wrapper->GetComponent());
    EXPECT_EQ(sharer->DestroyComponent().GetLastCode(), -1);
    EXPECT_EQ(sharer->GetComponent(), nullptr);
    sharer->Set(*wrapper);
    sharer.reset();
    ASSERT_NE(wrapper->GetComponent(), nullptr);
    EXPECT_EQ(wrapper->OnRowInserted(u"ds", 0, 1).GetLastCode(), 0);
}

TEST_F(WrapperMembersTest, TheListAnswersByIndex) {
    Ze_ComponentWrapperList& list = container.GetComponents();
    const int at = list.FindComponent(Ze_WString(u"F1"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(&list[at], wrapper);
    EXPECT_EQ(list.GetSafeItem(at), wrapper);
    for (const int outside : {-1, list.Count()}) {
        EXPECT_EQ(list.GetSafeItem(outside), nullptr);
        EXPECT_EQ(list[outside].GetComponent(), nullptr);
        EXPECT_TRUE(list[outside].GetID().IsEmpty());
    }
    EXPECT_EQ(&list[-1], &list[1000]);  // one shared empty wrapper
}

TEST(ContainerList, HoldsNothingAndCopiesNothing) {
    Ze_ContainerList first;
    Ze_ContainerList second(first);
    second = first;
    auto owned = std::make_unique<Ze_ContainerList>(second);
    EXPECT_NE(owned.get(), nullptr);
}

TEST_F(ContainerTest, ContainerHooksForRightClicksAndCells) {
    CellContainer cells;
    cells.Init(&application, Ze_WString());
    Ze_NamedStrList env = Attributes({{u"Version", u"1000"}});
    (void)cells.InitContainer(Ze_WString(ZE_COMPONENT_FIXTURE_DIR), &env);
    const std::string datasets =
        "<Datasets><Dataset Id=\"ds\"><Contents><colinfo id=\"a\" size=\"5\" type=\"STRING\"/>"
        "<colinfo id=\"b\" size=\"5\" type=\"STRING\"/><record><a>x</a><b>y</b></record></Contents></Dataset>"
        "</Datasets>";
    ASSERT_EQ(cells.Load(Form("", "Id=\"main\"", datasets)).GetLastCode(), 0);
    EXPECT_EQ(cells.FireRButtonDown(nullptr, 0, osl::POINT{1, 2}).GetLastCode(), 0);

    EXPECT_EQ(cells.SetColumn(u"DS", 0, 1, Ze_Variant(Ze_WString(u"new"))).GetLastCode(), 0);
    Ze_Variant cell;
    ASSERT_NE(cells.GetDatasetComp(Ze_WString(u"ds")), nullptr);
    EXPECT_EQ(Utf8(cells.GetDatasetComp(Ze_WString(u"ds"))->GetColumn(0, 1).ToString()), "new");
    // A cell outside the dataset: the dataset's refusal is not examined.
    EXPECT_EQ(cells.SetColumn(u"ds", 7, 9, Ze_Variant(1)).GetLastCode(), 0);

    const Ze_Result missing = cells.SetColumn(u"nothing", 0, 0, Ze_Variant(1));
    EXPECT_EQ(MessageCodes(missing), std::vector<int>{static_cast<int>(0x83b03150)});
    EXPECT_EQ(Utf8(missing[0].args.GetItemNN(0)), "nothing");
}

}  // namespace
