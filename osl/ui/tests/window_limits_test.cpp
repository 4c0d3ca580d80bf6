// Window geometry at the ends of the coordinate range: places and sizes as
// far as a LONG goes stay at the end of the range instead of wrapping, and
// every call that works them out (rectangles, conversions, painting, hit
// tests, moves, scroll bars) answers ordered rectangles.
#include <gtest/gtest.h>

#include <limits>

#include "test_support.h"

namespace osl {
namespace {

using testing::Drain;
using testing::MakeWindow;

// Builds chains of a top-level window, a child and a grandchild whose offsets add up past what a
// LONG holds, then puts every window of the chain through the same round of geometry calls. The
// chain is afterwards moved to other extreme places and put through the round again. That round
// asserts only that calls succeed and rectangles are ordered; for conversions, painting and scroll
// bars it is enough that they return. The second test pins exact edges.
constexpr LONG kMax = std::numeric_limits<LONG>::max();
constexpr LONG kMin = std::numeric_limits<LONG>::min();

struct Place {
    LONG x, y, width, height;
};

struct LimitCase {
    const char* name;
    DWORD topStyle;
    Place top;
    Place child;
    Place grandchild;
};

// Child places count from the parent's client corner, so it is the sums that leave the range: in
// "nested divs at the far corner" the child alone adds kMax to a parent already at kMax - 5.
const LimitCase kCases[] = {
    {"child at the largest top", WS_POPUP, {10, 10, 200, 200}, {0, kMax, 60, 20}, {0, 0, 10, 10}},
    {"top-level as wide as the range", WS_POPUP | WS_CAPTION, {100, 0, kMax, kMax}, {5, 5, 60, 20}, {1, 1, 5, 5}},
    {"child at the smallest place",
     WS_POPUP | WS_BORDER,
     {-1000, -1000, 400, 400},
     {kMin, kMin, kMax, kMax},
     {kMax, kMax, kMax, kMax}},
    {"nested divs at the far corner",
     WS_POPUP,
     {kMax - 5, kMax - 5, kMax, kMax},
     {kMax, kMax, kMax, kMax},
     {kMax, kMax, 1, 1}},
    {"scrolled frame of the largest size",
     WS_POPUP | WS_VSCROLL | WS_HSCROLL | WS_DLGFRAME,
     {0, 0, kMax, kMax},
     {kMax - 1, kMax - 1, kMax, kMax},
     {-5, -5, kMax, kMax}},
};

// Equal edges pass, because a window pushed against the end of the range may be left with no width
// or height.
void ExpectOrdered(const RECT& r, const char* what) {
    EXPECT_LE(r.left, r.right) << what;
    EXPECT_LE(r.top, r.bottom) << what;
}

// Every geometry call of the layer on one window.
void Exercise(HWND hwnd) {
    RECT window{};
    // A failed ASSERT leaves only this function; the calling loop still goes on to the next
    // window.
    ASSERT_TRUE(GetWindowRect(hwnd, &window));
    ExpectOrdered(window, "window rectangle");
    RECT client{};
    ASSERT_TRUE(GetClientRect(hwnd, &client));
    ExpectOrdered(client, "client rectangle");
    // The round trip is not compared with its start, since a coordinate held at the end of the
    // range cannot be mapped back exactly.
    POINT corner{kMax, kMin};
    ClientToScreen(hwnd, &corner);
    ScreenToClient(hwnd, &corner);
    POINT points[2] = {{kMax, kMax}, {kMin, kMin}};
    MapWindowPoints(hwnd, nullptr, points, 2);
    MapWindowPoints(nullptr, hwnd, points, 2);
    // The edges already sit at both ends, so growing outward for the frame has no room; a wrapped
    // edge would swap sides and fail the order check.
    RECT adjusted{kMin, kMin, kMax, kMax};
    AdjustWindowRectEx(&adjusted, WS_CAPTION | WS_BORDER | WS_VSCROLL, TRUE, WS_EX_CLIENTEDGE);
    ExpectOrdered(adjusted, "adjusted rectangle");
    RECT part{kMax - 10, kMax - 10, kMax, kMax};
    InvalidateRect(hwnd, &part, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    // The span from kMin to kMax is itself wider than a LONG can hold.
    SetScrollRange(hwnd, SB_VERT, kMin, kMax, TRUE);
    SetScrollPos(hwnd, SB_VERT, kMax, TRUE);
    HDC dc = GetWindowDC(hwnd);
    ReleaseDC(hwnd, dc);
}

TEST(WindowLimits, GeometryAtTheEndsOfTheRangeStaysThere) {
    for (const LimitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        HWND top = MakeWindow(c.topStyle | WS_VISIBLE, c.top.x, c.top.y, c.top.width, c.top.height);
        ASSERT_TRUE(top);
        HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, c.child.x, c.child.y, c.child.width, c.child.height, top, 1);
        HWND grandchild = MakeWindow(WS_CHILD | WS_VISIBLE, c.grandchild.x, c.grandchild.y, c.grandchild.width,
                                     c.grandchild.height, child, 2);
        ASSERT_TRUE(child && grandchild);
        for (HWND h : {top, child, grandchild})
            Exercise(h);
        Drain();
        for (POINT at : {POINT{kMax - 1, kMax - 1}, POINT{kMin, kMin}, POINT{c.top.x, c.top.y}})
            WindowFromPoint(at);
        // Flags of 0 apply the place, the size and the z-order together; the next call passes
        // SWP_NOZORDER, so its null window is ignored.
        SetWindowPos(grandchild, HWND_TOP, kMax, kMin, kMax, kMax, 0);
        SetWindowPos(child, nullptr, kMin, kMax, kMax, kMax, SWP_NOZORDER);
        MoveWindow(top, kMax, kMax, kMax, kMax, TRUE);
        for (HWND h : {top, child, grandchild})
            Exercise(h);
        Drain();
        // Destroying the top-level window takes the child and grandchild with it.
        DestroyWindow(top);
    }
}

TEST(WindowLimits, APlacePastTheRangeEndsAtItsEnd) {
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, 10, 20, 300, 300);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 5, kMax, 60, 20, top, 1);
    ASSERT_TRUE(child);
    RECT r{};
    ASSERT_TRUE(GetWindowRect(child, &r));
    // The popup has no frame, so the child's left is 10 + 5 = 15. Its top would be 20 + kMax and
    // stays at kMax, and adding the height of 20 leaves the bottom there too.
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, kMax);
    EXPECT_EQ(r.bottom, kMax);
    POINT origin{0, 0};
    ClientToScreen(child, &origin);
    EXPECT_EQ(origin.y, kMax);

    // Nothing is cut here: kMin + 3 + kMax is 2, well inside the range, so the window keeps its
    // full width and the client area reports kMax.
    SetWindowPos(top, nullptr, kMin + 3, 0, kMax, 100, SWP_NOZORDER);
    ASSERT_TRUE(GetWindowRect(top, &r));
    EXPECT_EQ(r.left, kMin + 3);
    EXPECT_EQ(r.right, kMin + 3 + kMax);
    RECT client{};
    ASSERT_TRUE(GetClientRect(top, &client));
    EXPECT_EQ(client.right, kMax);
    DestroyWindow(top);
}

}  // namespace
}  // namespace osl
