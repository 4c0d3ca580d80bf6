// A module handle shared by reference count.
//
// The value lives in a small pooled block; copies share the block, and a
// holder that writes a new value while the block is shared first gets a
// block of its own. The count changes atomically; everything else about one
// handle is used by one thread at a time.
#pragma once

#include "osl/types.h"
#include "ze_pool.h"

class Ze_Handle {
public:
    Ze_Handle() noexcept = default;
    Ze_Handle(const Ze_Handle& other) noexcept;
    explicit Ze_Handle(void* value);
    ~Ze_Handle();
    Ze_Handle& operator=(const Ze_Handle& other) noexcept { return Set(other); }

    // Shares the other's block (an empty other leaves this handle empty).
    Ze_Handle& Set(const Ze_Handle& other) noexcept;
    // A non-null value is written copy-on-write; null empties the handle.
    Ze_Handle& Set(void* value);
    Ze_Handle& operator=(osl::HINSTANCE value) { return Set(static_cast<void*>(value)); }

    void* GetHandle() const noexcept;
    operator void*() const noexcept { return GetHandle(); }
    operator osl::HINSTANCE() const noexcept { return static_cast<osl::HINSTANCE>(GetHandle()); }
    int operator==(void* value) const noexcept { return GetHandle() == value ? 1 : 0; }
    int operator!=(void* value) const noexcept { return GetHandle() != value ? 1 : 0; }

    // Holders of the block; 0 when empty.
    int GetRefs() const noexcept;

    // Drops this holder's share and leaves the handle empty. Answers the
    // value when this was the last holder, else null.
    void* Release() noexcept;

private:
    Ze_BufferData* m_block = nullptr;
};
