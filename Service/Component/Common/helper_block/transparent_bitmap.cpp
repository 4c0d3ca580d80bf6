// Bitmaps with a transparent colour, drawn through a monochrome mask with
// plain blits: the mask ANDed onto the destination clears where the bitmap
// shows, then the copy with its transparent pixels blackened is ORed in.
#include "osl/gdi/gdi.h"
#include "ze_helper_block.h"

namespace {

// A memory device context with one bitmap selected for its lifetime; the
// bitmap is deleted with it.
class MemoryCanvas {
public:
    MemoryCanvas(osl::HDC like, osl::HBITMAP bitmap)
        : dc_(osl::CreateCompatibleDC(like)), bitmap_(bitmap), previous_(osl::SelectObject(dc_, bitmap_)) {}
    ~MemoryCanvas() {
        osl::SelectObject(dc_, previous_);
        osl::DeleteObject(bitmap_);
        osl::DeleteDC(dc_);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    osl::HDC dc() const { return dc_; }
    bool ok() const { return dc_ && bitmap_ && previous_; }

private:
    osl::HDC dc_;
    osl::HBITMAP bitmap_;
    osl::HGDIOBJ previous_;
};

// The source bitmap selected into a memory DC; the caller keeps the bitmap.
class SourceCanvas {
public:
    SourceCanvas(osl::HDC like, osl::HBITMAP bitmap)
        : dc_(osl::CreateCompatibleDC(like)), previous_(osl::SelectObject(dc_, bitmap)) {}
    ~SourceCanvas() {
        osl::SelectObject(dc_, previous_);
        osl::DeleteDC(dc_);
    }
    SourceCanvas(const SourceCanvas&) = delete;
    SourceCanvas& operator=(const SourceCanvas&) = delete;

    osl::HDC dc() const { return dc_; }
    bool ok() const { return dc_ && previous_; }

private:
    osl::HDC dc_;
    osl::HGDIOBJ previous_;
};

constexpr osl::COLORREF kWhite = osl::RGB(255, 255, 255);
constexpr osl::COLORREF kBlack = osl::RGB(0, 0, 0);

}  // namespace

void ZeDrawTransparentBitmap(osl::HDC hdc, osl::HBITMAP bitmap, int x, int y, osl::COLORREF transparent, int srcX,
                             int srcY, int width, int height) {
    osl::BITMAP info{};
    if (!osl::GetObjectW(bitmap, sizeof info, &info))
        return;
    if (width == 0)
        width = info.bmWidth;
    if (height == 0)
        height = info.bmHeight;

    SourceCanvas source(hdc, bitmap);
    MemoryCanvas copy(hdc, osl::CreateCompatibleBitmap(hdc, width, height));
    MemoryCanvas mask(hdc, osl::CreateBitmap(width, height, 1, 1, nullptr));
    if (!source.ok() || !copy.ok() || !mask.ok())
        return;
    osl::BitBlt(copy.dc(), 0, 0, width, height, source.dc(), srcX, srcY, osl::SRCCOPY);

    // Mask: 1 where the copy has the transparent colour, 0 elsewhere.
    osl::SetBkColor(copy.dc(), transparent);
    osl::BitBlt(mask.dc(), 0, 0, width, height, copy.dc(), 0, 0, osl::SRCCOPY);
    // Transparent pixels of the copy turn black.
    osl::SetBkColor(copy.dc(), kBlack);
    osl::SetTextColor(copy.dc(), kWhite);
    osl::BitBlt(copy.dc(), 0, 0, width, height, mask.dc(), 0, 0, osl::SRCAND);

    const osl::COLORREF previousBk = osl::SetBkColor(hdc, kWhite);
    const osl::COLORREF previousText = osl::SetTextColor(hdc, kBlack);
    osl::BitBlt(hdc, x, y, width, height, mask.dc(), 0, 0, osl::SRCAND);
    osl::BitBlt(hdc, x, y, width, height, copy.dc(), 0, 0, osl::SRCPAINT);
    osl::SetBkColor(hdc, previousBk);
    osl::SetTextColor(hdc, previousText);
}
