// A tab page's own Tab rules, on a page whose sub-form has no tab
// components: the focused control may take the key; what nobody takes goes
// to the dialog manager, offered as WM_FORWARDMSG as well as received as
// WM_KEYDOWN; the dialog manager handing the key back to an empty page
// ends there; the page asks for every key.
#include <gtest/gtest.h>

#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/messages.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "tab/tab_test_support.h"

namespace {

// A control of the page; one that "takes" answers forwarded keys with 1,
// as a nested sub-form host that moves its own focus does.
constexpr char16_t kPlainControl[] = u"PagePlainControl";
constexpr char16_t kTakingControl[] = u"PageTakingControl";

osl::LRESULT TakingProc(osl::HWND window, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    if (message == osl::WM_FORWARDMSG)
        return 1;
    return osl::DefWindowProc(window, message, wParam, lParam);
}

class TabPageKeysTest : public TabTest {
protected:
    void SetUp() override {
        TabTest::SetUp();
        Register(kPlainControl, &osl::DefWindowProc);
        Register(kTakingControl, &TakingProc);
        ASSERT_EQ(MakeTab(Attributes({}), u"<T><TabPage id='a'/><TabPage id='b'/></T>").GetLastCode(), 0);
    }
    static void Register(const char16_t* name, osl::WNDPROC proc) {
        osl::WNDCLASS existing{};
        if (osl::GetClassInfo(nullptr, name, &existing))
            return;
        osl::WNDCLASS wc{};
        wc.lpfnWndProc = proc;
        wc.lpszClassName = name;
        osl::RegisterClass(&wc);
    }
    // A visible tab stop of the page's window.
    osl::HWND AddControl(const char16_t* className, int top) {
        return osl::CreateWindowEx(0, className, u"", osl::WS_CHILD | osl::WS_VISIBLE | osl::WS_TABSTOP, 10, top, 50,
                                   20, PageWindow(0), nullptr, nullptr, nullptr);
    }
    osl::LRESULT Forwarded(osl::HWND keyWindow) {
        osl::MSG key{};
        key.hwnd = keyWindow;
        key.message = osl::WM_KEYDOWN;
        key.wParam = osl::VK_TAB;
        return osl::SendMessage(PageWindow(0), osl::WM_FORWARDMSG, 0, reinterpret_cast<osl::LPARAM>(&key));
    }
};

TEST_F(TabPageKeysTest, ATabNobodyTakesGoesToTheDialogManager) {
    const osl::HWND second = AddControl(kPlainControl, 40);
    const osl::HWND first = AddControl(kPlainControl, 10);
    for (const osl::HWND from : {first, second}) {
        (void)osl::SetFocus(from);
        EXPECT_NE(Forwarded(from), 0);
        EXPECT_NE(osl::GetFocus(), from);
        EXPECT_TRUE(osl::GetFocus() == first || osl::GetFocus() == second);
    }
    (void)osl::SetFocus(first);
    EXPECT_NE(osl::SendMessage(PageWindow(0), osl::WM_KEYDOWN, osl::VK_TAB, 0), 0);
    EXPECT_EQ(osl::GetFocus(), second);
}

TEST_F(TabPageKeysTest, TheFocusedControlMayTakeTheTab) {
    const osl::HWND other = AddControl(kPlainControl, 40);
    const osl::HWND taking = AddControl(kTakingControl, 10);
    (void)osl::SetFocus(taking);
    EXPECT_EQ(Forwarded(taking), 1);
    EXPECT_EQ(osl::GetFocus(), taking);
    EXPECT_NE(osl::GetFocus(), other);
}

TEST_F(TabPageKeysTest, AnEmptyPageEndsATabHandedBackToIt) {
    (void)osl::SetFocus(PageWindow(0));
    ASSERT_EQ(osl::GetFocus(), PageWindow(0));
    (void)osl::SendMessage(PageWindow(0), osl::WM_KEYDOWN, osl::VK_TAB, 0);
    EXPECT_EQ(Forwarded(PageWindow(0)), 0);
    EXPECT_EQ(osl::GetFocus(), PageWindow(0));
}

TEST_F(TabPageKeysTest, ThePageAsksForEveryKey) {
    EXPECT_NE(osl::SendMessage(PageWindow(0), osl::WM_GETDLGCODE, osl::VK_TAB, 0) & osl::DLGC_WANTALLKEYS, 0);
}

}  // namespace
