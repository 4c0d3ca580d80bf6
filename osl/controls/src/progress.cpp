// The progress control: keeps a range, a position and a step, and draws the
// filled share of its width, solid with PBS_SMOOTH, else in blocks.
#include <algorithm>

#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "osl/controls/progress.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
namespace {

// Keeps a progress bar's range, position and step, and paints the share that is filled. New
// positions go through Clamp and then MoveTo, which repaints only on a change and gives the old
// position as the message's answer. A new range clamps the position again, so painting can count
// on a position inside the limits.
constexpr int kBlockWidth = 8;
constexpr int kBlockGap = 2;

struct ProgressState {
    int lower = 0;
    int upper = 100;
    int position = 0;
    int step = 10;
};

int Clamp(const ProgressState& s, long long value) {
    // std::clamp needs an upper bound that is not below the lower one, so a reversed range
    // collapses to its lower limit: 50 to 10 gives 50. The wide parameter lets callers pass sums
    // that would overflow an int.
    return static_cast<int>(std::clamp<long long>(value, s.lower, std::max(s.lower, s.upper)));
}

// Moves the position and repaints; answers the previous position.
LRESULT MoveTo(HWND hwnd, ProgressState& s, int position) {
    int previous = s.position;
    if (position != previous) {
        s.position = position;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return previous;
}

void SetRange(HWND hwnd, ProgressState& s, int lower, int upper) {
    s.lower = lower;
    s.upper = upper;
    // Has to follow the new limits: a position of 80 becomes 50 when the range shrinks from 0..100
    // to 0..50.
    s.position = Clamp(s, s.position);
    InvalidateRect(hwnd, nullptr, FALSE);
}

int FilledWidth(const ProgressState& s, int width) {
    long long span = static_cast<long long>(s.upper) - s.lower;
    // An empty or reversed range shows no bar, and the division below never meets a zero.
    if (span <= 0)
        return 0;
    // Multiplied in 64 bits before dividing, which keeps the precision and rounds down: position
    // 27 of 0..100 in a width of 198 gives 5346 / 100 = 53.
    return static_cast<int>((static_cast<long long>(s.position) - s.lower) * width / span);
}

void Paint(HWND hwnd, const ProgressState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT frame = client;
    DrawEdge(hdc, &frame, BDR_SUNKENOUTER, BF_RECT);
    // One pixel in on each side, so the bar doesn't paint over the sunken edge.
    RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    int filled = FilledWidth(s, inner.right - inner.left);
    HBRUSH bar = GetSysColorBrush(COLOR_HIGHLIGHT);
    if (HasStyle(hwnd, PBS_SMOOTH)) {
        RECT part{inner.left, inner.top, inner.left + filled, inner.bottom};
        FillRect(hdc, &part, bar);
    } else {
        // Blocks start every 10 pixels and the last is cut at the filled width: with 53 filled,
        // five whole blocks are followed by one from 50 to 53.
        for (int x = 0; x < filled; x += kBlockWidth + kBlockGap) {
            RECT block{inner.left + x, inner.top, inner.left + std::min(x + kBlockWidth, filled), inner.bottom};
            FillRect(hdc, &block, bar);
        }
    }
    EndPaint(hwnd, &ps);
}

LRESULT ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleStateLifetime<ProgressState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    const std::shared_ptr<ProgressState> s = HeldStateOf<ProgressState>(hwnd);
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return TRUE;
    case PBM_SETRANGE: {
        // Packed before SetRange overwrites the limits. Each limit keeps only its low 16 bits in
        // this answer.
        LRESULT previous = MAKELPARAM(s->lower, s->upper);
        SetRange(hwnd, *s, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
        return previous;
    }
    case PBM_SETRANGE32: {
        LRESULT previous = MAKELPARAM(s->lower, s->upper);
        SetRange(hwnd, *s, static_cast<int>(wParam), static_cast<int>(lParam));
        return previous;
    }
    case PBM_GETRANGE: return wParam ? s->lower : s->upper;
    case PBM_GETPOS: return s->position;
    case PBM_SETPOS: return MoveTo(hwnd, *s, Clamp(*s, static_cast<int>(wParam)));
    case PBM_DELTAPOS:
        // Added in 64 bits, so a large delta ends at a limit instead of overflowing.
        return MoveTo(hwnd, *s, Clamp(*s, static_cast<long long>(s->position) + static_cast<int>(wParam)));
    case PBM_SETSTEP: {
        int previous = s->step;
        s->step = static_cast<int>(wParam);
        return previous;
    }
    case PBM_STEPIT: {
        long long next = static_cast<long long>(s->position) + s->step;
        // Stepping past an end carries the excess over to the other: in 0..100, 95 with step 10
        // makes 105 and lands on 5, while 5 with step -10 makes -5 and lands on 95.
        if (next > s->upper)
            next = s->lower + (next - s->upper);
        if (next < s->lower)
            next = s->upper - (s->lower - next);
        // A step longer than the range can still be outside after one wrap: 0 with step 250
        // becomes 150 and is clamped to 100.
        return MoveTo(hwnd, *s, Clamp(*s, next));
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC ProgressProcedure() {
    return ProgressProc;
}

}  // namespace osl::controls_detail
