// The drop-down list combo box: sorted items, prefix search without case,
// selection and window text, keys, the dropped list picked by mouse, and a
// selection set while the list is dropped.
#include <functional>
#include <string>

#include "control_test_support.h"
#include "osl/ui/device_input.h"
#include "osl/ui/keys.h"

namespace osl {
namespace {

// A parent that runs the function its user data points to when a combo
// tells it that its list closed.
LRESULT CloseUpParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_CLOSEUP) {
        // The user data is a pointer to a function object that the test owns, so the object has to
        // live as long as this parent can get messages. Until the pointer is set the user data is
        // null and nothing is run.
        auto* onCloseUp = reinterpret_cast<std::function<void(HWND)>*>(GetWindowLongPtr(hwnd, GWL_USERDATA));
        if (onCloseUp != nullptr)
            (*onCloseUp)(reinterpret_cast<HWND>(lParam));
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class Combo : public testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The items are added out of order on purpose. Sorted, they stand as Alpha 0, alpine 1,
        // beta 2, gamma 3, and the tests below count on these indexes.
        combo_ = Make(WC_COMBOBOX, u"", CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP, 10, 10, 150, 22, 1006);
        for (LPCWSTR item : {u"beta", u"Alpha", u"gamma", u"alpine"})
            SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        MessageLog::Instance().Take();
    }
    // The string is made as long as the item's text, and the terminator that CB_GETLBTEXT writes
    // falls on the string's own. The index must exist: CB_ERR turned into a size would be
    // enormous, which is why a missing item is tested with a direct message instead.
    std::u16string Item(int index) {
        std::u16string text(static_cast<std::size_t>(SendMessage(combo_, CB_GETLBTEXTLEN, index, 0)), u'\0');
        SendMessage(combo_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        return text;
    }
    std::u16string Text() {
        char16_t buffer[64] = {};
        GetWindowText(combo_, buffer, 64);
        return buffer;
    }
    // The search begins with the item following "after", so -1 begins with the first item.
    LRESULT Find(WPARAM after, LPCWSTR prefix) {
        return SendMessage(combo_, CB_FINDSTRING, after, reinterpret_cast<LPARAM>(prefix));
    }
    HWND combo_ = nullptr;
    using MessageLog = testing::MessageLog;
};

TEST_F(Combo, SortedWithoutRegardToCase) {
    ASSERT_EQ(SendMessage(combo_, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(Item(0), u"Alpha");
    EXPECT_EQ(Item(1), u"alpine");
    EXPECT_EQ(Item(2), u"beta");
    EXPECT_EQ(Item(3), u"gamma");
    EXPECT_EQ(SendMessage(combo_, CB_GETLBTEXT, 4, 0), CB_ERR);
}

TEST_F(Combo, PrefixSearchStartsAfterTheGivenItemAndWraps) {
    struct Case {
        WPARAM after;
        LPCWSTR prefix;
        LRESULT found;
    };
    // After item 0, "alp" finds alpine at 1. After item 1 the search passes beta and gamma, starts
    // over at the top and finds Alpha at 0. An empty prefix fits the first item it meets.
    for (Case c : {Case{WPARAM(-1), u"ALP", 0}, Case{0, u"alp", 1}, Case{1, u"alp", 0}, Case{0, u"G", 3},
                   Case{WPARAM(-1), u"delta", CB_ERR}, Case{WPARAM(-1), u"", 0}}) {
        EXPECT_EQ(Find(c.after, c.prefix), c.found) << c.after;
    }
}

TEST_F(Combo, SelectionSetsTheWindowTextAndSurvivesInsertsBeforeIt) {
    EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), CB_ERR);
    // CB_SELECTSTRING searches as CB_FINDSTRING does, then selects the item and answers with its
    // index. The window text becomes the item's "beta", not the "BE" searched for.
    EXPECT_EQ(SendMessage(combo_, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(u"BE")), 2);
    EXPECT_EQ(Text(), u"beta");
    SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"aardvark"));
    // "aardvark" sorts to the top, so beta moves from 2 to 3 and the selection goes with it.
    EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), 3);
    // An index beyond the items is an error and also clears the selection, and with it the text.
    EXPECT_EQ(SendMessage(combo_, CB_SETCURSEL, 9, 0), CB_ERR);
    EXPECT_EQ(Text(), u"");
    // An item is selected again first, so that CB_RESETCONTENT has a selection and a text to
    // remove.
    SendMessage(combo_, CB_SETCURSEL, 0, 0);
    SendMessage(combo_, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(combo_, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Text(), u"");
    // Everything above was done by messages from the program, and none of it is notified.
    EXPECT_TRUE(Notifications(1006).empty());
}

TEST_F(Combo, KeysMoveTheSelectionAndNotify) {
    SetFocus(combo_);
    // From no selection, Down goes to Alpha and then to alpine, and "g" jumps to gamma. With the
    // last Down changing nothing, three CBN_SELCHANGE remain for four keys.
    SendMessage(combo_, WM_KEYDOWN, VK_DOWN, 0);
    SendMessage(combo_, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Text(), u"alpine");
    SendMessage(combo_, WM_CHAR, u'g', 0);
    EXPECT_EQ(Text(), u"gamma");
    SendMessage(combo_, WM_KEYDOWN, VK_DOWN, 0);  // already the last: no change
    EXPECT_EQ(Notifications(1006), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
}

TEST_F(Combo, ClickDropsTheListAndAClickOnAnItemPicksIt) {
    SendMessage(combo_, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    ASSERT_TRUE(SendMessage(combo_, CB_GETDROPPEDSTATE, 0, 0));
    RECT field;
    GetWindowRect(combo_, &field);
    // The third row of the list lies below the field.
    POINT row{field.left + 20, field.bottom + 2 * 16 + 8};
    ui::InjectMouseMove(row);
    ui::InjectMouseButton(ui::MouseButton::Left, true, row);
    ui::InjectMouseButton(ui::MouseButton::Left, false, row);
    testing::Drain();
    EXPECT_FALSE(SendMessage(combo_, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Text(), u"beta");
    EXPECT_EQ(Notifications(1006), (std::vector<WORD>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(Combo, EscapeOrAPressOutsideClosesTheListUnchanged) {
    SendMessage(combo_, CB_SETCURSEL, 1, 0);
    SetFocus(combo_);
    // F4 drops the list. Down then moves only the list's highlight to beta, and Escape gives that
    // up, so the selection stays at alpine.
    SendMessage(combo_, WM_KEYDOWN, VK_F1 + 3, 0);
    SendMessage(combo_, WM_KEYDOWN, VK_DOWN, 0);
    SendMessage(combo_, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(SendMessage(combo_, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Text(), u"alpine");
    SendMessage(combo_, CB_SHOWDROPDOWN, TRUE, 0);
    POINT far{200, 190};
    // The press alone closes the list; no release is injected.
    ui::InjectMouseButton(ui::MouseButton::Left, true, far);
    testing::Drain();
    EXPECT_FALSE(SendMessage(combo_, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Text(), u"alpine");
    SendMessage(combo_, CB_SHOWDROPDOWN, TRUE, 0);
    // The same Down as before, this time confirmed: Enter takes the highlight at beta over as the
    // selection.
    SendMessage(combo_, WM_KEYDOWN, VK_DOWN, 0);
    SendMessage(combo_, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Text(), u"beta");
}

// A selection the program sets while the list is dropped moves the list's
// highlight too: Enter then picks that item, or nothing, never the item
// the user had moved to before.
TEST_F(Combo, ASelectionSetWhileDroppedIsWhatEnterPicks) {
    struct Case {
        WPARAM set;
        const char16_t* picked;
    };
    // Each round starts at Alpha and moves the highlight to alpine. Then 3 moves it on to gamma,
    // and -1 removes it, so that Enter leaves the field empty. The list has to stay open while the
    // selection is set.
    for (const Case& c : {Case{3, u"gamma"}, Case{static_cast<WPARAM>(-1), u""}}) {
        SendMessage(combo_, CB_SETCURSEL, 0, 0);
        SendMessage(combo_, CB_SHOWDROPDOWN, TRUE, 0);
        SendMessage(combo_, WM_KEYDOWN, VK_DOWN, 0);
        SendMessage(combo_, CB_SETCURSEL, c.set, 0);
        EXPECT_TRUE(SendMessage(combo_, CB_GETDROPPEDSTATE, 0, 0));
        SendMessage(combo_, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_EQ(Text(), c.picked);
        EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), c.set == 3 ? 3 : CB_ERR);
    }
}

// The close-up's handler changes the items before the marked one is
// picked: the pick follows the marked item to where it went, and picks
// nothing once it is gone.
TEST_F(Combo, TheItemMarkedAtTheCloseUpIsPickedWhereverItsHandlerMovedIt) {
    struct Case {
        const char* change;
        std::function<void(HWND)> onCloseUp;
        const char16_t* picked;
    };
    const auto add = [](HWND combo, LPCWSTR item) {
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    };
    // In each case Alpha is selected and alpine, at index 1, is marked when Enter closes the list.
    // An added "aardvark" moves alpine to 2 and deleting item 0 moves it to 0; it is picked both
    // times. If alpine itself is deleted, the earlier selection Alpha stays.
    const Case cases[] = {
        {"item added before it", [&](HWND combo) { add(combo, u"aardvark"); }, u"alpine"},
        {"item before it deleted", [](HWND combo) { SendMessage(combo, CB_DELETESTRING, 0, 0); }, u"alpine"},
        {"it deleted", [](HWND combo) { SendMessage(combo, CB_DELETESTRING, 1, 0); }, u"Alpha"},
        {"items loaded again",
         [&](HWND combo) {
             // The reset removes the marked item and the selection. Three new items follow so that
             // index 1 exists again: a pick by the old index would show "epsilon" instead of
             // nothing.
             SendMessage(combo, CB_RESETCONTENT, 0, 0);
             for (LPCWSTR item : {u"delta", u"epsilon", u"zeta"})
                 add(combo, item);
         },
         u""},
    };
    testing::RegisterClassOnce(u"ComboCloseUpParent", CloseUpParentProc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        HWND parent = CreateWindowEx(0, u"ComboCloseUpParent", u"", WS_POPUP | WS_VISIBLE, 10, 10, 240, 200, nullptr,
                                     nullptr, nullptr, nullptr);
        // A copy that is not const, since the parent's procedure reads the user data as a pointer
        // to a plain std::function. It lives to the end of this round, past the parent's
        // destruction.
        std::function<void(HWND)> onCloseUp = c.onCloseUp;
        SetWindowLongPtr(parent, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&onCloseUp));
        HWND combo =
            CreateWindowEx(0, WC_COMBOBOX, u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, 10, 10, 150, 22,
                           parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(7)), nullptr, nullptr);
        for (LPCWSTR item : {u"beta", u"Alpha", u"gamma", u"alpine"})
            add(combo, item);
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
        SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
        // Enter closes the list, the parent runs the handler on CBN_CLOSEUP, and only then is the
        // item picked. All of it happens within this SendMessage, so the text can be read straight
        // away.
        SendMessage(combo, WM_KEYDOWN, VK_RETURN, 0);
        char16_t text[64] = {};
        GetWindowText(combo, text, 64);
        EXPECT_EQ(std::u16string(text), c.picked);
        // The parent goes before its function object does, and takes the combo with it, so the
        // next round starts with windows of its own.
        DestroyWindow(parent);
        testing::Drain();
    }
}

}  // namespace
}  // namespace osl
