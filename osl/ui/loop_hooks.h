// What the message loop asks of painting and of the display while it looks
// for the next message.
#pragma once

#include <optional>
#include <thread>

#include "osl/ui/thread_queue.h"

namespace osl::detail {

// Bit of a key message's lParam set by input sources that post the
// character themselves, so TranslateMessage adds none.
inline constexpr LPARAM kNoCharacterBit = LPARAM{1} << 25;

// A WM_PAINT for the first window of `thread` (bottom of the z-order first,
// parents before children) that has something to repaint. Draws the frames
// the layer owns on the way.
bool TakePaintMessage(std::thread::id thread, const MessageFilter& filter, MSG* msg);

struct IdleOutcome {
    bool didWork = false;  // something may have been queued: look again
    std::optional<Clock::time_point> wakeBy;
};

// Display work for the thread that owns the screen. `full` is set when the
// loop would otherwise sleep (GetMessage): the screen is shown, the screenshot
// written, replayed input fed and the idle exit checked. Otherwise only the
// display's own events are read.
IdleOutcome RunDisplayWork(bool full);

}  // namespace osl::detail
