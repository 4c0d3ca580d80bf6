// The input method and the soft keyboard. The device has neither; their
// state is kept per window (conversion mode, association) and for the
// process (soft keyboard shown).
#pragma once

#include "osl/ui/window.h"

namespace osl {

struct HIMC__;
using HIMC = HIMC__*;

inline constexpr DWORD IME_CMODE_ALPHANUMERIC = 0x0000;
inline constexpr DWORD IME_CMODE_NATIVE = 0x0001;
inline constexpr DWORD IME_CMODE_KATAKANA = 0x0002;
inline constexpr DWORD IME_CMODE_FULLSHAPE = 0x0008;

inline constexpr DWORD SIPF_OFF = 0x0000;
inline constexpr DWORD SIPF_ON = 0x0001;

// Null for a dead window or one whose context was taken away.
HIMC ImmGetContext(HWND hwnd);
BOOL ImmReleaseContext(HWND hwnd, HIMC context);
BOOL ImmGetConversionStatus(HIMC context, DWORD* conversion, DWORD* sentence);
BOOL ImmSetConversionStatus(HIMC context, DWORD conversion, DWORD sentence);
BOOL ImmGetOpenStatus(HIMC context);
BOOL ImmSetOpenStatus(HIMC context, BOOL open);
// A null context takes the window's context away; the window's own context
// given back restores it. Answers the previous context.
HIMC ImmAssociateContext(HWND hwnd, HIMC context);

BOOL SipShowIM(DWORD flags);
bool IsSipShown();

}  // namespace osl
