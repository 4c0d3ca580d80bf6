// Page sub-forms really downloaded through the tab's form ("OrvaScript"):
// only the shown page's at first; a page destroyed while its sub-form is on
// its way is forgotten by the loader, and the reply reaches nothing.
//
// A page's load is started by dispatching its own load message only: a
// reply is handed over by a task of the test thread, which runs only when
// the test pumps every message, so until then the reply is still on its way.
#include "download_form_test_support.h"
#include "tab/tab_test_support.h"

namespace {

using TabDownloadTest = TabTestOn<DownloadFormTestOf<NestingContextOf<PumpedFormContext>>>;

constexpr char kSubForm[] = "<?xml version=\"1.0\"?><Window><Form Id=\"sub\"/></Window>";

TEST_F(TabDownloadTest, OnlyTheShownPageDownloadsAndArrives) {
    Serve("a.xml", kSubForm);
    Serve("b.xml", kSubForm);
    ASSERT_EQ(
        MakeTab(Attributes({}), u"<T><TabPage id='a' url='loop://a.xml'/><TabPage id='b' url='loop://b.xml'/></T>")
            .GetLastCode(),
        0);
    ASSERT_EQ(RunLoadRequests(0), 1);
    EXPECT_EQ(RunLoadRequests(1), 0);
    ASSERT_NE(Loader(u"loop://a.xml"), nullptr);
    EXPECT_EQ(Loader(u"loop://a.xml")->GetExecutor(),
              dynamic_cast<const Ze_ScriptLoaderExecutor*>(Page(0).GetPageWindow()));
    EXPECT_EQ(Loader(u"loop://b.xml"), nullptr);
    EXPECT_EQ(Page(0).GetPageWindow()->IsReady(), 0);
    ASSERT_TRUE(PumpUntilEveryReply());
    ASSERT_TRUE(context.PumpUntil([this] { return Page(0).GetPageWindow()->IsLoaded() == 1; }));
    EXPECT_EQ(Page(0).GetPageWindow()->IsReady(), 1);
    EXPECT_EQ(Loader(u"loop://b.xml"), nullptr);
}

TEST_F(TabDownloadTest, APageGoneBeforeItsReplyIsForgottenByTheLoader) {
    Serve("a.xml", kSubForm);
    ASSERT_EQ(MakeTab(Attributes({}), u"<T><TabPage id='a' url='loop://a.xml'/></T>").GetLastCode(), 0);
    ASSERT_EQ(RunLoadRequests(0), 1);
    ASSERT_NE(Loader(u"loop://a.xml"), nullptr);
    ASSERT_NE(Loader(u"loop://a.xml")->GetExecutor(), nullptr);
    // New contents replace the page before its reply is in: its load is
    // dropped with it (or, were it in already, forgets the page).
    ASSERT_EQ(Write(u"Contents", Ze_Variant(u"<T><TabPage id='x'/></T>")).GetLastCode(), 0);
    ASSERT_EQ(RunContentsSwaps(), 1);
    const Ze_ScriptLoader* left = Loader(u"loop://a.xml");
    EXPECT_TRUE(left == nullptr || left->GetExecutor() == nullptr);
    ASSERT_TRUE(PumpUntilEveryReply());
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"x"}));
}

}  // namespace
