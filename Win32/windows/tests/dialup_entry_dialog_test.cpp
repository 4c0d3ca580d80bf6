// The dial-up entry dialog: every entry but the hidden ones, sorted; the
// remembered entry selected by prefix; the check box enabling the list; what
// OK keeps; its fit on the screen. Each case runs the dialog modally and
// ends it with a command.
#include "dialup_entry_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "modal_run.h"
#include "osl/controls/controls.h"
#include "osl/dialup/dialup_script.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "test_support.h"

namespace {

using namespace osl;
using ze_windows_testing::PostCommand;
using ze_windows_testing::RunModal;

// Replaces the dial-up entries with a scripted list and drives the dialog over it. A test fills
// the dialog's fields, then RunModal calls the given steps once the window is up, and the steps
// read or click controls and post the command that ends the loop. Controls can be read only inside
// those steps, while their windows exist; the dialog's fields are checked after the run. Steps
// that post no command would leave the dialog running.
void UseEntries(std::initializer_list<const char16_t*> names) {
    std::vector<ScriptedEntry> entries;
    for (const char16_t* name : names)
        entries.push_back(ScriptedEntry{name});
    SetDialupScript(std::move(entries));
}

// Reads the rows in the combo box's own order, so the result shows the sorting too. CB_GETLBTEXT
// is given no buffer size, so an entry name may have at most 31 units plus the terminator.
std::vector<std::u16string> Items(HWND combo) {
    std::vector<std::u16string> items;
    LRESULT count = SendMessage(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char16_t buffer[32] = {};
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        items.emplace_back(buffer);
    }
    return items;
}

// The window text of the combo box is its current selection, and it is empty when nothing is
// selected.
std::u16string Selected(HWND combo) {
    char16_t buffer[32] = {};
    GetWindowText(combo, buffer, 32);
    return buffer;
}

TEST(DialUpEntryDialog, ListsEveryVisibleEntrySortedAndSelectsTheRememberedOne) {
    std::vector<ScriptedEntry> many;
    // Gives "Line A" to "Line Y". With "office" that makes 26 rows, as the entry starting with a
    // backquote is left out.
    for (int i = 0; i < 25; ++i)
        many.push_back(ScriptedEntry{u"Line " + std::u16string(1, static_cast<char16_t>(u'A' + i))});
    many.push_back(ScriptedEntry{u"`hidden"});
    many.push_back(ScriptedEntry{u"office"});
    SetDialupScript(many);
    CDialUpEntryDialog dialog;
    dialog.m_useAutoDial = 1;
    // Differs from "office" in case as well as length, so the prefix match has to ignore case. OK
    // then stores the full entry name in place of this prefix.
    dialog.m_entryName = Ze_WString(u"OFF");
    std::vector<std::u16string> items;
    std::u16string selected;
    // Starts as the opposite of the expected value, so steps that never ran cannot pass the check.
    BOOL enabled = FALSE;
    LONG_PTR result = RunModal(dialog, [&](HWND hwnd) {
        HWND combo = GetDlgItem(hwnd, CDialUpEntryDialog::kEntryListId);
        items = Items(combo);
        selected = Selected(combo);
        enabled = IsWindowEnabled(combo);
        // The command is queued, not sent, so the dialog's own loop handles it after these steps
        // have returned.
        PostCommand(hwnd, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(items.size(), 26u);
    EXPECT_EQ(items.front(), u"Line A");
    EXPECT_EQ(items.back(), u"office");
    EXPECT_EQ(selected, u"office");
    EXPECT_TRUE(enabled);
    EXPECT_EQ(dialog.m_useAutoDial, 1);
    EXPECT_EQ(dialog.m_entryName.Compare(u"office"), 0);
}

// With the check box off, OK must not take the empty selection as the new name: "Elsewhere" stays
// although no entry matches it.
TEST(DialUpEntryDialog, WithoutAutoDialTheListIsDisabledAndOkKeepsTheName) {
    UseEntries({u"Home", u"Work"});
    CDialUpEntryDialog dialog;
    dialog.m_useAutoDial = 0;
    dialog.m_entryName = Ze_WString(u"Elsewhere");
    std::u16string selected;
    BOOL enabled = TRUE;
    RunModal(dialog, [&](HWND hwnd) {
        HWND combo = GetDlgItem(hwnd, CDialUpEntryDialog::kEntryListId);
        selected = Selected(combo);
        enabled = IsWindowEnabled(combo);
        PostCommand(hwnd, IDOK);
    });
    EXPECT_EQ(selected, u"");  // no entry begins with the name
    EXPECT_FALSE(enabled);
    EXPECT_EQ(dialog.m_useAutoDial, 0);
    EXPECT_EQ(dialog.m_entryName.Compare(u"Elsewhere"), 0);
}

TEST(DialUpEntryDialog, ClickingTheCheckBoxEnablesTheListAndOkTakesTheSelection) {
    UseEntries({u"Home", u"Work"});
    CDialUpEntryDialog dialog;
    BOOL enabledAfterClick = FALSE;
    RunModal(dialog, [&](HWND hwnd) {
        HWND combo = GetDlgItem(hwnd, CDialUpEntryDialog::kEntryListId);
        // BM_CLICK toggles the box and notifies the dialog as a user's click would, which is what
        // enables the list.
        SendMessage(GetDlgItem(hwnd, CDialUpEntryDialog::kUseAutoDialId), BM_CLICK, 0, 0);
        enabledAfterClick = IsWindowEnabled(combo);
        // Index 1 is "Work". Selecting by message sends the dialog no selection-change notice, so
        // OK has to read the selection from the combo box itself.
        SendMessage(combo, CB_SETCURSEL, 1, 0);
        PostCommand(hwnd, IDOK);
    });
    EXPECT_TRUE(enabledAfterClick);
    EXPECT_EQ(dialog.m_useAutoDial, 1);
    EXPECT_EQ(dialog.m_entryName.Compare(u"Work"), 0);
}

// The click clears the check box on screen, yet m_useAutoDial is still 1 afterwards: the fields
// are written on OK, not while the controls change.
TEST(DialUpEntryDialog, CancelChangesNothing) {
    UseEntries({u"Home"});
    CDialUpEntryDialog dialog;
    dialog.m_useAutoDial = 1;
    dialog.m_entryName = Ze_WString(u"Home");
    LONG_PTR result = RunModal(dialog, [&](HWND hwnd) {
        SendMessage(GetDlgItem(hwnd, CDialUpEntryDialog::kUseAutoDialId), BM_CLICK, 0, 0);
        PostCommand(hwnd, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.m_useAutoDial, 1);
    EXPECT_EQ(dialog.m_entryName.Compare(u"Home"), 0);
}

// On the device's screen the dialog is no wider than the screen, every
// control lies inside it, one below the other, and the text wraps into a
// box that holds all its lines, word for word as written.
TEST(DialUpEntryDialog, FitsTheScreenWithItsTextWrapped) {
    UseEntries({u"Home"});
    CDialUpEntryDialog dialog;
    RECT window{};
    RECT client{};
    std::vector<RECT> controls;
    std::u16string text;
    LONG textHeight = 0;
    LONG textNeeds = 0;
    RunModal(dialog, [&](HWND hwnd) {
        GetWindowRect(hwnd, &window);
        GetClientRect(hwnd, &client);
        // Walks the direct children in z-order, which need not be their order from top to bottom.
        for (HWND child = GetWindow(hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT rect{};
            GetWindowRect(child, &rect);
            POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
            // GetWindowRect answers in screen coordinates. Mapping both corners from the screen
            // into the dialog makes them comparable with its client rectangle.
            MapWindowPoints(nullptr, hwnd, corners, 2);
            controls.push_back(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
            char16_t name[16] = {};
            GetClassName(child, name, 16);
            // Class names are kept in lower case.
            if (std::u16string(name) != u"static")
                continue;
            char16_t buffer[128] = {};
            GetWindowText(child, buffer, 128);
            text = buffer;
            textHeight = corners[1].y - corners[0].y;
            HDC hdc = GetDC(child);
            // A fresh device context does not carry the control's font, so measuring without this
            // would use the wrong one. The old font goes back before the context is released.
            HGDIOBJ old = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessage(child, WM_GETFONT, 0, 0)));
            RECT bounds{0, 0, corners[1].x - corners[0].x, 0};
            // DT_CALCRECT draws nothing: it keeps the given width and moves the bottom down to the
            // height that the wrapped text needs.
            DrawTextW(hdc, buffer, -1, &bounds, DT_CALCRECT | DT_WORDBREAK);
            SelectObject(hdc, old);
            ReleaseDC(child, hdc);
            textNeeds = bounds.bottom;
        }
        PostCommand(hwnd, IDOK);
    });
    EXPECT_GE(window.left, 0);
    EXPECT_LE(window.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(text, u"Chose the Dial Up network connection used to dial the internet");
    EXPECT_GE(textHeight, textNeeds);
    ASSERT_EQ(controls.size(), 4u);
    // Sorted by top edge, each control needs comparing only with the one just before it to show
    // that none overlap vertically.
    std::sort(controls.begin(), controls.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_GE(controls[i].left, 0) << i;
        EXPECT_LE(controls[i].right, client.right) << i;
        EXPECT_LE(controls[i].bottom, client.bottom) << i;
        if (i > 0)
            EXPECT_GE(controls[i].top, controls[i - 1].bottom) << i;
    }
}

TEST(DialUpEntryDialog, TemplateDescribesTheDialog) {
    DialogTemplate t = CDialUpEntryDialog::DefaultTemplate();
    EXPECT_EQ(t.id, 138u);
    EXPECT_EQ(t.caption, u"RAS connection");
    EXPECT_EQ(t.size.cx, 146);
    EXPECT_EQ(t.size.cy, 50);
}

}  // namespace
