// Ze_Buffer: a copy-on-write byte container over pooled blocks, with
// Base64; Ze_BuffList: the object list of buffers.
//
// A buffer is one pointer to the data of a pooled block (null when empty);
// the Ze_BufferData header in front of it holds the reference count, the
// capacity and the length. Copies share the block; every write first makes
// the buffer private. A 0 byte is kept behind the data by the constructors,
// Set, Insert, Delete and DecodeBase64 (Append writes one while the new
// length stays below the capacity).
#pragma once

#include "ze_base64.h"
#include "ze_objlist.h"
#include "ze_pool.h"

class Ze_AString;

// Element handler of buffer lists: the element is the buffer object.
class Ze_BufferHandler : public Ze_ListObjHandler {
public:
    Ze_BufferHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Unsigned byte order over the common length, then the shorter first.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_Buffer {
public:
    Ze_Buffer() noexcept = default;
    // Copies n bytes of p (only reserves them when p is null); n < 1: empty.
    Ze_Buffer(const unsigned char* p, long n);
    Ze_Buffer(const Ze_Buffer& other) noexcept;
    ~Ze_Buffer();

    void Empty();

    // Raw elements of pooled lists.
    static void InitWithMemory(Ze_Buffer* p);
    static void FreeWithMemory(Ze_Buffer* p);

    long GetLength() const noexcept;
    long GetAllocLength() const noexcept;
    int IsEmpty() const noexcept { return GetLength() == 0 ? 1 : 0; }

    // The byte at i; 0 outside 0..length-1.
    unsigned char GetAt(long i) const noexcept;
    unsigned char operator[](long i) const noexcept { return GetAt(i); }
    // Writes inside the length only (making the buffer private first).
    void SetAt(long i, unsigned char b);

    // The data (null when empty).
    operator const void*() const noexcept { return m_pData; }
    operator const unsigned char*() const noexcept { return m_pData; }
    operator const char*() const noexcept { return reinterpret_cast<const char*>(m_pData); }
    operator const char16_t*() const noexcept { return reinterpret_cast<const char16_t*>(m_pData); }
    // Data plus off, unchecked.
    const unsigned char* GetPtr(long off) const noexcept { return m_pData + off; }
    // Makes the buffer private, then data plus off (unchecked).
    unsigned char* GetSafePtr(long off);

    // Shares other's block.
    Ze_Buffer& Set(const Ze_Buffer& other);
    Ze_Buffer& operator=(const Ze_Buffer& other) { return Set(other); }
    // n < 1 empties; otherwise n bytes of p (reserved when p is null).
    Ze_Buffer& Set(const unsigned char* p, long n);

    // Appends n bytes of p (reserved when p is null); n < 1 does nothing.
    void Append(const unsigned char* p, long n);
    // The text without its terminator; null appends nothing.
    void AppendStr(const char* s);
    // n UTF-16 units (n < 0: up to the terminator) as 8-bit text of cp.
    void AppendStr(const char16_t* s, long n, unsigned int cp);
    // Inserts n bytes at pos (clamped to 0..length).
    void Insert(long pos, const unsigned char* p, long n);
    // Removes up to n bytes at pos; returns the count removed (below 1: none).
    long Delete(long pos, long n);

    // Makes the buffer private and n bytes long (n < 0: the current length);
    // bytes gained are not cleared. Returns the data (null when empty).
    unsigned char* GetSafeBuffer(long n);
    // Records the length after filling through GetSafeBuffer: n within
    // 0..capacity; other values change nothing. Returns the length.
    long SetSize(long n);
    // GetSafeBuffer(length + n); returns the new length.
    long AddSize(long n);

    // The Base64 text of the bytes; empty for an empty buffer.
    Ze_AString EncodeBase64() const;
    // Replaces the contents by the bytes decoded from text (see ze_base64.h);
    // returns the new length.
    long DecodeBase64(const char* text, long n);

    static Ze_BufferHandler _ZeBufferHandler;

protected:
    Ze_BufferData* GetData() const noexcept { return m_pData == nullptr ? nullptr : Ze_BufferData::FromData(m_pData); }
    void Release();
    static void Release(Ze_BufferData* data);
    static void FreeData(Ze_BufferData* data);
    // Attaches a fresh block of n bytes (none for n = 0); false when no
    // memory is left, the buffer then being empty.
    bool AllocBuffer(long n);
    long _DecodeBase64(const char* text, long n);

private:
    // True when p points into this buffer's block.
    bool Holds(const unsigned char* p) const noexcept;

    unsigned char* m_pData = nullptr;
};

// A list of buffers (never sorted); elements share the buffers added.
class Ze_BuffList : public Ze_ObjList {
public:
    Ze_BuffList();
    Ze_BuffList(const Ze_BuffList& other);
    Ze_BuffList& operator=(const Ze_BuffList& other);
    ~Ze_BuffList();

    int Add(const Ze_Buffer& buffer);
    int Insert(long i, const Ze_Buffer& buffer);
    // A new element holding n bytes of p; returns its index.
    int Add(const unsigned char* p, long n);
    int Insert(long i, const unsigned char* p, long n);
    // Appends the other list (null: nothing); returns the count.
    int Append(const Ze_BuffList* other);

    // The buffer, or null.
    const Ze_Buffer* GetItem(long i) const;
    // The buffer, or a shared empty buffer.
    const Ze_Buffer& GetItemNN(long i) const;
    const Ze_Buffer& operator[](long i) const { return GetItemNN(i); }
    // A writable buffer inside the list; null outside.
    Ze_Buffer* GetSafeItem(long i);
};
