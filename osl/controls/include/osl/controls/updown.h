// The up-down control: a pair of arrows, up over down. A press on an arrow
// sends the parent WM_NOTIFY with UDN_DELTAPOS (an NMUPDOWN whose iDelta is
// +1 for up and -1 for down) and, unless the parent answers non-zero, moves
// the position within the range; held down, the press repeats. Attached to a
// buddy window with UDS_ALIGNRIGHT or UDS_ALIGNLEFT, the control takes its
// place at that side of the buddy and the buddy gives up that width. A
// disabled control draws its arrows grey; a pressed arrow is drawn sunken.
// With UDS_HORZ the arrows point left (-1) and right (+1), side by side.
#pragma once

#include "osl/ui/messages.h"
#include "osl/ui/window.h"

namespace osl {

inline constexpr char16_t UPDOWN_CLASS[] = u"msctls_updown32";

inline constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
inline constexpr DWORD UDS_ALIGNLEFT = 0x0008;
inline constexpr DWORD UDS_HORZ = 0x0040;

// wParam the buddy window; answers the previous buddy.
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
// wParam the lower end, lParam the upper end.
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
// wParam and lParam point to ints that receive the lower and upper end.
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
// lParam the new position; answers the previous one.
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;

inline constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};

}  // namespace osl
