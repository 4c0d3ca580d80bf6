// Default key and mouse events and their bubbling: a control fires first,
// then its form unless a script handled the event, and bubbling ends at the
// form of a top-level context and at a hosted child's form.
#include "context_test_support.h"
#include "osl/ui/messages.h"

namespace {

class BubblingTest : public FormTest {};

// Packs a mouse position as the mouse messages carry it: x in the low 16 bits, y in the high 16.
// The masks keep a negative coordinate from spilling into the other half, so Point(3, -2) gives
// 0xFFFE0003.
constexpr osl::LPARAM Point(int x, int y) {
    return static_cast<osl::LPARAM>((static_cast<unsigned>(y) & 0xFFFF) << 16 | (static_cast<unsigned>(x) & 0xFFFF));
}

TEST_F(BubblingTest, UnhandledRightClickGoesToTheControlThenToTheForm) {
    ComponentPtr c = Make(u"edit1", Attributes({{u"onrbuttondown", u"edit1_r"}}));
    EXPECT_EQ(c->FireDefaultRButtonDownEvent(osl::WM_RBUTTONDOWN, 0, Point(3, -2)).GetLastCode(), 0);
    // No answer is set for this event, and the form's entry after the control's shows that this
    // counts as unhandled.
    EXPECT_EQ(context.EventTrail(), (std::vector<std::string>{"edit1:99926", "form:99926"}));
    EXPECT_EQ(Utf8(context.events[0].functionName), "edit1_r");
    EXPECT_EQ(context.events[0].argCount, 2);  // x, y
    EXPECT_EQ(context.events[1].argCount, 3);  // sender, x, y
}

TEST_F(BubblingTest, KeyDownHandledByTheControlStopsThere) {
    ComponentPtr c = Make(u"edit1", Attributes({}));
    // A nonzero answer marks the event as handled, so the trail below has no form entry.
    context.answers[ZE_EVENT_ONKEYDOWN] = Ze_Variant(1);
    (void)c->FireDefaultKeyDownEvent(osl::WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(context.EventTrail(), (std::vector<std::string>{"edit1:99904"}));
}

TEST_F(BubblingTest, UnhandledKeyDownReachesTheFormWithTheSender) {
    ComponentPtr c = Make(u"edit1", Attributes({}));
    // An explicit 0 counts as unhandled, just like no answer at all.
    context.answers[ZE_EVENT_ONKEYDOWN] = Ze_Variant(0);
    (void)c->FireDefaultKeyDownEvent(osl::WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(context.EventTrail(), (std::vector<std::string>{"edit1:99904", "form:99904"}));
    EXPECT_EQ(context.events[0].argCount, 4);  // key, shift, control, alt
    EXPECT_EQ(context.events[1].argCount, 5);  // sender first
}

TEST_F(BubblingTest, MouseMoveAndLeaveBubbleTheSameWay) {
    ComponentPtr c = Make(u"edit1", Attributes({}));
    (void)c->FireDefaultMouseMoveEvent(osl::WM_MOUSEMOVE, 0, Point(1, 1));
    (void)c->FireDefaultMouseLeaveEvent(0, 0, 0);
    // Both calls share one trail, so this also checks that the move has reached the form before
    // the leave starts at the control.
    EXPECT_EQ(context.EventTrail(),
              (std::vector<std::string>{"edit1:99931", "form:99931", "edit1:99932", "form:99932"}));
}

TEST_F(BubblingTest, TheFormOfATopLevelContextEndsBubbling) {
    (void)form.FireDefaultRButtonDownEvent(osl::WM_RBUTTONDOWN, 0, Point(1, 1));
    EXPECT_EQ(context.EventTrail(), (std::vector<std::string>{"form:99926"}));
}

TEST_F(BubblingTest, AHostedChildsFormDoesNotHandTheEventToItself) {
    // With the context hosted, each of the four events must still appear once, with no second
    // entry from the form passing it to itself.
    context.SetHostedChild(1);
    Ze_Variant sender;
    osl::POINT point{1, 2};
    (void)form.FireDefaultRButtonDownEvent(sender, point);
    (void)form.FireDefaultMouseMoveEvent(sender, point);
    (void)form.FireDefaultMouseLeaveEvent(sender);
    (void)form.FireDefaultKeyDownEvent(osl::WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(context.EventTrail(), (std::vector<std::string>{"form:99926", "form:99931", "form:99932", "form:99904"}));
}

TEST_F(BubblingTest, WithoutAFormNothingFires) {
    ComponentPtr c = Make(u"edit1", Attributes({}));
    // The form is detached only after the control was made, so the event starts at a live control
    // whose context has no form.
    context.Set_Form(nullptr);
    (void)c->FireDefaultRButtonDownEvent(osl::WM_RBUTTONDOWN, 0, Point(1, 1));
    EXPECT_TRUE(context.events.empty());
    // Restored while the control still exists, as it is destroyed at the end of this scope.
    context.Set_Form(&form);
}

TEST_F(BubblingTest, RightButtonOutsideRealModeGoesToTheWindowContext) {
    ComponentPtr c = Make(u"edit1", Attributes({}));
    c->RButtonDown(0, osl::POINT{1, 1});
    EXPECT_TRUE(context.rightClicks.empty());
    GetPlatformGlobalMng()->SetRealMode(0);
    c->RButtonDown(0, osl::POINT{1, 1});
    // The mode sits in the platform global rather than in this test's context, so leaving it at 0
    // would carry over into later tests.
    GetPlatformGlobalMng()->SetRealMode(1);
    EXPECT_EQ(context.rightClicks, std::vector<std::string>{"edit1"});
}

}  // namespace
