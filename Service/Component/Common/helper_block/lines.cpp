// Single lines and bitmaps with a transparent colour, drawn with plain GDI
// calls so every device context of the platform layer takes them.
#include "osl/gdi/gdi.h"
#include "ze_helper_block.h"

int ZeDrawLine(osl::HDC hdc, int x1, int y1, int x2, int y2, osl::COLORREF color, int penWidth, int penStyle) {
    osl::HPEN pen = osl::CreatePen(penStyle, penWidth, color);
    osl::HGDIOBJ previousPen = osl::SelectObject(hdc, pen);
    const int previousMode = osl::SetBkMode(hdc, osl::TRANSPARENT);
    const osl::POINT points[2] = {{x1, y1}, {x2, y2}};
    osl::Polyline(hdc, points, 2);
    osl::SelectObject(hdc, previousPen);
    osl::DeleteObject(pen);
    osl::SetBkMode(hdc, previousMode);
    return 0;
}
