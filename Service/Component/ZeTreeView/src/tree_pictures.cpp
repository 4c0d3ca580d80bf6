// The three built-in pictures, drawn with plain shapes: folders in yellow
// with a dark outline (the open one with its flap tilted forward), and a
// sheet with a folded corner and a few lines of text.
#include "tree_pictures.h"

#include <iterator>

#include "osl/gdi/gdi.h"

namespace {

// Paints three small pictures into one 32-bit bitmap through a memory device context.
// ZeTreeDrawPictures() owns the bitmap and the context, fills the strip with the mask colour, then
// calls one drawing function per cell with that cell's left edge as x. Each drawing function holds
// a Paint while it draws, so the context has its earlier pen and brush back before the next
// picture starts.
constexpr int kHeight = 17;
// A COLORREF is 0x00BBGGRR, so this is red 0x80, green 0x60, blue 0x40.
constexpr osl::COLORREF kOutline = 0x00406080;  // dark brown
constexpr osl::COLORREF kFolder = 0x0030C8F0;   // yellow
constexpr osl::COLORREF kFlap = 0x0080E0F8;     // light yellow
// Slightly off white: a sheet in 0xFFFFFF would equal ze_TreePictureMask and be masked out with
// the background.
constexpr osl::COLORREF kSheet = 0x00F4F4F4;
constexpr osl::COLORREF kSheetEdge = 0x00808080;
constexpr osl::COLORREF kText = 0x00A06020;

// Pen and brush selected into a device context for a few shapes.
class Paint {
public:
    Paint(osl::HDC hdc, osl::COLORREF line, osl::COLORREF fill)
        : m_hdc(hdc), m_pen(osl::CreatePen(osl::PS_SOLID, 1, line)), m_brush(osl::CreateSolidBrush(fill)) {
        m_oldPen = osl::SelectObject(hdc, m_pen);
        m_oldBrush = osl::SelectObject(hdc, m_brush);
    }
    ~Paint() {
        // The old objects go back first, because GDI does not delete a pen or brush properly while
        // it is selected.
        osl::SelectObject(m_hdc, m_oldPen);
        osl::SelectObject(m_hdc, m_oldBrush);
        osl::DeleteObject(m_pen);
        osl::DeleteObject(m_brush);
    }
    Paint(const Paint&) = delete;
    Paint& operator=(const Paint&) = delete;

private:
    osl::HDC m_hdc;
    osl::HPEN m_pen;
    osl::HBRUSH m_brush;
    osl::HGDIOBJ m_oldPen = nullptr;
    osl::HGDIOBJ m_oldBrush = nullptr;
};

void ClosedFolder(osl::HDC hdc, int x) {
    Paint paint(hdc, kOutline, kFolder);
    const osl::POINT tab[] = {{x + 1, 3}, {x + 6, 3}, {x + 7, 5}, {x + 1, 5}};
    osl::Polygon(hdc, tab, static_cast<int>(std::size(tab)));
    // Rectangle leaves out its right and bottom edges, so the body covers x + 1 to x + 14 and rows
    // 5 to 14.
    osl::Rectangle(hdc, x + 1, 5, x + 15, 15);
}

void OpenFolder(osl::HDC hdc, int x) {
    {
        Paint paint(hdc, kOutline, kFolder);
        const osl::POINT tab[] = {{x + 1, 3}, {x + 6, 3}, {x + 7, 5}, {x + 1, 5}};
        osl::Polygon(hdc, tab, static_cast<int>(std::size(tab)));
        osl::Rectangle(hdc, x + 1, 5, x + 14, 15);
    }
    // Drawn after the body so that the flap covers its lower part.
    Paint paint(hdc, kOutline, kFlap);
    const osl::POINT flap[] = {{x + 4, 8}, {x + 15, 8}, {x + 13, 14}, {x + 1, 14}};
    osl::Polygon(hdc, flap, static_cast<int>(std::size(flap)));
}

void Document(osl::HDC hdc, int x) {
    {
        Paint paint(hdc, kSheetEdge, kSheet);
        const osl::POINT sheet[] = {{x + 3, 1}, {x + 10, 1}, {x + 13, 4}, {x + 13, 15}, {x + 3, 15}};
        osl::Polygon(hdc, sheet, static_cast<int>(std::size(sheet)));
    }
    Paint paint(hdc, kText, kText);
    // Gives four lines, at y = 6, 8, 10 and 12; LineTo leaves out its end point, so each runs from
    // x + 5 to x + 10.
    for (int y = 6; y <= 12; y += 2) {
        osl::MoveToEx(hdc, x + 5, y, nullptr);
        osl::LineTo(hdc, x + 11, y);
    }
}

}  // namespace

osl::HBITMAP ZeTreeDrawPictures() {
    osl::HBITMAP bitmap = osl::CreateBitmap(3 * ze_TreePictureWidth, kHeight, 1, 32, nullptr);
    osl::HDC hdc = osl::CreateCompatibleDC(nullptr);
    if (bitmap == nullptr || hdc == nullptr) {
        osl::DeleteObject(bitmap);
        osl::DeleteDC(hdc);
        return nullptr;
    }
    const osl::HGDIOBJ old = osl::SelectObject(hdc, bitmap);
    const osl::RECT all{0, 0, 3 * ze_TreePictureWidth, kHeight};
    const osl::HBRUSH white = osl::CreateSolidBrush(ze_TreePictureMask);
    // A bitmap created without bits has undefined content, so the whole strip is filled before
    // drawing.
    osl::FillRect(hdc, &all, white);
    osl::DeleteObject(white);
    ClosedFolder(hdc, 0);
    OpenFolder(hdc, ze_TreePictureWidth);
    Document(hdc, 2 * ze_TreePictureWidth);
    // Takes the bitmap out of the context before that is deleted, so the caller can select it into
    // another one.
    osl::SelectObject(hdc, old);
    osl::DeleteDC(hdc);
    return bitmap;
}
