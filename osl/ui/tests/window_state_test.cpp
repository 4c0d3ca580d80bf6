// State the layer keeps for the program: scroll bars, the input method and
// soft keyboard, the clipboard, sounds, the caret and the cursor.
#include <gtest/gtest.h>

#include <thread>

#include "osl/gdi/gdi.h"
#include "test_support.h"

namespace osl {
namespace {

using testing::MakeWindow;
using testing::MessageLog;

// Sets state through the public calls and reads it back, checking as well that calls made in the
// wrong state are refused. Scroll positions and conversion modes belong to one window, while the
// clipboard, sounds, caret and cursor are shared, so those tests close, destroy or reset what they
// used. Bar presses are sent as messages and judged by what the message log caught. The last test
// checks that pointers carried in a sent message reach the window procedure usable.
TEST(ScrollBars, PositionStaysWithinRangeAndPage) {
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 100);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 500;
    // The last position leaves a full page in view: 99 - 10 + 1 = 90, so 500 is cut to 90.
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &info, TRUE), 90);
    // The return value is the position before the call, 90; the -4 itself is raised to 0, as the
    // next line reads.
    EXPECT_EQ(SetScrollPos(w, SB_VERT, -4, TRUE), 90);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
    SetScrollPos(w, SB_VERT, 42, FALSE);
    SCROLLINFO read;
    read.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &read));
    EXPECT_EQ(read.nMax, 99);
    EXPECT_EQ(read.nPage, 10u);
    EXPECT_EQ(read.nPos, 42);
    // SB_CTL asks for a scroll bar control, which this plain window is not.
    EXPECT_FALSE(GetScrollInfo(w, SB_CTL, &read));
    DestroyWindow(w);
}

TEST(ScrollBars, APressOnTheBarSendsItsPart) {
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 100);
    SetScrollRange(w, SB_VERT, 0, 9, FALSE);
    testing::Drain();
    // Empties the log so that only messages caused by the presses below are counted.
    MessageLog::Instance().Take();
    // The middle of the bar along the right edge; with the window at 0, 0, screen and window
    // coordinates agree.
    const int bar = 100 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    SendMessage(w, WM_NCLBUTTONDOWN, 0, MAKELPARAM(bar, 2));   // the up arrow
    SendMessage(w, WM_NCLBUTTONDOWN, 0, MAKELPARAM(bar, 97));  // the down arrow
    // The position is still 0, so the thumb rests at the top of its track and 70 falls beneath it.
    SendMessage(w, WM_NCLBUTTONDOWN, 0, MAKELPARAM(bar, 70));  // below the thumb
    auto log = MessageLog::Instance().Only({WM_VSCROLL});
    std::vector<WORD> parts;
    for (const auto& r : log)
        parts.push_back(LOWORD(r.wParam));
    // Each press gives two messages, its part and then SB_ENDSCROLL, so three presses make six
    // entries in this order.
    EXPECT_EQ(parts,
              (std::vector<WORD>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL}));
    ShowScrollBar(w, SB_VERT, FALSE);
    RECT client;
    GetClientRect(w, &client);
    // Hiding the bar gives its width back to the client area, which again spans all 100.
    EXPECT_EQ(client.right, 100);
    DestroyWindow(w);
}

TEST(InputMethod, ConversionModeIsKeptPerWindow) {
    HWND a = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    HWND b = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    HIMC ca = ImmGetContext(a);
    ASSERT_TRUE(ca);
    EXPECT_TRUE(ImmSetConversionStatus(ca, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE, 0));
    ImmReleaseContext(a, ca);
    // Starting at 99 shows that the mode read below was written by the call.
    DWORD conversion = 99;
    DWORD sentence = 99;
    HIMC cb = ImmGetContext(b);
    EXPECT_TRUE(ImmGetConversionStatus(cb, &conversion, &sentence));
    EXPECT_EQ(conversion, IME_CMODE_ALPHANUMERIC);
    // The mode set earlier must survive both the release of the context and the reading of the
    // other window's.
    ca = ImmGetContext(a);
    EXPECT_TRUE(ImmGetConversionStatus(ca, &conversion, &sentence));
    EXPECT_EQ(conversion, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE);

    // The call answers the context it replaces. While detached, the window has none and the old
    // handle refuses changes; associating it again answers null, the context in place until then.
    EXPECT_EQ(ImmAssociateContext(a, nullptr), ca);
    EXPECT_EQ(ImmGetContext(a), nullptr);
    EXPECT_FALSE(ImmSetConversionStatus(ca, 0, 0));
    EXPECT_EQ(ImmAssociateContext(a, ca), nullptr);
    EXPECT_EQ(ImmGetContext(a), ca);

    DestroyWindow(a);
    EXPECT_FALSE(ImmGetConversionStatus(ca, &conversion, &sentence));  // a stale context
    DestroyWindow(b);

    SipShowIM(SIPF_ON);
    EXPECT_TRUE(IsSipShown());
    SipShowIM(SIPF_OFF);
    EXPECT_FALSE(IsSipShown());
}

TEST(Clipboard, HoldsTextForTheWindowThatOpenedIt) {
    EXPECT_FALSE(SetClipboardText(u"closed"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(SetClipboardText(u"복사"));
    // Starts as true so that the false below can only come from the other thread, whose attempt
    // must fail while this thread holds the clipboard open. The join finishes the write before the
    // value is read.
    bool otherOpened = true;
    std::thread([&] { otherOpened = OpenClipboard(nullptr) != FALSE; }).join();
    EXPECT_FALSE(otherOpened);
    EXPECT_TRUE(CloseClipboard());
    // Asking for a format and reading the text both work with the clipboard closed again.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(GetClipboardText(), u"복사");
}

TEST(Clipboard, OwnsTheBitmapItIsGiven) {
    HBITMAP bitmap = CreateBitmap(4, 3, 1, 32, nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(SetClipboardBitmap(bitmap));  // not open: the bitmap stays the caller's
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(SetClipboardBitmap(bitmap));
    // Text joins the bitmap instead of displacing it, so both formats are available afterwards.
    EXPECT_TRUE(SetClipboardText(u"both"));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // The same handle comes back, not a copy, so a caller must not delete it while the clipboard
    // holds it.
    EXPECT_EQ(GetClipboardBitmap(), bitmap);

    // A new bitmap replaces and deletes the old one; emptying deletes it.
    HBITMAP second = CreateBitmap(2, 2, 1, 32, nullptr);
    // There is no EmptyClipboard before the second bitmap, so the replacement alone must delete
    // the first; GetObjectType answers 0 for a handle that no longer exists.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(SetClipboardBitmap(second));
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetObjectType(second), 0u);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(GetClipboardBitmap(), nullptr);
}

TEST(SoundsCaretAndCursor, AreKeptAsState) {
    EXPECT_TRUE(sndPlaySound(u"\\Windows\\alarm.wav", SND_ASYNC));
    EXPECT_TRUE(MessageBeep(MB_SOUND_OK));
    auto sounds = RecordedSounds();
    // Counts every sound recorded in the process, so it relies on no earlier test having played
    // one. The beep is recorded with an empty name.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].sound, u"\\Windows\\alarm.wav");
    EXPECT_EQ(sounds[0].flags, SND_ASYNC);
    EXPECT_TRUE(sounds[1].sound.empty());

    HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    EXPECT_FALSE(SetCaretPos(1, 2));  // no caret yet
    EXPECT_TRUE(CreateCaret(w, nullptr, 1, 12));
    EXPECT_TRUE(SetCaretPos(3, 4));
    POINT caret;
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 3);
    EXPECT_FALSE(ShowCaret(MakeWindow(WS_POPUP, 0, 0, 1, 1)));  // not the caret's window
    EXPECT_TRUE(DestroyCaret());
    DestroyWindow(w);

    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_TRUE(wait);
    // Sets a known cursor first, because the next SetCursor is checked for answering the one it
    // replaced.
    SetCursor(arrow);
    EXPECT_FALSE(IsWaitCursorShown());
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_TRUE(IsWaitCursorShown());
    SetCursor(arrow);
}

TEST(EditSelection, ASentSelectionQueryIsFilledByTheWindow) {
    WNDCLASS wc{};
    wc.lpszClassName = u"SelectionAnswering";
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // Answers in both ways the message allows: through the two pointers and packed in the
        // result. The test reads only the pointers.
        if (message == EM_GETSEL) {
            *reinterpret_cast<int*>(wParam) = 2;
            *reinterpret_cast<int*>(lParam) = 5;
            return MAKELONG(2, 5);
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    };
    RegisterClass(&wc);
    HWND w = CreateWindowEx(0, u"SelectionAnswering", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // -1 is no answer the window gives, so 2 and 5 prove that the procedure wrote through the
    // addresses.
    int start = -1;
    int end = -1;
    SendMessage(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 5);
    DestroyWindow(w);
}

}  // namespace
}  // namespace osl
