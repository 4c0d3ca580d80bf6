// Maps X key symbols to the layer's virtual keys and the characters they
// type, by ranges and a table, so the X headers stay in this file.
#include "x11_keys_internal.h"

#include <X11/keysym.h>

#include "osl/ui/keys.h"

namespace osl::display_detail {

// Gives two separate answers for an X key symbol: its virtual key and the UTF-16 character it
// types. The first comes from ranges and a switch, the second from the numeric value alone. The
// X11 backend asks for both, and a symbol may have just one: XK_Left has only a key, XK_exclam
// only a character.
int VirtualKeyOfKeysym(unsigned long keysym) {
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<int>(keysym - XK_a) + 'A';
    if (keysym >= XK_A && keysym <= XK_Z)
        return static_cast<int>(keysym - XK_A) + 'A';
    if (keysym >= XK_0 && keysym <= XK_9)
        return static_cast<int>(keysym - XK_0) + '0';
    // Both sides number the function keys consecutively, so XK_F3 is offset 2 and gives VK_F1 + 2.
    if (keysym >= XK_F1 && keysym <= XK_F12)
        return static_cast<int>(keysym - XK_F1) + VK_F1;
    switch (keysym) {
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Tab:
    // Shift+Tab commonly arrives as this symbol, so it has to map to the same key as a plain Tab.
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Escape: return VK_ESCAPE;
    case XK_BackSpace: return VK_BACK;
    case XK_Delete: return VK_DELETE;
    case XK_Insert: return VK_INSERT;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Prior: return VK_PRIOR;
    case XK_Next: return VK_NEXT;
    case XK_Left: return VK_LEFT;
    case XK_Right: return VK_RIGHT;
    case XK_Up: return VK_UP;
    case XK_Down: return VK_DOWN;
    case XK_space: return VK_SPACE;
    case XK_Shift_L: return VK_LSHIFT;
    case XK_Shift_R: return VK_RSHIFT;
    case XK_Control_L: return VK_LCONTROL;
    case XK_Control_R: return VK_RCONTROL;
    case XK_Alt_L: return VK_LMENU;
    case XK_Alt_R: return VK_RMENU;
    case XK_period: return VK_OEM_PERIOD;
    case XK_comma: return VK_OEM_COMMA;
    case XK_minus: return VK_OEM_MINUS;
    case XK_equal: return VK_OEM_PLUS;
    default: return 0;
    }
}

char16_t CharacterOfKeysym(unsigned long keysym) {
    // In this range and the next, key symbols equal their Latin-1 code points.
    if (keysym >= 0x20 && keysym <= 0x7E)
        return static_cast<char16_t>(keysym);
    if (keysym >= 0xA0 && keysym <= 0xFF)
        return static_cast<char16_t>(keysym);
    // Key symbols of Unicode characters carry the code point.
    if ((keysym & 0xFF000000UL) == 0x01000000UL) {
        unsigned long cp = keysym & 0x00FFFFFFUL;
        // 0x010020AC yields 0x20AC. Code points from 0x10000 up would need two UTF-16 units and
        // give 0, as do surrogates.
        if (cp < 0x10000 && !(cp >= 0xD800 && cp <= 0xDFFF))
            return static_cast<char16_t>(cp);
    }
    return 0;
}

}  // namespace osl::display_detail
