// A table of live objects addressed by opaque handle values. A handle holds a
// slot index and the slot's generation, so a handle of a removed object is
// recognised as stale even after its slot has been reused.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "osl/kernel/annotated_mutex.h"

namespace osl::gdi_detail {

template <class T>
class HandleTable {
public:
    // Returns the new handle value, or 0 when the table is full.
    std::uintptr_t Add(std::shared_ptr<T> object) {
        MutexLock lock(mutex_);
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() >= kMaxSlots)
                return 0;
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[index].object = std::move(object);
        return Encode(index, slots_[index].generation);
    }

    std::shared_ptr<T> Find(std::uintptr_t handle) const {
        MutexLock lock(mutex_);
        const Slot* slot = SlotOf(handle);
        return slot ? slot->object : nullptr;
    }

    // Removes the object and makes every copy of its handle stale.
    std::shared_ptr<T> Remove(std::uintptr_t handle) {
        MutexLock lock(mutex_);
        Slot* slot = const_cast<Slot*>(SlotOf(handle));
        if (!slot)
            return nullptr;
        std::shared_ptr<T> object = std::move(slot->object);
        slot->object.reset();
        slot->generation = (slot->generation + 1) & kGenerationMask;
        if (slot->generation == 0)
            slot->generation = 1;
        free_.push_back(static_cast<std::uint32_t>(slot - slots_.data()));
        return object;
    }

private:
    static constexpr unsigned kIndexBits = 20;
    static constexpr std::size_t kMaxSlots = (std::size_t{1} << kIndexBits) - 1;
    static constexpr std::uint32_t kGenerationMask = 0x7FFFFFFF;

    struct Slot {
        std::shared_ptr<T> object;
        std::uint32_t generation = 1;
    };

    static std::uintptr_t Encode(std::uint32_t index, std::uint32_t generation) {
        return (static_cast<std::uintptr_t>(generation) << kIndexBits) | (index + 1);
    }

    const Slot* SlotOf(std::uintptr_t handle) const ZE_REQUIRES(mutex_) {
        const std::uintptr_t indexPart = handle & ((std::uintptr_t{1} << kIndexBits) - 1);
        if (indexPart == 0 || indexPart > slots_.size())
            return nullptr;
        const Slot& slot = slots_[indexPart - 1];
        if (!slot.object || Encode(static_cast<std::uint32_t>(indexPart - 1), slot.generation) != handle)
            return nullptr;
        return &slot;
    }

    mutable Mutex mutex_;
    std::vector<Slot> slots_ ZE_GUARDED_BY(mutex_);
    std::vector<std::uint32_t> free_ ZE_GUARDED_BY(mutex_);
};

}  // namespace osl::gdi_detail
