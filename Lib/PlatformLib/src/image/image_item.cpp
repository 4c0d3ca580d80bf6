// Ze_ImageItem: one image, its bytes and its lazily made, counted bitmap.
#include <new>

#include "ze_imageitem.h"

// Holds an image's id and DIB bytes and makes the bitmap on the first request. Later requests
// return the same handle and raise a use count, so each CreateBitmap needs its own DestroyBitmap,
// and the last one frees the handle.
Ze_ImageItem::Ze_ImageItem() = default;

Ze_ImageItem::~Ze_ImageItem() {
    DeleteBitmap();
}

int Ze_ImageItem::Set(const Ze_ImageItem* other) {
    if (other != nullptr && other != this) {
        // The bitmap and its count are left out, so two items never free the same handle.
        m_id = other->m_id;
        m_bytes = other->m_bytes;
    }
    return 1;
}

void Ze_ImageItem::Set(const Ze_WString& id, const unsigned char* dib, long length) {
    m_id = id;
    m_bytes.Set(dib, length);
}

osl::HBITMAP Ze_ImageItem::CreateBitmap() {
    if (m_bitmap != nullptr) {
        ++m_useCount;
        return m_bitmap;
    }
    // Also after bytes that made no bitmap: each ask tries again.
    m_maker = std::make_unique<Ze_DibBitmap>();
    if (m_bytes.GetLength() > 0)
        m_bitmap = m_maker->CreateBitmap(m_bytes.GetPtr(0), m_bytes.GetLength());
    m_useCount = 1;
    return m_bitmap;
}

void Ze_ImageItem::DestroyBitmap(osl::HBITMAP bitmap) {
    if (bitmap == nullptr || bitmap != m_bitmap)
        return;
    // After two CreateBitmap calls the first release lowers the count to 1 and the second to 0,
    // which deletes the bitmap.
    if (--m_useCount <= 0)
        DeleteBitmap();
}

void Ze_ImageItem::DeleteBitmap() {
    if (m_maker)
        m_maker->DestroyBitmap(m_bitmap);
    m_maker.reset();
    m_bitmap = nullptr;
    m_useCount = 0;
}

void* Ze_ImageItem::InitWithMemory(void* memory) {
    return new (memory) Ze_ImageItem();
}

void Ze_ImageItem::FreeWithMemory(void* item) {
    // Only the destructor runs; the memory stays with whoever supplied it to InitWithMemory.
    static_cast<Ze_ImageItem*>(item)->~Ze_ImageItem();
}
