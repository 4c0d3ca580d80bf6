// Shared handles: a counted block that holds one value.
#include "ze_handle.h"

namespace {

// The process-wide pool of handle blocks, one pointer each.
Ze_BufferPool& HandlePool() {
    static Ze_BufferPool pool(static_cast<int>(sizeof(void*)), 32);
    return pool;
}
// Built when the library loads, so that it outlives every static holder
// made after it.
[[maybe_unused]] const Ze_BufferPool& handlePoolAtLoad = HandlePool();

void*& ValueOf(Ze_BufferData* block) noexcept {
    return *static_cast<void**>(block->data());
}

}  // namespace

Ze_Handle::Ze_Handle(const Ze_Handle& other) noexcept : m_block(other.m_block) {
    if (m_block != nullptr)
        m_block->AddRef();
}

Ze_Handle::Ze_Handle(void* value) {
    Set(value);
}

Ze_Handle::~Ze_Handle() {
    Release();
}

Ze_Handle& Ze_Handle::Set(const Ze_Handle& other) noexcept {
    if (m_block == other.m_block)
        return *this;
    if (other.m_block != nullptr)
        other.m_block->AddRef();
    Release();
    m_block = other.m_block;
    return *this;
}

Ze_Handle& Ze_Handle::Set(void* value) {
    if (value == nullptr) {
        Release();
        return *this;
    }
    if (m_block == nullptr || m_block->refCount > 1) {
        Ze_BufferData* own = HandlePool().Alloc();
        if (own == nullptr)
            return *this;
        Release();
        m_block = own;
    }
    ValueOf(m_block) = value;
    return *this;
}

void* Ze_Handle::GetHandle() const noexcept {
    return m_block == nullptr ? nullptr : ValueOf(m_block);
}

int Ze_Handle::GetRefs() const noexcept {
    return m_block == nullptr ? 0 : m_block->refCount;
}

void* Ze_Handle::Release() noexcept {
    Ze_BufferData* block = m_block;
    m_block = nullptr;
    if (block == nullptr)
        return nullptr;
    void* value = ValueOf(block);
    if (block->Release() >= 1)
        return nullptr;
    HandlePool().Free(block);
    return value;
}
