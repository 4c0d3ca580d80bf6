// A dialog template held in code: what a resource script would describe.
// Sizes and positions are in dialog units, which the dialog turns into
// pixels through its font; items name their window class, so any
// registered class can appear in a dialog.
#pragma once

#include <string>
#include <vector>

#include "osl/types.h"

namespace osl {

// Dialog styles (template style bits of the layer's own).
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_CENTER = 0x0800;

struct DialogItem {
    std::u16string className;
    int id = 0;
    std::u16string text;
    DWORD style = 0;  // WS_CHILD is added
    RECT rect;        // dialog units: left, top, right, bottom
};

struct DialogTemplate {
    UINT id = 0;
    std::u16string caption;
    DWORD style = 0;
    SIZE size;  // dialog units
    std::u16string fontName = u"Tahoma";
    int fontPoints = 8;
    std::vector<DialogItem> items;
};

}  // namespace osl
