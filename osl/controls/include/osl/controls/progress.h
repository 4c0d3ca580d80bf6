// The progress control: a bar filled from the lower to the upper end of its
// range. Stepping past the upper end starts again from the lower end.
#pragma once

#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t PROGRESS_CLASS[] = u"msctls_progress32";

inline constexpr DWORD PBS_SMOOTH = 0x0001;

// PBM_SETRANGE takes the range packed as MAKELPARAM(lower, upper) and answers
// the previous one packed the same way; PBM_SETRANGE32 takes them as wParam
// and lParam. PBM_SETPOS, PBM_DELTAPOS and PBM_STEPIT answer the previous
// position, PBM_SETSTEP the previous step.
inline constexpr UINT PBM_SETRANGE = WM_USER + 1;
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
inline constexpr UINT PBM_DELTAPOS = WM_USER + 3;
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;
inline constexpr UINT PBM_STEPIT = WM_USER + 5;
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
// wParam TRUE: the lower end, else the upper end.
inline constexpr UINT PBM_GETRANGE = WM_USER + 7;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;

}  // namespace osl
