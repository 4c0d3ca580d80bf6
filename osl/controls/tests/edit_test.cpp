// Single-line edits: keystroke tables (typing, caret and Shift selection,
// limit, number and case styles, clipboard, undo) played through the
// message queue, the EM_ messages, the parent's notifications, the stylus
// and horizontal scrolling.
#include <string>
#include <vector>

#include "control_test_support.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/clipboard.h"
#include "osl/ui/device_input.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"

namespace osl {
namespace {

using testing::Drain;

class Edits : public testing::ControlTest {
protected:
    HWND MakeEdit(DWORD style, int width = 200) {
        HWND edit = Make(WC_EDIT, u"", style, 5, 5, width, 22, 21);
        SetFocus(edit);
        Drain();
        return edit;
    }
    static void Press(int vk, char16_t ch = 0) {
        ui::InjectKey(vk, true, ch);
        ui::InjectKey(vk, false, 0);
        Drain();
    }
    static void WithKeyHeld(int held, int vk, char16_t ch = 0) {
        ui::InjectKey(held, true, 0);
        Press(vk, ch);
        ui::InjectKey(held, false, 0);
        Drain();
    }
    // Plays keystrokes: plain characters type themselves; <L> <R> <H> <E>
    // are Left, Right, Home and End, <S-L> and so on the same with Shift;
    // <BS> and <DEL> delete; ^A ^C ^V ^X ^Z are the Ctrl commands.
    static void Play(const std::u16string& keys) {
        struct Named {
            std::u16string name;
            int vk;
        };
        const std::vector<Named> named = {
            {u"L", VK_LEFT}, {u"R", VK_RIGHT}, {u"H", VK_HOME}, {u"E", VK_END}, {u"DEL", VK_DELETE}};
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == u'^') {
                const char16_t letter = keys[++i];
                WithKeyHeld(VK_LCONTROL, letter, static_cast<char16_t>(letter - u'A' + 1));
            } else if (keys[i] == u'<') {
                const std::size_t close = keys.find(u'>', i);
                std::u16string name = keys.substr(i + 1, close - i - 1);
                i = close;
                if (name == u"BS") {
                    Press(VK_BACK, 8);
                    continue;
                }
                const bool shift = name.rfind(u"S-", 0) == 0;
                if (shift)
                    name = name.substr(2);
                for (const Named& n : named)
                    if (n.name == name)
                        shift ? WithKeyHeld(VK_LSHIFT, n.vk) : Press(n.vk);
            } else {
                const char16_t c = keys[i];
                Press(c >= u'a' && c <= u'z' ? c - 0x20 : c, c);
            }
        }
    }
    static std::u16string Text(HWND edit) {
        std::u16string text(256, u'\0');
        text.resize(static_cast<std::size_t>(GetWindowText(edit, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    static std::pair<int, int> Selection(HWND edit) {
        int start = -1;
        int end = -1;
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    static void PutOnClipboard(const std::u16string& text) {
        OpenClipboard(nullptr);
        EmptyClipboard();
        SetClipboardText(text);
        CloseClipboard();
    }
};

struct KeystrokeCase {
    const char* what;
    DWORD style;
    int limit;
    const char16_t* clipboard;
    const char16_t* keys;
    const char16_t* text;
    int selStart;
    int selEnd;
};

const KeystrokeCase kKeystrokes[] = {
    {"typing", 0, 0, u"", u"abc", u"abc", 3, 3},
    {"caret moves insert in the middle", 0, 0, u"", u"abcd<L><L>X", u"abXcd", 3, 3},
    {"shift right selects, typing replaces", 0, 0, u"", u"abcd<H><S-R><S-R>Z", u"Zcd", 1, 1},
    {"shift end then backspace", 0, 0, u"", u"abcd<L><L><S-E><BS>", u"ab", 2, 2},
    {"left on a selection collapses it", 0, 0, u"", u"abcd<S-L><S-L><L>", u"abcd", 2, 2},
    {"delete removes the next character", 0, 0, u"", u"abc<H><DEL>", u"bc", 0, 0},
    {"tab, enter and escape insert nothing", 0, 0, u"", u"a\t\r\x1B", u"a", 1, 1},
    {"limit drops the sixth character", 0, 5, u"", u"abcdef", u"abcde", 5, 5},
    {"limit lets a selection be typed over", 0, 5, u"", u"abcde<S-L>f", u"abcdf", 5, 5},
    {"number takes digits only", ES_NUMBER, 0, u"", u"1a2.3", u"123", 3, 3},
    {"upper case", ES_UPPERCASE, 0, u"", u"abC", u"ABC", 3, 3},
    {"lower case", ES_LOWERCASE, 0, u"", u"AbC", u"abc", 3, 3},
    {"read-only ignores typing and deleting", ES_READONLY, 0, u"", u"ab<BS>", u"", 0, 0},
    {"undo takes back a run of typing", 0, 0, u"", u"ab<L>x^Z", u"ab", 2, 2},
    {"undo twice redoes", 0, 0, u"", u"abc^Z^Z", u"abc", 3, 3},
    {"undo gives back a selection typed over", 0, 0, u"", u"abcd<H><S-R><S-R>XY^Z", u"abcd", 4, 4},
    {"undo twice types over the selection again", 0, 0, u"", u"abcd<H><S-R><S-R>XY^Z^Z", u"XYcd", 4, 4},
    {"undo of a deletion in the middle", 0, 0, u"", u"abcd<L><L><BS>^Z", u"abcd", 4, 4},
    {"undo twice deletes again", 0, 0, u"", u"abcd<H><DEL>^Z^Z", u"bcd", 3, 3},
    {"select all", 0, 0, u"", u"abc^A", u"abc", 0, 3},
    {"copy then paste", 0, 0, u"", u"hello<H><S-R><S-R>^C<E>^V", u"hellohe", 7, 7},
    {"cut then paste", 0, 0, u"", u"hello<H><S-R>^X<E>^V", u"elloh", 5, 5},
    {"paste stops at the first line break", 0, 0, u"12\r\n34", u"^V", u"12", 2, 2},
    {"paste obeys the limit", 0, 3, u"abcdef", u"x^V", u"xab", 3, 3},
    {"number refuses a paste with a letter", ES_NUMBER, 0, u"1a", u"5^V", u"5", 1, 1},
    {"number takes a paste of digits", ES_NUMBER, 0, u"42", u"5^V", u"542", 3, 3},
    {"paste is undone in one step", 0, 0, u"zz", u"ab^V^Z", u"ab", 2, 2},
    {"password text is not copied", ES_PASSWORD, 0, u"old", u"abc^A^C<E>^V", u"abcold", 6, 6},
};

TEST_F(Edits, KeystrokeTable) {
    for (const KeystrokeCase& c : kKeystrokes) {
        SCOPED_TRACE(c.what);
        PutOnClipboard(c.clipboard);
        HWND edit = MakeEdit(c.style);
        if (c.limit > 0)
            SendMessage(edit, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
        Play(c.keys);
        EXPECT_EQ(Text(edit), std::u16string(c.text));
        EXPECT_EQ(Selection(edit), std::make_pair(c.selStart, c.selEnd));
        DestroyWindow(edit);
    }
}

TEST_F(Edits, ClassNameMatchesInAnyCase) {
    HWND edit = Make(u"edit", u"start", 0, 5, 5, 100, 22, 3);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS, DLGC_WANTCHARS);
    EXPECT_EQ(Text(edit), u"start");
}

TEST_F(Edits, ParentHearsOfChangesAndFocus) {
    HWND edit = MakeEdit(0);
    Play(u"ab");
    SetWindowText(edit, u"new");
    HWND other = Make(WC_EDIT, u"", 0, 5, 40, 100, 22, 22);
    SetFocus(other);
    Drain();
    EXPECT_EQ(Notifications(21), (std::vector<WORD>{EN_SETFOCUS, EN_CHANGE, EN_CHANGE, EN_CHANGE, EN_KILLFOCUS}));
    // A write of the window text starts over: caret at the start, no undo.
    EXPECT_EQ(Selection(edit), std::make_pair(0, 0));
    EXPECT_EQ(SendMessage(edit, EM_CANUNDO, 0, 0), FALSE);
}

TEST_F(Edits, SelectionAndReplaceMessages) {
    HWND edit = MakeEdit(ES_NUMBER);
    SetWindowText(edit, u"hello");
    SendMessage(edit, EM_SETSEL, 1, 3);
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(1, 3));
    // A replacement is not held to the number rule but stays one line.
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"XY\nZ"));
    EXPECT_EQ(Text(edit), u"hXYlo");
    EXPECT_EQ(Selection(edit), std::make_pair(3, 3));
    SendMessage(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(edit), u"hello");
    SendMessage(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(Selection(edit), std::make_pair(0, 5));
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(Selection(edit), std::make_pair(5, 5));
    // A limit of 0 lifts the limit; a text already longer than a new limit stays.
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 3);
    EXPECT_EQ(Text(edit), u"hello");
    SendMessage(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), kEditDefaultLimit);
    SendMessage(edit, EM_SETREADONLY, TRUE, 0);
    EXPECT_TRUE(GetWindowLong(edit, GWL_STYLE) & ES_READONLY);
    Play(u"1");
    EXPECT_EQ(Text(edit), u"hello");
}

TEST_F(Edits, StylusPlacesTheCaretAndDragsASelection) {
    HWND edit = MakeEdit(0);
    SetWindowText(edit, u"abcdef");
    SendMessage(edit, WM_LBUTTONDOWN, MK_LBUTTON, At(190, 10));
    EXPECT_EQ(Selection(edit), std::make_pair(6, 6));
    EXPECT_EQ(GetCapture(), edit);
    SendMessage(edit, WM_MOUSEMOVE, MK_LBUTTON, At(0, 10));
    SendMessage(edit, WM_LBUTTONUP, 0, At(0, 10));
    EXPECT_EQ(Selection(edit), std::make_pair(0, 6));
    EXPECT_EQ(GetCapture(), nullptr);
    // Shift with the stylus extends from the anchor.
    SendMessage(edit, WM_LBUTTONDOWN, MK_LBUTTON, At(0, 10));
    SendMessage(edit, WM_LBUTTONUP, 0, At(0, 10));
    SendMessage(edit, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(190, 10));
    SendMessage(edit, WM_LBUTTONUP, 0, At(190, 10));
    EXPECT_EQ(Selection(edit), std::make_pair(0, 6));
}

TEST_F(Edits, LongTextScrollsToKeepTheCaretInside) {
    HWND edit = MakeEdit(0, 60);
    Play(u"abcdefghijklmnopqrstuvwxyz");
    RECT client;
    GetClientRect(edit, &client);
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_GT(caret.x, client.right / 2);
    EXPECT_LT(caret.x, client.right);
    Play(u"<H>");
    GetCaretPos(&caret);
    EXPECT_LE(caret.x, 3);
    // A right-aligned short text puts the caret near the right edge.
    HWND right = MakeEdit(ES_RIGHT | ES_MULTILINE, 100);
    Play(u"ab");
    GetCaretPos(&caret);
    EXPECT_GT(caret.x, 80);
    DestroyWindow(right);
}

// A text far wider than the field, with the caret at its end: the end
// shows with the caret at the right edge, points map to the characters
// there, typing goes on at the end, and Home shows the start again.
TEST_F(Edits, AVeryLongTextScrolledToItsEnd) {
    HWND edit = MakeEdit(0, 100);
    const std::u16string text = std::u16string(200000, u'w') + u"end";
    SetWindowText(edit, text.c_str());
    EXPECT_EQ(GetWindowTextLength(edit), static_cast<int>(text.size()));
    const auto length = static_cast<int>(text.size());
    SendMessage(edit, EM_SETSEL, length, length);
    RECT client;
    GetClientRect(edit, &client);
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_GT(caret.x, client.right - 8);
    EXPECT_LT(caret.x, client.right);
    EXPECT_EQ(LOWORD(SendMessage(edit, EM_CHARFROMPOS, 0, At(caret.x, 10))), length & 0xFFFF);
    Play(u"s");
    GetCaretPos(&caret);
    EXPECT_GT(caret.x, client.right - 8);
    EXPECT_EQ(Selection(edit), std::make_pair(length + 1, length + 1));
    // A click near the left edge lands a field's width before the end.
    SendMessage(edit, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 10));
    SendMessage(edit, WM_LBUTTONUP, 0, At(3, 10));
    const int clicked = Selection(edit).first;
    EXPECT_GT(clicked, length - 40);
    EXPECT_LT(clicked, length - 5);
    Play(u"<H>");
    GetCaretPos(&caret);
    EXPECT_LE(caret.x, 3);
    Play(u"^Z");
    EXPECT_EQ(GetWindowTextLength(edit), length);
    // A replacement that is not to be undone forgets the undo.
    SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"z"));
    EXPECT_EQ(SendMessage(edit, EM_CANUNDO, 0, 0), FALSE);
}

// The number editor's form: a right-aligned field whose text ends at the
// right edge with the caret after it, and which scrolls like any other
// once the text is longer than the field.
TEST_F(Edits, RightAlignedTextAndCaretKeepToTheRightEdge) {
    HWND edit = MakeEdit(ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER, 100);
    RECT client;
    GetClientRect(edit, &client);
    // The columns of the text's ink on the middle row.
    const auto ink = [&] {
        InvalidateRect(edit, nullptr, TRUE);
        UpdateWindow(edit);
        HDC dc = GetDC(edit);
        std::vector<int> columns;
        for (int x = 2; x < client.right - 2; ++x)
            if (GetPixel(dc, x, client.bottom / 2) != GetSysColor(COLOR_WINDOW))
                columns.push_back(x);
        ReleaseDC(edit, dc);
        return columns;
    };
    struct Case {
        std::u16string keys;
        bool caretAtRightEdge;
    };
    POINT caret{};
    for (const Case& c : {Case{u"", true}, Case{u"1234", true}, Case{u"<H>", false}, Case{u"<E>", true}}) {
        Play(c.keys);
        GetCaretPos(&caret);
        EXPECT_EQ(caret.x > client.right - 8, c.caretAtRightEdge) << std::string(c.keys.begin(), c.keys.end());
        EXPECT_GT(caret.x, client.right / 2);
    }
    const std::vector<int> columns = ink();
    ASSERT_FALSE(columns.empty());
    EXPECT_GT(columns.front(), client.right / 2);
    EXPECT_GE(columns.back(), client.right - 10);
    // Longer than the field: the start scrolls out at the left, the caret stays inside.
    Play(u"567890123456789012345");
    GetCaretPos(&caret);
    EXPECT_LT(caret.x, client.right);
    EXPECT_LE(ink().front(), 4);
}

}  // namespace
}  // namespace osl
