// What a hosted child context (a div's or tab page's sub-form) needs of the
// program's container: timers on the hosting window, a focus window of its
// own, and tab components of its own sub-form, apart from the outer form's.
#include <set>

#include "container_support.h"
#include "osl/kernel/thread.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"

namespace {

// Checks a child context that shares the outer container but lives on a window of its own. The
// fixture puts a plain hosting window inside the view, and a test then creates the child on it,
// either bare for the timer or through LoadChild with a small form for focus and tab order. Timer
// messages end in HostProc, which gathers their ids in a global set, while the outer form's script
// writes to the log, so a tick that went astray would be seen.
const std::string kScript = "function Tick(o, id) { log = log + 'tick ' + id + ';'; }\n";

// The timer ids that reached the hosting window.
std::set<osl::WPARAM> g_hostTicks;

// A plain function without an object, hence the global. Timer messages stop here; the rest get
// default handling. Repeated ticks of one timer leave a single entry in the set.
osl::LRESULT HostProc(osl::HWND window, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    if (message == osl::WM_TIMER) {
        g_hostTicks.insert(wParam);
        return 0;
    }
    return osl::DefWindowProc(window, message, wParam, lParam);
}

class HostedChildTest : public Win32ContainerTest {
protected:
    void SetUp() override {
        osl::WNDCLASS existing{};
        if (!osl::GetClassInfo(nullptr, u"HostedChildWindow", &existing)) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &HostProc;
            wc.lpszClassName = u"HostedChildWindow";
            osl::RegisterClass(&wc);
        }
        hosting = osl::CreateWindowEx(0, u"HostedChildWindow", u"", osl::WS_CHILD | osl::WS_VISIBLE, 10, 10, 100, 100,
                                      view.GetHandle(), nullptr, nullptr, nullptr);
        // The set is global and outlives a test, so ids from an earlier one must go.
        g_hostTicks.clear();
    }
    void TearDown() override {
        // The child goes before the window it is hosted on; it is still null if a test stopped
        // before creating it.
        if (child != nullptr)
            (void)container.DestroyChildContext(child);
        osl::DestroyWindow(hosting);
    }
    // The child's own form: buttons a and b (tab stops) built in it.
    Ze_Result LoadChild() {
        // Kept in the fixture at once, so TearDown destroys the child even when loading its form
        // fails.
        child = container.CreateChildContext(&container, u"div1", hosting);
        const std::string document =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Form Id=\"sub\">"
            "<Button Id=\"a\"/><Button Id=\"b\"/></Form></Window>";
        return child->SetFormStream(u"file://test/sub.xml", u"test/sub.xml", document.data(),
                                    static_cast<long>(document.size()));
    }
    // A missing component gives a null window, which lets the style loop skip it.
    static osl::HWND WindowOf(Ze_ComponentWrapper* wrapper) {
        return wrapper != nullptr ? static_cast<osl::HWND>(const_cast<void*>(wrapper->GetHandle())) : nullptr;
    }

    osl::HWND hosting = nullptr;
    Ze_Context* child = nullptr;
};

TEST_F(HostedChildTest, ATimerOfTheChildTicksOnItsHostingWindow) {
    ASSERT_EQ(Load(kScript, "Id=\"f\" OnTimer=\"Tick\"").GetLastCode(), 0);
    child = container.CreateChildContext(&container, u"div1", hosting);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetWindowHandle(), hosting);
    ASSERT_NE(child->SetTimer(Ze_Variant(9), Ze_Variant(1)), 0);
    // Waits for the first tick only, for up to 200 rounds of 2 ms, while the timer is due every
    // millisecond.
    for (int i = 0; i < 200 && g_hostTicks.empty(); ++i) {
        osl::Sleep(2);
        osl::MSG message{};
        while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0)
            osl::DispatchMessage(&message);
    }
    // Exactly 9 shows that the id given to SetTimer arrives unchanged and that no other timer
    // reached the window.
    EXPECT_EQ(g_hostTicks, (std::set<osl::WPARAM>{9}));
    EXPECT_NE(child->KillTimer(Ze_Variant(9)), 0);
    // The outer form's OnTimer saw nothing.
    EXPECT_EQ(Log(), "");
}

TEST_F(HostedChildTest, TheChildKeepsItsOwnFocusWindowAndTabComponents) {
    ASSERT_EQ(Load(kScript, "Id=\"f\"", "<Button Id=\"outer\"/>").GetLastCode(), 0);
    ASSERT_EQ(LoadChild().GetLastCode(), 0);
    // The fixture components are windowed; they stop with WS_TABSTOP.
    for (Ze_ComponentWrapper* w :
         {container.FindComponent(u"outer"), child->FindComponent(u"a"), child->FindComponent(u"b")})
        if (WindowOf(w) != nullptr)
            (void)osl::SetWindowLong(WindowOf(w), osl::GWL_STYLE,
                                     osl::GetWindowLong(WindowOf(w), osl::GWL_STYLE) | osl::WS_TABSTOP);
    Ze_ComponentWrapper* a = child->GetFirstTabComponent();
    Ze_ComponentWrapper* b = child->GetLastTabComponent();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Utf8(a->GetComponent()->GetID()), "a");
    EXPECT_EQ(Utf8(b->GetComponent()->GetID()), "b");
    // The outer form's first stop is still its own button, although the child now holds two more.
    EXPECT_EQ(container.GetFirstTabComponent(), container.FindComponent(u"outer"));

    container.SetFocusHandle(WindowOf(container.FindComponent(u"outer")));
    child->SetFocusHandle(WindowOf(b));
    EXPECT_EQ(child->GetFocusHandle(), WindowOf(b));
    EXPECT_EQ(container.GetFocusHandle(), WindowOf(container.FindComponent(u"outer")));
    // Clearing gives null, not the outer form's focus window, which was set above.
    child->SetFocusHandle(nullptr);
    EXPECT_EQ(child->GetFocusHandle(), nullptr);
}

}  // namespace
