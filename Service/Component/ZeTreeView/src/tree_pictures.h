// The tree view's own pictures: a closed folder (0), an open folder (1)
// and a document (2), each 16 pixels wide, side by side in one bitmap 48
// by 17 on white, which is their mask colour.
#pragma once

#include "osl/gdi/gdi_defs.h"

inline constexpr int ze_TreePictureWidth = 16;
inline constexpr osl::COLORREF ze_TreePictureMask = 0xFFFFFF;

// A new bitmap the caller deletes; null when it cannot be made.
osl::HBITMAP ZeTreeDrawPictures();
