// Small pooled blocks taken a batch at a time, for code that makes many
// strings or arrays in a row (a document being loaded): each size class is
// refilled with a run of blocks under one lock of its pool, and a block is
// then handed out without a thread-local look-up or a lock. Blocks left in
// the batch go back to their pools when it ends; until then they count as
// used, as blocks in a thread's stock do. One batch serves one thread.
#pragma once

#include <bit>

#include "ze_pool.h"
#include "ze_string.h"

class Ze_BufferBatch {
public:
    // Classes of blocks up to this many bytes are batched; bigger blocks
    // come from Ze_BufferPool::AllocBuffer one at a time.
    static constexpr int kLargestBatched = 256;
    static constexpr int kBatchedClasses = 4;  // 32, 64, 128 and 256 bytes
    // Blocks taken per refill: a class's first run is short, so that a
    // small document does not take and give back a whole run; each next
    // run is twice as long, up to kRun.
    static constexpr int kFirstRun = 8;
    static constexpr int kRun = 64;
    static_assert(32 << (kBatchedClasses - 1) == kLargestBatched);
    // Texts up to this many units fit a batched block (with the terminator
    // in the block's spare bytes).
    static constexpr int kLongestText = kLargestBatched / static_cast<int>(sizeof(char16_t));

    Ze_BufferBatch() = default;
    ~Ze_BufferBatch();
    Ze_BufferBatch(const Ze_BufferBatch&) = delete;
    Ze_BufferBatch& operator=(const Ze_BufferBatch&) = delete;

    // A block as Ze_BufferPool::AllocBuffer(n) gives it: {refCount 1, class
    // size, n}; null when out of memory or n is negative.
    [[nodiscard]] Ze_BufferData* Take(int n) {
        if (n < 0 || n > kLargestBatched)
            return Ze_BufferPool::AllocBuffer(n);
        const int index = n <= 32 ? 0 : std::bit_width(static_cast<unsigned>(n - 1)) - 5;
        Run& run = m_runs[index];
        if (run.next == run.end && !Refill(index))
            return nullptr;
        Ze_BufferData* block = run.blocks[run.next++];
        block->capacity = 32 << index;
        block->length = n;
        return block;
    }

    // target (empty) takes a block of the batch for len units, terminated
    // behind them, and answers where the caller writes the units; null,
    // target untouched, when len is below 1, too long for a batched block,
    // or no memory is left.
    [[nodiscard]] char16_t* TakeText(Ze_WString& target, int len) {
        if (len < 1 || len > kLongestText)
            return nullptr;
        Ze_BufferData* block = Take(len * static_cast<int>(sizeof(char16_t)));
        if (block == nullptr)
            return nullptr;
        auto* data = static_cast<char16_t*>(block->data());
        data[len] = 0;
        target.Adopt(block);
        return data;
    }

private:
    struct Run {
        int next = 0;  // blocks[next .. end) are still to be handed out
        int end = 0;
        int nextRun = kFirstRun;  // blocks the next refill takes
        Ze_BufferData* blocks[kRun];
    };

    // Takes a fresh run of the class's blocks; false when no memory is left.
    bool Refill(int index);

    Run m_runs[kBatchedClasses];
};
