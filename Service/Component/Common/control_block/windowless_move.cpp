// Repainting after a windowless component moved.
#include "windowless_move.h"

#include "osl/ui/paint.h"

// Invalidates both rectangles on the parent window with background erase; a side running from 10
// to 20 is widened to 9 to 21.
void ZeInvalidateMovedComponent(Ze_Component& component, const osl::RECT& before, const osl::RECT& after) {
    const osl::HWND parent = component.GetParentWnd();
    if (parent == nullptr)
        return;
    for (const osl::RECT& r : {before, after}) {
        const osl::RECT grown{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
        osl::InvalidateRect(parent, &grown, 1);
    }
}
