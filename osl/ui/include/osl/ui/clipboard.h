// A clipboard inside the process, holding a text, a bitmap or both.
#pragma once

#include <string>

#include "osl/types.h"

namespace osl {

inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_UNICODETEXT = 13;

// The clipboard is opened by one window at a time; emptying and setting
// need it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
BOOL SetClipboardText(const std::u16string& text);
// Empty when the clipboard holds no text.
std::u16string GetClipboardText();
// The clipboard takes the bitmap over and deletes it when it is emptied or
// replaced; false (and the bitmap stays the caller's) when not open.
BOOL SetClipboardBitmap(HBITMAP bitmap);
// The bitmap the clipboard holds (still the clipboard's), or null.
HBITMAP GetClipboardBitmap();

}  // namespace osl
