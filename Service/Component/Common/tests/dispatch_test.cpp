// The component tables and the common property and method dispatch: name
// lookups in any case, reading and writing common properties by name
// through a plug-in component, colours and borders from form texts, and
// the codes of failed calls.
#include "context_test_support.h"
#include "ze_component_codes.h"

namespace {

// A component that registers no tables.
class BareComponent : public Ze_Component {
public:
    // The overrides here do nothing and answer success, so what the test sees comes from the
    // lookups and bind properties of Ze_Component.
    Ze_Result GetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant&) override { return {}; }
    Ze_Result SetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, const Ze_Variant&) override {
        return {};
    }
    Ze_Result CreateComponent(const char16_t*, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) override {
        // Calls the base's one-argument overload by its qualified name, because the five-argument
        // override hides it in this class.
        return Ze_Component::CreateComponent(nullptr);
    }
    Ze_Result Action(const char16_t*, int, const Ze_VariantList*, Ze_Variant*) override { return {}; }
};

// Reads a property by name and returns it as text. A failed read is recorded as a test failure
// naming the property, but the text is still returned, so the caller's comparison runs too.
Ze_WString Read(Ze_Component& component, const char16_t* name) {
    Ze_Variant out;
    EXPECT_EQ(component.GetProperty(nullptr, name, nullptr, out).GetLastCode(), 0) << Utf8(name);
    return out.ToString();
}

class DispatchTest : public FormTest {};

TEST(ComponentTables, EmptyTablesFindNothing) {
    BareComponent bare;
    // Not found is -1 and not 0, because 0 is a valid property id and a valid event row.
    EXPECT_EQ(bare.FindProperty(u"Left", 1), -1);
    EXPECT_EQ(bare.FindMethod(u"SetFocus"), -1);
    EXPECT_EQ(bare.FindEvent(u"OnClick"), -1);
    EXPECT_EQ(bare.GetDefaultProp(), nullptr);
    EXPECT_EQ(Utf8(bare.FindProperty(99901)), "Unknown Property");
    // Empty as long as the component is unbound. Once dataset and column are both named, the bind
    // property is "Text", even though this component has no default property.
    EXPECT_TRUE(bare.GetBindPropertyID().IsEmpty());
    (void)bare.SetDatasetID(Ze_Variant(u"ds"));
    (void)bare.SetBindColumn(Ze_Variant(u"col"));
    EXPECT_EQ(Utf8(bare.GetBindPropertyID()), "Text");
}

TEST_F(DispatchTest, LookupsIgnoreCaseAndAnswerRowIndexesForEvents) {
    ComponentPtr c = Make(u"edit1", Attributes({}));
    EXPECT_EQ(c->FindProperty(u"left", 1), ZE_PROP_LEFT);
    EXPECT_EQ(c->FindProperty(u"CAPTION", 1), 0);  // an own id 0 is found
    EXPECT_EQ(c->FindMethod(u"setfocus"), ZE_METHOD_SETFOCUS);
    // For events the answer is the row in the table, not the event's code; for properties and
    // methods it is the id.
    EXPECT_EQ(c->FindEvent(ZE_EVENT_ONCLICK), 0);
    EXPECT_EQ(c->FindEvent(u"onkeydown"), 1);
    EXPECT_EQ(Utf8(c->GetDefaultProp()), "Text");
    // Without the default bind, and with no bind property named, both the default property and the
    // bind property are absent.
    c->SetUseDefaultBind(0);
    EXPECT_EQ(c->GetDefaultProp(), nullptr);
    EXPECT_EQ(c->FindBindProperty(), -1);
}

// Written and read-back texts are kept apart because many values come back in a normalised form.
struct PropertyCase {
    const char16_t* name;
    const char16_t* written;
    const char* readBack;
};

TEST_F(DispatchTest, CommonPropertiesReadBackWhatWasWritten) {
    // An unknown border becomes FLAT, and of the texts here only "true" and "1" count as true, so
    // "yes" reads as 0. "#FF0000" reads as 255 because a COLORREF holds red in its lowest byte. An
    // expression reads back as its source without the prefix, "1+1" and not 2.
    const PropertyCase cases[] = {
        {u"Left", u"10", "10"},           {u"Width", u"55", "55"},
        {u"Border", u"sunken", "sunken"}, {u"Border", u"double", "FLAT"},
        {u"Border", u"", "FLAT"},         {u"Visible", u"true", "1"},
        {u"Visible", u"yes", "0"},        {u"Enable", u"1", "1"},
        {u"Redraw", u"FALSE", "0"},       {u"Text", u"hello", "hello"},
        {u"ToolTipText", u"tip", "tip"},  {u"Color", u"#FF0000", "255"},
        {u"Color", u"expr:1+1", "1+1"},   {u"BKColor", u"script:pick()", "pick()"},
        {u"Color", u"red", "255"},        {u"Font", u"Tahoma,9,Bold", "Tahoma,9,Bold"},
        {u"FontName", u"Arial", "Arial"}, {u"Caption", u"own", "own"},
    };
    for (const PropertyCase& c : cases) {
        // A new component for each row, since Border, Visible and Color occur several times and a
        // value left from one case could hide a failure in the next.
        ComponentPtr component = Make(u"c1", Attributes({}));
        EXPECT_EQ(component->SetProperty(&context, c.name, nullptr, Ze_Variant(c.written)).GetLastCode(), 0)
            << Utf8(c.name);
        EXPECT_EQ(Utf8(Read(*component, c.name)), c.readBack) << Utf8(c.name) << " = " << Utf8(c.written);
    }
}

TEST_F(DispatchTest, BorderCodesFollowTheText) {
    const std::pair<const char16_t*, int> cases[] = {
        {u"none", 0}, {u"FLAT", 1}, {u"Raised", 2}, {u"sunken", 3}, {u"DEFAULT", 4}, {u"double", 1}, {u"x", 1},
    };
    // One component for all the texts, so "double", coming after DEFAULT (4), also shows that an
    // unknown text sets 1 and does not keep the code before it.
    ComponentPtr c = Make(u"c1", Attributes({}));
    for (const auto& [text, code] : cases) {
        c->SetBorder(Ze_Variant(text));
        EXPECT_EQ(c->GetBorder(), code) << Utf8(text);
    }
}

TEST_F(DispatchTest, ColourTextsFromFormsNeverCrashAndClamp) {
    ComponentPtr c = Make(u"c1", Attributes({}));
    // Numbers out of range, broken hex, a misspelt colour name, and expressions that are empty or
    // cannot be parsed.
    const char16_t* texts[] = {
        u"1e20",      u"99999999999999999999", u"#12G456", u"#", u"fuchia", u"-1abc", u"expr:", u"script:", u"EXPR:((",
        u"0x7fffffff"};
    for (const char16_t* text : texts) {
        // GetColor follows each write because that is where an expression is evaluated. Its value
        // does not matter here; reading the property must still answer 0.
        c->SetColor(Ze_Variant(text));
        (void)c->GetColor();
        Ze_Variant out;
        EXPECT_EQ(c->GetProperty(out, ZE_PROP_COLOR).GetLastCode(), 0) << Utf8(text);
    }
    c->SetBKColor(Ze_Variant(u"1e20"));
    // The cast lets the colour be compared as unsigned: with all 32 bits set, the same value would
    // be -1 as an int.
    EXPECT_EQ(static_cast<unsigned>(c->GetBKColor()), 0xFFFFFFFFu);  // held to the top of the range
}

TEST_F(DispatchTest, UnsetColoursComeFromTheFormThenTheContext) {
    ComponentPtr c = Make(u"c1", Attributes({}));
    EXPECT_EQ(c->GetRealBKColor(), static_cast<int>(context.GetDefaultBKColor()));
    // The form's colour is set after the component was created and still takes effect, so the
    // fallback is worked out when the colour is read and not copied at creation.
    form.SetBKColor(Ze_Variant(u"#00FF00"));
    EXPECT_EQ(c->GetRealBKColor(), 0x0000FF00);
    c->SetBKColor(Ze_Variant(u"#0000FF"));
    // "#0000FF" is blue, which a COLORREF holds in its third byte, hence 0x00FF0000.
    EXPECT_EQ(c->GetRealBKColor(), 0x00FF0000);
    // Writing -1 clears the component's own colour. Reading the property by name then gives the
    // form's green, 0x00FF00 or 65280, and not -1.
    c->SetBKColor(Ze_Variant(u"-1"));
    EXPECT_EQ(Utf8(Read(*c, u"BKColor")), "65280");
}

TEST_F(DispatchTest, ExpressionColoursAreEvaluatedOnEveryRead) {
    ComponentPtr c = Make(u"c1", Attributes({}));
    c->SetColor(Ze_Variant(u"expr:255"));
    EXPECT_EQ(c->GetColor(), 255);
    // The property gives the expression's text, while GetColor gives its result. Both read 255
    // here only because the expression is a plain number.
    EXPECT_EQ(Utf8(Read(*c, u"Color")), "255");
    // The prefix is taken in any case, and a string result is read as a colour text, so "#00FF00"
    // becomes 0x0000FF00.
    c->SetColor(Ze_Variant(u"EXPR:\"#00FF00\""));
    EXPECT_EQ(c->GetColor(), 0x0000FF00);
    EXPECT_EQ(c->IsChangedExprValue(), 0);
}

TEST_F(DispatchTest, FailedCallsCarryTheirCodes) {
    ComponentPtr c = Make(u"c1", Attributes({}));
    EXPECT_EQ(MessageCodes(c->SetID(u"")), std::vector<int>{ze_ErrComponentIdNull});
    EXPECT_EQ(MessageCodes(c->SetID(nullptr)), std::vector<int>{ze_ErrComponentIdNull});
    // Both refused writes left the old id in place.
    EXPECT_EQ(Utf8(c->GetID()), "c1");

    Ze_Variant ret;
    // Failures are stacked: the lookup gives the cause first, then the call adds that it failed.
    EXPECT_EQ(MessageCodes(c->CallMethod(&context, u"Explode", nullptr, ret)),
              (std::vector<int>{ze_ErrNoMethod, ze_ErrMethodCall}));
    // The qualified name calls the base's Action directly, past any override in the plug-in's
    // component.
    EXPECT_EQ(MessageCodes(c->Ze_Component::Action(nullptr, nullptr, &ret)),
              (std::vector<int>{ze_ErrActionNameNull, ze_ErrMethodCall}));

    Ze_VariantList one;
    one.Add(Ze_Variant(u"Tahoma"));
    // One argument is too few for either method, and the check reports the count alone, without
    // the general method-call code.
    EXPECT_EQ(MessageCodes(c->CallMethod(&context, u"SetFont", &one, ret)), std::vector<int>{ze_ErrArgumentCount});
    EXPECT_EQ(MessageCodes(c->CallMethod(&context, u"MoveWindow", &one, ret)), std::vector<int>{ze_ErrArgumentCount});

    Ze_Variant out;
    // The property is unknown to this read by id. The next line is the same for a write, where the
    // value passed plays no part.
    EXPECT_EQ(MessageCodes(c->GetProperty(out, ZE_PROP_ALIGN)), std::vector<int>{ze_ErrNoProperty});
    EXPECT_EQ(MessageCodes(c->SetProperty(out, ZE_PROP_DISPLAYFONTNAME)), std::vector<int>{ze_ErrNoProperty});
    // An empty font text is refused with a bare -1 and not with one of the named codes.
    EXPECT_EQ(c->SetProperty(Ze_Variant(u""), ZE_PROP_FONT).GetLastCode(), -1);
}

TEST_F(DispatchTest, CommonMethodsRun) {
    ComponentPtr c = Make(u"c1", Attributes({}));
    Ze_Variant ret;
    Ze_VariantList font;
    font.Add(Ze_Variant(u"Tahoma"));
    font.Add(Ze_Variant(9));
    EXPECT_EQ(c->CallMethod(&context, u"SetFont", &font, ret).GetLastCode(), 0);
    // The method stores its arguments in the same comma-separated form as the Font property reads.
    EXPECT_EQ(Utf8(Read(*c, u"Font")), "Tahoma,9");

    Ze_VariantList place;
    for (int v : {5, 6, 70, 80})
        place.Add(Ze_Variant(v));
    EXPECT_EQ(c->CallMethod(&context, u"MoveWindow", &place, ret).GetLastCode(), 0);
    const osl::RECT r = c->GetRect();
    // The arguments are left, top, width and height, so right is 5 + 70 = 75 and bottom is 6 + 80
    // = 86.
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{5, 6, 75, 86}));
    // The component is live, so the context hears of the move. During initialisation the same
    // extent stays 0.
    EXPECT_EQ(context.GetExtentRight(), 75);

    EXPECT_EQ(c->CallMethod(&context, u"IsComposite", nullptr, ret).GetLastCode(), 0);
    EXPECT_EQ(Utf8(ret.ToString()), "FALSE");
    EXPECT_EQ(c->CallMethod(&context, u"GetForm", nullptr, ret).GetLastCode(), 0);
    // An ASSERT because the next line dereferences the object.
    ASSERT_NE(ret.GetConstObject(), nullptr);
    EXPECT_EQ(Utf8(ret.GetConstObject()->GetID()), "form");
    EXPECT_EQ(c->CallMethod(&context, u"Reset", nullptr, ret).GetLastCode(), 0);
}

TEST_F(DispatchTest, IdIsWrittenOnlyAtDesignTime) {
    ComponentPtr c = Make(u"c1", Attributes({}));
    // The write answers 0 although it is ignored outside design time, so the code does not show
    // whether the id changed.
    EXPECT_EQ(c->SetProperty(Ze_Variant(u"renamed"), ZE_PROP_ID).GetLastCode(), 0);
    EXPECT_EQ(Utf8(c->GetID()), "c1");
}

}  // namespace
