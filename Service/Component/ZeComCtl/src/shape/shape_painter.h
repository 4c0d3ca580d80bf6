// Ze_ShapeWin32: the painter of a shape. It draws the line or the outline
// and fill of the shape into the device context of the window that shows
// the form; the geometry (inset by the line width, end points, corner
// size) is computed apart so it can be checked on its own.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "ze_result.h"

class Ze_Shape;

// Where a shape draws inside its rectangle.
struct ZeShapeGeometry {
    osl::RECT box{};    // the rectangle inset by the line width
    osl::POINT from{};  // a line's end points
    osl::POINT to{};
    int corner = 0;  // a rounded rectangle's corner ellipse size
};

ZeShapeGeometry ZeShapeGeometryOf(const Ze_Shape& shape, osl::RECT rect);

class Ze_ShapeWin32 {
public:
    explicit Ze_ShapeWin32(Ze_Shape* owner) noexcept : m_owner(owner) {}
    Ze_ShapeWin32(const Ze_ShapeWin32&) = delete;
    Ze_ShapeWin32& operator=(const Ze_ShapeWin32&) = delete;
    virtual ~Ze_ShapeWin32() = default;

    // Paints with the form window's origin at (x, y) of the form.
    virtual Ze_Result Draw(osl::HDC dc, int x, int y);

private:
    Ze_Shape* m_owner;
};
