// A text clipboard inside the process.
#pragma once

#include <string>

#include "osl/types.h"

namespace osl {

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

}  // namespace osl
