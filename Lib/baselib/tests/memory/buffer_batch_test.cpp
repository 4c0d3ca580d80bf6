// Blocks taken a batch at a time: each is what Ze_BufferPool::AllocBuffer
// would give for the size, none is handed out twice, a string adopts one
// as if it had copied the text itself, and what a batch did not hand out
// goes back to its pool when the batch ends.
//
// Each test runs on a thread of its own, so that what the class pools count
// as used is not mixed with blocks kept in the test runner's stocks.
#include "ze_buffer_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "ze_string.h"

namespace {

template <class F>
void OnOwnThread(F f) {
    std::thread(f).join();
}

TEST(BufferBatch, BlocksAreSizedAsAllocBufferSizesThem) {
    OnOwnThread([] {
        Ze_BufferBatch batch;
        // Across every batched class, its edges and the sizes beyond them.
        for (int n : {0, 1, 31, 32, 33, 64, 65, 128, 129, 200, 255, 256, 257, 1000, 8192, 8193, 20000}) {
            Ze_BufferData* block = batch.Take(n);
            Ze_BufferData* reference = Ze_BufferPool::AllocBuffer(n);
            ASSERT_NE(block, nullptr) << n;
            EXPECT_EQ(block->capacity, reference->capacity) << n;
            EXPECT_EQ(block->length, n) << n;
            EXPECT_EQ(block->refCount, 1) << n;
            std::memset(block->data(), 0x5a, static_cast<std::size_t>(block->capacity));  // all of it is writable
            Ze_BufferPool::FreeBuffer(block);
            Ze_BufferPool::FreeBuffer(reference);
        }
        EXPECT_EQ(batch.Take(-1), nullptr);
    });
}

TEST(BufferBatch, NoBlockIsHandedOutTwiceAcrossRefills) {
    OnOwnThread([] {
        std::vector<Ze_BufferData*> blocks;
        {
            Ze_BufferBatch batch;
            for (int i = 0; i < 3 * Ze_BufferBatch::kRun + 5; ++i) {
                blocks.push_back(batch.Take(20));
                blocks.push_back(batch.Take(100));
            }
        }
        std::vector<Ze_BufferData*> sorted = blocks;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        for (Ze_BufferData* block : blocks)
            Ze_BufferPool::FreeBuffer(block);
    });
}

TEST(BufferBatch, UnusedBlocksGoBackWhenTheBatchEnds) {
    Ze_BufferPool& pool = Ze_BufferPool::ClassPool(0);
    const int before = pool.CountUsedSlots();
    int whileOpen = 0;
    OnOwnThread([&] {
        Ze_BufferData* kept = nullptr;
        {
            Ze_BufferBatch batch;
            kept = batch.Take(8);
            whileOpen = pool.CountUsedSlots();
        }
        Ze_BufferPool::FreeBuffer(kept);  // into the thread's stock, handed back at its end
    });
    EXPECT_GE(whileOpen, before + Ze_BufferBatch::kFirstRun);  // the run counts as used meanwhile
    EXPECT_EQ(pool.CountUsedSlots(), before);
}

TEST(BufferBatch, AStringAdoptsABlockAsItsCopy) {
    OnOwnThread([] {
        Ze_BufferBatch batch;
        const char16_t text[] = u"adopted text";
        const int len = static_cast<int>(std::size(text)) - 1;
        Ze_WString s(u"old");
        const Ze_WString shared = s;  // the old block stays with its other holder
        Ze_BufferData* block = batch.Take(len * 2);
        std::memcpy(block->data(), text, sizeof(text));
        s.Adopt(block);
        EXPECT_EQ(s.GetLength(), len);
        EXPECT_EQ(s.Compare(text), 0);
        EXPECT_EQ(shared.Compare(u"old"), 0);
        Ze_WString copy = s;
        copy += u"!";  // a write makes the copy private; the adopted block is unchanged
        EXPECT_EQ(s.Compare(text), 0);
        EXPECT_EQ(copy.Compare(u"adopted text!"), 0);
    });
}

// TakeText at the edges of what a batched block holds: a text of every
// length up to the longest reads back whole and terminated; an empty or
// longer one is refused and leaves the string as it was.
TEST(BufferBatch, TakeTextFillsTextsUpToTheLongestAndRefusesTheRest) {
    OnOwnThread([] {
        Ze_BufferBatch batch;
        for (int len = 1; len <= Ze_BufferBatch::kLongestText; ++len) {
            const std::u16string text(static_cast<std::size_t>(len), static_cast<char16_t>(u'a' + len % 26));
            Ze_WString s;
            char16_t* data = batch.TakeText(s, len);
            ASSERT_NE(data, nullptr) << len;
            std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
            EXPECT_EQ(s.GetLength(), len);
            EXPECT_EQ(std::u16string(static_cast<const char16_t*>(s)), text);
        }
        for (const int len : {0, -1, Ze_BufferBatch::kLongestText + 1}) {
            Ze_WString s(u"kept");
            EXPECT_EQ(batch.TakeText(s, len), nullptr) << len;
            EXPECT_EQ(s.Compare(u"kept"), 0);
        }
    });
}

}  // namespace
