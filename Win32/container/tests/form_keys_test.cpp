// The rules every form window shares: which notifications go back to a
// control and as what, which control a key or mouse message is offered to
// first, and how Return, Escape, Tab and Alt are routed over a form of
// fixture buttons in the headless host.
#include <string>
#include <vector>

#include "container_support.h"
#include "osl/ui/device_input.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"
#include "ze_win32formkeys.h"

namespace {

// A child control that records what it receives and answers `answer`.
class ProbeControl {
public:
    // When inner is given it replaces parent as the window's parent, which nests one probe in
    // another. The id travels in the menu argument, which for a WS_CHILD window is its control id.
    // The class is registered by the first probe only, as later ones find it with GetClassInfo.
    ProbeControl(osl::HWND parent, int id, osl::HWND inner = nullptr) {
        static constexpr char16_t kClass[] = u"ZeKeysProbe";
        osl::WNDCLASS existing{};
        if (osl::GetClassInfo(nullptr, kClass, &existing) == 0) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &ProbeControl::Procedure;
            wc.lpszClassName = kClass;
            (void)osl::RegisterClass(&wc);
        }
        window = osl::CreateWindowEx(0, kClass, u"", osl::WS_CHILD | osl::WS_VISIBLE, 0, 0, 10, 10,
                                     inner != nullptr ? inner : parent, reinterpret_cast<osl::HMENU>(std::intptr_t{id}),
                                     nullptr, nullptr);
        (void)osl::SetWindowLongPtr(window, osl::GWL_USERDATA, reinterpret_cast<osl::LONG_PTR>(this));
    }
    // A test that destroys the window itself must set window to null first, or this would destroy
    // the same handle a second time.
    ~ProbeControl() { (void)osl::DestroyWindow(window); }

    osl::HWND window = nullptr;
    osl::LRESULT answer = 0;
    std::vector<osl::UINT> received;

private:
    static osl::LRESULT Procedure(osl::HWND hwnd, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        auto* self = reinterpret_cast<ProbeControl*>(osl::GetWindowLongPtr(hwnd, osl::GWL_USERDATA));
        // The user data is set only after CreateWindowEx returns, so messages sent during creation
        // find no object and take the default path. Messages numbered below WM_COMMAND, such as
        // focus, paint and key messages, are not recorded either, which keeps the lists the tests
        // compare free of window housekeeping.
        if (self == nullptr || message < osl::WM_COMMAND)
            return osl::DefWindowProc(hwnd, message, wParam, lParam);
        self->received.push_back(message);
        return self->answer;
    }
};

class FormKeysTest : public Win32ContainerTest {
protected:
    // InjectKey names no window or fixture, so a key still held at the end of a test could change
    // how the next one reads Tab. Releasing a key that is not down does no harm here.
    ~FormKeysTest() override {
        for (int key : {osl::VK_LSHIFT, osl::VK_LCONTROL})
            Release(key);
    }
    // Holds or releases a key for GetKeyState without leaving its message.
    void Press(int key) { Key(key, true); }
    void Release(int key) { Key(key, false); }
    void Key(int key, bool down) {
        osl::ui::InjectKey(key, down, 0);
        // The messages are removed without being dispatched, so no window reacts to the injected
        // key. The filter covers keyboard messages only and leaves others queued.
        osl::MSG drained{};
        while (osl::PeekMessage(&drained, nullptr, osl::WM_KEYFIRST, osl::WM_KEYLAST, osl::PM_REMOVE) != 0) {
        }
    }
    // The message is never queued; the tests hand it straight to the routing code, so target
    // stands for the window the key was meant for.
    osl::MSG KeyDown(osl::HWND target, int key) const {
        osl::MSG message{};
        message.hwnd = target;
        message.message = osl::WM_KEYDOWN;
        message.wParam = static_cast<osl::WPARAM>(key);
        return message;
    }
    static osl::HWND WindowOf(Ze_ComponentWrapper* wrapper) {
        return static_cast<osl::HWND>(const_cast<void*>(wrapper->GetHandle()));
    }
    // Loads a form of two tab-stop buttons b and c (c the last).
    // b may be the default button and c the escape button.
    void LoadButtons(const std::string& bAttributes = "", const std::string& cAttributes = "") {
        // Each handler adds its letter to the log, so the log shows which buttons fired and in
        // what order. A failed ASSERT leaves only this helper: the calling test goes on with b and
        // c still null.
        ASSERT_EQ(Load("function B(o) { log = log + 'b'; }\nfunction C(o) { log = log + 'c'; }", "Id=\"f\"",
                       "<Button Id=\"b\" OnClick=\"B\" " + bAttributes + "/><Button Id=\"c\" OnClick=\"C\" " +
                           cAttributes + "/>")
                      .GetLastCode(),
                  0);
        b = WindowOf(container.FindComponent(u"b"));
        c = WindowOf(container.FindComponent(u"c"));
        // The bit is added to the current style so that the other style bits survive. The Tab test
        // relies on b being the first stop and c the last.
        for (osl::HWND w : {b, c})
            (void)osl::SetWindowLong(w, osl::GWL_STYLE, osl::GetWindowLong(w, osl::GWL_STYLE) | osl::WS_TABSTOP);
    }

    // Counts the calls of the callback given to keys; the tests expect one for an Escape and none
    // for a Return.
    int stops = 0;
    Ze_FormKeys keys{[this] {
        ++stops;
    }};
    osl::HWND b = nullptr;
    osl::HWND c = nullptr;
};

TEST_F(FormKeysTest, NotificationsGoBackToTheirControlAsTheirNumberPlus0x2000) {
    ProbeControl control(view.GetHandle(), 42);
    control.answer = 7;
    osl::DRAWITEMSTRUCT draw;
    draw.hwndItem = control.window;
    osl::MEASUREITEMSTRUCT measure;
    // This structure carries no window handle, so the control can only be found by its id, 42,
    // among the children of the view.
    measure.CtlID = 42;
    osl::NMHDR notify;
    notify.hwndFrom = control.window;
    const auto handle = reinterpret_cast<osl::LPARAM>(control.window);
    // The control is named in a different place per message: lParam is its handle for commands,
    // scrolling and colours, but points to a structure for the draw, measure and notify messages.
    // A zero handle means that no control sent it.
    const struct {
        osl::UINT message;
        osl::WPARAM wParam;
        osl::LPARAM lParam;
        bool reflected;
    } cases[] = {
        {osl::WM_COMMAND, 1, handle, true},
        {osl::WM_COMMAND, 1, 0, false},  // a menu command
        {osl::WM_DRAWITEM, 42, reinterpret_cast<osl::LPARAM>(&draw), true},
        {osl::WM_DRAWITEM, 0, reinterpret_cast<osl::LPARAM>(&draw), false},  // a menu item
        {osl::WM_MEASUREITEM, 42, reinterpret_cast<osl::LPARAM>(&measure), true},
        {osl::WM_NOTIFY, 42, reinterpret_cast<osl::LPARAM>(&notify), true},
        {osl::WM_VSCROLL, 0, handle, true},
        {osl::WM_VSCROLL, 0, 0, false},  // the window's own bar
        {osl::WM_CTLCOLORSTATIC, 0, handle, true},
        {osl::WM_CTLCOLORMSGBOX, 0, handle, true},
        {osl::WM_VKEYTOITEM, 0, handle, true},
        {osl::WM_KEYDOWN, 0, handle, false},
    };
    for (const auto& row : cases) {
        control.received.clear();
        osl::LRESULT answer = 0;
        EXPECT_EQ(Ze_ReflectNotification(view.GetHandle(), row.message, row.wParam, row.lParam, answer), row.reflected)
            << std::hex << row.message;
        if (row.reflected) {
            // The control's own answer must come back to the caller. WM_COMMAND, 0x111, for
            // example, reaches the control as 0x2111, and its 7 ends up in answer.
            EXPECT_EQ(answer, 7);
            EXPECT_EQ(control.received, std::vector<osl::UINT>{row.message + 0x2000}) << std::hex << row.message;
        } else {
            EXPECT_TRUE(control.received.empty()) << std::hex << row.message;
        }
    }
    // A dead control window is no target.
    const osl::HWND gone = control.window;
    (void)osl::DestroyWindow(gone);
    // Keeps the probe's destructor from using the destroyed handle again.
    control.window = nullptr;
    EXPECT_EQ(Ze_ReflectionTarget(view.GetHandle(), osl::WM_COMMAND, 1, reinterpret_cast<osl::LPARAM>(gone)), nullptr);
}

TEST_F(FormKeysTest, KeysAndMouseReachTheFocusedDirectChildFirst) {
    ProbeControl outer(view.GetHandle(), 1);
    // Here inner is a child of outer and not of the view, so the focus lies two levels down. The
    // key must still go to outer, the view's direct child on the way to the focus, and inner must
    // see nothing.
    ProbeControl inner(view.GetHandle(), 2, outer.window);
    (void)osl::SetFocus(inner.window);
    osl::MSG key = KeyDown(inner.window, 'A');
    outer.answer = 1;
    EXPECT_TRUE(Ze_ForwardToFocus(view.GetHandle(), key));
    EXPECT_EQ(outer.received, std::vector<osl::UINT>{osl::WM_FORWARDMSG});
    EXPECT_TRUE(inner.received.empty());

    // An answer of 0 means that the control did not take the message, so the caller hears false
    // and can handle it itself.
    outer.answer = 0;
    osl::MSG mouse = key;
    mouse.message = osl::WM_LBUTTONDOWN;
    EXPECT_FALSE(Ze_ForwardToFocus(view.GetHandle(), mouse));
    osl::MSG other = key;
    // A timer message is neither key nor mouse input, so it is not even offered to the child.
    other.message = osl::WM_TIMER;
    outer.received.clear();
    EXPECT_FALSE(Ze_ForwardToFocus(view.GetHandle(), other));
    EXPECT_TRUE(outer.received.empty());

    (void)osl::SetFocus(view.GetHandle());
    // With the focus on the view itself there is no child to offer the key to.
    EXPECT_FALSE(Ze_ForwardToFocus(view.GetHandle(), key));
    EXPECT_TRUE(outer.received.empty());
}

TEST_F(FormKeysTest, TabWrapsAtTheEdgesOfTheTabComponents) {
    LoadButtons();
    (void)osl::SetFocus(c);
    // From c, the last stop, Tab goes round to b. Both the real focus and the container's record
    // of it must move, since they are read separately.
    EXPECT_EQ(keys.PreTranslate(view.GetHandle(), &container, KeyDown(c, osl::VK_TAB)), Ze_FormKeys::Outcome::Consumed);
    EXPECT_EQ(osl::GetFocus(), b);
    EXPECT_EQ(container.GetFocusHandle(), b);

    Press(osl::VK_LSHIFT);
    // With Shift held the direction turns: from b, the first stop, the focus goes back to c.
    EXPECT_EQ(keys.PreTranslate(view.GetHandle(), &container, KeyDown(b, osl::VK_TAB)), Ze_FormKeys::Outcome::Consumed);
    EXPECT_EQ(osl::GetFocus(), c);
    Release(osl::VK_LSHIFT);

    Press(osl::VK_LCONTROL);
    // Tab with Control held is left alone: the outcome is Declined and the focus stays on c.
    EXPECT_EQ(keys.PreTranslate(view.GetHandle(), &container, KeyDown(c, osl::VK_TAB)), Ze_FormKeys::Outcome::Declined);
    EXPECT_EQ(osl::GetFocus(), c);
    Release(osl::VK_LCONTROL);
}

TEST_F(FormKeysTest, ReturnAndEscapeFireTheirButtonsEscapeStoppingRequestsFirst) {
    LoadButtons("Default=\"true\"", "Escape=\"true\"");
    (void)osl::SetFocus(b);
    EXPECT_EQ(keys.PreTranslate(view.GetHandle(), &container, KeyDown(b, osl::VK_RETURN)),
              Ze_FormKeys::Outcome::Consumed);
    EXPECT_EQ(Log(), "b");
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(keys.PreTranslate(view.GetHandle(), &container, KeyDown(b, osl::VK_ESCAPE)),
              Ze_FormKeys::Outcome::Consumed);
    // The log is not cleared in between, so "bc" means that Return fired b once and Escape then
    // fired c, although b had the focus both times.
    EXPECT_EQ(Log(), "bc");
    EXPECT_EQ(stops, 1);
    // The key window is the one the last message was addressed to, not the button that Escape
    // fired.
    EXPECT_EQ(keys.GetKeyWindow(), b);
}

TEST_F(FormKeysTest, WithoutButtonsReturnAndEscapeAreNotTakenButEscapeStillStops) {
    LoadButtons();
    // KeyNotTaken differs from Declined: the key was one the form handles, but no button was there
    // to answer it.
    EXPECT_EQ(keys.PreTranslate(view.GetHandle(), &container, KeyDown(b, osl::VK_RETURN)),
              Ze_FormKeys::Outcome::KeyNotTaken);
    EXPECT_EQ(keys.PreTranslate(view.GetHandle(), &container, KeyDown(b, osl::VK_ESCAPE)),
              Ze_FormKeys::Outcome::KeyNotTaken);
    // One stop after two keys: it comes from the Escape, as the test above saw none for Return.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Log(), "");
}

TEST_F(FormKeysTest, AltKeysSetTheAltFlagAndBecomeKeyDownsOfTheFormWindow) {
    LoadButtons();
    osl::MSG alt = KeyDown(b, osl::VK_MENU);
    alt.message = osl::WM_SYSKEYDOWN;
    // Pressing Alt itself only sets the flag; the message is declined. The next key pressed with
    // it, here X, clears the flag again.
    EXPECT_EQ(keys.PreTranslate(view.GetHandle(), &container, alt), Ze_FormKeys::Outcome::Declined);
    EXPECT_EQ(keys.IsAltDown(), 1);
    osl::MSG letter = KeyDown(b, 'X');
    letter.message = osl::WM_SYSKEYDOWN;
    (void)keys.PreTranslate(view.GetHandle(), &container, letter);
    EXPECT_EQ(keys.IsAltDown(), 0);
    // The second way to end at 0 is a key-down of Alt followed by its release, with no letter
    // between them.
    alt.message = osl::WM_SYSKEYUP;
    (void)keys.PreTranslate(view.GetHandle(), &container, KeyDown(b, osl::VK_MENU));
    (void)keys.PreTranslate(view.GetHandle(), &container, alt);
    EXPECT_EQ(keys.IsAltDown(), 0);
}

TEST_F(FormKeysTest, KeySenderIsTheComponentOrTheFormForItsOwnWindow) {
    LoadButtons();
    // For a control's window the sender is the component inside the wrapper, not the wrapper that
    // FindComponent returns.
    EXPECT_EQ(Ze_KeyEventSender(view.GetHandle(), &container, b), container.FindComponent(u"b")->GetComponent());
    EXPECT_EQ(Ze_KeyEventSender(view.GetHandle(), &container, view.GetHandle()), container.GetForm());
    EXPECT_EQ(Ze_KeyEventSender(view.GetHandle(), &container, nullptr), nullptr);
}

}  // namespace
