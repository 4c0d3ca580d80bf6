// The document template, frame, document and views driven headless:
// making and reopening the one document, command routing and menu item
// states, the frame's layout, the form view's scrolling and where the
// frame's focus goes.
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "osl/appfw/doc_template.h"
#include "osl/appfw/form_view.h"
#include "osl/appfw/resources.h"
#include "osl/appfw/win_app.h"
#include "osl/ui/menu.h"
#include "osl/ui/scroll.h"

namespace osl {
namespace {

// Drives a frame with its document and view by sending window messages, then checks windows, menu
// states and focus. FrameTest goes through an application and its document template, and OnFileNew
// has to run before Frame() can be used. The handlers of the test classes write their names to the
// shared Trail, so its contents show who took a command and in which order the opening steps ran.
// The FormViewTest cases do without the application: they create a frame directly and give it a
// form view.
constexpr UINT kTemplateId = 128;
constexpr UINT kViewCommand = 32771;
constexpr UINT kDocumentCommand = 32772;
constexpr UINT kFrameCommand = 32773;
constexpr UINT kAppCommand = 32774;
// Handled by both the view and the document, to show which of them is asked first.
constexpr UINT kSharedCommand = 32775;
// No target has a handler or an update for this one.
constexpr UINT kUnknownCommand = 32783;
// Has an update in the view but no handler.
constexpr UINT kCheckedCommand = 32776;

// Each target notes which command reached it.
std::vector<std::string>& Trail() {
    // One list for the whole process, so entries outlive a test unless they are cleared.
    static std::vector<std::string> trail;
    return trail;
}

class TestDocument : public CDocument {
public:
    TestDocument() {
        AddCommand(kDocumentCommand, [] { Trail().push_back("document"); });
        AddCommand(kSharedCommand, [] { Trail().push_back("document"); });
        // The update only governs the menu item's state. A WM_COMMAND sent directly still reaches
        // the handler, which the routing test relies on.
        AddCommandUpdate(kDocumentCommand, [](CCmdUI& ui) { ui.Enable(FALSE); });
    }
    BOOL OnOpenDocument(LPCWSTR path) override {
        // Reads the first character, so path must not be null; an empty string is logged as
        // "empty".
        Trail().push_back("open " + std::string(path[0] ? "path" : "empty"));
        return CDocument::OnOpenDocument(path);
    }
    BOOL OnNewDocument() override {
        Trail().push_back("new");
        return CDocument::OnNewDocument();
    }
};

class TestView : public CView {
public:
    TestView() {
        AddCommand(kViewCommand, [] { Trail().push_back("view"); });
        AddCommand(kSharedCommand, [] { Trail().push_back("view"); });
        AddCommandUpdate(kCheckedCommand, [](CCmdUI& ui) { ui.SetCheck(1); });
    }
    // Logged on every call, which shows that reopening the document updates the existing view
    // again.
    void OnInitialUpdate() override {
        Trail().push_back("initial update");
        CView::OnInitialUpdate();
    }
};

class TestFrame : public CFrameWnd {
public:
    TestFrame() {
        AddCommand(kFrameCommand, [] { Trail().push_back("frame"); });
    }
};

class TestApp : public CWinApp {
public:
    explicit TestApp(const ResourceTable* own) : CWinApp(u"Test", own) {
        AddCommand(kAppCommand, [] { Trail().push_back("app"); });
    }
};

MenuItemTemplate Item(std::u16string text, UINT id, UINT flags = 0) {
    MenuItemTemplate item;
    item.text = std::move(text);
    item.id = id;
    item.flags = flags;
    return item;
}

ResourceTable TestResources() {
    ResourceTable table;
    // The string holds several parts separated by line breaks, and the frame's caption is the
    // first, "Test title". String and menu share kTemplateId, so the one id given to the document
    // template finds both.
    table.strings[kTemplateId] = u"Test title\n\nTest";
    MenuItemTemplate device = Item(u"&Device", 0);
    device.popup = {Item(u"View", kViewCommand), Item(u"Document", kDocumentCommand), Item(u"", 0, MF_SEPARATOR),
                    Item(u"Unknown", kUnknownCommand), Item(u"Checked", kCheckedCommand)};
    table.menus[kTemplateId] = {device};
    return table;
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The trail is static and may still hold entries of an earlier test.
        Trail().clear();
        app.AddDocTemplate(CSingleDocTemplate::Make<TestDocument, TestFrame, TestView>(kTemplateId));
    }
    // Dereferences the frame unchecked, so call it only after OnFileNew has made one.
    CFrameWnd& Frame() { return *app.DocTemplate()->GetFrame(); }

    // Declared before app, which takes its address: members are built in this order and destroyed
    // in reverse, so the table outlives the application.
    ResourceTable resources = TestResources();
    TestApp app{&resources};
};

TEST_F(FrameTest, OneDocumentFrameAndViewServeEveryOpen) {
    app.OnFileNew();
    CDocument* document = app.DocTemplate()->GetDocument();
    ASSERT_NE(document, nullptr);
    CFrameWnd* frame = app.DocTemplate()->GetFrame();
    EXPECT_EQ(app.m_pMainWnd, frame);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(frame->GetWindowText(), u"Test title");
    EXPECT_NE(GetMenu(frame->m_hWnd), nullptr);
    ASSERT_NE(frame->GetActiveView(), nullptr);
    EXPECT_EQ(frame->GetActiveDocument(), document);
    EXPECT_EQ(GetParent(frame->GetActiveView()->m_hWnd), frame->m_hWnd);

    // Opening a path must hand back the document made by OnFileNew, with the frame unchanged and
    // only the path name new.
    EXPECT_EQ(app.OpenDocumentFile(u"any\\path.xml"), document);
    EXPECT_EQ(app.DocTemplate()->GetFrame(), frame);
    EXPECT_EQ(document->GetPathName(), u"any\\path.xml");
    // The second opening logs no "new": it goes through OnOpenDocument alone, then repeats the
    // initial update on the same view.
    EXPECT_EQ(Trail(), (std::vector<std::string>{"new", "initial update", "open path", "initial update"}));
}

TEST_F(FrameTest, CommandsVisitViewDocumentFrameThenApplication) {
    app.OnFileNew();
    struct Case {
        UINT id;
        const char* takenBy;
    };
    for (const Case& c : {Case{kViewCommand, "view"}, Case{kDocumentCommand, "document"}, Case{kFrameCommand, "frame"},
                          Case{kAppCommand, "app"}, Case{kSharedCommand, "view"}}) {
        // Cleared for each case, so the comparison with a single entry also proves that no second
        // target ran. For kSharedCommand the document has a handler too, yet only "view" may
        // appear.
        Trail().clear();
        Frame().SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(Trail(), std::vector<std::string>{c.takenBy}) << c.id;
    }
    Trail().clear();
    EXPECT_FALSE(Frame().OnCmdMsg(kUnknownCommand, 0));
    // A control's notification code is not a command.
    EXPECT_FALSE(Frame().OnCmdMsg(kViewCommand, 5));
    EXPECT_TRUE(Trail().empty());
}

TEST_F(FrameTest, OpeningAPopupAsksTheTargetsForItemStates) {
    app.OnFileNew();
    HMENU popup = GetSubMenu(GetMenu(Frame().m_hWnd), 0);
    ASSERT_NE(popup, nullptr);
    // Sent by hand in place of a user opening the menu; the item states are brought up to date in
    // answer to this message.
    Frame().SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    auto state = [popup](UINT id) {
        return GetMenuState(popup, id, MF_BYCOMMAND);
    };
    EXPECT_FALSE(state(kViewCommand) & MF_GRAYED);     // a handler and no update: enabled
    EXPECT_TRUE(state(kDocumentCommand) & MF_GRAYED);  // its update disables it
    EXPECT_TRUE(state(kUnknownCommand) & MF_GRAYED);   // nobody knows it
    EXPECT_TRUE(state(kCheckedCommand) & MF_CHECKED);
}

TEST_F(FrameTest, BarsOnTopStatusAtTheBottomViewInBetween) {
    app.OnFileNew();
    CWnd topBar, secondBar, status;
    // Only the heights 24, 10 and 16 matter here. The width of 10 is replaced when the frame
    // stretches the bars across its client area.
    ASSERT_TRUE(topBar.CreateEx(0, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 24}, Frame().m_hWnd, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(secondBar.CreateEx(0, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, Frame().m_hWnd, 1));
    ASSERT_TRUE(status.CreateEx(0, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 16}, Frame().m_hWnd, 2));
    Frame().AddControlBar(&topBar);
    Frame().AddControlBar(&secondBar);
    Frame().SetStatusBar(&status);
    // The rectangles below are read after this resize, so they belong to the final client size.
    Frame().MoveWindow(RECT{0, 0, 200, 300});

    RECT client;
    Frame().GetClientRect(&client);
    // Turns a window's screen rectangle into the frame's client coordinates and keeps its width
    // and height.
    auto placed = [this](const CWnd& w) {
        RECT r;
        w.GetWindowRect(&r);
        POINT topLeft{r.left, r.top};
        ScreenToClient(Frame().m_hWnd, &topLeft);
        return RECT{topLeft.x, topLeft.y, topLeft.x + r.right - r.left, topLeft.y + r.bottom - r.top};
    };
    RECT top = placed(topBar), second = placed(secondBar), bottom = placed(status);
    RECT view = placed(*Frame().GetActiveView());
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(top.right, client.right);
    EXPECT_EQ(second.top, 24);
    EXPECT_EQ(bottom.bottom, client.bottom);
    EXPECT_EQ(bottom.top, client.bottom - 16);
    // The two top bars take 24 + 10 = 34 pixels, in the order they were added; the view fills the
    // rest down to the status bar.
    EXPECT_EQ(view.top, 34);
    EXPECT_EQ(view.bottom, bottom.top);
    EXPECT_EQ(view.right, client.right);
    // The frame outlives these local objects, so it lets go of the status bar before that window
    // is destroyed.
    Frame().SetStatusBar(nullptr);
    topBar.DestroyWindow();
    secondBar.DestroyWindow();
    status.DestroyWindow();
}

// A form view whose template is taller than the frame.
class TallForm : public CFormView {
public:
    TallForm() : CFormView(Tall()) {}
    // Static because it is called to build the argument of the base constructor, before the object
    // exists.
    static DialogTemplate Tall() {
        DialogTemplate t;
        t.style = WS_CHILD;
        t.size = SIZE{100, 800};
        t.items = {{testing::kTestTextClass, 1000, u"bottom", WS_VISIBLE, RECT{4, 780, 60, 790}}};
        return t;
    }
};

TEST(FormViewTest, ScrollsItsItemsAndClampsAtTheEnd) {
    testing::RegisterTestControlClasses();
    CFrameWnd frame;
    RECT area{0, 0, 200, 300};
    ASSERT_TRUE(frame.Create(u"form", WS_OVERLAPPED, &area));
    TestDocument document;
    // The frame takes over the view, while the document stays a local of the test and is passed by
    // address.
    ASSERT_TRUE(frame.CreateView(std::make_unique<TallForm>(), &document));
    // The cast holds because the active view is the TallForm just handed over.
    auto& view = static_cast<CScrollView&>(*frame.GetActiveView());
    HWND item = view.GetDlgItem(1000);
    ASSERT_NE(item, nullptr);
    // Measured in the view's client coordinates, so scrolling down makes the value smaller.
    auto itemTop = [&] {
        RECT r;
        GetWindowRect(item, &r);
        POINT p{r.left, r.top};
        ScreenToClient(view.m_hWnd, &p);
        return p.y;
    };
    LONG before = itemTop();
    SIZE total = view.GetTotalSize();
    EXPECT_GT(total.cy, 300);
    RECT client;
    view.GetClientRect(&client);

    view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    // One page is the client height. The position, the item and the scroll bar must all move by
    // that same amount.
    EXPECT_EQ(view.GetScrollPosition().y, client.bottom);
    EXPECT_EQ(itemTop(), before - client.bottom);
    EXPECT_EQ(GetScrollPos(view.m_hWnd, SB_VERT), client.bottom);

    view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    // The last position leaves the end of the form at the bottom edge: with a total of 1000 and a
    // client height of 300 it would be 700. A further line down must not pass it.
    EXPECT_EQ(view.GetScrollPosition().y, total.cy - client.bottom);
    view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(view.GetScrollPosition().y, total.cy - client.bottom);
    EXPECT_EQ(itemTop(), before - (total.cy - client.bottom));

    // A window large enough for the whole form goes back to the origin.
    view.SetScrollSizes(SIZE{10, 10});
    // A 10 x 10 form fits the client area, so no scroll range is left and the old position must be
    // given up, items included.
    EXPECT_EQ(view.GetScrollPosition().y, 0);
    EXPECT_EQ(itemTop(), before);
}

// A form view of two tab-stop items below a plain one.
class TwoFieldForm : public CFormView {
public:
    TwoFieldForm() : CFormView(Fields()) {}
    // The label has no WS_TABSTOP, so the first tab stop is the second item, 1001.
    static DialogTemplate Fields() {
        DialogTemplate t;
        t.style = WS_CHILD;
        t.size = SIZE{100, 100};
        t.items = {{testing::kTestTextClass, 1000, u"label", WS_VISIBLE, RECT{4, 4, 60, 14}},
                   {testing::kTestTextClass, 1001, u"first", WS_VISIBLE | WS_TABSTOP, RECT{4, 20, 60, 30}},
                   {testing::kTestTextClass, 1002, u"second", WS_VISIBLE | WS_TABSTOP, RECT{4, 40, 60, 50}}};
        return t;
    }
};

// The focus a frame gets goes on to its view, and a form view's on to its
// focus control: the one it was given while that is a live item, else its
// first tab stop; a view that holds the focus itself passes it on when asked.
TEST(FormViewTest, TheFramesFocusReachesTheViewsFocusControl) {
    testing::RegisterTestControlClasses();
    CFrameWnd frame;
    RECT area{0, 0, 200, 300};
    ASSERT_TRUE(frame.Create(u"form", WS_OVERLAPPED | WS_VISIBLE, &area));
    TestDocument document;
    ASSERT_TRUE(frame.CreateView(std::make_unique<TwoFieldForm>(), &document));
    auto& view = static_cast<CFormView&>(*frame.GetActiveView());
    const HWND first = view.GetDlgItem(1001);
    const HWND second = view.GetDlgItem(1002);

    // Starts from no focus at all, so what follows comes from the frame alone.
    SetFocus(nullptr);
    SetFocus(frame.m_hWnd);
    // The focus takes two steps, from the frame to the view and from there to item 1001, past the
    // label.
    EXPECT_EQ(GetFocus(), first);

    view.SetFocusControl(second);
    SetFocus(frame.m_hWnd);
    EXPECT_EQ(GetFocus(), second);

    // A control that went, or cannot take the focus, gives way to the first
    // tab stop.
    ShowWindow(second, SW_HIDE);
    SetFocus(frame.m_hWnd);
    EXPECT_EQ(GetFocus(), first);

    // Items that come after the view got the focus: asked, the view passes
    // it on; a view without the focus leaves it where it is.
    DestroyWindow(first);
    ShowWindow(second, SW_SHOW);
    // Clears the remembered control, so the view has to search for a tab stop again. With 1001
    // destroyed, that search must find 1002.
    view.SetFocusControl(nullptr);
    // The second item was still hidden when the focused first one was destroyed, so the focus
    // stayed with the view.
    EXPECT_EQ(GetFocus(), view.m_hWnd);
    view.PassFocusOn();
    EXPECT_EQ(GetFocus(), second);
    SetFocus(frame.m_hWnd);
    SetFocus(nullptr);
    // The view does not hold the focus now, so the call must not pull it to the second item.
    view.PassFocusOn();
    EXPECT_EQ(GetFocus(), nullptr);
}

}  // namespace
}  // namespace osl
