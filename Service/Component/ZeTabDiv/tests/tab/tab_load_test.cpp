// When the pages ask for their sub-forms: with PreLoad off only the shown
// page, once, when first selected, and again for a Url written before its
// sub-form was handed over; with PreLoad on every page at once and
// again on each Url write. The tab is ready (OnActivate) once every
// requested sub-form has arrived and started. Ctrl+Tab on the last tab
// selects the first.
#include <algorithm>
#include <string>
#include <vector>

#include "osl/ui/device_input.h"
#include "osl/ui/keys.h"
#include "tab/tab_test_support.h"
#include "ze_component_tables.h"

namespace {

constexpr char16_t kUrlPages[] =
    u"<Tab><TabPage id='a' url='a.xml'/><TabPage id='b' url='b.xml'/><TabPage id='c' text='no url'/></Tab>";

Ze_NamedStrList TabAttributes(const char16_t* preLoad) {
    Ze_NamedStrList attrs = Attributes({{u"PreLoad", preLoad}});
    attrs.AddStr(Ze_WString(u"OnActivate"), Ze_WString(u"activate"), 0);
    attrs.AddStr(Ze_WString(u"OnChanged"), Ze_WString(u"changed"), 0);
    return attrs;
}

TEST_F(TabTest, WithoutPreLoadAPageAsksForItsSubFormWhenFirstShown) {
    ASSERT_EQ(MakeTab(TabAttributes(u"FALSE"), kUrlPages).GetLastCode(), 0);
    EXPECT_EQ(TakeLoadRequests(), (std::vector<int>{1, 0, 0}));
    struct Step {
        int tabIndex;
        std::vector<int> requests;
    };
    const Step steps[] = {{1, {0, 1, 0}}, {2, {0, 0, 0}}, {0, {0, 0, 0}}, {1, {0, 0, 0}}};
    for (const Step& step : steps) {
        ASSERT_EQ(Write(u"TabIndex", Ze_Variant(step.tabIndex)).GetLastCode(), 0);
        EXPECT_EQ(TakeLoadRequests(), step.requests) << step.tabIndex;
    }
    // A Url written while the page's sub-form is still on its way replaces
    // that load: the new one is asked for.
    EXPECT_EQ(Page(0).SetProperty(nullptr, u"Url", nullptr, Ze_Variant(u"other.xml")).GetLastCode(), 0);
    EXPECT_EQ(TakeLoadRequests(), (std::vector<int>{1, 0, 0}));
    // Once a sub-form was handed over, a new Url is only kept; nothing is
    // asked for until a Reload.
    Page(0).GetPageWindow()->SetLoaded(1);
    EXPECT_EQ(Page(0).SetProperty(nullptr, u"Url", nullptr, Ze_Variant(u"third.xml")).GetLastCode(), 0);
    EXPECT_EQ(TakeLoadRequests(), (std::vector<int>{0, 0, 0}));
    Page(0).Reload();
    EXPECT_EQ(TakeLoadRequests(), (std::vector<int>{1, 0, 0}));
}

// Pages of contents written to a running tab start as a new tab's do: the
// first is selected (TabIndex 0 whatever was selected before) and its
// sub-form requested; the others wait to be shown.
TEST_F(TabTest, ContentsRewrittenAtRunTimeSelectAndRequestTheFirstPage) {
    ASSERT_EQ(MakeTab(TabAttributes(u"FALSE"), kUrlPages).GetLastCode(), 0);
    ASSERT_EQ(Write(u"TabIndex", Ze_Variant(2)).GetLastCode(), 0);
    (void)TakeLoadRequests();
    ASSERT_EQ(Write(u"Contents", Ze_Variant(kUrlPages)).GetLastCode(), 0);
    ASSERT_EQ(RunContentsSwaps(), 1);
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(Read(u"TabIndex"), "0");
    EXPECT_EQ(osl::SendMessage(Control(), osl::TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(TakeLoadRequests(), (std::vector<int>{1, 0, 0}));
}

TEST_F(TabTest, WithPreLoadEveryPageAsksAtOnceAndOnEachUrlWrite) {
    ASSERT_EQ(MakeTab(TabAttributes(u"TRUE"), kUrlPages).GetLastCode(), 0);
    EXPECT_EQ(TakeLoadRequests(), (std::vector<int>{1, 1, 0}));
    ASSERT_EQ(Write(u"TabIndex", Ze_Variant(1)).GetLastCode(), 0);
    EXPECT_EQ(TakeLoadRequests(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Page(1).SetProperty(nullptr, u"Url", nullptr, Ze_Variant(u"b.xml")).GetLastCode(), 0);
    EXPECT_EQ(TakeLoadRequests(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Page(2).SetProperty(nullptr, u"Url", nullptr, Ze_Variant(u"")).GetLastCode(), 0);
    EXPECT_EQ(TakeLoadRequests(), (std::vector<int>{0, 0, 0}));
    // Writes and reloads before the load runs share one load, of the Url
    // written last.
    EXPECT_EQ(Page(1).SetProperty(nullptr, u"Url", nullptr, Ze_Variant(u"c.xml")).GetLastCode(), 0);
    Page(1).Reload();
    EXPECT_EQ(Page(1).SetProperty(nullptr, u"Url", nullptr, Ze_Variant(u"d.xml")).GetLastCode(), 0);
    EXPECT_EQ(TakeLoadRequests(), (std::vector<int>{0, 1, 0}));
}

// A page is ready when nothing was asked for, or when what was asked for
// has been handed over and has started; the last page to get ready makes
// the tab fire OnActivate.
TEST_F(TabTest, TheTabIsReadyOnceEveryRequestedSubFormHasStarted) {
    ASSERT_EQ(MakeTab(TabAttributes(u"FALSE"), kUrlPages).GetLastCode(), 0);
    (void)TakeLoadRequests();
    Ze_TabPageWindow& first = *Page(0).GetPageWindow();
    EXPECT_EQ(first.IsReady(), 0) << "asked for, not arrived";
    EXPECT_EQ(Page(1).GetPageWindow()->IsReady(), 1) << "nothing asked for";
    EXPECT_EQ(Page(2).GetPageWindow()->IsReady(), 1) << "no url";
    ClearEvents();
    EXPECT_EQ(tab->CheckPagesReady(), -1);
    EXPECT_TRUE(EventsOf(ZE_EVENT_ONACTIVATE).empty());

    // The download is handed over; the sub-form has not started yet (its
    // reply is still being read).
    Ze_Context& child = *Page(0).GetChildContext();
    (void)child.SetFormStream(u"a.xml", u"a.xml", nullptr, 0);
    first.SetLoaded(1);
    EXPECT_EQ(first.IsReady(), 0);
    EXPECT_EQ(Page(0).CanStartScript(), 0);
    EXPECT_EQ(tab->CheckPagesReady(), -1);

    // The sub-form's start-up ends in the page, which asks its tab.
    ASSERT_EQ(child.MakeForm(Ze_DOMElemList()).GetLastCode(), 0);
    EXPECT_EQ(first.IsReady(), 1);
    EXPECT_EQ(Page(0).CanStartScript(), 1);
    const std::vector<std::string> activations = EventsOf(ZE_EVENT_ONACTIVATE);
    EXPECT_NE(std::find(activations.begin(), activations.end(), "t:"), activations.end());
}

TEST_F(TabTest, CtrlTabOnTheLastTabSelectsTheFirst) {
    ASSERT_EQ(MakeTab(TabAttributes(u"FALSE"), kUrlPages).GetLastCode(), 0);
    ASSERT_EQ(Write(u"TabIndex", Ze_Variant(2)).GetLastCode(), 0);
    ClearEvents();
    osl::ui::InjectKey(osl::VK_LCONTROL, true, 0);
    (void)osl::SendMessage(Control(), osl::WM_KEYDOWN, osl::VK_TAB, 0);
    osl::ui::InjectKey(osl::VK_LCONTROL, false, 0);
    osl::MSG drained{};
    while (osl::PeekMessage(&drained, nullptr, osl::WM_KEYFIRST, osl::WM_KEYLAST, osl::PM_REMOVE) != 0) {
    }
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(EventsOf(ZE_EVENT_ONCHANGED), (std::vector<std::string>{"t:0,0"}));
}

}  // namespace
