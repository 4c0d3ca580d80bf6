// Storage, sharing and editing of Ze_Buffer.
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "ze_buffer.h"
#include "ze_codepage.h"

namespace {

// Blocks are sized in int; larger requests are refused like a full heap.
constexpr long kMaxLength = INT_MAX - 8192;

// Also guards the casts to int in this file: a length that passes fits an int, and so does its
// rounded capacity.
bool FitsBlock(long n) {
    return n >= 0 && n <= kMaxLength;
}

}  // namespace

Ze_Buffer::Ze_Buffer(const unsigned char* p, long n) {
    Set(p, n);
}

// Shares the block and copies no bytes; the first change through GetSafeBuffer separates the two
// buffers.
Ze_Buffer::Ze_Buffer(const Ze_Buffer& other) noexcept : m_pData(other.m_pData) {
    if (m_pData != nullptr)
        GetData()->AddRef();
}

Ze_Buffer::~Ze_Buffer() {
    Release();
}

void Ze_Buffer::Empty() {
    Release();
}

void Ze_Buffer::InitWithMemory(Ze_Buffer* p) {
    if (p != nullptr)
        new (p) Ze_Buffer();
}

void Ze_Buffer::FreeWithMemory(Ze_Buffer* p) {
    if (p != nullptr)
        p->~Ze_Buffer();
}

long Ze_Buffer::GetLength() const noexcept {
    return m_pData == nullptr ? 0 : GetData()->length;
}

long Ze_Buffer::GetAllocLength() const noexcept {
    return m_pData == nullptr ? 0 : GetData()->capacity;
}

unsigned char Ze_Buffer::GetAt(long i) const noexcept {
    if (i < 0 || i >= GetLength())
        return 0;
    return m_pData[i];
}

void Ze_Buffer::SetAt(long i, unsigned char b) {
    if (i < 0 || i >= GetLength())
        return;
    GetSafeBuffer(-1)[i] = b;
}

// Makes the contents private first, so writing through the pointer leaves other holders of the
// block untouched. The pointer is good only until a later call replaces or releases the block.
unsigned char* Ze_Buffer::GetSafePtr(long off) {
    unsigned char* data = GetSafeBuffer(-1);
    return data == nullptr ? nullptr : data + off;
}

void Ze_Buffer::Release() {
    if (m_pData == nullptr)
        return;
    Release(GetData());
    m_pData = nullptr;
}

// Works on a bare block, so that GetSafeBuffer can drop the old block after m_pData already points
// to the new one.
void Ze_Buffer::Release(Ze_BufferData* data) {
    if (data != nullptr && data->Release() < 1)
        FreeData(data);
}

void Ze_Buffer::FreeData(Ze_BufferData* data) {
    Ze_BufferPool::FreeBuffer(data);
}

// Overwrites m_pData without releasing it: the caller must have released or saved the old block.
// For n = 0 it succeeds with m_pData null, so success is told by the result and not by the
// pointer. The new bytes are not set.
bool Ze_Buffer::AllocBuffer(long n) {
    m_pData = nullptr;
    if (n == 0)
        return true;
    if (!FitsBlock(n))
        return false;
    Ze_BufferData* block = Ze_BufferPool::AllocBuffer(static_cast<int>(n));
    if (block == nullptr)
        return false;
    m_pData = static_cast<unsigned char*>(block->data());
    return true;
}

bool Ze_Buffer::Holds(const unsigned char* p) const noexcept {
    if (m_pData == nullptr || p == nullptr)
        return false;
    // Compared as integers: the block spans its capacity and the spare bytes.
    auto at = reinterpret_cast<std::uintptr_t>(p);
    auto begin = reinterpret_cast<std::uintptr_t>(m_pData);
    // The 4 matches the spare bytes the pool puts behind each block's capacity; the two must
    // change together.
    return at >= begin && at < begin + static_cast<std::uintptr_t>(GetAllocLength()) + 4;
}

// Every change of the contents starts here: makes the block private, sets the length to n (a
// negative n keeps it) and returns the data. Null means out of memory, or simply an empty buffer
// when n is 0. Bytes added by growing are not set.
unsigned char* Ze_Buffer::GetSafeBuffer(long n) {
    long length = GetLength();
    if (n < 0)
        n = length;
    if (m_pData == nullptr) {
        if (n > 0)
            AllocBuffer(n);
        return m_pData;
    }
    Ze_BufferData* data = GetData();
    // A count below 2 means that this buffer is the only holder. The acquire load keeps the writes
    // that follow from moving ahead of the check.
    bool isPrivate = std::atomic_ref<int>(data->refCount).load(std::memory_order_acquire) < 2;
    // Shrinking or growing within the capacity keeps the block, even for n = 0.
    if (isPrivate && n <= data->capacity) {
        data->length = static_cast<int>(n);
        return m_pData;
    }
    // A private heap block grows where it lies: a long body being read is
    // never held twice.
    if (isPrivate && n > 0 && FitsBlock(n)) {
        if (Ze_BufferData* grown = Ze_BufferPool::ResizeHeapBuffer(data, static_cast<int>(n))) {
            grown->length = static_cast<int>(n);
            m_pData = static_cast<unsigned char*>(grown->data());
            return m_pData;
        }
    }
    unsigned char* old = m_pData;
    if (!AllocBuffer(n)) {
        m_pData = old;  // out of memory: the buffer stays as it was
        return nullptr;
    }
    if (m_pData != nullptr) {
        long keep = n < length ? n : length;
        // The extra byte fits on both sides, because each block has spare bytes behind its
        // capacity.
        std::memcpy(m_pData, old, static_cast<std::size_t>(keep) + 1);  // with the byte behind
    }
    // Only now, after the copy, may the old block go.
    Release(Ze_BufferData::FromData(old));
    return m_pData;
}

// Never grows the block: an n beyond the capacity leaves the buffer as it is and returns the
// current length. AddSize is the way to grow.
long Ze_Buffer::SetSize(long n) {
    if (n < 0 || n > GetAllocLength())
        return GetLength();
    GetSafeBuffer(n);
    return GetLength();
}

// The added bytes are not set; the caller fills them in. A result equal to the old length tells
// that growing failed.
long Ze_Buffer::AddSize(long n) {
    long length = GetLength();
    if (n > 0 && !FitsBlock(length + n))
        return length;
    GetSafeBuffer(length + n);
    return GetLength();
}

Ze_Buffer& Ze_Buffer::Set(const Ze_Buffer& other) {
    // Same block, or both empty: nothing to do, and the count stays right.
    if (m_pData == other.m_pData)
        return *this;
    Ze_Buffer keep(other);  // other may be held only through this buffer
    Release();
    m_pData = keep.m_pData;
    // The second reference is needed because keep drops its own on return: a count of 1 goes to 2,
    // to 3, and back to 2, one for each buffer.
    if (m_pData != nullptr)
        GetData()->AddRef();
    return *this;
}

Ze_Buffer& Ze_Buffer::Set(const unsigned char* p, long n) {
    if (n < 1) {
        Empty();
        return *this;
    }
    Ze_Buffer source;
    // The second holder makes GetSafeBuffer take a new block, so p can still be read while the new
    // contents are written.
    if (Holds(p))
        source = *this;  // keeps p's block alive and unchanged
    unsigned char* data = GetSafeBuffer(n);
    if (data == nullptr)
        return *this;
    // With a null p the buffer only gets its new length, and the bytes are left to the caller.
    if (p != nullptr && data != p)
        std::memmove(data, p, static_cast<std::size_t>(n));
    // When n fills the capacity, this zero lands in the spare bytes.
    data[n] = 0;
    return *this;
}

void Ze_Buffer::Append(const unsigned char* p, long n) {
    long length = GetLength();
    if (n < 1 || !FitsBlock(length + n))
        return;
    Ze_Buffer source;
    // If p lies in this buffer, growing could move or free its block; the extra holder keeps it in
    // place until the copy is done.
    if (Holds(p))
        source = *this;
    unsigned char* data = GetSafeBuffer(length + n);
    if (data == nullptr)
        return;
    if (p != nullptr)
        std::memcpy(data + length, p, static_cast<std::size_t>(n));
    if (length + n < GetAllocLength())
        data[length + n] = 0;
}

void Ze_Buffer::AppendStr(const char* s) {
    if (s != nullptr)
        Append(reinterpret_cast<const unsigned char*>(s), static_cast<long>(std::strlen(s)));
}

void Ze_Buffer::AppendStr(const char16_t* s, long n, unsigned int cp) {
    if (s == nullptr || n == 0 || n > INT_MAX)
        return;
    int units = static_cast<int>(n);
    // The first call only measures, the second writes; need is the room the block must have before
    // that.
    int need = ZeToAscii(nullptr, 0, s, units, cp);
    long length = GetLength();
    if (need < 1 || !FitsBlock(length + need))
        return;
    unsigned char* data = GetSafeBuffer(length + need);
    if (data == nullptr)
        return;
    // The terminator lands in the block's spare bytes at worst.
    int written = ZeToAscii(reinterpret_cast<char*>(data + length), need, s, units, cp);
    // GetSafeBuffer has set the length for need bytes; this corrects it to what was really
    // written.
    GetData()->length = static_cast<int>(length + written);
}

void Ze_Buffer::Insert(long pos, const unsigned char* p, long n) {
    long length = GetLength();
    if (n < 1 || !FitsBlock(length + n))
        return;
    if (pos < 0)
        pos = 0;
    if (pos > length)
        pos = length;
    Ze_Buffer source;
    if (Holds(p))
        source = *this;  // the move below would shift p's bytes
    unsigned char* data = GetSafeBuffer(length + n);
    if (data == nullptr)
        return;
    // Opens the gap with memmove, since the ranges may overlap: with length 5, pos 2 and n 3 the
    // bytes 2..4 move to 5..7, and the zero goes to 8.
    std::memmove(data + pos + n, data + pos, static_cast<std::size_t>(length - pos));
    if (p != nullptr)
        std::memcpy(data + pos, p, static_cast<std::size_t>(n));
    data[length + n] = 0;
}

long Ze_Buffer::Delete(long pos, long n) {
    long length = GetLength();
    if (length == 0)
        return 0;
    if (pos < 0)
        pos = 0;
    // Cuts n at the end of the contents: with length 6, pos 4 and n 10 only 2 bytes go, and the
    // new length is 4.
    if (n > length - pos)
        n = length - pos;
    if (n < 1 || pos >= length)
        return n;
    unsigned char* data = GetSafeBuffer(-1);
    if (data == nullptr)
        return 0;
    std::memmove(data + pos, data + pos + n, static_cast<std::size_t>(length - pos - n));
    data[length - n] = 0;
    GetData()->length = static_cast<int>(length - n);
    return n;
}

long Ze_Buffer::DecodeBase64(const char* text, long n) {
    return _DecodeBase64(text, n);
}

long Ze_Buffer::_DecodeBase64(const char* text, long n) {
    Ze_Buffer old(*this);  // text may lie in the contents released here
    // Must come before AllocBuffer, which overwrites m_pData. The old contents are therefore gone
    // even when the text cannot be decoded, and the buffer is then empty.
    Release();
    long size = ze_base64_decodedlength(text, n);
    if (size < 1 || !AllocBuffer(size))
        return 0;
    ze_base64_decode(text, n, m_pData);
    // Outside the length, and in the spare bytes when size fills the block.
    m_pData[size] = 0;
    return size;
}
