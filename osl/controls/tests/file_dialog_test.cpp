// The file dialogs as a window (no display answers them in this program):
// the listed names follow the filter's first pattern, a click on one puts
// it into the field, OK answers the field as a path below the folder and
// Cancel answers nothing. The user's part is played from a timer once the
// modal loop runs.
#include <functional>
#include <string>

#include "control_test_support.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"

namespace osl {
namespace {

// What the timer does inside the dialog's modal loop.
std::function<void(HWND dialog, HWND field)>& UserPart() {
    static std::function<void(HWND, HWND)> part;
    return part;
}

void PlayUserPart(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const HWND field = GetFocus();
    UserPart()(GetParent(field), field);
}

using FileDialog = testing::ControlTest;

OPENFILENAMEW Request() {
    OPENFILENAMEW ofn;
    ofn.filter = u"Text File(*.txt)|*.txt|All(*.*)|*.*|";
    ofn.file = u"proposed.txt";
    ofn.initialDir = u"\\Sandbox";
    ofn.entries = {u"a.txt", u"b.doc", u"C.TXT"};
    return ofn;
}

TEST_F(FileDialog, OkAnswersTheFieldAsAPathBelowTheFolder) {
    OPENFILENAMEW ofn = Request();
    std::u16string proposed;
    UserPart() = [&proposed](HWND dialog, HWND field) {
        char16_t text[64] = {};
        GetWindowText(field, text, 64);
        proposed = text;
        SetWindowText(field, u"Docs/x.txt");
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    };
    SetTimer(nullptr, 0, 10, &PlayUserPart);
    EXPECT_EQ(GetOpenFileNameW(&ofn), TRUE);
    EXPECT_EQ(proposed, u"proposed.txt");
    EXPECT_EQ(ofn.file, u"\\Docs\\x.txt");
    EXPECT_EQ(ofn.fileTitle, u"x.txt");
}

TEST_F(FileDialog, AClickOnAListedNameFillsTheFieldAndCancelAnswersNothing) {
    OPENFILENAMEW ofn = Request();
    std::u16string picked;
    std::u16string afterFilteredRow;
    UserPart() = [&](HWND dialog, HWND field) {
        char16_t text[64] = {};
        // The rows start below the folder's line: 4 + 16 + 4 pixels down.
        SendMessage(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 24 + 16 + 8));  // second row
        GetWindowText(field, text, 64);
        picked = text;
        SendMessage(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 24 + 32 + 8));  // no third row
        GetWindowText(field, text, 64);
        afterFilteredRow = text;
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    SetTimer(nullptr, 0, 10, &PlayUserPart);
    EXPECT_EQ(GetSaveFileNameW(&ofn), FALSE);
    EXPECT_EQ(picked, u"C.TXT") << "b.doc is not listed under *.txt";
    EXPECT_EQ(afterFilteredRow, u"C.TXT");
    EXPECT_EQ(ofn.file, u"proposed.txt") << "a cancelled dialog changes nothing";
}

}  // namespace
}  // namespace osl
