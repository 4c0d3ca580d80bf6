// Moving and clearing runs of slots in the pooled array of a list, shared by
// the raw lists (plain values) and the element lists (pointers to pooled
// elements): both keep trivially copyable slots side by side, so a run moves
// as one block of bytes.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace ze_lists {

// Copies n slots from src to dst; the two runs may overlap.
template <class T>
void MoveSlots(T* dst, const T* src, int n) {
    static_assert(std::is_trivially_copyable_v<T>, "slots move as bytes");
    if (n > 0)
        std::memmove(dst, src, static_cast<std::size_t>(n) * sizeof(T));
}

// Sets the slots from..to-1 to the zero value.
template <class T>
void ClearSlots(T* slots, int from, int to) {
    for (int i = from; i < to; ++i)
        slots[i] = T();
}

// Moves the slot at from to to; the slots between shift one place towards
// from. Both indexes lie inside the array.
template <class T>
void MoveSlot(T* slots, int from, int to) {
    const T moving = slots[from];
    if (from < to)
        MoveSlots(slots + from, slots + from + 1, to - from);
    else
        MoveSlots(slots + to + 1, slots + to, from - to);
    slots[to] = moving;
}

// Closes the gap of n slots at i in an array of count slots; the freed
// slots at the end become zero.
template <class T>
void RemoveSlots(T* slots, int count, int i, int n) {
    MoveSlots(slots + i, slots + i + n, count - i - n);
    ClearSlots(slots, count - n, count);
}

// Moves the non-zero slots of an array of count slots to its front, in
// order, and zeroes the rest; returns how many are left.
template <class T>
int PackSlots(T* slots, int count) {
    int out = 0;
    for (int i = 0; i < count; ++i)
        if (slots[i] != T())
            slots[out++] = slots[i];
    ClearSlots(slots, out, count);
    return out;
}

}  // namespace ze_lists
