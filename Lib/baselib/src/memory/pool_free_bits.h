// The free slots of a pool chunk as one bit per slot, lowest slot first.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace ze_pool_bits {

using Word = std::uint64_t;
constexpr int kWordBits = 64;

constexpr std::size_t WordsFor(int slots) {
    return (static_cast<std::size_t>(slots) + kWordBits - 1) / kWordBits;
}

// Marks slots [0, slots) free and the rest of the last word taken.
inline void MarkAllFree(Word* words, int slots) {
    const std::size_t full = static_cast<std::size_t>(slots) / kWordBits;
    for (std::size_t i = 0; i < full; ++i)
        words[i] = ~Word{0};
    if (const int rest = slots % kWordBits)
        words[full] = (Word{1} << rest) - 1;
}

// The lowest free slot at or behind `from`; one must exist.
inline int LowestFreeFrom(const Word* words, int from) {
    std::size_t i = static_cast<std::size_t>(from) / kWordBits;
    while (words[i] == 0)
        ++i;
    return static_cast<int>(i) * kWordBits + std::countr_zero(words[i]);
}

inline void MarkTaken(Word* words, int slot) {
    words[slot / kWordBits] &= ~(Word{1} << (slot % kWordBits));
}

inline void MarkFree(Word* words, int slot) {
    words[slot / kWordBits] |= Word{1} << (slot % kWordBits);
}

}  // namespace ze_pool_bits
