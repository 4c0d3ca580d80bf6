// The dialog driven headless: its template becomes windows, the modal run
// ends through posted keys, clicks and EndDialog, data moves both ways and
// bound control objects get their messages.
#include "osl/appfw/dialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "dialog_test_support.h"
#include "osl/appfw/dialog_units.h"

namespace osl {
namespace {

using testing::kTestCheckClass;
using testing::kTestTextClass;

// Runs a small dialog without a user and checks what comes out of it. DoModal blocks until the
// dialog ends, so a test puts its checks and its input into the onInit script, which runs during
// the opening. Messages posted there wait in the queue until the modal loop takes them, in the
// order they were posted. DoDataExchange ties the members of ScriptedDialog to the items, so
// values set before the run show up in the windows, and the members read afterwards tell whether
// the run saved. Commands are logged on their way to the base class.
constexpr int kCheckId = 1007;
constexpr int kTextId = 1013;
constexpr int kOkId = IDOK;

// Positions and sizes are in dialog units, not pixels. The OK item uses the check class too,
// because that class reports a click to its parent as WM_COMMAND. The scaling test repeats 146 x
// 50 and the first item's rectangle, so change them together.
DialogTemplate TestTemplate() {
    DialogTemplate t;
    t.id = 138;
    t.caption = u"Test dialog";
    t.style = DS_MODALFRAME;
    t.size = SIZE{146, 50};
    t.items = {
        {kTestCheckClass, kCheckId, u"Use it", WS_VISIBLE | WS_TABSTOP, RECT{7, 7, 100, 17}},
        {kTestTextClass, kTextId, u"initial", WS_VISIBLE, RECT{7, 20, 139, 30}},
        {kTestCheckClass, kOkId, u"OK", WS_VISIBLE | WS_TABSTOP, RECT{7, 33, 139, 45}},
    };
    return t;
}

// A control object that counts what reaches it and passes it on.
class CountingControl : public CWnd {
public:
    int setTexts = 0;

protected:
    // Counts before passing the message on, so the text is still set by the base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SETTEXT)
            ++setTexts;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A dialog whose opening runs a test's script and whose commands are logged.
class ScriptedDialog : public CDialog {
public:
    // Takes the template by value, so a test can hand in an altered copy, such as one with an
    // extra item.
    explicit ScriptedDialog(CWnd* parent = nullptr, DialogTemplate t = TestTemplate())
        : CDialog(std::move(t), parent) {}

    std::function<void(ScriptedDialog&)> onInit;
    int checked = BST_UNCHECKED;
    std::u16string text;
    // Makes the exchange ask for item 4242, which the test template does not contain.
    bool exchangeMissingItem = false;
    CountingControl textControl;
    std::vector<std::pair<UINT, int>> commands;

    // Logged before the base class acts, so a command that ends the dialog is in the list as well.
    BOOL OnCmdMsg(UINT id, int code) override {
        commands.emplace_back(id, code);
        return CDialog::OnCmdMsg(id, code);
    }

protected:
    BOOL OnInitDialog() override {
        // The base class goes first: it binds the control and copies the members into the items,
        // and the scripts rely on finding both done.
        BOOL result = CDialog::OnInitDialog();
        if (onInit)
            onInit(*this);
        return result;
    }
    // The same code serves both directions, and dx decides which. The control is bound before
    // DDX_Text runs, so textControl also sees the WM_SETTEXT that brings the member's text in;
    // bound later, it would miss that one.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, kTextId, textControl);
        DDX_Check(dx, kCheckId, checked);
        DDX_Text(dx, kTextId, text);
        if (exchangeMissingItem)
            DDX_Check(dx, 4242, checked);
    }
};

class DialogTest : public ::testing::Test {
protected:
    // Runs before each test, but registration returns early once the check class exists.
    void SetUp() override { testing::RegisterTestControlClasses(); }
};

TEST_F(DialogTest, TemplateBecomesWindowsScaledByTheFont) {
    ScriptedDialog dialog;
    dialog.onInit = [](ScriptedDialog& d) {
        HWND check = d.GetDlgItem(kCheckId);
        ASSERT_NE(check, nullptr);
        char16_t className[32] = {};
        GetClassName(check, className, 32);
        EXPECT_EQ(std::u16string(className), kTestCheckClass);
        // The template gives the item no WS_CHILD; the dialog has to add it.
        EXPECT_TRUE(GetWindowLong(check, GWL_STYLE) & WS_CHILD);
        EXPECT_EQ(d.GetWindowText(), u"Test dialog");

        // The expected pixels are computed from the font the dialog reports, so the test holds for
        // whatever font is in use.
        HFONT font = reinterpret_cast<HFONT>(d.SendMessage(WM_GETFONT));
        SIZE base = DialogBaseUnits(font);
        RECT client;
        d.GetClientRect(&client);
        // The template's size describes the client area, so it is compared with the client
        // rectangle and not with the outer window.
        RECT expected = DialogUnitsToPixels(RECT{0, 0, 146, 50}, base);
        EXPECT_EQ(client.right, expected.right);
        EXPECT_EQ(client.bottom, expected.bottom);
        RECT item;
        GetWindowRect(check, &item);
        POINT topLeft{item.left, item.top};
        // GetWindowRect answers in screen coordinates, while the template's rectangles are
        // relative to the dialog's client area.
        ScreenToClient(d.m_hWnd, &topLeft);
        RECT itemExpected = DialogUnitsToPixels(RECT{7, 7, 100, 17}, base);
        EXPECT_EQ(topLeft.x, itemExpected.left);
        EXPECT_EQ(topLeft.y, itemExpected.top);
        EXPECT_EQ(item.right - item.left, itemExpected.right - itemExpected.left);
        // Ends the run while the dialog is still opening; the value must still come out of
        // DoModal.
        d.EndDialog(42);
    };
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dialog.textControl.GetSafeHwnd(), nullptr);
}

// A child dialog sits in its parent's client area without caption or
// frame, hidden, with its items and WM_INITDIALOG; a dialog made already,
// or without a parent, is refused.
TEST_F(DialogTest, AChildDialogLiesInsideItsParent) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = u"ChildDialogParent";
    RegisterClass(&wc);
    HWND parent = CreateWindowEx(0, u"ChildDialogParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    bool initialised = false;
    ScriptedDialog dialog;
    dialog.onInit = [&initialised](ScriptedDialog&) {
        initialised = true;
    };
    // The refusal must leave the object usable, as the next line creates the same dialog with a
    // parent.
    EXPECT_EQ(dialog.CreateChild(nullptr), FALSE);
    ASSERT_EQ(dialog.CreateChild(parent), TRUE);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(GetParent(dialog.m_hWnd), parent);
    const auto style = static_cast<DWORD>(GetWindowLong(dialog.m_hWnd, GWL_STYLE));
    EXPECT_NE(style & WS_CHILD, 0u);
    // WS_CAPTION is made of the border and dialog frame bits, so a zero result rules out a plain
    // frame as well as a title bar.
    EXPECT_EQ(style & (WS_CAPTION | WS_POPUP | WS_VISIBLE), 0u);
    EXPECT_NE(dialog.GetDlgItem(kCheckId), nullptr);
    EXPECT_EQ(dialog.CreateChild(parent), FALSE);
    // CreateChild runs no modal loop, so nothing ends this dialog by itself; it goes before the
    // parent that contains it.
    dialog.DestroyWindow();
    DestroyWindow(parent);
}

TEST_F(DialogTest, DataGoesInOnOpeningAndOutOnReturn) {
    testing::RegisterRecordingClass();
    HWND owner = CreateWindowEx(0, testing::kRecordingClass, u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                nullptr, nullptr, nullptr);
    CWnd ownerObject;
    // The object only wraps a window the test made itself, hence the Detach before that window is
    // destroyed at the end.
    ownerObject.Attach(owner);
    ScriptedDialog dialog(&ownerObject);
    dialog.checked = BST_CHECKED;
    dialog.text = u"from member";
    bool ownerDisabledWhileOpen = false;
    dialog.onInit = [&](ScriptedDialog& d) {
        EXPECT_EQ(SendMessage(d.GetDlgItem(kCheckId), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(d.textControl.GetWindowText(), u"from member");
        // Read inside the script because the owner is enabled again by the time DoModal returns.
        ownerDisabledWhileOpen = !IsWindowEnabled(owner);
        // The user unchecks the box, edits the text and presses Return.
        SendMessage(d.GetDlgItem(kCheckId), BM_SETCHECK, BST_UNCHECKED, 0);
        SetWindowText(d.GetDlgItem(kTextId), u"typed");
        // Posted rather than sent, so the modal loop handles the key after the script has returned
        // and the edits are in place.
        d.PostMessage(WM_KEYDOWN, VK_RETURN, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(ownerDisabledWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(dialog.checked, BST_UNCHECKED);
    EXPECT_EQ(dialog.text, u"typed");
    // The bound control saw the text go in and the edit.
    EXPECT_EQ(dialog.textControl.setTexts, 2);
    ownerObject.Detach();
    DestroyWindow(owner);
}

TEST_F(DialogTest, EscapeAndCloseCancelWithoutSaving) {
    for (UINT message : {WM_KEYDOWN, WM_CLOSE}) {
        ScriptedDialog dialog;
        dialog.text = u"kept";
        dialog.onInit = [message](ScriptedDialog& d) {
            SetWindowText(d.GetDlgItem(kTextId), u"discarded");
            // WM_KEYDOWN carries the Escape key in wParam; WM_CLOSE needs no parameter and gets 0.
            d.PostMessage(message, message == WM_KEYDOWN ? VK_ESCAPE : 0, 0);
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << message;
        EXPECT_EQ(dialog.text, u"kept") << message;
    }
}

TEST_F(DialogTest, ChildNotificationsReachTheHandlers) {
    ScriptedDialog dialog;
    dialog.onInit = [](ScriptedDialog& d) {
        // The order matters: the check box must toggle before the click on OK starts the save. Its
        // class sends WM_COMMAND to the dialog at once, so the log keeps the same order.
        PostMessage(d.GetDlgItem(kCheckId), WM_LBUTTONDOWN, 0, 0);
        PostMessage(d.GetDlgItem(kOkId), WM_LBUTTONDOWN, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.commands.size(), 2u);
    EXPECT_EQ(dialog.commands[0], (std::pair<UINT, int>{kCheckId, BN_CLICKED}));
    EXPECT_EQ(dialog.commands[1], (std::pair<UINT, int>{kOkId, BN_CLICKED}));
    // The click toggled the box before OK saved it.
    EXPECT_EQ(dialog.checked, BST_CHECKED);
}

TEST_F(DialogTest, FailedExchangeKeepsTheDialogOpen) {
    ScriptedDialog dialog;
    dialog.exchangeMissingItem = true;
    int okPresses = 0;
    dialog.onInit = [&](ScriptedDialog& d) {
        // Return asks for IDOK, the exchange fails on item 4242 and the dialog stays open. The
        // Escape behind it in the queue then ends the run, which would otherwise wait for input.
        d.PostMessage(WM_KEYDOWN, VK_RETURN, 0);
        d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    for (const auto& [id, code] : dialog.commands)
        okPresses += id == IDOK;
    EXPECT_EQ(okPresses, 1);
}

TEST_F(DialogTest, UnknownItemClassFailsTheRun) {
    DialogTemplate t = TestTemplate();
    // No window class of this name is registered, so creating the fourth item fails after three
    // good ones.
    t.items.push_back({u"no.such.class", 9, u"", WS_VISIBLE, RECT{0, 0, 10, 10}});
    ScriptedDialog dialog(nullptr, t);
    bool opened = false;
    dialog.onInit = [&](ScriptedDialog&) {
        opened = true;
    };
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(opened);
}

TEST_F(DialogTest, TemplatesComeFromTheResourcesById) {
    ResourceTable table;
    table.dialogs[138] = TestTemplate();
    CResources resources(&table);
    CDialog found(resources, 138, nullptr);
    EXPECT_EQ(found.Template().caption, u"Test dialog");
    // An unknown id does not show at construction; the run reports it with -1.
    CDialog missing(resources, 100, nullptr);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogTest, QuitEndsTheRunAndReachesTheOuterLoop) {
    ScriptedDialog dialog;
    dialog.onInit = [](ScriptedDialog&) {
        PostQuitMessage(3);
    };
    EXPECT_EQ(dialog.DoModal(), -1);
    MSG msg;
    // The modal loop took the WM_QUIT and has to leave one for the loop outside it. Removing it
    // here also keeps it from ending the dialog of a later test.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
}  // namespace osl
