// Key, mouse and caret state kept by the layer and fed by the input sources.
#pragma once

#include "osl/ui/messages.h"

namespace osl::ui_detail {

// Records a key going down or up as the input source sees it
// (GetAsyncKeyState): the generic Shift, Control and Alt keys follow their
// left and right keys.
void SetKeyDown(int vk, bool down);
// Records the same for the key state of the message being handled
// (GetKeyState): called as key and mouse button messages leave the queue.
void NoteMessageTaken(const MSG& msg);
// Key messages carry the left or right key they came from in bits 16..23 of
// lParam, where the scan code would be.
inline LPARAM KeyOriginBits(int vk) {
    return static_cast<LPARAM>(vk & 0xFF) << 16;
}
// Bit of a key message's lParam set by input sources that post the
// character themselves, so TranslateMessage adds none.
inline constexpr LPARAM kNoCharacterBit = LPARAM{1} << 25;
void SetCursorPosition(POINT screen);
// Suppresses the focus change that activation would make while SetFocus
// itself activates a window.
bool IsSettingFocus();

}  // namespace osl::ui_detail
