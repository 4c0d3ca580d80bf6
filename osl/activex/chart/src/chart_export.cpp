// Copying the chart to the clipboard as a bitmap.
#include "chart_object_internal.h"
#include "osl/gdi/bitmap_pixels.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/clipboard.h"

namespace osl::activex_detail {

// Draws the chart into a new bitmap through a memory DC and hands that bitmap to the clipboard.
// The bitmap belongs to this function until SetClipboardBitmap succeeds, so each failure before
// that deletes it.
HRESULT ExportBitmapToClipboard(ChartControl& chart, const RECT& area, HWND owner) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HBITMAP bitmap = CreateBitmapWithPixels(width, height, [](std::uint8_t*, std::size_t) { return true; });
    if (bitmap == nullptr)
        return E_OUTOFMEMORY;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = dc != nullptr ? SelectObject(dc, bitmap) : nullptr;
    const HRESULT drawn = dc != nullptr ? chart.Draw(dc, RECT{0, 0, width, height}) : E_FAIL;
    if (dc != nullptr) {
        // GDI will not delete a bitmap that is still selected into a DC, so the old object goes
        // back in first.
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    if (FAILED(drawn) || !OpenClipboard(owner)) {
        DeleteObject(bitmap);
        return FAILED(drawn) ? drawn : E_FAIL;
    }
    // EmptyClipboard also makes the window given to OpenClipboard the clipboard's owner.
    EmptyClipboard();
    const BOOL placed = SetClipboardBitmap(bitmap);
    CloseClipboard();
    if (!placed) {
        DeleteObject(bitmap);
        return E_FAIL;
    }
    return S_OK;
}

}  // namespace osl::activex_detail
