// The form component: its tables, script access to title, status and
// version, Close through the window context, attributes that bind events
// or are ignored, and geometry that follows a popup window.
#include "context_test_support.h"
#include "osl/ui/window.h"
#include "ze_component_codes.h"

namespace {

// Tests the form component together with a window context that records what the form passes on:
// the last title and status, the number of close calls and the events fired. The tests reach the
// form by name, through SetProperty, GetProperty, Action and LoadEnv, and compare its own answers
// with what arrived in the context. Two of them make a form of their own to see how it behaves
// with no context or window behind it.
class FormComponentTest : public FormTest {};

TEST_F(FormComponentTest, TablesHaveTheirRows) {
    // The finds answer the row in the table, so a row inserted further up shifts these numbers.
    // Names match in any case and an unknown one gives -1.
    EXPECT_EQ(form.FindProperty(u"title", 1), 1);
    EXPECT_EQ(form.FindProperty(u"VER", 1), 4);
    EXPECT_EQ(form.FindProperty(u"Text", 1), -1);
    EXPECT_EQ(form.FindMethod(u"close"), 2);
    EXPECT_EQ(form.FindEvent(u"OnInit"), 0);
    EXPECT_EQ(form.FindEvent(u"OnConnectMsg"), 20);
    EXPECT_EQ(form.GetDefaultProp(), nullptr);
    EXPECT_EQ(form.GetUseDefaultBind(), 0);
}

TEST_F(FormComponentTest, TitleStatusAndVersion) {
    Ze_Variant out;
    ASSERT_EQ(form.GetProperty(&context, u"Ver", nullptr, out).GetLastCode(), 0);
    EXPECT_EQ(Utf8(out.ToString()), "1.0");
    EXPECT_EQ(form.SetProperty(&context, u"Title", nullptr, Ze_Variant(123)).GetLastCode(), 0);
    ASSERT_EQ(form.GetProperty(&context, u"title", nullptr, out).GetLastCode(), 0);
    // The integer 123 was set, but a title is kept as text and so reads back as a string.
    EXPECT_EQ(out.vt, ZE_VT_STRING);
    EXPECT_EQ(Utf8(out.ToString()), "123");
    EXPECT_EQ(Utf8(context.lastTitle), "123");
    EXPECT_EQ(Utf8(context.GetTitle()), "123");
    EXPECT_EQ(form.SetProperty(&context, u"Status", nullptr, Ze_Variant(u"busy")).GetLastCode(), 0);
    EXPECT_EQ(Utf8(context.lastStatus), "busy");
    EXPECT_EQ(form.SetProperty(&context, u"Ver", nullptr, Ze_Variant(u"2.1")).GetLastCode(), 0);
    ASSERT_EQ(form.GetProperty(&context, u"Ver", nullptr, out).GetLastCode(), 0);
    EXPECT_EQ(Utf8(out.ToString()), "2.1");
}

TEST_F(FormComponentTest, ActionCodes) {
    Ze_Variant ret;
    Ze_VariantList none;
    // The number says what to do with the name: 1 reads a property, 2 sets it from the first
    // argument and 3 calls a method. That is why the same unknown name gives a property error with
    // 1 and a method error with 3.
    EXPECT_EQ(MessageCodes(form.Action(nullptr, 3, nullptr, &ret)), std::vector<int>{ze_ErrActionNameNull});
    // An empty argument list holds no value to set, which is an error of its own and not a request
    // to clear the title.
    EXPECT_EQ(form.Action(u"Title", 2, &none, &ret).GetLastCode(), ze_ErrPropertyValueNull);
    EXPECT_EQ(form.Action(u"Nothing", 1, nullptr, &ret).GetLastCode(), ze_ErrNoProperty);
    EXPECT_EQ(form.Action(u"Nothing", 3, nullptr, &ret).GetLastCode(), ze_ErrNoMethod);
    // Set directly, an unknown property passes without a message, unlike the read through Action
    // above.
    EXPECT_EQ(form.SetProperty(&context, u"Nothing", nullptr, ret).Count(), 0);
    Ze_VariantList title;
    title.Add(Ze_Variant(u"T"));
    EXPECT_EQ(form.Action(u"Title", 2, &title, &ret).GetLastCode(), 0);
    EXPECT_EQ(form.Action(u"Title", 1, nullptr, &ret).GetLastCode(), 0);
    EXPECT_EQ(Utf8(ret.ToString()), "T");
}

TEST_F(FormComponentTest, CloseAnswersTheEndOfTheScriptThroughTheWindowContext) {
    Ze_Variant ret(u"done");
    // The code is not 0 although nothing failed: it tells that the script ends here, so callers
    // must not take it for an error.
    EXPECT_EQ(form.Action(u"Close", 3, nullptr, &ret).GetLastCode(), ze_EndScript);
    EXPECT_EQ(context.closeCalls, 1);
    // Reading Close as a property closes the form too.
    EXPECT_EQ(form.Action(u"close", 1, nullptr, &ret).GetLastCode(), ze_EndScript);
    EXPECT_EQ(context.closeCalls, 2);

    Ze_Form lonely;
    // With no context there is nothing to close, and the answer is a plain 0 that does not end the
    // script.
    EXPECT_EQ(lonely.Action(u"Close", 3, nullptr, &ret).GetLastCode(), 0);
}

TEST_F(FormComponentTest, LoadEnvBindsEventsAndIgnoresTheRest) {
    const Ze_NamedStrList attrs = Attributes({{u"id", u"renamed"},
                                              {u"tabindex", u"3"},
                                              {u"OnLoadCompleted", u"form_loaded"},
                                              {u"onfoo", u"x"},
                                              {u"Foo", u"y"},
                                              {u"Title", u"From attributes"},
                                              {u"OnActivate", u"form_active"}});
    // Neither the unknown names onfoo and Foo nor the attributes that are passed over leave a
    // message.
    EXPECT_EQ(form.LoadEnv(&attrs).Count(), 0);
    // The id attribute said "renamed", yet the form keeps the id it had.
    EXPECT_EQ(Utf8(form.GetID()), "form");
    EXPECT_EQ(Utf8(form.GetTitle()), "From attributes");
    (void)form.FireEvent(1, nullptr, nullptr);
    (void)form.FireEvent(ZE_EVENT_ONACTIVATE, nullptr, nullptr);
    ASSERT_EQ(context.events.size(), 2u);
    EXPECT_EQ(Utf8(context.events[0].functionName), "form_loaded");
    EXPECT_EQ(Utf8(context.events[1].functionName), "form_active");
}

TEST_F(FormComponentTest, GeometryBeforeCreationTouchesNoWindow) {
    Ze_Form fresh;
    osl::RECT start{0, 0, 100, 20};
    fresh.SetRect(start);
    EXPECT_EQ(fresh.SetProperty(nullptr, u"Left", nullptr, Ze_Variant(10)).GetLastCode(), 0);
    const osl::RECT r = fresh.GetRect();
    // Setting Left moves the rectangle and keeps its width of 100, so the right edge goes from 100
    // to 110.
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{10, 0, 110, 20}));
    EXPECT_EQ(fresh.GetHandle(), nullptr);
}

TEST_F(FormComponentTest, APopupFormFirstTakesItsWindowsPlace) {
    // The user moved the popup window; the stored rectangle is stale.
    osl::MoveWindow(context.window, 40, 50, 320, 240, osl::TRUE);
    osl::RECT stale{0, 0, 320, 240};
    form.SetRect(stale);
    // Only Left is set, yet Top becomes 50: the form takes over its window's place before it
    // applies the new value. Had it started from the stale rectangle, Top would be 0 and the
    // window would jump.
    EXPECT_EQ(form.SetProperty(&context, u"Left", nullptr, Ze_Variant(60)).GetLastCode(), 0);
    EXPECT_EQ(form.GetTop(), 50);
    EXPECT_EQ(form.GetLeft(), 60);
}

TEST_F(FormComponentTest, FormIsItsOwnContainerAndAttachesTheContextsWindow) {
    EXPECT_EQ(form.GetSelfContainer(), &context);
    EXPECT_EQ(form.GetHandle(), context.window);
    // Holding the window's handle does not yet make the form count as initialised.
    EXPECT_EQ(form.IsInit(), 0);
    Ze_NamedStrList cache;
    EXPECT_EQ(form.ReqCache(cache).GetLastCode(), 0);
}

}  // namespace
