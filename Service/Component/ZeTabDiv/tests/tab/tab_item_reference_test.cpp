// A page taken with GetItem and kept past a Contents write that replaces
// the pages: a later page is made at the old one's address, as a freed
// block taken again would place it, yet the kept reference fails as a
// reference to a gone page does and never reaches the new page.
#include <string>

#include "recycled_block.h"
#include "tab/tab_test_support.h"

namespace {

// A page made at the address of the page freed last.
using RecycledPage = Recycled<ZeTabPage>;

class TabItemReferenceTest : public TabTest {
protected:
    void SetUp() override {
        TabTest::SetUp();
        makePage = [](Ze_Tab& owner) -> std::unique_ptr<ZeTabPage> {
            return std::make_unique<RecycledPage>(owner);
        };
    }
    Ze_Variant Item(int index) {
        Ze_VariantList args;
        args.Add(Ze_Variant(index));
        Ze_Variant ret;
        EXPECT_EQ(tab->Action(u"GetItem", 3, &args, &ret).GetLastCode(), 0);
        return ret;
    }
    std::string PageText(ZeTabPage& page) {
        Ze_Variant text;
        (void)page.GetProperty(nullptr, u"Text", nullptr, text);
        return Utf8(text.ToString());
    }
};

TEST_F(TabItemReferenceTest, APageKeptAcrossAContentsSwapFailsAndNeverReachesItsSuccessor) {
    ASSERT_EQ(MakeTab(Attributes({}), u"<Tab><TabPage id='p' text='Old'/></Tab>").GetLastCode(), 0);
    Ze_Variant kept = Item(0);
    Ze_VarObject* old = kept.GetObjectW();
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(old->IsValid(), 1);
    const Ze_VarObjectBase* oldAddress = old->GetObjectW();

    // The same id, so only the identity tells the pages apart. A replaced
    // page is freed from the loop, after its successor is made: the page
    // after that takes its address.
    ASSERT_EQ(Write(u"Contents", Ze_Variant(u"<C><TabPage id='p' text='Between'/></C>")).GetLastCode(), 0);
    ASSERT_EQ(RunContentsSwaps(), 1);
    RunLoopOnce();
    ASSERT_EQ(Write(u"Contents", Ze_Variant(u"<C><TabPage id='p' text='New'/></C>")).GetLastCode(), 0);
    ASSERT_EQ(RunContentsSwaps(), 1);
    ASSERT_EQ(tab->GetPageCount(), 1);
    ASSERT_EQ(static_cast<const Ze_VarObjectBase*>(&Page(0)), oldAddress) << "the new page is not at the old address";

    EXPECT_EQ(old->IsValid(), 0);
    EXPECT_EQ(old->GetLiveObject(), nullptr);
    EXPECT_EQ(old->GetID(), Ze_WString());
    Ze_Variant read;
    EXPECT_NE(old->GetProperty(nullptr, u"Text", nullptr, read).GetLastCode(), 0);
    EXPECT_EQ(read.vt, ZE_VT_EMPTY);
    EXPECT_NE(old->SetProperty(nullptr, u"Text", nullptr, Ze_Variant(u"through the old page")).GetLastCode(), 0);
    Ze_Variant answer;
    EXPECT_NE(old->CallMethod(nullptr, u"IsComposite", nullptr, answer).GetLastCode(), 0);
    EXPECT_EQ(answer.vt, ZE_VT_EMPTY);
    // A copy of the kept reference is as gone as the reference itself.
    const Ze_Variant copied(kept);
    EXPECT_EQ(copied.GetConstObject()->IsValid(), 0);
    EXPECT_EQ(PageText(Page(0)), "New");

    // A reference taken now reaches the new page.
    Ze_Variant fresh = Item(0);
    ASSERT_EQ(fresh.GetObjectW()->IsValid(), 1);
    EXPECT_EQ(fresh.GetObjectW()->SetProperty(nullptr, u"Text", nullptr, Ze_Variant(u"Newer")).GetLastCode(), 0);
    EXPECT_EQ(PageText(Page(0)), "Newer");
}

// Pages deleted with no page in their place leave the reference failing too.
TEST_F(TabItemReferenceTest, APageKeptAcrossContentsWithoutPagesFails) {
    ASSERT_EQ(MakeTab(Attributes({}), u"<Tab><TabPage id='p' text='Old'/></Tab>").GetLastCode(), 0);
    Ze_Variant kept = Item(0);
    ASSERT_EQ(Write(u"Contents", Ze_Variant(u"<C/>")).GetLastCode(), 0);
    (void)RunContentsSwaps();
    ASSERT_EQ(tab->GetPageCount(), 0);
    EXPECT_EQ(kept.GetObjectW()->IsValid(), 0);
    Ze_Variant read;
    EXPECT_NE(kept.GetObjectW()->GetProperty(nullptr, u"Text", nullptr, read).GetLastCode(), 0);
}

}  // namespace
