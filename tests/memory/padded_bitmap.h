// A large reply that decodes cheaply: a 32-bit BMP of 64 x 64 pixels of one
// colour, padded after its pixels to the size asked for. The decoder reads
// what the header names, so the bytes cost their transport and hand-over
// but little decoding: what a page's large replies cost the program and its
// renderer, not their pictures.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>

namespace ze_memory_check {

inline std::string PaddedBitmap(std::size_t bytes) {
    constexpr std::uint32_t kSide = 64;
    constexpr std::uint32_t kPixelBytes = kSide * kSide * 4;
    std::string bmp(std::max<std::size_t>(bytes, 54 + kPixelBytes), '\x80');
    auto put = [&bmp](std::size_t at, std::uint32_t value, int size) {
        std::memcpy(&bmp[at], &value, size);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    for (const auto& [at, value, size] : {std::tuple{2, static_cast<std::uint32_t>(bmp.size()), 4},
                                          {6, 0u, 4},
                                          {10, 54u, 4},
                                          {14, 40u, 4},
                                          {18, kSide, 4},
                                          {22, kSide, 4},
                                          {26, 1u, 2},
                                          {28, 32u, 2},
                                          {30, 0u, 4},
                                          {34, kPixelBytes, 4},
                                          {38, 2835u, 4},
                                          {42, 2835u, 4},
                                          {46, 0u, 4},
                                          {50, 0u, 4}})
        put(static_cast<std::size_t>(at), value, size);
    return bmp;
}

}  // namespace ze_memory_check
