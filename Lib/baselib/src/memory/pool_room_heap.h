// The chunks of a pool that have a free slot, lowest in chain order first.
//
// A pool hands out the lowest free slot of the first chunk with room. With
// many full chunks in front of that one, walking the chain to it costs a
// step per full chunk; this heap finds it at once. It is a pairing heap by
// the chunks' creation serial (the chain's order, since chunks are linked
// at the end) whose links lie in each chunk, between its header and its
// free bits, so that joining and leaving it never allocates. The pool
// keeps the heap's root, the first chunk with room (null: every chunk is
// full), and a chunk is in the heap exactly while it has room.
#pragma once

#include <cstddef>

#include "ze_pool.h"

namespace ze_pool_room {

struct Links {
    Ze_PoolChunk* child;  // first child
    Ze_PoolChunk* next;   // next sibling
    Ze_PoolChunk* prev;   // previous sibling, or the parent of a first child
};

// Where the links lie from a chunk's start, and the end of them.
inline constexpr std::size_t kLinksOffset =
    (sizeof(Ze_PoolChunk) + alignof(Links) - 1) / alignof(Links) * alignof(Links);
inline constexpr std::size_t kLinksEnd = kLinksOffset + sizeof(Links);

// A chunk that is not in the heap joins it.
void Add(Ze_PoolChunk*& root, Ze_PoolChunk* chunk) noexcept;
// A chunk in the heap leaves it.
void Remove(Ze_PoolChunk*& root, Ze_PoolChunk* chunk) noexcept;

}  // namespace ze_pool_room
