// The combo box with an edit field and the combo as tall as field plus
// list: typing and its notifications, the edit selection, focus
// notifications, the field height, taps below the field reaching the window
// underneath, the list dropping into the combo's height, and the state the
// combo only keeps (locale, dropped width).
#include <string>

#include "control_test_support.h"
#include "osl/ui/device_input.h"
#include "osl/ui/keys.h"
#include "osl/ui/metrics.h"

namespace osl {
namespace {

constexpr int kId = 1010;

class ComboField : public testing::ControlTest {
protected:
    // The items keep the order Apple, Bee, Cat, as no sort style is set. The log is emptied last,
    // so a test sees none of the messages that creating and filling the combo caused. The height
    // is that of the whole window: 22 leaves room for the field alone, while a larger one also
    // covers the space where the list will drop.
    HWND MakeCombo(DWORD kind, int height = 22) {
        HWND combo = Make(WC_COMBOBOX, u"", kind | WS_TABSTOP, 10, 10, 150, height, kId);
        for (LPCWSTR item : {u"Apple", u"Bee", u"Cat"})
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        MessageLog::Instance().Take();
        return combo;
    }
    static std::u16string Text(HWND combo) {
        char16_t buffer[128] = {};
        GetWindowText(combo, buffer, 128);
        return buffer;
    }
    // Each character is sent as a bare WM_CHAR, without key-down messages, and is handled before
    // SendMessage returns. Backspace can therefore be written as \b inside the text, and no Drain
    // is needed afterwards.
    static void Type(HWND combo, const std::u16string& text) {
        for (char16_t c : text)
            SendMessage(combo, WM_CHAR, c, 0);
    }
    // CB_GETEDITSEL packs the start of the selection into the low word and its end into the high
    // word. Equal numbers mean a caret with nothing selected.
    static std::pair<int, int> EditSel(HWND combo) {
        const auto packed = static_cast<DWORD>(SendMessage(combo, CB_GETEDITSEL, 0, 0));
        return {LOWORD(packed), HIWORD(packed)};
    }
    using MessageLog = testing::MessageLog;
};

TEST_F(ComboField, TypingChangesTheTextAndTellsEachChange) {
    HWND combo = MakeCombo(CBS_DROPDOWN);
    SetFocus(combo);
    // The text goes through "B", "Bx", "B" and "Bz". That makes four changes, the backspace
    // included, so four CBN_EDITCHANGE follow the CBN_SETFOCUS.
    Type(combo, u"Bx\bz");
    EXPECT_EQ(Text(combo), u"Bz");
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR) << "typing selects no item";
    EXPECT_EQ(Notifications(kId),
              (std::vector<WORD>{CBN_SETFOCUS, CBN_EDITCHANGE, CBN_EDITCHANGE, CBN_EDITCHANGE, CBN_EDITCHANGE}));
    // A text set from outside is no edit change; the caret goes to its end.
    SetWindowText(combo, u"free text");
    EXPECT_EQ(Text(combo), u"free text");
    // "free text" has nine characters, so a caret at its end reads as 9 for both start and end.
    EXPECT_EQ(EditSel(combo), (std::pair<int, int>{9, 9}));
    // Home brings the caret from 9 to 0. Delete then removes the character after it, the "f", and
    // unlike SetWindowText this counts as an edit change.
    SendMessage(combo, WM_KEYDOWN, VK_HOME, 0);
    SendMessage(combo, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Text(combo), u"ree text");
    EXPECT_EQ(Notifications(kId).back(), CBN_EDITCHANGE);
}

TEST_F(ComboField, PickingAnItemSelectsTheWholeTextAndSetEditSelRemovesIt) {
    HWND combo = MakeCombo(CBS_DROPDOWN);
    SetFocus(combo);
    // With nothing selected the first Down picks Apple and the second Bee, whose three characters
    // give the selection 0 to 3.
    SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
    SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Text(combo), u"Bee");
    EXPECT_EQ(EditSel(combo), (std::pair<int, int>{0, 3}));
    // A start of -1 removes the selection. Where the caret ends up is shown by the next step: "s"
    // lands after "Bee", whereas a selection still in place would have been replaced by it.
    SendMessage(combo, CB_SETEDITSEL, 0, MAKELPARAM(-1, -1));
    EXPECT_EQ(EditSel(combo).first, EditSel(combo).second);
    Type(combo, u"s");
    EXPECT_EQ(Text(combo), u"Bees") << "typing after the removed selection appends";
    // An index beyond the items empties the field.
    SendMessage(combo, CB_SETCURSEL, 7, 0);
    EXPECT_EQ(Text(combo), u"");
}

TEST_F(ComboField, OnlyTheEditFieldTellsFocusChanges) {
    struct Case {
        DWORD kind;
        std::vector<WORD> told;
    };
    for (const Case& c : {Case{CBS_DROPDOWN, {CBN_SETFOCUS, CBN_KILLFOCUS}}, Case{CBS_DROPDOWNLIST, {}}}) {
        HWND combo = MakeCombo(c.kind);
        SetFocus(combo);
        SetFocus(parent_);
        EXPECT_EQ(Notifications(kId), c.told) << c.kind;
        DestroyWindow(combo);
        // Both kinds use the same id, so what the first combo told must be gone before the
        // list-only one is checked for telling nothing.
        seen_.clear();
    }
    HWND list = MakeCombo(CBS_DROPDOWNLIST);
    SetFocus(list);
    SendMessage(list, WM_CHAR, u'c', 0);
    EXPECT_EQ(Text(list), u"Cat") << "a character still jumps in a list-only combo";
    EXPECT_EQ(SendMessage(list, CB_SETEDITSEL, 0, 0), CB_ERR);
}

TEST_F(ComboField, ATallComboDrawsAndTakesTapsOnlyInItsField) {
    // A window underneath the lower part of the combo.
    HWND below = testing::MakeWindow(WS_CHILD | WS_VISIBLE, 20, 60, 100, 40, parent_, 77);
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, 150);
    SendMessage(combo, CB_SETITEMHEIGHT, WPARAM(-1), 16);
    // The height set for item -1 is that of the field's inside. The edge above and below it comes
    // on top.
    const int field = 16 + 2 * GetSystemMetrics(SM_CYEDGE);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0), 16);
    RECT window;
    GetWindowRect(combo, &window);
    EXPECT_EQ(window.bottom - window.top, 150) << "the window keeps the height it was given";
    // Emptied here so that the count below holds only the presses of the coming tap.
    MessageLog::Instance().Take();
    POINT underneath{window.left + 30, window.top + 70};
    ui::InjectMouseButton(ui::MouseButton::Left, true, underneath);
    ui::InjectMouseButton(ui::MouseButton::Left, false, underneath);
    // Injected input waits in the queue, unlike a sent message. It has to be drained before the
    // log or the combo's state is read.
    testing::Drain();
    int pressesBelow = 0;
    for (const testing::Recorded& r : MessageLog::Instance().Take())
        pressesBelow += r.hwnd == below && r.message == WM_LBUTTONDOWN ? 1 : 0;
    EXPECT_EQ(pressesBelow, 1);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    // A tap in the field drops the list right below the field, into the
    // combo's own height.
    POINT inField{window.left + 30, window.top + field / 2};
    ui::InjectMouseButton(ui::MouseButton::Left, true, inField);
    testing::Drain();
    ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The rows start where the field ends and are 16 tall: 16 skips Apple and 8 more reaches the
    // middle of Bee.
    POINT secondRow{window.left + 30, window.top + field + 16 + 8};
    ui::InjectMouseMove(secondRow);
    // The press that opened the list is ended in the field. A separate press and release on the
    // row then makes the pick.
    ui::InjectMouseButton(ui::MouseButton::Left, false, inField);
    ui::InjectMouseButton(ui::MouseButton::Left, true, secondRow);
    ui::InjectMouseButton(ui::MouseButton::Left, false, secondRow);
    testing::Drain();
    EXPECT_EQ(Text(combo), u"Bee");
}

TEST_F(ComboField, KeepsLocaleAndDroppedWidth) {
    HWND combo = MakeCombo(CBS_DROPDOWN);
    EXPECT_EQ(SendMessage(combo, CB_GETLOCALE, 0, 0), 0x0400);
    // CB_SETLOCALE answers with the locale that was set before, hence the old value here and the
    // new one only in the next query.
    EXPECT_EQ(SendMessage(combo, CB_SETLOCALE, 1042, 0), 0x0400);
    EXPECT_EQ(SendMessage(combo, CB_GETLOCALE, 0, 0), 1042);
    // No dropped width has been set yet, so the answer is the 150 that MakeCombo gives the combo
    // itself.
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDWIDTH, 0, 0), 150) << "never narrower than the field";
    SendMessage(combo, CB_SETDROPPEDWIDTH, 260, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDWIDTH, 0, 0), 260);
}

}  // namespace
}  // namespace osl
