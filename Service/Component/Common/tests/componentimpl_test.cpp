// The component template layer with a small probe component: names reach
// table rows in any case, unknown names and missing values give their
// codes, a write the component completes with 9999 never reaches the base,
// methods fall back to the base, and creation and destruction drive the
// native part, the contents document and the initialising state.
#include <iterator>
#include <string>
#include <vector>

#include "context_test_support.h"
#include "osl/ui/window.h"
#include "ze_component_codes.h"
#include "ze_componentimpl.h"
#include "ze_context_codes.h"
#include "ze_xmldom.h"

namespace {

// Property and method ids may both be 0 because each kind has its own table. Zero is a valid id,
// so a lookup must not take it for "not found".
constexpr int kMode = 0;
constexpr int kRun = 0;
constexpr int kWrongArgs = 6;
constexpr int kUnknownToBase = 7;

// Lookup takes the first row whose name matches, so the order matters. The second "MODE" row
// carries the width's id on purpose: a lookup that landed there would change the width, which the
// name test checks at its end.
constexpr tag_ZE_PROPINFO kProps[] = {
    {ZE_PROP_ID, u"Id", -1, 0, 0, 1, u"", u"", 0, u"ID Property"},
    {ZE_PROP_WIDTH, u"Width", -1, 0, 0, 0, u"", u"0", 0, u"WIDTH Property"},
    {ZE_PROP_TEXT, u"Text", 1, 0, 0, 1, u"", u"", 0, u"TEXT Property"},
    {kMode, u"Mode", -1, 0, 0, 1, u"", u"", 0, u"MODE Property"},
    // A second row of the same name is never reached.
    {ZE_PROP_WIDTH, u"MODE", -1, 0, 0, 0, u"", u"", 0, u"MODE Property"},
};
// Click and Nothing are both left to the base by the probe. The base knows the first id and not
// the second, which covers both outcomes of the fallback.
constexpr tag_ZE_DATAINFO kMethods[] = {
    {ZE_METHOD_CLICK, u"Click", 0, 0, u"Click()"},
    {kRun, u"Run", 1, 0, u"Run(value)"},
    {kWrongArgs, u"Wrong", 0, 0, u"Wrong()"},
    {kUnknownToBase, u"Nothing", 0, 0, u"Nothing()"},
};
constexpr tag_ZE_EVENTINFO kEvents[] = {{ZE_EVENT_ONCLICK, u"OnClick", -1, 0, 0, u"OnClick(obj)"}};

constexpr char16_t kProbeClass[] = u"TemplateProbeWindow";

// Each override steers the template layer by its answer. An empty result means handled, -1 leaves
// a property to the base, ze_ByIdPropertyDone ends a write at once, and ze_ByIdNotHandled leaves a
// method to the base. Tests change the public fields to pick the answers and read them to see what
// arrived.
class Probe : public Ze_ComponentImpl<Probe> {
public:
    explicit Probe(int style = ZE_COMSTYLE_WINDOW) {
        (void)SetComponentStyle(style);
        InitComponentData(kProps, static_cast<int>(std::size(kProps)), kMethods, static_cast<int>(std::size(kMethods)),
                          kEvents, static_cast<int>(std::size(kEvents)));
    }

    Ze_Result SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) override {
        if (id == kMode) {
            mode = value.ToString();
            return {};
        }
        // With swallowText set, the text is neither stored here nor passed on. Otherwise the write
        // falls through to -1 and the base stores it.
        if (id == ZE_PROP_TEXT && swallowText)
            return Ze_Result(ze_ByIdPropertyDone);
        return Ze_Result(-1);
    }
    Ze_Result GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) override {
        if (id != kMode)
            return Ze_Result(-1);
        out = mode;
        return {};
    }
    // Run logs its first argument, or "-" when the list is null or has no first item, so the log
    // shows both how often it was called and with what.
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant*) override {
        if (id == kRun) {
            const Ze_Variant* first = args != nullptr ? args->GetItem(0) : nullptr;
            runs.push_back(first != nullptr ? Utf8(first->ToString()) : std::string("-"));
            return {};
        }
        // An error code other than ze_ByIdNotHandled must go back to the caller unchanged and must
        // not trigger the fallback to the base.
        if (id == kWrongArgs)
            return Ze_Result(ze_ErrArgumentCount);
        return Ze_Result(ze_ByIdNotHandled);
    }
    // The handle is cleared first, so a refused creation leaves null and not an old value. For a
    // WS_CHILD window the menu parameter holds the control id, hence the cast through intptr_t to
    // HMENU.
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override {
        window = nullptr;
        if (!makeWindow)
            return Ze_Result(-1);
        window =
            osl::CreateWindowEx(0, kProbeClass, u"", osl::WS_CHILD, 0, 0, 10, 10, GetParentWnd(),
                                reinterpret_cast<osl::HMENU>(static_cast<std::intptr_t>(controlId)), nullptr, nullptr);
        return {};
    }
    // Only answers; it never destroys the window itself. When the window is gone after
    // DestroyComponent, the base must have done it.
    Ze_Result DestroyNativeWindow() override { return Ze_Result(destroyAnswer); }
    Ze_Result OnAfterCreate() override {
        ++afterCreate;
        return {};
    }

    Ze_WString mode;
    bool swallowText = false;
    // False makes CreateNativeWindow fail with -1, which matters for the windowed style alone.
    bool makeWindow = true;
    int destroyAnswer = 0;
    int afterCreate = 0;
    std::vector<std::string> runs;
};

class ComponentImplTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        osl::WNDCLASS existing{};
        // Window classes stay registered for the whole process while SetUp runs before each test,
        // so the class is registered only if an earlier test has not done so.
        if (!osl::GetClassInfo(nullptr, kProbeClass, &existing)) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &osl::DefWindowProc;
            wc.lpszClassName = kProbeClass;
            osl::RegisterClass(&wc);
        }
        (void)probe.InitObject(&context);
    }
    // The probe goes first, while the context it was given in InitObject is still set up. Some
    // tests have already destroyed it by then, so this can be a second call.
    void TearDown() override {
        (void)probe.DestroyComponent();
        FormTest::TearDown();
    }
    // The attribute list is null, so no event has a handler name and properties keep their
    // defaults unless a test writes them.
    Ze_Result Create(const Ze_DOMElement* element = nullptr) {
        return probe.SuperCreateComponent(u"p1", nullptr, element, 7, 0);
    }
    // The kind says how the name is used: 1 reads, 2 writes, 3 calls. The values become the
    // argument list, and an empty vector gives an empty list, not a null one.
    Ze_Result ActionWith(const char16_t* name, int kind, std::vector<const char16_t*> values, Ze_Variant* ret) {
        Ze_VariantList args;
        for (const char16_t* v : values)
            args.Add(Ze_Variant(v));
        return probe.Action(name, kind, &args, ret);
    }

    Probe probe;
};

TEST_F(ComponentImplTest, NamesReachTheFirstRowInAnyCase) {
    ASSERT_EQ(Create().GetLastCode(), 0);
    for (const char16_t* name : {u"mode", u"MODE", u"Mode"}) {
        // The name doubles as the value, so each pass writes a different text and a stale value
        // from the pass before would show.
        ASSERT_EQ(probe.SetProperty(&context, name, nullptr, Ze_Variant(name)).GetLastCode(), 0);
        Ze_Variant out;
        ASSERT_EQ(probe.GetProperty(&context, u"mOdE", nullptr, out).GetLastCode(), 0);
        EXPECT_EQ(Utf8(out.ToString()), Utf8(Ze_WString(name)));
    }
    EXPECT_EQ(probe.GetWidth(), 0);  // the second "MODE" row was never used
}

TEST_F(ComponentImplTest, IdsTheComponentLeavesGoToTheBase) {
    ASSERT_EQ(Create().GetLastCode(), 0);
    // SetPropertyById answers -1 for this id, so the base stores the width. The text "33" is read
    // back as the number 33.
    EXPECT_EQ(probe.SetProperty(&context, u"width", nullptr, Ze_Variant(u"33")).GetLastCode(), 0);
    Ze_Variant out;
    EXPECT_EQ(probe.GetProperty(&context, u"WIDTH", nullptr, out).GetLastCode(), 0);
    EXPECT_EQ(out.ToInteger(), 33);
}

TEST_F(ComponentImplTest, FailuresCarryTheirCodes) {
    ASSERT_EQ(Create().GetLastCode(), 0);
    Ze_Variant out;
    Ze_VariantList empty;
    struct Case {
        const char* what;
        Ze_Result result;
        std::vector<int> codes;
    };
    // The calls run in order while the array is built, before any result is checked. A write to
    // "Colour" is tried as a property and then as a method, so it carries both codes; a plain call
    // tries methods alone and carries one.
    const Case cases[] = {
        {"unknown write", probe.SetProperty(&context, u"Colour", nullptr, Ze_Variant(1)), {ze_ErrNoProperty}},
        {"unknown read", probe.GetProperty(&context, u"Colour", nullptr, out), {ze_ErrNoProperty}},
        {"write without list", probe.Action(u"Mode", 2, nullptr, &out), {ze_ErrPropertyValueNull, ze_ErrNoProperty}},
        {"write with empty list", probe.Action(u"Mode", 2, &empty, &out), {ze_ErrPropertyValueNull, ze_ErrNoProperty}},
        {"write of neither", ActionWith(u"Colour", 2, {u"x"}, &out), {ze_ErrNoProperty, ze_ErrNoMethod}},
        {"call of unknown", ActionWith(u"Colour", 3, {}, &out), {ze_ErrNoMethod}},
        {"null name", probe.Action(nullptr, 1, nullptr, &out), {ze_ErrActionNameNull}},
        {"wrong arguments", ActionWith(u"wrong", 3, {}, &out), {ze_ErrArgumentCount}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageCodes(c.result), c.codes) << c.what;
    // The two writes to Mode without a value failed before reaching SetPropertyById, so nothing
    // was stored.
    EXPECT_TRUE(probe.mode.IsEmpty());
}

TEST_F(ComponentImplTest, AWriteAnswered9999StopsThere) {
    ASSERT_EQ(Create().GetLastCode(), 0);
    (void)probe.SetProperty(&context, u"Text", nullptr, Ze_Variant(u"before"));
    // Set only after "before" has reached the base, so that the base has an old text to keep.
    probe.swallowText = true;
    const Ze_Result r = probe.SetProperty(&context, u"text", nullptr, Ze_Variant(u"after"));
    // The caller sees ze_EndScript with no messages: the write ended early but is not an error.
    EXPECT_EQ(r.GetLastCode(), ze_EndScript);
    EXPECT_EQ(r.Count(), 0);
    EXPECT_EQ(Utf8(probe.GetText()), "before");
}

TEST_F(ComponentImplTest, ActionReadsAndWritesFallBackToMethods) {
    ASSERT_EQ(Create().GetLastCode(), 0);
    Ze_Variant out;
    // No property is called "run", so a read ends up calling the method, here with an empty list,
    // logged as "-". The write below passes its value on as the first argument, logged as "v".
    EXPECT_EQ(ActionWith(u"run", 1, {}, &out).GetLastCode(), 0);
    EXPECT_EQ(ActionWith(u"RUN", 2, {u"v"}, &out).GetLastCode(), 0);
    EXPECT_EQ(probe.runs, (std::vector<std::string>{"-", "v"}));
    // Mode is a property, so this write is done there and never falls back to the methods.
    EXPECT_EQ(ActionWith(u"Mode", 2, {u"m"}, &out).GetLastCode(), 0);
    EXPECT_EQ(Utf8(probe.mode), "m");
    // Left to the base, which does not know the id: nothing happens.
    EXPECT_EQ(MessageCodes(ActionWith(u"Nothing", 3, {}, &out)), std::vector<int>{});
    // The probe does not handle the click, so the base does, firing OnClick. The trail shows the
    // id given at creation and the event's code.
    ASSERT_EQ(ActionWith(u"Click", 3, {}, &out).GetLastCode(), 0);
    EXPECT_EQ(context.EventTrail(), std::vector<std::string>{"p1:99907"});
}

TEST_F(ComponentImplTest, CreationEndsInitialisingAndKeepsContents) {
    Ze_XmlDOM doc;
    const Ze_WString xml(u"<Radio><Item Text=\"a\"/></Radio>");
    ASSERT_EQ(doc.Load(xml, xml.GetLength()), 1);
    EXPECT_EQ(probe.IsInit(), 1);
    // Item 0 is the Radio element. Its child is what makes the component keep a contents document;
    // an element without children leaves it empty.
    ASSERT_EQ(Create(doc.GetItem(0)).GetLastCode(), 0);
    EXPECT_EQ(probe.IsInit(), 0);
    EXPECT_NE(probe.GetHandle(), nullptr);
    EXPECT_EQ(probe.afterCreate, 1);
    EXPECT_EQ(Utf8(probe.GetComponentId()), "p1");
    EXPECT_EQ(probe.GetContentsDocument().Count(), 1);
    (void)probe.DestroyComponent();
    EXPECT_EQ(probe.GetContentsDocument().Count(), 0);
}

TEST_F(ComponentImplTest, ElementWithoutChildrenLeavesContentsEmpty) {
    Ze_XmlDOM doc;
    const Ze_WString xml(u"<Button Text=\"a\"/>");
    ASSERT_EQ(doc.Load(xml, xml.GetLength()), 1);
    ASSERT_EQ(Create(doc.GetItem(0)).GetLastCode(), 0);
    EXPECT_EQ(probe.GetContentsDocument().Count(), 0);
}

TEST_F(ComponentImplTest, WindowedWithoutWindowStaysInitialising) {
    probe.makeWindow = false;
    const Ze_Result r = Create();
    // A windowed component must end up with a handle. Without one, creation stops with its code
    // before OnAfterCreate and the initialising state stays on.
    EXPECT_EQ(MessageCodes(r), std::vector<int>{ze_ErrCreateComponent});
    EXPECT_EQ(probe.IsInit(), 1);
    EXPECT_EQ(probe.afterCreate, 0);
}

TEST_F(ComponentImplTest, WindowlessAndNonVisualNeedNoWindow) {
    for (int style : {ZE_COMSTYLE_WINDOWLESS, ZE_COMSTYLE_NONVISUAL}) {
        // The style is fixed in the constructor, so the fixture's windowed probe cannot serve and
        // each style gets its own, with its own InitObject and DestroyComponent.
        Probe p(style);
        p.makeWindow = false;
        (void)p.InitObject(&context);
        EXPECT_EQ(p.SuperCreateComponent(u"w", nullptr, nullptr, 1, 0).GetLastCode(), 0) << style;
        EXPECT_EQ(p.IsInit(), 0) << style;
        (void)p.DestroyComponent();
    }
}

TEST_F(ComponentImplTest, DestroyRunsTheBaseEvenWhenTheNativePartFails) {
    ASSERT_EQ(Create().GetLastCode(), 0);
    // Taken before the destruction, since the handle is needed afterwards to ask whether the
    // window still exists.
    const auto window = static_cast<osl::HWND>(const_cast<void*>(probe.GetHandle()));
    ASSERT_TRUE(osl::IsWindow(window));
    probe.destroyAnswer = -1;
    const Ze_Result r = probe.DestroyComponent();
    // The failure of the native part is reported, but only after the base has finished its own
    // clean-up.
    EXPECT_EQ(MessageCodes(r), std::vector<int>{ze_ErrDestroyComponent});
    EXPECT_FALSE(osl::IsWindow(window));
}

}  // namespace
