// The display: shows the screen (an X11 window, or nothing when headless),
// turns its input into window messages, replays recorded input, writes the
// screenshot and ends the loop when idle, as the settings ask.
#pragma once

#include <string>

#include "osl/types.h"

namespace osl::display {

// Lets the message loops of this process drive the display (see
// osl/ui/loop_hooks.h). A program that shows windows calls it once before
// its first message loop; without it nothing shows the screen and message
// boxes are never answered from the settings.
void Install();

// Work the idle exit must wait for (a request in flight, say): while any is
// pending, ZE_EXIT=idle does not end the loop.
void BeginPendingWork();
void EndPendingWork();
bool IsWorkPending();

// A program's form on its way: while any hold is on, replayed input waits
// (as it waits for a top-level window), since taps and keys played before
// the form's parts and scripts are there would be lost. Unlike pending
// work, a running timer holds nothing back.
void HoldReplay();
void ReleaseReplay();

// Writes the screen as PNG now; false when it could not be written.
bool WriteScreenshot(const std::string& path);

// Replays input from the text of a replay file (see replay.h) after the
// input still to be replayed (ZE_INPUT's, or an earlier call's); false
// with a message when the text is not a valid replay.
bool StartReplay(const std::string& text, std::string* error);
// True once no replayed input is left to play; the input of ZE_INPUT counts
// from the start, before the display has loaded it.
bool IsReplayDone();

}  // namespace osl::display
