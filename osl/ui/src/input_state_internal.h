// Key, mouse and caret state kept by the layer and fed by the input sources.
#pragma once

#include "osl/ui/keys.h"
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
// Bit of the lParam of Alt's release when no other key or button was
// pressed while it was down: Alt alone, the menu key.
inline constexpr LPARAM kMenuKeyAloneBit = LPARAM{1} << 26;
// Follows the input source's keys and buttons for the menu key: true when
// this event is Alt released alone. A key or button going down while Alt
// is held takes that away.
bool NoteMenuKeyEvent(int vk, bool down);
// Whether a key message is the menu key's release: F10, or Alt alone.
inline bool IsMenuKeyRelease(UINT message, WPARAM key, LPARAM lParam) {
    return message == WM_SYSKEYUP && (key == VK_F10 || (key == VK_MENU && (lParam & kMenuKeyAloneBit) != 0));
}
void SetCursorPosition(POINT screen);
// Suppresses the focus change that activation would make while SetFocus
// itself activates a window.
bool IsSettingFocus();

}  // namespace osl::ui_detail
