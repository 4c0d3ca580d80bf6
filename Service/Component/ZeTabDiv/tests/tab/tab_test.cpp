// The tab on a form: pages from its contents, Contents writes (a bad text
// keeps the pages, a swap waits for the writer to return), TabIndex and
// the events of a selection, the other properties and their codes, the
// methods, the plug-in entry.
#include <string>
#include <vector>

#include "tab/tab_page_window.h"
#include "tab/tab_properties.h"
#include "tab/tab_test_support.h"
#include "tabdiv_types.h"
#include "ze_component_codes.h"
#include "ze_context_codes.h"
#include "ze_dataset_codes.h"
#include "ze_frameobject.h"
#include "ze_module.h"

namespace {

// Index 3 is the first one out of range for these pages, and none of them has a url, so selecting
// them asks for no sub-form. The tests below count on both the number 3 and the ids p1 to p3.
constexpr char16_t kThreePages[] =
    u"<Tab><TabPage id='p1' text='One'/><TabPage id='p2' text='Two'/><TabPage id='p3' text='Three'/></Tab>";

// A tab's events reach its context only with a handler named.
Ze_NamedStrList WithHandlers(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs = {}) {
    // The test's own attributes go in first, so a test can set, say, TabIndex and still have its
    // events recorded.
    Ze_NamedStrList attrs = Attributes(pairs);
    attrs.AddStr(Ze_WString(u"OnChanging"), Ze_WString(u"changing"), 0);
    attrs.AddStr(Ze_WString(u"OnChanged"), Ze_WString(u"changed"), 0);
    attrs.AddStr(Ze_WString(u"OnActivate"), Ze_WString(u"activate"), 0);
    return attrs;
}

std::string Label(osl::HWND control, int index) {
    // The text is read from the tab control itself, not from the page's property, so it proves
    // what the user sees. The buffer starts zeroed and reads as an empty label if the control
    // writes nothing into it.
    char16_t buffer[64] = {};
    osl::TCITEM item{};
    item.mask = osl::TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 64;
    (void)osl::SendMessage(control, osl::TCM_GETITEM, static_cast<osl::WPARAM>(index),
                           reinterpret_cast<osl::LPARAM>(&item));
    return Utf8(Ze_WString(buffer));
}

// Only TabPage children (any letter case) become pages, in document order;
// a page with children and no Url is built inline and counts as loaded.
TEST_F(TabTest, TheContentsGiveOnePagePerTabPageElement) {
    // The three lists run in parallel, with one entry for each page expected from the contents.
    struct Case {
        const char16_t* contents;
        std::vector<std::string> ids;
        std::vector<std::string> labels;
        std::vector<int> loaded;
    };
    // In the first case p1 has a url and is not loaded yet, while p2 takes its label from title
    // and is built from its child. The second has no TabPage element, so no pages. In the third,
    // "up" has neither url nor children, and "inline" has both: the url wins, so its loaded value
    // is 0.
    const Case cases[] = {
        {u"<Contents><TabPage id='p1' url='a.xml' text='A'/><tabpage id='p2' title='B'><Datasets/></tabpage>"
         u"<Other id='x'/></Contents>",
         {"p1", "p2"},
         {"A", "B"},
         {0, 1}},
        {u"<Tab><!-- none --><Button id='b'/></Tab>", {}, {}, {}},
        {u"<Tab><TABPAGE ID='up'/><TabPage id='inline' url='c.xml'><Datasets/></TabPage></Tab>",
         {"up", "inline"},
         {"", ""},
         {0, 0}},
    };
    for (const Case& c : cases) {
        const std::string name = Utf8(Ze_WString(c.contents));
        ASSERT_EQ(MakeTab(Attributes({}), c.contents).GetLastCode(), 0) << name;
        EXPECT_EQ(PageIds(), c.ids) << name;
        EXPECT_EQ(Read(u"TabCount"), std::to_string(c.ids.size())) << name;
        // The control's own count must match before the loop below asks for tabs and pages by
        // index, so a difference ends the test here.
        ASSERT_EQ(static_cast<int>(osl::SendMessage(Control(), osl::TCM_GETITEMCOUNT, 0, 0)),
                  static_cast<int>(c.ids.size()));
        for (size_t i = 0; i < c.ids.size(); ++i) {
            ZeTabPage& page = Page(static_cast<int>(i));
            EXPECT_EQ(Label(Control(), static_cast<int>(i)), c.labels[i]) << name;
            EXPECT_EQ(page.GetPageWindow()->IsLoaded(), c.loaded[i]) << name;
            EXPECT_EQ(osl::GetParent(PageWindow(static_cast<int>(i))), Control()) << name;
            ASSERT_NE(page.GetChildContext(), nullptr);
            // Page and child context belong together: the page is itself the form of the context
            // nested under it.
            EXPECT_EQ(page.GetChildContext()->GetForm(), &page) << name;
            EXPECT_EQ(tab->FindComponent(&page), static_cast<int>(i));
        }
        // The tab also is the form of a context of its own, and that context counts as made once
        // creation is over.
        ASSERT_NE(tab->GetChildContext(), nullptr);
        EXPECT_EQ(tab->GetChildContext()->GetForm(), tab.get());
        EXPECT_EQ(tab->GetChildContext()->IsFormMade(), 1);
        // The old tab goes before the next case constructs its own on the same form, under the
        // same id "t".
        tab.reset();
    }
}

TEST_F(TabTest, TheFirstPageIsShownAndTheOthersHidden) {
    ASSERT_EQ(MakeTab(Attributes({}), kThreePages).GetLastCode(), 0);
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(Read(u"TabIndex"), "0");
    // Ids are compared without regard to case: P2 finds p2, the page at index 1.
    EXPECT_EQ(tab->FindComponent(u"P2"), &Page(1));
    EXPECT_EQ(tab->FindComponent(u"p9"), nullptr);
    // The cast picks the lookup by object. The tab is not one of its own pages, so an error code
    // comes back in place of an index.
    EXPECT_EQ(tab->FindComponent(static_cast<Ze_VarObjectBase*>(tab.get())), ze_ErrNotComponent);
}

// The program's selection reports the new index twice; the pages switch.
TEST_F(TabTest, TabIndexSelectsAPageAndFiresBothEvents) {
    ASSERT_EQ(MakeTab(WithHandlers(), kThreePages).GetLastCode(), 0);
    // A selection made during creation is recorded too, as the TabIndex attribute test shows, so
    // the record is emptied to leave only what the write causes.
    ClearEvents();
    EXPECT_EQ(Write(u"TabIndex", Ze_Variant(1)).GetLastCode(), 0);
    EXPECT_EQ(Shown(), "010");
    EXPECT_EQ(Read(u"TabIndex"), "1");
    // The text is the sender's id, then the arguments. Going from page 0 to page 1 gives "1,1"
    // even in OnChanging, so a handler cannot learn the old index 0 from the arguments.
    EXPECT_EQ(EventsOf(ze_TabOnChanging), (std::vector<std::string>{"t:1,1"}));
    EXPECT_EQ(EventsOf(ze_TabOnChanged), (std::vector<std::string>{"t:1,1"}));
    // EventsOf looks at one event id at a time and cannot show which came first, so the order is
    // taken from the trail. The comparison needs both events to be present, which the two checks
    // above establish: a missing OnChanged would be end() and still compare as later.
    const std::vector<std::string> trail = Trail();
    const auto changing = std::find(trail.begin(), trail.end(), "t:" + std::to_string(ze_TabOnChanging));
    const auto changed = std::find(trail.begin(), trail.end(), "t:" + std::to_string(ze_TabOnChanged));
    EXPECT_LT(changing, changed);

    ClearEvents();
    // With three pages the last index is 2, so 3 is refused before OnChanging fires, and the
    // selection stays at 1.
    EXPECT_EQ(MessageCodes(Write(u"TabIndex", Ze_Variant(3))), (std::vector<int>{ze_ErrTabIndex}));
    EXPECT_EQ(Read(u"TabIndex"), "1");
    EXPECT_EQ(Shown(), "010");
    EXPECT_TRUE(EventsOf(ze_TabOnChanging).empty());

    // Unlike 3, an index of -1 is accepted and means no selection, which the control reports as
    // -1.
    EXPECT_EQ(Write(u"TabIndex", Ze_Variant(-1)).GetLastCode(), 0);
    EXPECT_EQ(static_cast<int>(osl::SendMessage(Control(), osl::TCM_GETCURSEL, 0, 0)), -1);
}

// A TabIndex attribute is only stored; past the last tab the creation
// refuses it silently and the first page stays.
TEST_F(TabTest, ATabIndexAttributeIsAppliedAtCreation) {
    ASSERT_EQ(MakeTab(WithHandlers({{u"TabIndex", u"2"}}), kThreePages).GetLastCode(), 0);
    EXPECT_EQ(Shown(), "001");
    // No ClearEvents comes before this check, because the event wanted here is the one fired while
    // the tab was being created.
    EXPECT_EQ(EventsOf(ze_TabOnChanged), (std::vector<std::string>{"t:2,2"}));
    tab.reset();
    ASSERT_EQ(MakeTab(Attributes({{u"TabIndex", u"7"}}), kThreePages).GetLastCode(), 0);
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(Read(u"TabIndex"), "0");
}

TEST_F(TabTest, PropertiesReadBackAsTheyAreKept) {
    struct Case {
        const char16_t* name;
        const char16_t* written;  // null: not written
        std::vector<int> codes;
        std::string read;
    };
    // All cases run in order on one tab, so each sees the writes before it: "yes" turns PreLoad
    // off again after "true" had set it. Red reads 255 because a color keeps red in its lowest
    // byte. TabCount refuses the write and still reads 3, and an empty SelectFont leaves the
    // default in place.
    const Case cases[] = {
        {u"BKSelColor", u"red", {}, "255"},
        {u"SelColor", u"#00FF00", {}, std::to_string(0x00FF00)},
        {u"PreLoad", u"true", {}, "1"},
        {u"PreLoad", u"yes", {}, "0"},
        {u"FixedImage", nullptr, {}, "1"},
        {u"FixedImage", u"FALSE", {}, "0"},
        {u"TabCount", u"5", {ze_ErrNoProperty, ze_ErrSetValue}, "3"},
        {u"SelectFont", u"", {ze_ErrNoProperty, ze_ErrSetValue}, "Default,-1"},
        {u"SelectFont", u"Arial,12,Bold", {}, "Arial,12,Bold"},
        {u"Border", nullptr, {}, "NONE"},
    };
    ASSERT_EQ(MakeTab(Attributes({}), kThreePages).GetLastCode(), 0);
    for (const Case& c : cases) {
        const std::string name = Utf8(Ze_WString(c.name));
        if (c.written != nullptr)
            EXPECT_EQ(MessageCodes(Write(c.name, Ze_Variant(c.written))), c.codes) << name;
        EXPECT_EQ(Read(c.name), c.read) << name;
    }
}

TEST_F(TabTest, MethodsAddAndRemoveNoTabs) {
    ASSERT_EQ(MakeTab(Attributes({}), kThreePages).GetLastCode(), 0);
    struct Case {
        const char16_t* method;
        std::vector<Ze_Variant> args;
        std::vector<int> codes;
        std::string answer;
    };
    // InsertTab answers the index it was given, or -1 without one, yet adds no page. P1 clashes
    // with p1 because ids ignore case. With too few arguments the answer stays empty. The point
    // -50,-50 lies outside the tabs and gives -1.
    const Case cases[] = {
        {u"InsertTab", {Ze_Variant(u"new"), Ze_Variant(2)}, {}, "2"},
        {u"InsertTab", {Ze_Variant(u"new")}, {}, "-1"},
        {u"InsertTab", {Ze_Variant(u"P1"), Ze_Variant(0)}, {ze_ErrComponentIdUsed}, "-1"},
        {u"InsertTab", {}, {ze_ErrArgumentCount}, ""},
        {u"DeleteTab", {Ze_Variant(0)}, {}, "0"},
        {u"GetIndex", {Ze_Variant(-50), Ze_Variant(-50)}, {}, "-1"},
        {u"GetIndex", {Ze_Variant(1)}, {ze_ErrArgumentCount}, ""},
    };
    for (const Case& c : cases) {
        Ze_VariantList args;
        for (const Ze_Variant& arg : c.args)
            args.Add(arg);
        Ze_Variant ret;
        const std::string name = Utf8(Ze_WString(c.method)) + "/" + std::to_string(c.args.size());
        EXPECT_EQ(MessageCodes(tab->Action(c.method, 3, &args, &ret)), c.codes) << name;
        EXPECT_EQ(Utf8(ret.ToString()), c.answer) << name;
        EXPECT_EQ(tab->GetPageCount(), 3) << name;
    }
    // Where a tab lies depends on font and style, so the control is asked for its rectangle. A
    // point two pixels inside its top left corner must then hit tab 0.
    osl::RECT first{};
    (void)osl::SendMessage(Control(), osl::TCM_GETITEMRECT, 0, reinterpret_cast<osl::LPARAM>(&first));
    Ze_VariantList point;
    point.Add(Ze_Variant(static_cast<int>(first.left + 2)));
    point.Add(Ze_Variant(static_cast<int>(first.top + 2)));
    Ze_Variant hit;
    EXPECT_EQ(tab->Action(u"GetIndex", 3, &point, &hit).GetLastCode(), 0);
    EXPECT_EQ(hit.ToInteger(), 0);
}

TEST_F(TabTest, GetItemAnswersThePageOrAnEmptyObject) {
    ASSERT_EQ(MakeTab(Attributes({}), kThreePages).GetLastCode(), 0);
    for (const int index : {0, 2, 99, -1}) {
        Ze_VariantList args;
        args.Add(Ze_Variant(index));
        Ze_Variant ret;
        EXPECT_EQ(tab->Action(u"GetItem", 3, &args, &ret).GetLastCode(), 0);
        const Ze_VarObject* object = ret.GetConstObject();
        ASSERT_NE(object, nullptr) << index;
        // An index outside 0 to 2 is no error: the call returns 0 and an object that is not null
        // but has an empty id. A caller has to test the id, not the object.
        const bool inside = index >= 0 && index < 3;
        EXPECT_EQ(object->GetID(), inside ? Page(index).GetID() : Ze_WString()) << index;
    }
}

// The swap waits for the tab control's message, so that a write from a
// page's own events leaves its components alive; of several writes before
// it, the last one counts.
TEST_F(TabTest, ContentsWritesReplaceThePagesOnceTheWriterHasReturned) {
    ASSERT_EQ(MakeTab(Attributes({}), kThreePages).GetLastCode(), 0);
    EXPECT_EQ(Write(u"Contents", Ze_Variant(u"<C><TabPage id='x'/></C>")).GetLastCode(), 0);
    EXPECT_EQ(Write(u"Contents", Ze_Variant(u"<C><TabPage id='y'/><TabPage id='z'/></C>")).GetLastCode(), 0);
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"p1", "p2", "p3"}));
    // Two writes lead to one swap message, and the pages of the first write, x, do not appear.
    EXPECT_EQ(RunContentsSwaps(), 1);
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"y", "z"}));
    EXPECT_EQ(static_cast<int>(osl::SendMessage(Control(), osl::TCM_GETITEMCOUNT, 0, 0)), 2);
    // Contents is written out anew from the parsed elements, so the single quotes of the text come
    // back as double quotes.
    EXPECT_NE(Read(u"Contents").find("<TabPage id=\"z\""), std::string::npos) << Read(u"Contents");
}

// Pages replaced wait for the loop, but they reach into their tab: a tab
// that goes first takes them with it.
TEST_F(TabTest, ReplacedPagesGoWithTheirTabWhenItGoesFirst) {
    ASSERT_EQ(MakeTab(Attributes({}), kThreePages).GetLastCode(), 0);
    // Withdrawn, a page keeps its window until it is freed.
    const osl::HWND oldPage = PageWindow(0);
    EXPECT_EQ(Write(u"Contents", Ze_Variant(u"<C><TabPage id='x'/></C>")).GetLastCode(), 0);
    EXPECT_EQ(RunContentsSwaps(), 1);
    // The swap has withdrawn the old page but not freed it, so its window must still exist here.
    // Otherwise the check after the reset would prove nothing.
    ASSERT_NE(osl::IsWindow(oldPage), 0);
    tab.reset();
    EXPECT_EQ(osl::IsWindow(oldPage), 0);
    // Whatever is still queued for the replaced pages runs now, with tab and pages gone, and must
    // not reach into them.
    RunLoopOnce();
}

// Text that does not parse keeps the pages and the contents.
TEST_F(TabTest, MalformedContentsKeepThePages) {
    ASSERT_EQ(MakeTab(Attributes({}), kThreePages).GetLastCode(), 0);
    const std::string before = Read(u"Contents");
    // The texts fail in three ways: an element left open, a closing tag of another name, and a
    // quote that does not end.
    for (const char16_t* text : {u"<Contents><TabPage id='a'>", u"<a></b>", u"<C><TabPage id='a' text='x></C>"}) {
        EXPECT_EQ(MessageCodes(Write(u"Contents", Ze_Variant(text))),
                  (std::vector<int>{ze_ErrXmlUnparsed, ze_ErrContentsElement, ze_ErrSetValue}))
            << Utf8(Ze_WString(text));
        // The text is parsed during the write, so a bad one posts no swap at all.
        EXPECT_EQ(RunContentsSwaps(), 0);
        EXPECT_EQ(PageIds(), (std::vector<std::string>{"p1", "p2", "p3"}));
        EXPECT_EQ(Read(u"Contents"), before);
    }
}

TEST_F(TabTest, ContentsWrittenToATabWithoutPagesBuildAtOnce) {
    ASSERT_EQ(MakeTab(Attributes({})).GetLastCode(), 0);
    EXPECT_EQ(tab->GetPageCount(), 0);
    // With no pages there are no components to keep alive for the writer, so the new page is there
    // without a swap being run.
    EXPECT_EQ(Write(u"Contents", Ze_Variant(u"<C><TabPage id='x' text='X'/></C>")).GetLastCode(), 0);
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"x"}));
    EXPECT_EQ(Label(Control(), 0), "X");
}

// A page's label follows Text and Title until a sub-form is requested.
TEST_F(TabTest, PageTextRelabelsTheTabUntilALoadIsRequested) {
    ASSERT_EQ(MakeTab(Attributes({}), u"<T><TabPage id='a' text='A'/><TabPage id='b' url='b.xml'/></T>").GetLastCode(),
              0);
    EXPECT_EQ(Page(0).SetProperty(nullptr, u"Title", nullptr, Ze_Variant(u"New")).GetLastCode(), 0);
    EXPECT_EQ(Label(Control(), 0), "New");
    // Showing page b asks for b.xml, as PreLoad is off. From then on a Text write is kept, and
    // Title reads it back, but the tab's label stays empty as it was.
    EXPECT_EQ(Write(u"TabIndex", Ze_Variant(1)).GetLastCode(), 0);
    EXPECT_EQ(Page(1).SetProperty(nullptr, u"Text", nullptr, Ze_Variant(u"Later")).GetLastCode(), 0);
    EXPECT_EQ(Label(Control(), 1), "");
    Ze_Variant text;
    EXPECT_EQ(Page(1).GetProperty(nullptr, u"Title", nullptr, text).GetLastCode(), 0);
    EXPECT_EQ(Utf8(text.ToString()), "Later");
    EXPECT_EQ(Page(0).SetProperty(nullptr, u"Selected", nullptr, Ze_Variant(u"TRUE")).GetLastCode(), 0);
    Ze_Variant selected;
    (void)Page(0).GetProperty(nullptr, u"Selected", nullptr, selected);
    EXPECT_EQ(selected.ToInteger(), 1);
    // A page reports the unknown name alone, while the tab's refused writes add ze_ErrSetValue.
    EXPECT_EQ(MessageCodes(Page(0).SetProperty(nullptr, u"Nothing", nullptr, Ze_Variant(1))),
              (std::vector<int>{ze_ErrNoProperty}));
}

// A page's Contents text is a list of elements without a root; it is
// parsed first and swapped in once the writer has returned.
TEST_F(TabTest, PageContentsAreWrappedParsedAndSwappedLater) {
    ASSERT_EQ(MakeTab(Attributes({}), u"<T><TabPage id='a'><Datasets/></TabPage></T>").GetLastCode(), 0);
    ZeTabPage& page = Page(0);
    const auto read = [&page] {
        Ze_Variant value;
        (void)page.GetProperty(nullptr, u"Contents", nullptr, value);
        return Utf8(value.ToString());
    };
    const std::string before = read();
    EXPECT_NE(before.find("TabPage"), std::string::npos) << before;
    EXPECT_EQ(MessageCodes(page.SetProperty(nullptr, u"Contents", nullptr, Ze_Variant(u"<Datasets>"))),
              (std::vector<int>{ze_ErrXmlUnparsed, ze_ErrContentsElement}));
    // Two elements side by side are not a document of their own. They parse because the page puts
    // them inside a Contents element, which the read after the swap shows as the new root in place
    // of TabPage.
    EXPECT_EQ(page.SetProperty(nullptr, u"Contents", nullptr, Ze_Variant(u"<Datasets/><Datasets/>")).GetLastCode(), 0);
    EXPECT_EQ(read(), before) << "nothing changes before the swap";
    osl::MSG message{};
    int swaps = 0;
    // The swap is posted to the page's window, not to the tab control, so RunContentsSwaps would
    // not find it. The filter lets this one message through and leaves the rest queued.
    while (osl::PeekMessage(&message, PageWindow(0), WM_SUBFORM_CONTENTS, WM_SUBFORM_CONTENTS, osl::PM_REMOVE) != 0) {
        (void)osl::DispatchMessage(&message);
        ++swaps;
    }
    EXPECT_EQ(swaps, 1);
    const std::string after = read();
    EXPECT_NE(after.find("<Contents>"), std::string::npos) << after;
    EXPECT_EQ(after.find("TabPage"), std::string::npos) << after;
}

TEST(TabDivPlugin, ServesTheTabByTypeNameInAnyCase) {
    // The module outlives the loop, so each component made from it is destroyed before the module
    // is.
    Ze_Module module;
    ASSERT_EQ(
        module.LoadFrameModule(Ze_WString(ZE_TABDIV_PLUGIN_DIR), u"ZeTabDivU", ze_FrameVersionComponent).GetLastCode(),
        0);
    for (const char16_t* name : {u"ZeTab", u"zetab", u"ZETAB"}) {
        std::unique_ptr<Ze_Component> made(static_cast<Ze_Component*>(module.CreateFrameObject(name, nullptr)));
        EXPECT_NE(dynamic_cast<Ze_Tab*>(made.get()), nullptr);
    }
    // The plug-in hands out tabs only on request by name; a page is refused with null, since pages
    // are made by their tab.
    EXPECT_EQ(ZeTabDivCreateComponent(u"ZeTabPage"), nullptr);
}

}  // namespace
