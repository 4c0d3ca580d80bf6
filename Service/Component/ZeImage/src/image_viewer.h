// The viewer position of the image plug-in: one pair with a "moved" flag
// that every image component shares. MoveViewer writes it, GetPosition
// clamps it, and loading a picture or restarting a windowless image resets
// it. It is bookkeeping only: the picture does not move.
#pragma once

#include "osl/types.h"

struct Ze_ImageViewer {
    int x = 0;
    int y = 0;
    bool moved = false;
};

// The plug-in's one viewer position (user-interface thread only).
Ze_ImageViewer& ZeImageViewer();

// Clamps the stored position to the component rectangle and the picture's
// size, stores it and answers the position as (-x, -y).
osl::POINT ZeClampImageViewer(Ze_ImageViewer& viewer, const osl::RECT& rect, int pictureWidth, int pictureHeight);
