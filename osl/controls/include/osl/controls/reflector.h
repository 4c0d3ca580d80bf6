// The reflecting container: a plain child window that holds controls and
// hands each of its children's notifications back to the child that sent
// it, as the message number plus 0x2000 (OCM__BASE): WM_COMMAND,
// WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM (to the child of its control id)
// and the colour messages. A child that does not
// handle the reflected message answers it as its class's default. A key or
// mouse message the form offers the container first (WM_FORWARDMSG) goes
// on to the child that holds the focus. Controls
// that must act on their own notifications without a form around them
// (a spin's edit and arrows) live in one.
#pragma once

namespace osl {

inline constexpr char16_t WC_REFLECTOR[] = u"osl.reflector";

}  // namespace osl
