// The tab row's painting, apart from the window: one tab item from what the
// window gathered of it (its rectangles, label, picture and state), and the
// frame around the pages. A tab's picture is a strip of four equal cells:
// normal, hover, selected and one no state uses.
#pragma once

#include <string>

#include "osl/gdi/gdi.h"

// How a tab item is shown.
enum class Ze_TabItemState { Normal = 1, Hover = 2, Selected = 3 };

// The colour under which the tab pictures leave their pixels out.
inline constexpr osl::COLORREF kZeTabPictureTransparent = 0x808000;

// The state of an item: selected; hover when hover tracking is on and the
// item is the hover item with the cursor over it; else normal.
Ze_TabItemState Ze_TabItemStateOf(bool selected, bool hoverTracking, bool isHoverItem, bool cursorOverItem);

struct Ze_TabItemColours {
    osl::COLORREF selectedText = 0;
    osl::COLORREF normalText = 0;
    osl::COLORREF hoverText = 0;
    osl::COLORREF selectedFill = 0;
    osl::COLORREF normalFill = 0;
    // The background of the form that holds the tab, around the tabs.
    osl::COLORREF rowBackground = 0;
};

// One item, with every rectangle in the control's client coordinates.
struct Ze_TabItemPicture {
    osl::RECT drawn{};     // the rectangle the item is drawn in
    osl::RECT item{};      // the item's own rectangle
    osl::RECT lastItem{};  // the rectangle of the row's last item
    osl::RECT display{};   // the area below the row where the pages lie
    osl::RECT client{};
    bool first = false;
    bool last = false;
    Ze_TabItemState state = Ze_TabItemState::Normal;
    std::u16string label;
    // The four-state strip, null without picture; the painter only reads it.
    osl::HBITMAP strip = nullptr;
    // 1: the cell is drawn at its own size with its transparent colour left
    // out; 0: it is stretched over the item.
    bool fixedImage = true;
    // The selected tab's own font, null to keep the device context's.
    osl::HFONT selectedFont = nullptr;
};

// Paints the item into hdc, which is left as it was found.
void Ze_PaintTabItem(osl::HDC hdc, const Ze_TabItemPicture& picture, const Ze_TabItemColours& colours);

// The one-pixel 3-D frame around the pages: top and left edges lighter,
// right and bottom edges darker than face.
void Ze_PaintTabBodyFrame(osl::HDC hdc, const osl::RECT& frame, osl::COLORREF face);
// Face lightened by half (each channel capped at 255) and darkened by a
// quarter, as the frame paints them.
osl::COLORREF Ze_TabLightColour(osl::COLORREF face);
osl::COLORREF Ze_TabDarkColour(osl::COLORREF face);
