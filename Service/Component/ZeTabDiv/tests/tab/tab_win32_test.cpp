// The tab control window of a tab with three pages on a form whose window
// reflects notifications: clicks and arrow keys fire OnChanging and
// OnChanged around the page switch whatever OnChanging answers; the
// program's selection reports the new index twice; Ctrl+Tab moves on and
// wraps from the last tab to the first; the tab items keep their page
// windows, image ids and states; the selected tab is painted in BKSelColor.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "context_test_support.h"
#include "image_list_test_support.h"
#include "osl/controls/tab.h"
#include "osl/display/display.h"
#include "osl/kernel/thread.h"
#include "osl/ui/device_input.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "screenshot_test_support.h"
#include "tab/tab.h"
#include "tab/tab_page.h"
#include "tab/tab_win32.h"
#include "ze_component_tables.h"
#include "ze_formwindow.h"
#include "ze_imageitem.h"
#include "ze_imageitemlist.h"

namespace {

// The ids as they arrive in eventId. Changes() and the click test pick their events by these two,
// so other events the tab fires don't disturb the expected lists.
constexpr int kOnChanging = 99921;
constexpr int kOnChanged = 99903;

// A stub context that makes stub child contexts of its own kind, as the
// program's container makes hosted ones, and lets a test look at the
// screen as each event arrives.
class NestingContext : public StubContext {
public:
    // The child is owned by the children list, and the caller gets a plain pointer that stays good
    // until DestroyChildContext or the end of this context. Because the list holds unique_ptrs,
    // adding further children moves the pointers but not the contexts.
    Ze_Context* CreateChildContext(Ze_ExprContext*, const Ze_WString&, osl::HWND hosting) override {
        auto child = std::make_unique<NestingContext>();
        child->window = hosting;
        child->SetParentCtx(this);
        child->SetHostedChild(1);
        child->SetPlatformGlobal(GetPlatformGlobal());
        // Copies the shared pointer, not the function in it, so a hook a test assigns through
        // *context.onEvent after MakeTab still runs for events fired on the child.
        child->onEvent = onEvent;
        children.push_back(std::move(child));
        return children.back().get();
    }
    int DestroyChildContext(Ze_Context* going) override {
        // Erasing the unique_ptr destroys the child together with its recorded events. A context
        // that isn't in the list erases nothing, and the answer is 1 all the same.
        std::erase_if(children, [going](const std::unique_ptr<NestingContext>& c) { return c.get() == going; });
        return 1;
    }
    // The hook runs before the stub handles the event and within the tab's own call, so it sees
    // the screen exactly as it is when the event is fired.
    Ze_Result FireEvent(ZE_SENDMSG* message) override {
        // Calling an empty std::function throws, and the hook is empty until a test sets it and
        // again once TearDown clears it.
        if (*onEvent)
            (*onEvent)(message->eventId);
        return StubContext::FireEvent(message);
    }
    std::shared_ptr<std::function<void(int)>> onEvent = std::make_shared<std::function<void(int)>>();
    std::vector<std::unique_ptr<NestingContext>> children;
};

// Stands in as the form's window procedure. A message that Ze_ReflectNotification takes is
// answered with the value it left in answer; the rest get the default handling.
osl::LRESULT ReflectingProc(osl::HWND hwnd, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    osl::LRESULT answer = 0;
    if (Ze_ReflectNotification(hwnd, message, wParam, lParam, answer))
        return answer;
    return osl::DefWindowProc(hwnd, message, wParam, lParam);
}

// Puts a real tab control on a form window and drives it with injected input. MakeTab must come
// first in a test: Events() takes the first child context and Window() follows the tab pointer,
// and neither exists before it.
class TabWindowTest : public FormTestOf<NestingContext> {
protected:
    void SetUp() override {
        osl::display::Install();
        FormTestOf<NestingContext>::SetUp();
        // Done after the base set-up because it needs the form's window handle.
        osl::SetWindowLongPtr(context.window, osl::GWL_WNDPROC, osl::ProcToLong(&ReflectingProc));
    }
    // The hook goes first because a test's lambda may refer to locals such as seen, which are gone
    // by now, while destroying the tab could still fire events. The tab goes next, while the
    // context it was initialised with is still set up.
    void TearDown() override {
        *context.onEvent = nullptr;
        tab.reset();
        FormTestOf<NestingContext>::TearDown();
    }

    // A tab at (0, 0) of 300 x 200 with the pages One, Two and Three.
    void MakeTab(std::initializer_list<std::pair<const char16_t*, const char16_t*>> extra = {},
                 const char16_t* pages =
                     u"<TabPage id='p1' text='One'/><TabPage id='p2' text='Two' imageid='pic'/>"
                     u"<TabPage id='p3' text='Three'/>") {
        Ze_NamedStrList attrs = Attributes({{u"Left", u"0"}, {u"Top", u"0"}, {u"Width", u"300"}, {u"Height", u"200"}});
        for (const auto& [name, value] : extra)
            attrs.AddStr(Ze_WString(name), Ze_WString(value), 0);
        const Ze_WString text = Ze_WString(u"<Tab>") + pages + u"</Tab>";
        Ze_XmlDOM definition(1, 1, 0);
        // An ASSERT here leaves MakeTab but not the calling test, which would carry on; the first
        // failure reported is the one to look at.
        ASSERT_EQ(definition.Load(static_cast<const char16_t*>(text), text.GetLength()), 1);
        // Also destroys the tab of an earlier call, so a test can call MakeTab again in a loop.
        tab.reset(new Ze_Tab());
        (void)tab->InitObject(&context);
        ASSERT_EQ(tab->SuperCreateComponent(u"tab", &attrs, definition.GetItem(0), 10, 0).GetLastCode(), 0);
        // Pages passed in by a test must also number three, since Shown() reads page windows 0 to
        // 2 without checking.
        ASSERT_EQ(tab->GetPageCount(), 3);
        Pump();
        // Drops whatever was fired during creation, so a test's expectations start from an empty
        // list.
        Events().clear();
    }
    // The cast is unchecked. The reference lasts as long as the tab, so it must be fetched again
    // after another MakeTab.
    Ze_TabWin32& Window() const { return *static_cast<Ze_TabWin32*>(tab->GetTabWindow()); }
    osl::HWND Control() const { return Window().GetHwnd(); }
    osl::HWND Page(int index) const { return tab->GetPage(index)->GetPageWindow()->GetHwnd(); }
    // The events the tab fired: they go to its child context, whose form it is.
    std::vector<RecordedEvent>& Events() { return context.children.front()->events; }
    // The change events as "id(old,new)".
    std::vector<std::string> Changes() {
        // Builds one string per change event in firing order: a click from the first tab to the
        // second gives "Changing(0,1)" and then "Changed(0,1)". With fewer than two arguments at()
        // throws, which fails the test instead of reading past the end.
        std::vector<std::string> out;
        for (const RecordedEvent& e : Events())
            if (e.eventId == kOnChanging || e.eventId == kOnChanged)
                out.push_back(std::string(e.eventId == kOnChanging ? "Changing(" : "Changed(") + e.args.at(0) + "," +
                              e.args.at(1) + ")");
        return out;
    }
    std::vector<bool> Shown() const {
        return {osl::IsWindowVisible(Page(0)) != 0, osl::IsWindowVisible(Page(1)) != 0,
                osl::IsWindowVisible(Page(2)) != 0};
    }
    // Dispatches what is queued and returns as soon as the queue is empty. It doesn't wait, so a
    // timer that isn't due yet needs a further call.
    static void Pump() {
        osl::MSG msg;
        while (osl::PeekMessage(&msg, nullptr, 0, 0, osl::PM_REMOVE)) {
            osl::TranslateMessage(&msg);
            osl::DispatchMessage(&msg);
        }
    }
    // Clicks the middle of the tab. The item rectangle is in the control's client coordinates and
    // the injected input wants screen coordinates, hence the mapping to the null window.
    void ClickTab(int index) {
        osl::RECT r{};
        ASSERT_NE(Window().GetItemRect(index, r), 0);
        osl::POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        osl::MapWindowPoints(Control(), nullptr, &at, 1);
        osl::ui::InjectMouseButton(osl::ui::MouseButton::Left, true, at);
        osl::ui::InjectMouseButton(osl::ui::MouseButton::Left, false, at);
        Pump();
    }
    // The key goes to the window that has the focus, so the caller sets that first. A modifier
    // injected beforehand stays down throughout, which the Ctrl+Tab test relies on.
    static void PressKey(int vk) {
        osl::ui::InjectKey(vk, true, 0);
        osl::ui::InjectKey(vk, false, 0);
        Pump();
    }

    std::unique_ptr<Ze_Tab, DestroyComponentDelete> tab;
};

TEST_F(TabWindowTest, AClickSwitchesPagesBetweenOnChangingAndOnChanged) {
    MakeTab();
    ASSERT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // What the pages look like when each event arrives.
    std::vector<std::vector<bool>> seen;
    *context.onEvent = [&](int id) {
        // The hook is called for all events of the tab, and one that isn't a change event would
        // add an unwanted entry to seen.
        if (id == kOnChanging || id == kOnChanged)
            seen.push_back(Shown());
    };
    // OnChanging answering "refuse" changes nothing.
    context.children.front()->answers[kOnChanging] = Ze_Variant(0);
    ClickTab(1);

    EXPECT_EQ(Changes(), (std::vector<std::string>{"Changing(0,1)", "Changed(0,1)"}));
    ASSERT_EQ(seen.size(), 2U);
    // OnChanging arrives with the old page still showing, and OnChanged once the new page has
    // replaced it.
    EXPECT_EQ(seen[0], (std::vector<bool>{true, false, false}));
    EXPECT_EQ(seen[1], (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Window().GetCurSel(), 1);
    EXPECT_EQ(Window().GetPreviousIndex(), 0);
    EXPECT_EQ(tab->GetTabIndexValue(), 1);
    // The control's own selection has to agree with the index kept by the window object and the
    // one kept by the tab.
    EXPECT_EQ(osl::SendMessage(Control(), osl::TCM_GETCURSEL, 0, 0), 1);
}

TEST_F(TabWindowTest, ArrowKeysChangeTabsAsClicksDo) {
    MakeTab();
    osl::SetFocus(Control());
    Pump();
    // From tab 0 the three keys lead through 1 and 2 and back to 1, which gives three pairs of
    // events and leaves the second page shown.
    PressKey(osl::VK_RIGHT);
    PressKey(osl::VK_RIGHT);
    PressKey(osl::VK_LEFT);
    EXPECT_EQ(Changes(), (std::vector<std::string>{"Changing(0,1)", "Changed(0,1)", "Changing(1,2)", "Changed(1,2)",
                                                   "Changing(2,1)", "Changed(2,1)"}));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(TabWindowTest, TheProgramsSelectionReportsTheNewIndexTwice) {
    MakeTab();
    EXPECT_EQ(Window().SetCurSel(2), 1);
    // The selection moves from 0 to 2, yet both arguments are 2, where a click on that tab would
    // report 0 and 2.
    EXPECT_EQ(Changes(), (std::vector<std::string>{"Changing(2,2)", "Changed(2,2)"}));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    // Past the last tab: refused, nothing changes.
    EXPECT_EQ(Window().SetCurSel(3), 0);
    // A refused index leaves the earlier selection in place.
    EXPECT_EQ(Window().GetCurSel(), 2);
    // Below 0: every tab deselected.
    EXPECT_EQ(Window().SetCurSel(-1), 1);
    EXPECT_EQ(osl::SendMessage(Control(), osl::TCM_GETCURSEL, 0, 0), -1);
}

// A negative TabIndex deselects every tab and leaves the last page shown;
// the next selection, by the program or by a click, hides that page.
TEST_F(TabWindowTest, ASelectionAfterANegativeTabIndexHidesThePageLeftShown) {
    // Both ways of selecting get a tab of their own, so the second round doesn't start from the
    // state the first one left.
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "click" : "TabIndex");
        MakeTab();
        ASSERT_EQ(tab->SetProperty(nullptr, u"TabIndex", nullptr, Ze_Variant(1)).GetLastCode(), 0);
        ASSERT_EQ(tab->SetProperty(nullptr, u"TabIndex", nullptr, Ze_Variant(-1)).GetLastCode(), 0);
        // No tab is selected now, but the second page is still visible. This is the state the next
        // selection has to clear up.
        ASSERT_EQ(Shown(), (std::vector<bool>{false, true, false}));
        if (byClick)
            ClickTab(2);
        else
            ASSERT_EQ(tab->SetProperty(nullptr, u"TabIndex", nullptr, Ze_Variant(2)).GetLastCode(), 0);
        EXPECT_EQ(osl::SendMessage(Control(), osl::TCM_GETCURSEL, 0, 0), 2);
        // Hiding just the page of the previously selected tab would not be enough: that index is
        // -1 here, and the second page would stay visible beside the third.
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    }
}

TEST_F(TabWindowTest, CtrlTabMovesOnAndWrapsFromTheLastTabToTheFirst) {
    MakeTab();
    ASSERT_EQ(Window().SetCurSel(2), 1);
    // Removes the pair fired by SetCurSel(2), so that Changes() below holds the wrap alone.
    Events().clear();
    osl::SetFocus(Control());
    Pump();
    // Ctrl stays down for both the real key press and the forwarded one, and is released further
    // down.
    osl::ui::InjectKey(osl::VK_LCONTROL, true, 0);
    PressKey(osl::VK_TAB);
    EXPECT_EQ(Window().GetCurSel(), 0);
    // The wrap reports the new index twice, as the program's selection does, and not 2 and 0 as a
    // click would.
    EXPECT_EQ(Changes(), (std::vector<std::string>{"Changing(0,0)", "Changed(0,0)"}));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));

    // Offered from inside a page as WM_FORWARDMSG, the key is taken too.
    osl::MSG key;
    // The message is passed by address in lParam. SendMessage returns after it has been handled,
    // so a local variable will do.
    key.hwnd = Page(0);
    key.message = osl::WM_KEYDOWN;
    key.wParam = osl::VK_TAB;
    EXPECT_EQ(osl::SendMessage(Control(), osl::WM_FORWARDMSG, 0, reinterpret_cast<osl::LPARAM>(&key)), 1);
    EXPECT_EQ(Window().GetCurSel(), 1);
    // Ctrl must be up before the same message is offered again, since the key state is what tells
    // the two cases apart.
    osl::ui::InjectKey(osl::VK_LCONTROL, false, 0);
    Pump();
    // Without Ctrl a Tab from a page is left to the page.
    EXPECT_EQ(osl::SendMessage(Control(), osl::WM_FORWARDMSG, 0, reinterpret_cast<osl::LPARAM>(&key)), 0);
    EXPECT_EQ(Window().GetCurSel(), 1);
}

TEST_F(TabWindowTest, ItemsKeepTheirPageWindowsImageIdsAndStates) {
    MakeTab();
    ASSERT_EQ(Window().GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        osl::TCITEMW item;
        // Asks for lParam alone, which is where the item keeps the handle of its page window.
        item.mask = osl::TCIF_PARAM;
        ASSERT_NE(osl::SendMessage(Control(), osl::TCM_GETITEMW, static_cast<osl::WPARAM>(i),
                                   reinterpret_cast<osl::LPARAM>(&item)),
                  0);
        EXPECT_EQ(reinterpret_cast<osl::HWND>(item.lParam), Page(i));
        // The pages are children of the tab control and not of the form, so their notifications
        // and focus changes pass through the control.
        EXPECT_EQ(osl::GetParent(Page(i)), Control());
    }
    const std::vector<Ze_WString>& ids = Window().GetImageIds();
    ASSERT_EQ(ids.size(), 3U);
    // A page without an imageid gets the text "NULL" as its id, which keeps the ids in step with
    // the tab indexes.
    EXPECT_EQ(Utf8(ids[0]), "NULL");
    EXPECT_EQ(Utf8(ids[1]), "pic");
    EXPECT_EQ(Window().GetTabStates(), (std::deque<int>{1, 1, 1}));
    EXPECT_EQ(Window().SetItemImage(0, u"other"), 1);
    EXPECT_EQ(Utf8(Window().GetImageIds()[0]), "other");

    // The pages lie below the tab row.
    osl::RECT row{};
    (void)Window().GetItemRect(0, row);
    osl::RECT page{};
    // The window rectangle is in screen coordinates and the tab row in client coordinates, so the
    // corner is converted before the two are compared.
    osl::GetWindowRect(Page(0), &page);
    osl::POINT topLeft{page.left, page.top};
    osl::ScreenToClient(Control(), &topLeft);
    EXPECT_GE(topLeft.y, row.bottom);

    // The states and image ids are kept beside the control's items and must be emptied with them,
    // or the indexes of tabs added later would no longer match.
    Window().DeleteAllItems();
    EXPECT_EQ(Window().GetItemCount(), 0);
    EXPECT_TRUE(Window().GetTabStates().empty());
    EXPECT_TRUE(Window().GetImageIds().empty());
}

TEST_F(TabWindowTest, TheSelectedTabIsPaintedInBKSelColor) {
    MakeTab({{u"BKSelColor", u"red"}, {u"BKColor", u"16777215"}});
    Ze_Variant value;
    ASSERT_EQ(tab->GetProperty(nullptr, u"BKSelColor", nullptr, value).GetLastCode(), 0);
    // A COLORREF keeps red in its lowest byte, so red reads back as 255. By the same layout
    // 16777215, all three bytes full, is white.
    EXPECT_EQ(value.ToInteger(), 255);
    ASSERT_EQ(Window().SetCurSel(1), 1);
    // Marks the whole control for repainting and has it painted at once, so that the screenshot
    // doesn't catch an older state.
    osl::InvalidateRect(Control(), nullptr, osl::TRUE);
    osl::UpdateWindow(Control());
    osl::RECT selected{};
    osl::RECT other{};
    (void)Window().GetItemRect(1, selected);
    (void)Window().GetItemRect(0, other);
    osl::POINT inSelected{selected.left + 4, selected.top + 3};
    osl::POINT inOther{other.left + 4, other.top + 3};
    osl::MapWindowPoints(Control(), nullptr, &inSelected, 1);
    osl::MapWindowPoints(Control(), nullptr, &inOther, 1);
    Screenshot shot("tabdiv_tab_red_");
    EXPECT_EQ(shot.At(inSelected.x, inSelected.y), osl::RGB(255, 0, 0));
    EXPECT_EQ(shot.At(inOther.x, inOther.y), osl::RGB(255, 255, 255));
}

// Whether any pixel of the control's client rectangle r is close to colour.
bool ShowsColour(osl::HWND control, osl::RECT r, osl::COLORREF colour) {
    // The right and bottom edges are exclusive: a rectangle from 100 to 150 is searched from x 100
    // to 149. The distance limit lets the blended pixels of smoothed text count as the colour.
    osl::POINT corner{r.left, r.top};
    osl::MapWindowPoints(control, nullptr, &corner, 1);
    Screenshot shot("tabdiv_tab_hover_");
    for (int y = corner.y; y < corner.y + (r.bottom - r.top); ++y)
        for (int x = corner.x; x < corner.x + (r.right - r.left); ++x)
            if (ColourDistance(shot.At(x, y), colour) < 90)
                return true;
    return false;
}

TEST_F(TabWindowTest, ATabUnderTheCursorTakesTheHoverColourUntilTheCursorLeaves) {
    const osl::COLORREF blue = osl::RGB(0, 0, 255);
    // The row is white, so blue can come from the hover colour alone.
    MakeTab({{u"MouseOverColor", u"blue"}, {u"BKColor", u"16777215"}, {u"FontSize", u"12"}});
    osl::RECT third{};
    ASSERT_NE(Window().GetItemRect(2, third), 0);
    // Without this check, blue already present before the move would make the later one pass for
    // the wrong reason.
    EXPECT_FALSE(ShowsColour(Control(), third, blue));

    osl::POINT over{(third.left + third.right) / 2, (third.top + third.bottom) / 2};
    osl::MapWindowPoints(Control(), nullptr, &over, 1);
    osl::ui::InjectMouseMove(over);
    Pump();
    EXPECT_TRUE(Window().GetHover().TimerRunning());
    EXPECT_EQ(Window().GetHover().Index(), 2);
    EXPECT_TRUE(ShowsColour(Control(), third, blue));

    // Off the row: the next tick stops the timer and repaints the tab plainly.
    osl::ui::InjectMouseMove(osl::POINT{over.x, over.y + 120});
    // The timer's tick arrives as a message, so the loop sleeps and pumps by turns. It gives up
    // after 100 rounds of 5 ms, about half a second, so that a timer that keeps running fails the
    // test instead of hanging it.
    for (int i = 0; i < 100 && Window().GetHover().TimerRunning(); ++i) {
        osl::Sleep(5);
        Pump();
    }
    EXPECT_FALSE(Window().GetHover().TimerRunning());
    EXPECT_EQ(Window().GetHover().Index(), -1);
    // The test doesn't invalidate anything here; the repaint has to come from the tick that ended
    // the tracking.
    EXPECT_FALSE(ShowsColour(Control(), third, blue));
}

TEST_F(TabWindowTest, VisibilityAndFocusBecomeTheTabsEvents) {
    MakeTab();
    // Hands back the ids recorded since the last call and clears them, so one step's events can't
    // show up in the next comparison.
    const auto ids = [this] {
        std::vector<int> out;
        for (const RecordedEvent& e : Events())
            out.push_back(e.eventId);
        Events().clear();
        return out;
    };
    ASSERT_EQ(tab->SetProperty(nullptr, u"Visible", nullptr, Ze_Variant(u"FALSE")).GetLastCode(), 0);
    EXPECT_EQ(ids(), (std::vector<int>{ZE_EVENT_ONDEACTIVATE}));
    ASSERT_EQ(tab->SetProperty(nullptr, u"Visible", nullptr, Ze_Variant(u"TRUE")).GetLastCode(), 0);
    EXPECT_EQ(ids(), (std::vector<int>{ZE_EVENT_ONACTIVATE}));

    context.keepFocusHandle = true;
    // SetFocus delivers the focus messages before it returns, so the events can be read without
    // pumping.
    osl::SetFocus(Control());
    EXPECT_EQ(ids(), (std::vector<int>{ZE_EVENT_ONFOCUS}));
    EXPECT_EQ(context.focusHandle, Control());
    // Into a page of the tab: no OnKillFocus, the form keeps its focus.
    osl::SetFocus(Page(0));
    EXPECT_EQ(ids(), std::vector<int>{});
    // Brings the focus back to the control for the last step; whatever this fires is thrown away
    // by the bare ids() call.
    osl::SetFocus(Control());
    (void)ids();
    // Out of the form altogether: OnKillFocus, and the form forgets it.
    osl::SetFocus(nullptr);
    EXPECT_EQ(ids(), (std::vector<int>{ZE_EVENT_ONKILLFOCUS}));
    EXPECT_EQ(context.focusHandle, nullptr);
}

// A packed 24-bit DIB of four cells of kStripCells, each kCell wide.
constexpr int kCell = 30;
constexpr int kStripHeight = 20;
// The tests below expect cell 0 on an unselected tab and cell 2 on the selected one. The four
// colours differ, so a wrong cell can't pass for the right one.
const osl::COLORREF kStripCells[4] = {osl::RGB(0, 160, 0), osl::RGB(0, 200, 200), osl::RGB(160, 0, 160),
                                      osl::RGB(90, 90, 90)};

// Dividing x by the cell width picks the colour: 0 to 29 gives cell 0, 30 to 59 cell 1, and the
// last column, 119, cell 3.
std::vector<unsigned char> StripDib() {
    return image_list_testing::PackedDib(4 * kCell, kStripHeight, [](int x, int) { return kStripCells[x / kCell]; });
}

TEST_F(TabWindowTest, TabImagesSizeTheTabsAndShowTheCellOfEachState) {
    // The application's image list holds the strip as "strip".
    Ze_ImageItemList requester;
    Ze_ImageItemList* list = nullptr;
    Ze_Result result;
    (void)application.GetImageList(&requester, &list, result);
    ASSERT_NE(application.GetImageList(), nullptr);
    const std::vector<unsigned char> dib = StripDib();
    Ze_ImageItem strip;
    strip.Set(u"strip", dib.data(), static_cast<long>(dib.size()));
    // The strip must be in the list before MakeTab, because the tab row is measured from its
    // images while the tab is created.
    ASSERT_GE(application.GetImageList()->Add(strip), 0);

    // "strip" and "STRIP" must find the same image, as ids are compared without regard to case.
    // The labels are empty, so no text covers the sampled pixels.
    MakeTab({{u"BKColor", u"16777215"}},
            u"<TabPage id='p1' text='' imageid='strip'/><TabPage id='p2' text='' imageid='STRIP'/>"
            u"<TabPage id='p3' text='' imageid='null'/>");
    // The width is that of one cell, 30, and not of the whole strip, 120.
    EXPECT_EQ(tab->GetTabImageWidth(), kCell);
    EXPECT_EQ(tab->GetTabImageHeight(), kStripHeight);
    const int edge = osl::GetSystemMetrics(osl::SM_CXEDGE);
    osl::RECT first{};
    osl::RECT second{};
    ASSERT_NE(Window().GetItemRect(0, first), 0);
    ASSERT_NE(Window().GetItemRect(1, second), 0);
    // A tab is an edge smaller than its cell both ways: with an edge of 2 pixels, 28 by 18 for a
    // cell of 30 by 20.
    EXPECT_EQ(second.right - second.left, kCell - edge);
    EXPECT_EQ(second.bottom - second.top, kStripHeight - edge);

    osl::InvalidateRect(Control(), nullptr, osl::TRUE);
    osl::UpdateWindow(Control());
    // Turns an offset from a tab's corner into a screen position, which is what the screenshot is
    // read by.
    const auto at = [this](const osl::RECT& r, int dx, int dy) {
        osl::POINT p{r.left + dx, r.top + dy};
        osl::MapWindowPoints(Control(), nullptr, &p, 1);
        return p;
    };
    Screenshot shot("tabdiv_tab_strip_");
    const osl::POINT selected = at(first, 5, 5);
    const osl::POINT normal = at(second, 5, 5);
    // The first tab is selected from the start, so it shows cell 2 while its neighbour shows cell
    // 0.
    EXPECT_EQ(shot.At(selected.x, selected.y), kStripCells[2]);
    EXPECT_EQ(shot.At(normal.x, normal.y), kStripCells[0]);
    // "null" in any case is no image: the third tab shows none of the cells.
    osl::RECT third{};
    ASSERT_NE(Window().GetItemRect(2, third), 0);
    const osl::POINT none = at(third, 5, 5);
    for (const osl::COLORREF cell : kStripCells)
        EXPECT_NE(shot.At(none.x, none.y), cell);
}

// The second tab's image "pic" is in no image list: found out while the
// tab row is measured as the form is built, it is reported once the form
// runs, once, and not again on each paint.
TEST_F(TabWindowTest, AnUnknownTabImageIsReportedOnceTheFormRunsAndTheTabPaintedWithout) {
    // Must be set before MakeTab, since the missing image is already noticed while the tab is
    // being built.
    context.reportsReachTheForm = true;
    MakeTab();
    const auto reports = [this] {
        // Counts in the form's own event list and not in Events(), which belongs to the child
        // context and is cleared at the end of MakeTab.
        return std::count_if(context.events.begin(), context.events.end(),
                             [](const RecordedEvent& e) { return e.eventId == ze_FormOnError; });
    };
    EXPECT_EQ(reports(), 0) << "the form is being built";
    (void)context.StartScriptServcie();
    EXPECT_EQ(reports(), 1);
    // Selects and repaints all three tabs, so the one with the unknown image is drawn several
    // times, both selected and not.
    for (int i = 0; i < 3; ++i) {
        ClickTab(i);
        osl::InvalidateRect(Control(), nullptr, osl::TRUE);
        osl::UpdateWindow(Control());
    }
    EXPECT_EQ(reports(), 1);
}

TEST_F(TabWindowTest, TheControlsStaticColourIsTheTabsBackground) {
    // As COLORREF values 65280 is pure green and 255 pure red, so a mix-up of background and text
    // colour would show.
    MakeTab({{u"BKColor", u"65280"}, {u"Color", u"255"}});
    const osl::HDC dc = osl::GetDC(Control());
    // The answer comes in two parts: the returned brush, and the text and background colours set
    // on the device context passed in wParam.
    const auto brush = reinterpret_cast<osl::HBRUSH>(osl::SendMessage(Control(), osl::OCM_CTLCOLORSTATIC,
                                                                      reinterpret_cast<osl::WPARAM>(dc),
                                                                      reinterpret_cast<osl::LPARAM>(Control())));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(osl::GetBkColor(dc), osl::RGB(0, 255, 0));
    EXPECT_EQ(osl::GetTextColor(dc), osl::RGB(255, 0, 0));
    const osl::RECT spot{0, 0, 1, 1};
    // Painting one pixel and reading it back shows the brush's actual colour, which the handle
    // alone doesn't tell.
    osl::FillRect(dc, &spot, brush);
    EXPECT_EQ(osl::GetPixel(dc, 0, 0), osl::RGB(0, 255, 0));
    osl::ReleaseDC(Control(), dc);
}

TEST_F(TabWindowTest, HoverTrackingStartsWithAHoverColour) {
    MakeTab();
    // A second window object on the same tab, used without creating a control for it: setting the
    // colour is enough to turn tracking on. It goes out of scope before TearDown destroys the tab.
    Ze_TabWin32 fresh(*tab);
    EXPECT_FALSE(fresh.GetHover().IsOn());
    fresh.SetHoverTextColor(osl::RGB(0, 0, 255));
    EXPECT_TRUE(fresh.GetHover().IsOn());
}

}  // namespace
