// A control whose parent destroys it while it tells of something (a
// form's script ends the control from its handler) finishes that message
// on live state: each control is driven into a notice, its parent destroys
// it on the first one, and the control's own code goes on unharmed.
#include <string>
#include <vector>

#include "control_test_support.h"
#include "osl/ui/keys.h"

namespace osl {
namespace {

constexpr int kId = 1030;
constexpr char16_t kEnderClass[] = u"test.ender";

// The parent's proc: the first notice a child sends destroys that child.
LRESULT EnderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND sender = nullptr;
    if (message == WM_COMMAND)
        sender = reinterpret_cast<HWND>(lParam);
    else if (message == WM_NOTIFY && lParam != 0)
        sender = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    if (sender != nullptr && IsWindow(sender))
        DestroyWindow(sender);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct Door {
    const char* name;
    LPCWSTR cls;
    DWORD style;
    // Items or text the control starts with, by message.
    UINT fillMessage;
    // The messages that make it tell its parent.
    std::vector<std::pair<UINT, WPARAM>> input;
    LPARAM at;
};

class ControlEndsInNotice : public testing::ControlTest {
protected:
    HWND MakeUnderEnder(const Door& door) {
        testing::RegisterClassOnce(kEnderClass, EnderProc);
        ender_ = CreateWindowEx(0, kEnderClass, u"", WS_POPUP | WS_VISIBLE, 20, 20, 240, 200, nullptr, nullptr, nullptr,
                                nullptr);
        return CreateWindowEx(0, door.cls, u"", WS_CHILD | WS_VISIBLE | door.style, 10, 10, 140, 90, ender_,
                              reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kId)), nullptr, nullptr);
    }
    void TearDown() override {
        if (ender_ != nullptr)
            DestroyWindow(ender_);
        ControlTest::TearDown();
    }
    HWND ender_ = nullptr;
};

TEST_F(ControlEndsInNotice, EachControlFinishesTheMessageWhoseNoticeDestroyedIt) {
    const std::vector<Door> doors = {
        {"combo dropped by message", WC_COMBOBOX, CBS_DROPDOWNLIST, CB_ADDSTRING, {{CB_SHOWDROPDOWN, TRUE}}, 0},
        {"combo dropped by tap",
         WC_COMBOBOX,
         CBS_DROPDOWNLIST,
         CB_ADDSTRING,
         {{WM_LBUTTONDOWN, MK_LBUTTON}},
         MAKELPARAM(120, 8)},
        {"list box key", WC_LISTBOX, LBS_NOTIFY, LB_ADDSTRING, {{WM_KEYDOWN, VK_DOWN}}, 0},
        {"list box tap", WC_LISTBOX, LBS_NOTIFY, LB_ADDSTRING, {{WM_LBUTTONDOWN, MK_LBUTTON}}, MAKELPARAM(10, 4)},
        {"edit typed", WC_EDIT, 0, 0, {{WM_CHAR, u'x'}}, 0},
        {"check box tapped",
         WC_BUTTON,
         BS_AUTOCHECKBOX,
         0,
         {{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}},
         MAKELPARAM(5, 5)},
        {"calendar key", MONTHCAL_CLASS, 0, 0, {{WM_KEYDOWN, VK_RIGHT}}, 0},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        HWND control = MakeUnderEnder(door);
        ASSERT_NE(control, nullptr);
        if (door.fillMessage != 0) {
            SendMessage(control, door.fillMessage, 0, reinterpret_cast<LPARAM>(u"one"));
            SendMessage(control, door.fillMessage, 0, reinterpret_cast<LPARAM>(u"two"));
        }
        for (const auto& [message, wParam] : door.input) {
            if (IsWindow(control))
                SendMessage(control, message, wParam, door.at);
        }
        EXPECT_FALSE(IsWindow(control));
        testing::Drain();
        DestroyWindow(ender_);
        ender_ = nullptr;
    }
}

}  // namespace
}  // namespace osl
