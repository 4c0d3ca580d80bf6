// Dialog units to pixels: a horizontal unit is a quarter of the font's
// average character width, a vertical one an eighth of its height.
#pragma once

#include "osl/types.h"

namespace osl {

// The average character width and the height of `font` in pixels.
SIZE DialogBaseUnits(HFONT font);
RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits);

}  // namespace osl
