// Replay files: recorded input fed to the program, one event a line.
//
//   # a comment; blank lines are skipped
//   click X Y           left click at a screen point
//   click #ID           left click on the centre of the visible control with that id
//                       (the step, and every one after it, waits until one shows)
//   rclick X Y | #ID    the same with the right button
//   down X Y | #ID      left button down only (drag start)
//   move X Y            pointer moves to a screen point
//   up X Y | #ID        left button up only
//   key NAME ...        press and release keys in turn; a NAME joined by "+"
//                       holds modifiers: "ctrl+c", "shift+tab", "alt+f4"
//   text WORDS          types the rest of the line (UTF-8) as characters
//   wait MS             waits that many milliseconds (at most 600000)
//   settle              waits until no download or other pending work is on
//                       its way (a form busy with a transfer holds the
//                       pointer, so input played then would be lost)
//
// Key names: a letter or digit, return, tab, escape, space, back, delete,
// insert, home, end, pageup, pagedown, left, right, up, down, f1 .. f12,
// shift, lshift, rshift, ctrl, lctrl, rctrl, alt, or 0x00 .. 0xFF. Keywords
// and names ignore letter case. Coordinates and ids are decimal integers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "osl/types.h"

namespace osl::display {

struct ReplayStep {
    enum class Kind { Click, RightClick, Down, Up, Move, Keys, Text, Wait, Settle };
    Kind kind = Kind::Wait;
    bool byControl = false;  // pointer steps: `control` instead of `point`
    int control = 0;
    POINT point;
    // Keys: each entry is one chord, its modifiers first and its key last.
    std::vector<std::vector<int>> chords;
    std::u16string text;
    int waitMs = 0;
};

struct ReplayScript {
    std::vector<ReplayStep> steps;
};

// Parses a whole replay file; on error answers nothing and sets `error` to
// a message naming the line.
std::optional<ReplayScript> ParseReplay(std::string_view text, std::string* error);

}  // namespace osl::display
