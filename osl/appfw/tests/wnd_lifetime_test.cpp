// Window objects freed while their window goes with its parent: a parent's
// WM_DESTROY handler frees the object of a child window, whose window is
// already on its way out and outlives the object by a few messages.
#include <gtest/gtest.h>

#include <memory>

#include "osl/appfw/wnd.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

namespace osl {
namespace {

// Counts the messages that reach it after its window's end began.
class Child : public CWnd {
public:
    explicit Child(int* lateMessages) : m_lateMessages(lateMessages) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DESTROY || message == WM_NCDESTROY)
            ++*m_lateMessages;
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    int* m_lateMessages;
};

// Frees its child's object from its own WM_DESTROY, as a form frees its
// components when the window showing it goes.
class Parent : public CWnd {
public:
    std::unique_ptr<Child> child;

protected:
    void OnDestroy() override { child.reset(); }
};

TEST(WndLifetimeTest, AnObjectFreedWhileItsWindowGoesWithItsParentHearsNothingMore) {
    int lateMessages = 0;
    Parent parent;
    ASSERT_TRUE(parent.CreateEx(0, u"parent", WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 0));
    parent.child = std::make_unique<Child>(&lateMessages);
    ASSERT_TRUE(parent.child->CreateEx(0, u"child", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, parent.m_hWnd, 7));
    const HWND child = parent.child->m_hWnd;

    ASSERT_TRUE(parent.DestroyWindow());
    EXPECT_EQ(lateMessages, 0);
    EXPECT_FALSE(IsWindow(child));
}

}  // namespace
}  // namespace osl
