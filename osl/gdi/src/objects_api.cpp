// Creating, selecting, describing and deleting drawing objects.
#include <cstring>

#include "bitmap_internal.h"
#include "dc_internal.h"
#include "font_internal.h"
#include "osl/gdi/gdi.h"
#include "stock_internal.h"

namespace osl {

namespace {

// Row alignment of the bits that CreateBitmap takes: 16 bits.
std::size_t WordAlignedStride(int width, int bitCount) {
    // Rounds the bits of a row up to whole 16-bit words: 17 mono pixels take 4 bytes, 3 pixels of
    // 24 bits take 10. The cast makes the product a size_t, so a wide bitmap does not overflow
    // int.
    return ((static_cast<std::size_t>(width) * bitCount + 15) / 16) * 2;
}

// Largest header, masks and colour table a BITMAPINFO can carry.
constexpr std::size_t kMaxInfoBytes = 4096 + 12 + 256 * 4;

}  // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
    // Dashed and null pens keep their style; every other style is drawn solid. The width is raised
    // to at least 1.
    const int known = (style == PS_DASH || style == PS_NULL) ? style : PS_SOLID;
    return gdi_detail::AddObject(std::make_shared<gdi_detail::Pen>(known, width < 1 ? 1 : width, color));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return gdi_detail::AddObject(std::make_shared<gdi_detail::Brush>(color));
}

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
    if (!logFont)
        return nullptr;
    return gdi_detail::AddObject(std::make_shared<gdi_detail::Font>(*logFont));
}

// Accepts one plane of 1, 16, 24 or 32 bits. The depth describes only the incoming bits: the
// bitmap itself is either mono or not, so 16 and 24 bits end up in the same kind of surface as 32.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1)
        return nullptr;
    const bool mono = bitsPerPixel == 1;
    if (!mono && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return nullptr;
    std::shared_ptr<gdi_detail::Bitmap> bitmap = gdi_detail::Bitmap::Create(width, height, mono);
    if (!bitmap)
        return nullptr;
    // Without bits the bitmap stays as Create made it. Otherwise a layout is put together by hand,
    // since the caller passes no header: rows run from the top down and are aligned to 16 bits.
    if (bits) {
        gdi_detail::DibLayout layout;
        layout.width = width;
        layout.height = height;
        layout.topDown = true;
        layout.bitCount = static_cast<int>(bitsPerPixel);
        layout.stride = WordAlignedStride(width, layout.bitCount);
        // A 0 bit is black and a 1 bit is white.
        if (mono)
            layout.palette = {0x000000, 0xFFFFFF};
        // Five bits for each of red, green and blue; the top bit is unused.
        if (bitsPerPixel == 16)
            layout.masks = {0x7C00, 0x03E0, 0x001F};
        if (bitsPerPixel == 32)
            layout.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
        gdi_detail::DecodeDibPixels(layout, static_cast<const std::uint8_t*>(bits), bitmap->surface());
    }
    return gdi_detail::AddObject(std::move(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    std::shared_ptr<gdi_detail::DeviceContext> dc = gdi_detail::FindDC(hdc);
    if (!dc)
        return nullptr;
    // A failed Create gives a null pointer, which AddObject passes on as a null handle.
    return gdi_detail::AddObject(gdi_detail::Bitmap::Create(width, height, dc->isMono()));
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset) {
    // Cleared before any check, so the caller sees null on every failure path.
    if (bits)
        *bits = nullptr;
    // A null hdc is accepted, but one that is given must name a live device context. Only RGB
    // colour tables are supported, and no file section or offset.
    if ((hdc && !gdi_detail::FindDC(hdc)) || !info || usage != DIB_RGB_COLORS || section || offset)
        return nullptr;
    std::optional<gdi_detail::DibLayout> layout =
        gdi_detail::ParseDibHeader(reinterpret_cast<const std::uint8_t*>(info), kMaxInfoBytes);
    if (!layout)
        return nullptr;
    std::shared_ptr<gdi_detail::Bitmap> bitmap = gdi_detail::Bitmap::CreateDibSection(*layout);
    if (!bitmap)
        return nullptr;
    // Fetched before the move, which empties bitmap. The memory belongs to the bitmap, so the
    // caller's pointer is valid only while that object lives.
    void* memory = bitmap->dibBits();
    HBITMAP handle = gdi_detail::AddObject(std::move(bitmap));
    // If the table is full the bitmap is already gone here, so its memory must not be handed out.
    if (handle && bits)
        *bits = memory;
    return handle;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return gdi_detail::AddObject(std::make_shared<gdi_detail::RegionObject>(
        gdi_detail::Region(gdi_detail::NormalizedRect(RECT{left, top, right, bottom}))));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HGDIOBJ GetStockObject(int index) {
    return gdi_detail::StockObject(index);
}

// The object is looked up before use, so a stale handle changes nothing and gives null.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    std::shared_ptr<gdi_detail::DeviceContext> dc = gdi_detail::FindDC(hdc);
    std::shared_ptr<gdi_detail::GdiObject> found = gdi_detail::FindObject(object);
    if (!dc || !found)
        return nullptr;
    // A region becomes the clip region, and the result is the code from SelectClipRgn cast to a
    // handle, not a previously selected object. Callers must not select or delete it.
    if (found->kind() == gdi_detail::ObjectKind::kRegion)
        return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(SelectClipRgn(hdc, object)));
    return dc->Select(object, found);
}

BOOL DeleteObject(HGDIOBJ object) {
    // Stock objects report TRUE as well, although they stay alive.
    return gdi_detail::RemoveObject(object) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ object) {
    std::shared_ptr<gdi_detail::GdiObject> found = gdi_detail::FindObject(object);
    if (!found)
        return 0;
    switch (found->kind()) {
    case gdi_detail::ObjectKind::kPen: return OBJ_PEN;
    case gdi_detail::ObjectKind::kBrush: return OBJ_BRUSH;
    case gdi_detail::ObjectKind::kFont: return OBJ_FONT;
    case gdi_detail::ObjectKind::kBitmap: return OBJ_BITMAP;
    case gdi_detail::ObjectKind::kRegion: return OBJ_REGION;
    }
    return 0;
}

namespace {

// With no buffer it returns the size needed, so a caller can ask first and allocate after. A
// buffer that is too small gets nothing and gives 0, never a partial record; in a larger one the
// rest is left untouched.
template <class Record>
int CopyOut(const Record& record, int size, void* buffer) {
    if (!buffer)
        return static_cast<int>(sizeof(Record));
    if (size < static_cast<int>(sizeof(Record)))
        return 0;
    std::memcpy(buffer, &record, sizeof(Record));
    return static_cast<int>(sizeof(Record));
}

BITMAP Describe(gdi_detail::Bitmap& bitmap) {
    BITMAP bm;
    bm.bmWidth = bitmap.width();
    bm.bmHeight = bitmap.height();
    bm.bmPlanes = 1;
    // A DIB section reports the depth, stride and memory it was made with. Any other bitmap
    // reports 1 or 32 bits, so one created from 16-bit data is described as 32.
    if (const gdi_detail::DibLayout* dib = bitmap.dibLayout()) {
        bm.bmBitsPixel = static_cast<WORD>(dib->bitCount);
        bm.bmWidthBytes = static_cast<LONG>(dib->stride);
        bm.bmBits = bitmap.dibBits();
    } else {
        bm.bmBitsPixel = bitmap.mono() ? 1 : 32;
        // Uses the depth set on the line before, so the order matters. A mono bitmap 5 pixels wide
        // gives 2 bytes.
        bm.bmWidthBytes = static_cast<LONG>(WordAlignedStride(bitmap.width(), bm.bmBitsPixel));
    }
    return bm;
}

}  // namespace

int GetObjectW(HGDIOBJ object, int size, void* buffer) {
    std::shared_ptr<gdi_detail::GdiObject> found = gdi_detail::FindObject(object);
    if (!found)
        return 0;
    // The kind decides the cast, so each case must name the class that carries that kind. Pens,
    // brushes and regions give 0.
    switch (found->kind()) {
    case gdi_detail::ObjectKind::kBitmap:
        return CopyOut(Describe(static_cast<gdi_detail::Bitmap&>(*found)), size, buffer);
    case gdi_detail::ObjectKind::kFont: return CopyOut(static_cast<gdi_detail::Font&>(*found).logFont(), size, buffer);
    default: return 0;
    }
}

DWORD GetSysColor(int index) {
    COLORREF color = 0;
    // An unknown index gives 0, which is also the value of black, so the caller cannot tell the
    // two apart.
    return gdi_detail::SysColor(index, &color) ? color : 0;
}

HBRUSH GetSysColorBrush(int index) {
    return gdi_detail::SysColorBrush(index);
}

}  // namespace osl
