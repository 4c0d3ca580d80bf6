// Creating components from the attributes of their form element through
// the module loader: ids, geometry and event bindings, the messages that
// misspelt attributes leave while creation goes on, writes made while the
// component is initialising, and firing events before and after the
// native window exists.
#include "context_test_support.h"
#include "osl/ui/window.h"
#include "ze_component_codes.h"

namespace {

// Adds nothing to FormTest; it just gives these tests their own suite name.
class CreateTest : public FormTest {};

// Attribute names match in any case, for properties and events alike: "ONKEYDOWN" raises no
// message. An event attribute's value is the name of the handler function.
TEST_F(CreateTest, AttributesSetIdGeometryAndBindEvents) {
    Ze_Result created;
    ComponentPtr c = Make(u"edit1",
                          Attributes({{u"id", u"edit1"},
                                      {u"left", u"12"},
                                      {u"width", u"40"},
                                      {u"onclick", u"edit1_click"},
                                      {u"ONKEYDOWN", u"edit1_key"}}),
                          &created);
    EXPECT_EQ(created.GetLastCode(), 0);
    EXPECT_EQ(created.Count(), 0);
    EXPECT_EQ(c->GetLeft(), 12);
    EXPECT_EQ(c->GetWidth(), 40);
    ASSERT_NE(c->GetHandle(), nullptr);
    osl::RECT r{};
    osl::GetWindowRect(static_cast<osl::HWND>(const_cast<void*>(c->GetHandle())), &r);
    // GetWindowRect answers in screen coordinates, so the width is compared as a difference and
    // the left edge is not compared with 12.
    EXPECT_EQ(r.right - r.left, 40);

    Ze_Variant ret;
    // Calling the method fires OnClick, and the context records the handler name from the
    // attribute together with the component's id.
    EXPECT_EQ(c->CallMethod(&context, u"Click", nullptr, ret).GetLastCode(), 0);
    ASSERT_EQ(context.events.size(), 1u);
    EXPECT_EQ(Utf8(context.events[0].functionName), "edit1_click");
    EXPECT_EQ(Utf8(context.events[0].sender), "edit1");
}

TEST_F(CreateTest, MisspeltAttributeLeavesMessagesAndCreationGoesOn) {
    Ze_Result created;
    ComponentPtr c = Make(u"edit1", Attributes({{u"lef", u"5"}, {u"on", u"f"}}), &created);
    EXPECT_EQ(created.GetLastCode(), 0);
    // The last code is 0 although four messages are left, so a caller has to look at the message
    // list to notice misspelt attributes.
    EXPECT_EQ(MessageCodes(created),
              (std::vector<int>{ze_ErrNoProperty, ze_ErrNoEvent, ze_ErrNoEvent, ze_WarnAttributes}));
    EXPECT_NE(c->GetHandle(), nullptr);
}

// The misspelt "lef" is the same as above, but a valid event attribute follows it and the list
// ends up empty. Which messages survive therefore depends on the order of the attributes.
TEST_F(CreateTest, ALaterEventAttributeClearsEarlierMessages) {
    Ze_Result created;
    ComponentPtr c = Make(u"edit1", Attributes({{u"lef", u"5"}, {u"onclick", u"f"}}), &created);
    EXPECT_EQ(created.Count(), 0);
}

TEST_F(CreateTest, EmptyIdEndsCreation) {
    Ze_Result created;
    ComponentPtr c = Make(u"", Attributes({}), &created);
    // Make still returns the component object, but creation stopped before the native window was
    // made.
    EXPECT_EQ(MessageCodes(created), std::vector<int>{ze_ErrComponentIdNull});
    EXPECT_EQ(c->GetHandle(), nullptr);
}

TEST_F(CreateTest, InitialisingWritesOnlyStore) {
    // Built by hand because Make would also create the component. With InitObject alone it stays
    // in the initialising state. release() hands the ownership over to the ComponentPtr.
    ComponentPtr c(FixturePlugin::Get().Create().release());
    (void)c->InitObject(&context);
    ASSERT_EQ(c->IsInit(), 1);
    (void)c->SetProperty(&context, u"Width", nullptr, Ze_Variant(100));
    (void)c->SetProperty(&context, u"Height", nullptr, Ze_Variant(20));
    (void)c->SetProperty(&context, u"Left", nullptr, Ze_Variant(10));
    const osl::RECT r = c->GetRect();
    // Right is 10 + 100 = 110 and bottom is 0 + 20 = 20, as the top was never written.
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{10, 0, 110, 20}));
    EXPECT_EQ(c->GetHandle(), nullptr);
    EXPECT_EQ(context.GetExtentRight(), 0);  // the context was not told of a move
    // Firing while initialising answers 0, yet the context records no event.
    EXPECT_EQ(c->FireEvent(ZE_EVENT_ONCLICK, nullptr, nullptr).GetLastCode(), 0);
    EXPECT_TRUE(context.events.empty());
}

TEST_F(CreateTest, EventsWithoutHandlerStillReachTheContext) {
    ComponentPtr c = Make(u"b1", Attributes({}));
    Ze_Variant ret;
    // The context's prepared answer must come back through ret, even though no handler is named.
    context.answers[ZE_EVENT_ONCLICK] = Ze_Variant(7);
    EXPECT_EQ(c->FireEvent(ZE_EVENT_ONCLICK, nullptr, &ret).GetLastCode(), 0);
    ASSERT_EQ(context.events.size(), 1u);
    EXPECT_TRUE(context.events[0].functionName.IsEmpty());
    EXPECT_EQ(ret.ToInteger(), 7);
    // This event is not in the component's table, so the lookup fails first and the firing adds
    // its own code.
    const Ze_Result missing = c->FireEvent(ZE_EVENT_ONEXPAND, nullptr, nullptr);
    EXPECT_EQ(MessageCodes(missing), (std::vector<int>{ze_ErrNoEvent, ze_ErrFireEvent}));
}

// A new attribute list (a sub-form host takes each sub-form's form
// attributes) binds only its own handlers: a handler of the old list must
// not name whatever attribute of the new list sits at its place.
TEST_F(CreateTest, ANewAttributeListBindsOnlyItsOwnHandlers) {
    // The old onclick and the new onchanged are both first in their lists. If the old position
    // were kept, OnClick would wrongly name "new_changed".
    ComponentPtr c = Make(u"b1", Attributes({{u"onclick", u"old_click"}, {u"onkeydown", u"old_key"}}));
    const Ze_NamedStrList replaced = Attributes({{u"onchanged", u"new_changed"}, {u"onkeydown", u"new_key"}});
    (void)c->LoadEnv(&replaced);
    // Fired in this order, so the records below are OnClick, OnChanged and OnKeyDown. OnClick has
    // lost its handler but still reaches the context, with an empty name.
    for (const int event : {ZE_EVENT_ONCLICK, ZE_EVENT_ONCHANGED, ZE_EVENT_ONKEYDOWN})
        (void)c->FireEvent(event, nullptr, nullptr);
    ASSERT_EQ(context.events.size(), 3u);
    EXPECT_EQ(Utf8(context.events[0].functionName), "");
    EXPECT_EQ(Utf8(context.events[1].functionName), "new_changed");
    EXPECT_EQ(Utf8(context.events[2].functionName), "new_key");
}

TEST_F(CreateTest, DestroyingTakesTheWindowAndIsSafeTwice) {
    ComponentPtr c = Make(u"b1", Attributes({}));
    // The handle is read before the destruction so that the window can still be asked about
    // afterwards.
    const auto window = static_cast<osl::HWND>(const_cast<void*>(c->GetHandle()));
    ASSERT_TRUE(osl::IsWindow(window));
    EXPECT_EQ(c->SuperDestroyComponent().GetLastCode(), 0);
    EXPECT_FALSE(osl::IsWindow(window));
    // A second destruction finds nothing left to do and answers 0.
    EXPECT_EQ(c->SuperDestroyComponent().GetLastCode(), 0);
}

TEST_F(CreateTest, BindingNamesAreStoredUntilLive) {
    ComponentPtr c = Make(u"e1", Attributes({{u"BindDataset", u"ds"}, {u"Column", u"name"}}));
    EXPECT_EQ(Utf8(c->GetDatasetID()), "ds");
    EXPECT_EQ(Utf8(c->GetBindColumn()), "name");
    // No attribute names the bound property; it comes from the component's default property.
    EXPECT_EQ(Utf8(c->GetBindPropertyID()), "Text");
    EXPECT_EQ(c->SetProperty(&context, u"BindDataset", nullptr, Ze_Variant(u"other")).GetLastCode(), 0);
    EXPECT_EQ(Utf8(c->GetDatasetID()), "other");
}

TEST_F(CreateTest, NothingAFormSaysCrashesCreation) {
    // 5000 nines, far beyond the range of any integer, used as a border and as a colour.
    const Ze_WString longText(u'9', 5000);
    Ze_Result created;
    ComponentPtr c = Make(u"odd",
                          Attributes({{u"", u""},
                                      {u"left", u"99999999999999999999"},
                                      {u"width", u"2147483647"},
                                      {u"top", u"-2147483648"},
                                      {u"height", u"-2147483648"},
                                      {u"font", u",,,,,,"},
                                      {u"fontsize", u"1e300"},
                                      {u"border", longText},
                                      {u"color", u"expr:((("},
                                      {u"bkcolor", longText},
                                      {u"visible", u""},
                                      {u"o", u"x"}}),
                          &created);
    EXPECT_EQ(created.GetLastCode(), 0);
    EXPECT_NE(c->GetHandle(), nullptr);
    Ze_Variant out;
    // Runs through the ids from left to tooltip by number and discards the values: the reads
    // merely have to survive the odd input.
    for (int id = ZE_PROP_LEFT; id <= ZE_PROP_TOOLTIPTEXT; ++id)
        (void)c->GetProperty(out, id);
    // The width is 2147483647, so adding it to a positive left edge would wrap a plain int below
    // the left edge. The right edge must be held at the limit instead.
    EXPECT_GE(c->GetRight(), c->GetLeft());
    // 0x110000 is one past the last Unicode code point, 0x10FFFF, so nothing is inserted. The next
    // line sends a backspace (8) to an empty text, which stays empty.
    EXPECT_EQ(Utf8(c->GetAfterText(u"ab", 0x110000, 1, 1)), "ab");
    EXPECT_EQ(Utf8(c->GetAfterText(u"", 8, -1, -1)), "");
}

}  // namespace
