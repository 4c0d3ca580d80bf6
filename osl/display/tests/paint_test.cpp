// Painting: erase and paint order, what shows on the screen, invalid areas,
// redraw switched off, hidden windows, children outside their parent, and
// children kept clear of a parent that clips them.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "osl/display/display.h"
#include "osl/gdi/gdi.h"
#include "test_support.h"

namespace osl {
namespace {

using testing::MessageLog;

// Paints its client area in the colour kept in its user data.
LRESULT ColourProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Logged on entry, before any handling, so a paint appears in the log ahead of the erase that
    // BeginPaint sends from within it.
    MessageLog::Instance().Add(testing::Recorded{hwnd, message, wParam, lParam});
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        // The colour is read again at each paint, so a change to the user data shows at the next
        // repaint without a new window or class.
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLong(hwnd, GWL_USERDATA)));
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(hdc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Makes a window that ColourProc fills with one colour. The rectangle gives edges, with right and
// bottom exclusive, and is turned into a position and size: {20, 20, 60, 60} becomes 40 by 40 at
// (20, 20).
HWND MakeColoured(COLORREF colour, DWORD style, RECT r, HWND parent = nullptr, DWORD exStyle = 0) {
    WNDCLASS wc;
    // The class outlives the windows made from it, so only a call that does not find it registers
    // it.
    if (!GetClassInfo(nullptr, u"test.colour", &wc)) {
        wc = WNDCLASS{};
        wc.lpfnWndProc = ColourProc;
        wc.lpszClassName = u"test.colour";
        RegisterClass(&wc);
    }
    // For a child the menu argument carries its control id, here 5 for every one; a window without
    // a parent gets no menu. Tests therefore tell children apart by handle, not by id.
    HWND w = CreateWindowEx(exStyle, u"test.colour", u"", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                            parent, parent ? reinterpret_cast<HMENU>(std::uintptr_t{5}) : nullptr, nullptr, nullptr);
    // The user data is still 0 while the window is being created, so a paint before this point
    // would come out black. The invalidation after it makes sure the real colour gets drawn.
    SetWindowLong(w, GWL_USERDATA, static_cast<LONG_PTR>(colour));
    InvalidateRect(w, nullptr, TRUE);
    return w;
}

// Reads the screen back through its PNG.
class Screenshot {
public:
    // Pending paints run first, so the picture shows the settled screen. It is a snapshot: later
    // changes need a new Screenshot, which is why the tests keep each one in a block of its own.
    // Building one also delivers, and so logs, whatever paints were waiting.
    Screenshot() {
        testing::Drain();
        path_ = ::testing::TempDir() + "osl_ui_paint_" + std::to_string(counter_++) + ".png";
        EXPECT_TRUE(display::WriteScreenshot(path_));
        surface_ = cairo_image_surface_create_from_png(path_.c_str());
    }
    ~Screenshot() {
        cairo_surface_destroy(surface_);
        std::remove(path_.c_str());
    }
    // Coordinates are screen pixels from the top left and are not checked against the picture's
    // size.
    COLORREF At(int x, int y) const {
        cairo_surface_flush(surface_);
        // Rows are stepped by the stride, which may be wider than the pixels in it, and each pixel
        // takes four bytes.
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        std::uint32_t argb;
        std::memcpy(&argb, row + 4 * x, sizeof(argb));
        // Cairo keeps a pixel as a native 32-bit number with red in bits 16 to 23, while a
        // COLORREF has red in the lowest byte. So 0xFFFF0000 is rebuilt as RGB(255, 0, 0) and
        // compares equal to kRed; the alpha byte is dropped.
        return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
    }

private:
    // Shared by all instances, so each picture gets its own file name even while another is still
    // alive.
    static inline int counter_ = 0;
    std::string path_;
    cairo_surface_t* surface_ = nullptr;
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Gives each test a red 120 by 120 popup with a blue child over pixels 20 to 59 both ways. The
// popup has no frame and sits at the screen's origin, so its client coordinates are also the
// screen coordinates passed to Screenshot::At.
class Painting : public ::testing::Test {
protected:
    void SetUp() override {
        display::Install();
        parent_ = MakeColoured(kRed, WS_POPUP | WS_VISIBLE, RECT{0, 0, 120, 120});
        child_ = MakeColoured(kBlue, WS_CHILD | WS_VISIBLE, RECT{20, 20, 60, 60}, parent_);
        // The windows' first paints are run and their messages thrown away, so a test's log starts
        // with what the test itself causes.
        testing::Drain();
        MessageLog::Instance().Take();
    }
    void TearDown() override {
        // Destroying the parent destroys its children too, so child_ and other children a test
        // made need no call of their own. Further top-level windows do.
        DestroyWindow(parent_);
        testing::Drain();
    }
    HWND parent_ = nullptr;
    HWND child_ = nullptr;
};

TEST_F(Painting, ParentErasesAndPaintsBeforeItsChildren) {
    // Only the parent is invalidated, yet the child is expected to paint too: the parent does not
    // clip its children, so its fill runs over them.
    InvalidateRect(parent_, nullptr, TRUE);
    testing::Drain();
    auto log = MessageLog::Instance().Only({WM_ERASEBKGND, WM_PAINT});
    std::vector<std::pair<HWND, UINT>> got;
    for (const auto& r : log)
        got.emplace_back(r.hwnd, r.message);
    std::vector<std::pair<HWND, UINT>> want = {
        {parent_, WM_PAINT}, {parent_, WM_ERASEBKGND}, {child_, WM_PAINT}, {child_, WM_ERASEBKGND}};
    EXPECT_EQ(got, want);  // erasing happens inside BeginPaint
    // Reading the log also empties it, so a paint found now would be a new one, meaning that the
    // first round left some area invalid.
    testing::Drain();
    EXPECT_TRUE(MessageLog::Instance().Only({WM_PAINT}).empty());
}

TEST_F(Painting, WindowsShowOnTheScreenAndUncoveredAreasAreRepainted) {
    {
        Screenshot shot;
        EXPECT_EQ(shot.At(5, 5), kRed);
        EXPECT_EQ(shot.At(30, 30), kBlue);
        // The last pixel inside the child, whose right and bottom edges at 60 are exclusive; (60,
        // 60) already belongs to the parent.
        EXPECT_EQ(shot.At(59, 59), kBlue);
        EXPECT_EQ(shot.At(60, 60), kRed);
    }
    // The child now covers 70 to 89, so (30, 30) has to be repainted by the parent although the
    // test invalidates nothing itself.
    MoveWindow(child_, 70, 70, 20, 20, TRUE);
    {
        Screenshot shot;
        EXPECT_EQ(shot.At(30, 30), kRed);
        EXPECT_EQ(shot.At(75, 75), kBlue);
    }
    ShowWindow(child_, SW_HIDE);
    {
        Screenshot shot;
        EXPECT_EQ(shot.At(75, 75), kRed);
    }
}

// A parent drawing over its whole client area leaves its children alone
// only when it has WS_CLIPCHILDREN, whatever clip region it selects.
TEST_F(Painting, AParentWithClipChildrenNeverDrawsOverItsChildren) {
    const struct {
        bool clipChildren;
        COLORREF overChild;
    } cases[] = {{false, kGreen}, {true, kBlue}};
    for (const auto& row : cases) {
        const LONG_PTR style = GetWindowLong(parent_, GWL_STYLE);
        SetWindowLong(parent_, GWL_STYLE, row.clipChildren ? style | WS_CLIPCHILDREN : style & ~WS_CLIPCHILDREN);
        // Restores the colours before each row. The first row leaves green over the child, and
        // without this repaint the second could not find blue there.
        InvalidateRect(parent_, nullptr, TRUE);
        testing::Drain();
        HDC hdc = GetDC(parent_);
        // A null region removes the clip region selected by the program. The clipping that
        // protects the children must not go with it.
        SelectClipRgn(hdc, nullptr);
        HBRUSH brush = CreateSolidBrush(kGreen);
        RECT client;
        GetClientRect(parent_, &client);
        FillRect(hdc, &client, brush);
        DeleteObject(brush);
        ReleaseDC(parent_, hdc);
        Screenshot shot;
        // The three points are parent only, inside the child, and just past the child's corner.
        // Only the middle one depends on the style.
        EXPECT_EQ(shot.At(5, 5), kGreen) << row.clipChildren;
        EXPECT_EQ(shot.At(30, 30), row.overChild) << row.clipChildren;
        EXPECT_EQ(shot.At(60, 60), kGreen) << row.clipChildren;
    }
}

TEST_F(Painting, AWindowAboveStaysOnTopWhenTheOneBelowRepaints) {
    // Covers 40 to 99 both ways, so it overlaps the child at (50, 50) and the bare parent at (90,
    // 90), and leaves (30, 30) free.
    HWND above = MakeColoured(kGreen, WS_POPUP | WS_VISIBLE, RECT{40, 40, 100, 100});
    testing::Drain();
    // Both windows below are made to repaint while the one above is not invalidated by the test,
    // so its pixels have to survive their fills.
    InvalidateRect(parent_, nullptr, TRUE);
    InvalidateRect(child_, nullptr, TRUE);
    {
        Screenshot shot;
        EXPECT_EQ(shot.At(50, 50), kGreen);  // over the child
        EXPECT_EQ(shot.At(90, 90), kGreen);  // over the parent
        EXPECT_EQ(shot.At(30, 30), kBlue);
    }
    DestroyWindow(above);
    {
        Screenshot shot;
        EXPECT_EQ(shot.At(50, 50), kBlue);
        EXPECT_EQ(shot.At(90, 90), kRed);
    }
}

// A child made after many siblings lies beneath them all; those it
// overlaps repaint over it, at its level and at its parent's.
TEST_F(Painting, WindowsAboveANewOneBeneathManyStayOnTop) {
    std::vector<HWND> row;
    // Ten rows of twenty green strips, each 5 pixels wide and 1 high with a gap of one pixel after
    // it. Strip 0 is at (0, 70), strip 20 at (0, 72), and strip 199 at (19 * 6, 70 + 9 * 2) =
    // (114, 88).
    for (int i = 0; i < 200; ++i)
        row.push_back(MakeColoured(kGreen, WS_CHILD | WS_VISIBLE,
                                   RECT{i % 20 * 6, 70 + i / 20 * 2, i % 20 * 6 + 5, 71 + i / 20 * 2}, parent_));
    HWND above = MakeColoured(kGreen, WS_POPUP | WS_VISIBLE, RECT{100, 0, 120, 20});
    testing::Drain();
    constexpr COLORREF kNavy = RGB(0, 0, 128);
    HWND beneath = MakeColoured(kNavy, WS_CHILD | WS_VISIBLE, RECT{0, 0, 120, 120}, parent_);
    RECT update;
    // Asked before any message runs: the strip must be invalid as soon as the newcomer appears
    // beneath it, or the newcomer's fill would stay on top of it.
    EXPECT_TRUE(GetUpdateRect(row[0], &update, FALSE));
    {
        Screenshot shot;
        EXPECT_EQ(shot.At(0, 70), kGreen);
        // Column 5 is the gap between the first two strips, so the new child shows through.
        EXPECT_EQ(shot.At(5, 70), kNavy);
        EXPECT_EQ(shot.At(114, 88), kGreen);
        EXPECT_EQ(shot.At(110, 10), kGreen);
        EXPECT_EQ(shot.At(30, 30), kBlue);  // the first child lies above the new one as well
    }
    // A window inside the lowest child repaints; the siblings above its parent follow.
    HWND inner = MakeColoured(kRed, WS_CHILD | WS_VISIBLE, RECT{0, 60, 120, 100}, beneath);
    testing::Drain();
    // Everything was painted by the drain before, so the repaint of the strips has to follow from
    // this one invalidation, made a level deeper than they are.
    InvalidateRect(inner, nullptr, TRUE);
    {
        Screenshot shot;
        EXPECT_EQ(shot.At(0, 72), kGreen);
        EXPECT_EQ(shot.At(5, 72), kRed);
    }
    // A popup of its own, not a child of parent_, so TearDown would not remove it.
    DestroyWindow(above);
}

// What a window invalidates while it paints is painted in the same run.
LRESULT InvalidatingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        // The user data holds the window to invalidate here, not a colour; 0 means none.
        if (HWND other = reinterpret_cast<HWND>(GetWindowLong(hwnd, GWL_USERDATA)))
            InvalidateRect(other, nullptr, TRUE);
        // Cleared before ColourProc runs, which would otherwise take the handle for a colour. It
        // also limits the invalidation to one paint, so two windows cannot keep each other
        // repainting.
        SetWindowLong(hwnd, GWL_USERDATA, 0);
    }
    return ColourProc(hwnd, message, wParam, lParam);
}

TEST_F(Painting, WhatAPaintInvalidatesIsPaintedInTheSameRun) {
    WNDCLASS wc{};
    wc.lpfnWndProc = InvalidatingProc;
    wc.lpszClassName = u"test.invalidating";
    RegisterClass(&wc);
    HWND first = CreateWindowEx(0, u"test.invalidating", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent_, nullptr,
                                nullptr, nullptr);
    testing::Drain();
    // Set only after the first paints are done, so that the handler's single use of it falls in
    // the run being measured.
    SetWindowLong(first, GWL_USERDATA, reinterpret_cast<LONG_PTR>(child_));
    MessageLog::Instance().Take();
    InvalidateRect(first, nullptr, TRUE);
    testing::Drain();
    std::vector<HWND> painted;
    for (const auto& r : MessageLog::Instance().Only({WM_PAINT}))
        painted.push_back(r.hwnd);
    // The first window covers 0 to 9 and child_ starts at 20, so they do not overlap: the second
    // paint can come only from the handler's own invalidation.
    EXPECT_EQ(painted, (std::vector<HWND>{first, child_}));
}

TEST_F(Painting, OnlyTheInvalidPartIsPaintedAndThenItIsValid) {
    // Lies clear of the child, which starts at 20, so no other window is drawn into this.
    RECT part{5, 6, 15, 16};
    InvalidateRect(parent_, &part, FALSE);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(parent_, &update, FALSE));
    EXPECT_EQ(update.left, 5);
    EXPECT_EQ(update.bottom, 16);
    PAINTSTRUCT ps;
    // The test paints directly instead of through the window procedure. No WM_PAINT is logged for
    // it, and the empty log at the end shows that the loop found nothing left to paint.
    BeginPaint(parent_, &ps);
    EXPECT_EQ(ps.rcPaint.left, 5);
    EXPECT_EQ(ps.rcPaint.right, 15);
    EXPECT_FALSE(ps.fErase);  // no erase was asked for
    RECT clip;
    EXPECT_NE(GetClipBox(ps.hdc, &clip), ERROR);
    // The clip box matches the invalid part, so even a fill of the whole client area would change
    // nothing outside it.
    EXPECT_EQ(clip.left, 5);
    EXPECT_EQ(clip.bottom, 16);
    EndPaint(parent_, &ps);
    EXPECT_FALSE(GetUpdateRect(parent_, &update, FALSE));
    testing::Drain();
    EXPECT_TRUE(MessageLog::Instance().Only({WM_PAINT}).empty());
}

TEST_F(Painting, RedrawOffHoldsPaintingBack) {
    SendMessage(parent_, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(parent_, nullptr, TRUE);
    testing::Drain();
    auto log = MessageLog::Instance().Only({WM_PAINT});
    // Paints of the child are let through; only the parent has its redraw switched off.
    for (const auto& r : log)
        EXPECT_NE(r.hwnd, parent_);
    SendMessage(parent_, WM_SETREDRAW, TRUE, 0);
    // Paints at once, without the message loop. The test does not invalidate again after switching
    // redraw on, so the area marked while it was off must not be lost.
    UpdateWindow(parent_);
    log = MessageLog::Instance().Only({WM_PAINT});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().hwnd, parent_);
}

TEST_F(Painting, HiddenWindowsAreNotPainted) {
    ShowWindow(parent_, SW_HIDE);
    testing::Drain();
    MessageLog::Instance().Take();
    // The child keeps its own visible style; it is the hidden parent that keeps it from being
    // painted.
    InvalidateRect(child_, nullptr, TRUE);
    testing::Drain();
    EXPECT_TRUE(MessageLog::Instance().Only({WM_PAINT}).empty());
    ShowWindow(parent_, SW_SHOW);
    testing::Drain();
    // One paint each for the parent and the child.
    EXPECT_EQ(MessageLog::Instance().Only({WM_PAINT}).size(), 2u);
}

// A child wholly outside its parent's client area (a form below the bottom
// of its view) has nothing to repaint until it is moved into view; one that
// shows in part repaints as before.
TEST_F(Painting, AChildOutsideItsParentPaintsOnlyOnceItShows) {
    // The parent's client area ends at 120: this child starts at 130 and shows nowhere, while the
    // next one shows its rows 110 to 119.
    HWND below = MakeColoured(kGreen, WS_CHILD | WS_VISIBLE, RECT{10, 130, 50, 150}, parent_);
    HWND across = MakeColoured(kGreen, WS_CHILD | WS_VISIBLE, RECT{10, 110, 50, 130}, parent_);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(below, &update, FALSE));
    EXPECT_TRUE(GetUpdateRect(across, &update, FALSE));
    testing::Drain();
    for (const auto& r : MessageLog::Instance().Only({WM_PAINT}))
        EXPECT_NE(r.hwnd, below);
    // Even an explicit request leaves no invalid area behind, so nothing old is waiting when the
    // window moves into view.
    InvalidateRect(below, nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(below, &update, FALSE));
    // The flags make the zero size and the null sibling ignored. The window stays 40 by 20 and now
    // covers 70 to 109 across and 10 to 29 down.
    SetWindowPos(below, nullptr, 70, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    testing::Drain();
    const auto painted = MessageLog::Instance().Only({WM_PAINT});
    EXPECT_EQ(std::count_if(painted.begin(), painted.end(), [&](const auto& r) { return r.hwnd == below; }), 1);
    Screenshot shot;
    EXPECT_EQ(shot.At(75, 15), kGreen);
    EXPECT_EQ(shot.At(15, 115), kGreen);
}

// Many children of one parent hidden in a row (a form that ends): what
// they uncover is repainted once, and a window's invalid area reads right
// at once, whatever is asked of it before the next paint.
TEST_F(Painting, ChildrenHiddenInARowUncoverWhatLiesBeneathOnce) {
    std::vector<HWND> cover;
    // A 10 by 10 grid of 4 pixel tiles, from {20, 20, 24, 24} to {56, 56, 60, 60}, which together
    // span exactly the area of child_.
    for (int i = 0; i < 100; ++i)
        cover.push_back(MakeColoured(kGreen, WS_CHILD | WS_VISIBLE,
                                     RECT{20 + i % 10 * 4, 20 + i / 10 * 4, 24 + i % 10 * 4, 24 + i / 10 * 4},
                                     parent_));
    HWND far = MakeColoured(kGreen, WS_CHILD | WS_VISIBLE, RECT{80, 80, 100, 100}, parent_);
    testing::Drain();
    MessageLog::Instance().Take();
    for (HWND h : cover)
        ShowWindow(h, SW_HIDE);
    RECT update;
    // Read before any message runs, so all hundred hidden tiles must already count. The answer is
    // in child_'s own coordinates: screen 20 to 60 becomes 0 to 40.
    EXPECT_TRUE(GetUpdateRect(child_, &update, FALSE));
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.bottom, 40);
    // This window touches none of the tiles, so merging their areas must not reach it.
    EXPECT_FALSE(GetUpdateRect(far, &update, FALSE));
    testing::Drain();
    const auto painted = MessageLog::Instance().Only({WM_PAINT});
    // Exactly one paint each, not one for every tile hidden.
    for (HWND h : {parent_, child_})
        EXPECT_EQ(std::count_if(painted.begin(), painted.end(), [&](const auto& r) { return r.hwnd == h; }), 1);
    EXPECT_EQ(std::count_if(painted.begin(), painted.end(), [&](const auto& r) { return r.hwnd == far; }), 0);
    {
        Screenshot shot;
        EXPECT_EQ(shot.At(30, 30), kBlue);
        EXPECT_EQ(shot.At(10, 10), kRed);
    }

    // A child validated, or painted through UpdateWindow, right after its
    // parent was invalidated over it is not painted again by the loop.
    RECT over{25, 25, 35, 35};
    InvalidateRect(parent_, &over, TRUE);
    // Invalidating the parent reached the child as well; this clears the child's whole share and
    // leaves the parent's in place.
    ValidateRect(child_, nullptr);
    testing::Drain();
    for (const auto& r : MessageLog::Instance().Only({WM_PAINT}))
        EXPECT_NE(r.hwnd, child_);
    InvalidateRect(parent_, &over, TRUE);
    // Only the child is painted here, hence the single log entry. The parent's area waits for the
    // drain below, which must not paint the child a second time.
    UpdateWindow(child_);
    auto log = MessageLog::Instance().Only({WM_PAINT});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.front().hwnd, child_);
    testing::Drain();
    for (const auto& r : MessageLog::Instance().Only({WM_PAINT}))
        EXPECT_NE(r.hwnd, child_);
    for (HWND h : cover)
        DestroyWindow(h);
    DestroyWindow(far);
}

}  // namespace
}  // namespace osl
