// Image lists: each picture is a bitmap of its own, copied out of the
// bitmaps handed in strip by strip, and drawn with a blit (or, when
// masked, with its mask colour left out).
#include <atomic>
#include <memory>
#include <vector>

#include "osl/controls/imagelist.h"
#include "osl/gdi/gdi.h"

namespace osl {

namespace {
// Keeps equally sized pictures in lists that callers hold by handle. Adding cuts a wide bitmap
// into 32-bit copies owned by the list, and drawing selects one copy into a temporary device
// context and blits it to the target. SelectedBitmap serves both directions, so no picture stays
// selected between calls. This counter follows the constructor and destructor of ImageList and so
// tells how many lists are alive.
std::atomic<int> liveLists{0};
}  // namespace

// Owns the bitmaps in pictures and deletes them in its destructor. Copying is barred because two
// lists would then delete the same handles and the live count would go wrong. ImageList_Create
// keeps cx and cy at 1 or more, which the division in AddStrips depends on.
struct ImageList {
    ImageList() { ++liveLists; }
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    struct Picture {
        HBITMAP bitmap = nullptr;
        // When set, pixels of maskColour are skipped at drawing time. The stored bitmap still
        // contains them.
        bool masked = false;
        COLORREF maskColour = 0;
    };
    int cx = 0;
    int cy = 0;
    std::vector<Picture> pictures;

    ~ImageList() {
        for (const Picture& p : pictures)
            DeleteObject(p.bitmap);
        --liveLists;
    }
};

namespace {

// A memory device context with one bitmap selected, both let go on exit.
class SelectedBitmap {
public:
    explicit SelectedBitmap(HBITMAP bitmap) : m_dc(CreateCompatibleDC(nullptr)) {
        m_old = m_dc != nullptr ? SelectObject(m_dc, bitmap) : nullptr;
    }
    ~SelectedBitmap() {
        if (m_dc == nullptr)
            return;
        // The earlier object goes back first, so the bitmap is no longer selected when the context
        // is deleted and can be selected or deleted elsewhere.
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;
    HDC dc() const { return m_dc; }
    // Has to be checked before dc() is used, since either the context or the selection may have
    // failed.
    bool ok() const { return m_dc != nullptr && m_old != nullptr; }

private:
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

// Returns the index of the first picture added, or -1 when none was. The source bitmap is only
// read and stays the caller's.
int AddStrips(HIMAGELIST list, HBITMAP bitmap, bool masked, COLORREF maskColour) {
    if (list == nullptr || bitmap == nullptr)
        return -1;
    BITMAP info;
    if (GetObject(bitmap, sizeof(info), &info) == 0)
        return -1;
    // Whole pictures only: a bitmap 70 wide with cx = 16 gives 4, and the last 6 columns are
    // ignored. One narrower than cx gives 0 and is refused.
    const int count = info.bmWidth / list->cx;
    if (count <= 0)
        return -1;
    SelectedBitmap source(bitmap);
    if (!source.ok())
        return -1;
    const int first = static_cast<int>(list->pictures.size());
    for (int i = 0; i < count; ++i) {
        HBITMAP copy = CreateBitmap(list->cx, list->cy, 1, 32, nullptr);
        // Pictures already copied stay in the list when a later one cannot be created, so the
        // number added may be smaller than the width suggests.
        if (copy == nullptr)
            return i == 0 ? -1 : first;
        {
            // The inner block ends the selection of the copy before the list takes it over,
            // leaving it free for ImageList_Draw to select.
            SelectedBitmap target(copy);
            if (target.ok())
                BitBlt(target.dc(), 0, 0, list->cx, list->cy, source.dc(), i * list->cx, 0, SRCCOPY);
        }
        list->pictures.push_back({copy, masked, maskColour});
    }
    return first;
}

}  // namespace

// The caller owns the returned handle until ImageList_Destroy. The flags and the growth step are
// ignored.
HIMAGELIST ImageList_Create(int cx, int cy, UINT, int initial, int) {
    if (cx < 1 || cy < 1)
        return nullptr;
    auto list = std::make_unique<ImageList>();
    list->cx = cx;
    list->cy = cy;
    // Merely reserves room. Values outside 1 to 4095 are passed over and the list still grows as
    // needed.
    if (initial > 0 && initial < 4096)
        list->pictures.reserve(static_cast<std::size_t>(initial));
    return list.release();
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    if (list == nullptr)
        return FALSE;
    // Takes ownership back so that the destructor frees the pictures and lowers the live count.
    // The handle is invalid afterwards.
    std::unique_ptr<ImageList> owned(list);
    return TRUE;
}

// The third argument, a mask bitmap, is ignored; pictures added here are drawn in full.
int ImageList_Add(HIMAGELIST list, HBITMAP bitmap, HBITMAP) {
    return AddStrips(list, bitmap, false, 0);
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF maskColour) {
    return AddStrips(list, bitmap, true, maskColour);
}

HIMAGELIST ImageList_LoadBitmap(HBITMAP bitmap, int cx, int grow, COLORREF maskColour) {
    BITMAP info;
    if (bitmap == nullptr || GetObject(bitmap, sizeof(info), &info) == 0)
        return nullptr;
    // The bitmap's height becomes the picture height, so a 64 by 16 bitmap with cx = 16 yields
    // four pictures of 16 by 16.
    HIMAGELIST list = ImageList_Create(cx, info.bmHeight, ILC_MASK, 0, grow);
    if (list != nullptr && ImageList_AddMasked(list, bitmap, maskColour) < 0) {
        ImageList_Destroy(list);
        return nullptr;
    }
    return list;
}

int ImageList_GetLiveCount() {
    return liveLists.load();
}

// An index of -1 empties the list but keeps its picture size. Removing a single picture moves
// later ones down by one, so indexes held by callers shift: after removing 1, the old 2 is 1.
BOOL ImageList_Remove(HIMAGELIST list, int index) {
    if (list == nullptr)
        return FALSE;
    if (index == -1) {
        for (const ImageList::Picture& p : list->pictures)
            DeleteObject(p.bitmap);
        list->pictures.clear();
        return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(list->pictures.size()))
        return FALSE;
    DeleteObject(list->pictures[static_cast<std::size_t>(index)].bitmap);
    list->pictures.erase(list->pictures.begin() + index);
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    return list != nullptr ? static_cast<int>(list->pictures.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    if (list == nullptr || cx == nullptr || cy == nullptr)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

// Draws at the stored size without scaling. The style argument has no effect, as masking was
// settled when the picture was added.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT) {
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->pictures.size()))
        return FALSE;
    const ImageList::Picture& picture = list->pictures[static_cast<std::size_t>(index)];
    SelectedBitmap source(picture.bitmap);
    if (!source.ok())
        return FALSE;
    if (picture.masked)
        return TransparentBlt(hdc, x, y, list->cx, list->cy, source.dc(), 0, 0, list->cx, list->cy, picture.maskColour);
    return BitBlt(hdc, x, y, list->cx, list->cy, source.dc(), 0, 0, SRCCOPY);
}

}  // namespace osl
