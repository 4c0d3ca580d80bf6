// Ze_FontItem: one entry of the font cache, its use count and its font.
#include <memory>
#include <new>

#include "ze_fontitem.h"

// Shares one font among its users by counting: the first CreateFont makes the handle and its font,
// later calls raise the count, and DestroyFont lowers it and deletes the font at zero. Set copies
// the description and leaves the handle out, so a copied entry does not share a font with its
// source.
Ze_FontItem::Ze_FontItem() = default;

Ze_FontItem::~Ze_FontItem() {
    // The handle object never deletes its font itself.
    std::unique_ptr<Ze_FontHandle> handle(m_handle);
    if (handle)
        handle->DeleteFont();
}

int Ze_FontItem::Set(const Ze_FontItem* other) {
    if (other != nullptr && other != this) {
        m_info = other->m_info;
        m_useCount = 0;
    }
    return 1;
}

int Ze_FontItem::Set(const Ze_FontInfo& info) {
    m_info = info;
    m_useCount = 0;
    return 1;
}

osl::HFONT Ze_FontItem::GetHFont() const noexcept {
    return m_handle != nullptr ? m_handle->GetHFont() : nullptr;
}

osl::HFONT Ze_FontItem::CreateFont() {
    if (m_handle != nullptr) {
        ++m_useCount;
        return m_handle->GetHFont();
    }
    auto handle = std::make_unique<Ze_FontHandle>(this);
    handle->CreateFont();
    m_handle = handle.release();
    m_useCount = 1;
    return m_handle->GetHFont();
}

int Ze_FontItem::DestroyFont() {
    // With a count of 2, one call returns 1 and keeps the font; the next returns 0 and deletes it,
    // and the list then removes the entry.
    if (--m_useCount == 0 && m_handle != nullptr)
        m_handle->DeleteFont();
    return m_useCount;
}

void* Ze_FontItem::InitWithMemory(void* memory) {
    return new (memory) Ze_FontItem();
}

void Ze_FontItem::FreeWithMemory(void* item) {
    static_cast<Ze_FontItem*>(item)->~Ze_FontItem();
}
