// The heap of a pool's chunks with room (pool_room_heap.h).
#include "pool_room_heap.h"

#include <new>

namespace ze_pool_room {
namespace {

Links& LinksOf(Ze_PoolChunk* chunk) noexcept {
    return *std::launder(reinterpret_cast<Links*>(reinterpret_cast<unsigned char*>(chunk) + kLinksOffset));
}

// Two roots (either may be null) made one: the later chunk becomes the
// first child of the earlier.
Ze_PoolChunk* Meld(Ze_PoolChunk* a, Ze_PoolChunk* b) noexcept {
    if (!a)
        return b;
    if (!b)
        return a;
    if (b->serial < a->serial) {
        Ze_PoolChunk* const earlier = b;
        b = a;
        a = earlier;
    }
    Links& top = LinksOf(a);
    Links& below = LinksOf(b);
    below.prev = a;
    below.next = top.child;
    if (top.child)
        LinksOf(top.child).prev = b;
    top.child = b;
    return a;
}

// The siblings from first on made one heap: melded in pairs from the
// left, then the pairs melded from the right, without recursion however
// many siblings there are.
Ze_PoolChunk* MeldSiblings(Ze_PoolChunk* first) noexcept {
    Ze_PoolChunk* pairs = nullptr;  // the melded pairs, last first, through next
    while (first) {
        Ze_PoolChunk* const a = first;
        Ze_PoolChunk* const b = LinksOf(a).next;
        first = b ? LinksOf(b).next : nullptr;
        LinksOf(a).next = LinksOf(a).prev = nullptr;
        if (b)
            LinksOf(b).next = LinksOf(b).prev = nullptr;
        Ze_PoolChunk* const pair = Meld(a, b);
        LinksOf(pair).next = pairs;
        pairs = pair;
    }
    Ze_PoolChunk* root = nullptr;
    while (pairs) {
        Ze_PoolChunk* const next = LinksOf(pairs).next;
        LinksOf(pairs).next = nullptr;
        root = Meld(root, pairs);
        pairs = next;
    }
    return root;
}

}  // namespace

void Add(Ze_PoolChunk*& root, Ze_PoolChunk* chunk) noexcept {
    ::new (reinterpret_cast<unsigned char*>(chunk) + kLinksOffset) Links{nullptr, nullptr, nullptr};
    root = Meld(root, chunk);
}

void Remove(Ze_PoolChunk*& root, Ze_PoolChunk* chunk) noexcept {
    Links& links = LinksOf(chunk);
    if (chunk != root) {
        // Cut its subtree out of its parent's children.
        Links& before = LinksOf(links.prev);
        if (before.child == chunk)
            before.child = links.next;
        else
            before.next = links.next;
        if (links.next)
            LinksOf(links.next).prev = links.prev;
    }
    Ze_PoolChunk* const below = MeldSiblings(links.child);
    if (chunk == root)
        root = below;
    else
        root = Meld(root, below);
}

}  // namespace ze_pool_room
