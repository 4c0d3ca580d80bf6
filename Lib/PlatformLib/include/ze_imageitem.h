// One image of an image package: its id and the bytes of its bitmap (a
// packed DIB). The bitmap itself is made only when some component asks for
// it, and is shared through a use count until the last user gives it back,
// so a package of many images costs only its bytes until they are shown.
#pragma once

#include <memory>

#include "osl/types.h"
#include "ze_buffer.h"
#include "ze_string.h"

// Makes and deletes the bitmap of a packed DIB (bitmap information header,
// colour table, pixel bits).
class Ze_DibBitmap {
public:
    Ze_DibBitmap() = default;
    Ze_DibBitmap(const Ze_DibBitmap&) = delete;
    Ze_DibBitmap& operator=(const Ze_DibBitmap&) = delete;
    virtual ~Ze_DibBitmap() = default;

    // The bitmap of the DIB, or null when the bytes do not make one. The
    // pixel bits are the DIB's last biSizeImage bytes when that size is
    // plausible, else the bytes right after the colour table.
    virtual osl::HBITMAP CreateBitmap(const unsigned char* dib, long length);
    // Deletes bitmap when it is not null. Returns 0.
    virtual int DestroyBitmap(osl::HBITMAP bitmap);
};

class Ze_ImageItem {
public:
    Ze_ImageItem();
    Ze_ImageItem(const Ze_ImageItem&) = delete;
    Ze_ImageItem& operator=(const Ze_ImageItem&) = delete;
    // Deletes a bitmap that still has users.
    virtual ~Ze_ImageItem();

    // Copies the other's id and bytes, never its bitmap; null or this does
    // nothing. Returns 1.
    int Set(const Ze_ImageItem* other);
    int Set(const Ze_ImageItem& other) { return Set(&other); }
    // Takes an id and the bytes of a packed DIB (no bitmap yet).
    void Set(const Ze_WString& id, const unsigned char* dib, long length);

    const Ze_WString& GetID() const noexcept { return m_id; }
    const Ze_Buffer& GetBytes() const noexcept { return m_bytes; }
    // Null until the bitmap was asked for.
    osl::HBITMAP GetBitmap() const noexcept { return m_bitmap; }
    int GetUseCount() const noexcept { return m_useCount; }

    // One more use of the bitmap, made from the bytes on the first use (the
    // count becomes 1 also when the bytes make no bitmap; the answer is then
    // null).
    osl::HBITMAP CreateBitmap();
    // When bitmap is this item's, one use less; the last use deletes it.
    // Another handle does nothing.
    void DestroyBitmap(osl::HBITMAP bitmap);

    // Pool hooks: construct and destroy in place.
    static void* InitWithMemory(void* memory);
    static void FreeWithMemory(void* item);

private:
    void DeleteBitmap();

    Ze_WString m_id;
    Ze_Buffer m_bytes;
    int m_useCount = 0;
    osl::HBITMAP m_bitmap = nullptr;
    std::unique_ptr<Ze_DibBitmap> m_maker;
};
