// Large arena blocks of finished document loads, kept by the thread that
// freed them for the loads that follow. A thread that loads documents again
// and again then writes its nodes into memory that is already mapped and
// warm, instead of taking fresh pages from the system for every load. What
// a thread keeps is bounded and goes back to the heap when the thread ends.
#pragma once

namespace ze_xml::spare_blocks {

// Blocks of these sizes are kept: the power-of-two multiples of the
// smallest up to the largest, the sizes an arena grows through once it
// leaves the pooled size classes.
inline constexpr int kSmallestKept = 16 * 1024;
inline constexpr int kLargestKept = 256 * 1024;
// Bytes of blocks one thread keeps at most.
inline constexpr long kKeptBytesLimit = 8L * 1024 * 1024;

// A block of bytes: one this thread kept, else fresh memory; null when no
// memory is left.
[[nodiscard]] void* Take(int bytes);
// Keeps a block from Take(bytes) for this thread while the bound allows,
// else frees it.
void Give(void* block, int bytes) noexcept;
// Bytes this thread keeps now.
long KeptBytes() noexcept;

}  // namespace ze_xml::spare_blocks
