// Image lists: rows of equally sized pictures that controls draw by index.
// A list keeps its own copies of what is added, so the caller frees its
// bitmaps at once. A masked picture leaves out the pixels of its mask
// colour when drawn.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"

namespace osl {

struct ImageList;
using HIMAGELIST = ImageList*;

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILD_NORMAL = 0x0000;

// A new list of cx by cy pictures; null for a size below 1. `initial` and
// `grow` are capacity hints.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
// Frees the list and its pictures; a null list is ignored.
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds one picture per whole cx-wide strip of `bitmap` (a remainder on the
// right is dropped); answers the index of the first, -1 on failure. The
// mask bitmap is not used: pictures added this way are opaque.
int ImageList_Add(HIMAGELIST list, HBITMAP bitmap, HBITMAP mask);
// As ImageList_Add, with `maskColour` left out when the pictures are drawn.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF maskColour);
// A new list whose pictures are the cx-wide strips of `bitmap` (as high as
// the bitmap), drawn without `maskColour`; null when the bitmap gives none.
HIMAGELIST ImageList_LoadBitmap(HBITMAP bitmap, int cx, int grow, COLORREF maskColour);
// How many lists the process holds: made and not yet destroyed, as the
// system counts the objects a process holds.
int ImageList_GetLiveCount();
// Removes picture `index`, or all of them for -1.
BOOL ImageList_Remove(HIMAGELIST list, int index);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Draws picture `index` with its top left corner at x, y; FALSE for an
// index out of range.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);

}  // namespace osl
