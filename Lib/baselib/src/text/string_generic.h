// The storage and sharing rules behind Ze_WString and Ze_AString, written
// once for both widths.
#pragma once

#include <climits>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

#include "osl/kernel/interlocked.h"
#include "text_generic.h"
#include "ze_string.h"

template <class S>
struct Ze_StringImpl {
    using C = typename S::CharType;
    static constexpr int kUnit = static_cast<int>(sizeof(C));
    // Keeps every byte count, the terminator and the large-block rounding
    // inside an int.
    static constexpr int kMaxChars = (INT_MAX - 16384) / kUnit;

    static Ze_BufferData* Header(const S& s) noexcept {
        return s.m_pchData ? Ze_BufferData::FromData(s.m_pchData) : nullptr;
    }
    static int Length(const S& s) noexcept { return s.m_pchData ? Header(s)->length / kUnit : 0; }
    static int Capacity(const S& s) noexcept { return s.m_pchData ? Header(s)->capacity / kUnit : 0; }
    // For a string that holds a block (no null check: a null branch here
    // made GCC see an access through a null header on inlined paths).
    static bool Shared(const S& s) noexcept {
        return osl::InterlockedRead(&Ze_BufferData::FromData(s.m_pchData)->refCount) > 1;
    }

    static void SetLength(S& s, int n) noexcept {
        Header(s)->length = n * kUnit;
        s.m_pchData[n] = 0;
    }

    // A fresh block for n characters, terminated at n; null for n = 0 or
    // when no memory is left.
    static C* NewBlock(int n) {
        if (n <= 0 || n > kMaxChars)
            return nullptr;
        Ze_BufferData* block = Ze_BufferPool::AllocBuffer(n * kUnit);
        if (!block)
            return nullptr;
        C* data = static_cast<C*>(block->data());
        data[n] = 0;
        return data;
    }

    static void ReleaseData(C* data) { ze_string_block::Release(data); }

    static void Release(S& s) { s.Empty(); }

    static void Share(S& s, const S& src) { s.Set(src); }

    // True when p points into the string's own block.
    static bool PointsInto(const S& s, const void* p) {
        if (!s.m_pchData || !p)
            return false;
        std::less_equal<const void*> le;
        return le(s.m_pchData, p) && le(p, s.m_pchData + Capacity(s));
    }

    static void Copy(C* dst, const C* src, int n) {
        if (n > 0)
            std::memmove(dst, src, static_cast<std::size_t>(n) * sizeof(C));
    }

    static C* SafeBuffer(S& s, int n) {
        const int len = Length(s);
        if (n < 0)
            n = len;
        if (!s.m_pchData) {
            if (n == 0)
                return nullptr;
            s.m_pchData = NewBlock(n);
            return s.m_pchData;
        }
        if (!Shared(s) && n <= Capacity(s)) {
            for (int i = len; i < n; ++i)
                s.m_pchData[i] = 0;
            SetLength(s, n);
            return s.m_pchData;
        }
        if (n == 0) {
            Release(s);
            return nullptr;
        }
        // A private heap block grows where it lies, so a long text being
        // extended never exists twice.
        if (!Shared(s) && n <= kMaxChars) {
            if (Ze_BufferData* grown = Ze_BufferPool::ResizeHeapBuffer(Header(s), n * kUnit)) {
                s.m_pchData = static_cast<C*>(grown->data());
                SetLength(s, n);
                return s.m_pchData;
            }
        }
        C* data = NewBlock(n);
        if (!data)
            return nullptr;  // the string stays as it was
        Copy(data, s.m_pchData, n < len + 1 ? n : len + 1);
        ReleaseData(std::exchange(s.m_pchData, data));
        return data;
    }

    static void FreeExtra(S& s, int len) {
        if (!s.m_pchData)
            return;
        const int old = Length(s);
        if (len > old)
            return;
        s.m_pchData[old] = 0;
        if (len < 0)
            len = ze_text::LengthWithin(s.m_pchData, old);
        SetLength(s, len);
        GiveBackUnused(s);
    }

    // A private heap block cut well below its capacity gives the rest back
    // (the terminator stays in the block's spare bytes).
    static void GiveBackUnused(S& s) {
        Ze_BufferData* header = Header(s);
        const int unused = header->capacity - header->length;
        if (unused < kGiveBackBytes || unused < header->capacity / 4 || Shared(s))
            return;
        if (Ze_BufferData* trimmed = Ze_BufferPool::ResizeHeapBuffer(header, header->length))
            s.m_pchData = static_cast<C*>(trimmed->data());
    }
    static constexpr int kGiveBackBytes = 64 * 1024;

    static void SetText(S& s, const C* text, int len) {
        if (len < 0)
            len = ze_text::Length(text);
        if (!text || len == 0) {
            Release(s);
            return;
        }
        S keep;  // keeps a source inside the own block alive
        if (PointsInto(s, text))
            Share(keep, s);
        C* data = SafeBuffer(s, len);
        if (!data)
            return;
        Copy(data, text, len);
        data[len] = 0;
    }

    static void Concat(S& s, const C* text, int len) {
        if (len == 0 || !text || !text[0])
            return;
        if (len < 0)
            len = ze_text::Length(text);
        const int old = Length(s);
        if (len > kMaxChars - old)
            return;
        S keep;
        if (PointsInto(s, text))
            Share(keep, s);
        C* data = SafeBuffer(s, old + len);
        if (!data)
            return;
        Copy(data + old, text, len);
    }

    static void Repeat(S& s, C c, int count) {
        if (c == 0 || count < 1)
            return;
        C* data = SafeBuffer(s, count);
        if (data)
            for (int i = 0; i < count; ++i)
                data[i] = c;
    }

    static void SetAt(S& s, int i, C c) {
        if (i < 0 || i >= Length(s))
            return;
        if (C* data = SafeBuffer(s, -1))
            data[i] = c;
    }

    // Converted text written by convert(dst, room) into the tail behind
    // `keep` characters; the length is then cut at the first 0.
    template <class Convert>
    static void ConvertInto(S& s, int keep, int room, Convert convert) {
        if (room > kMaxChars - keep)
            return;
        C* data = SafeBuffer(s, keep + room);
        if (!data)
            return;
        const int made = convert(data + keep, room);
        data[keep + (made > 0 ? made : 0)] = 0;
        FreeExtra(s, -1);
        if (Length(s) == 0)
            Release(s);
    }

    // n characters that hold no 0, written by fill(dst), leaving the string
    // as ConvertInto leaves it.
    template <class Fill>
    static void FillInto(S& s, int n, Fill fill) {
        if (n > kMaxChars)
            return;
        C* data = SafeBuffer(s, n);
        if (!data)
            return;
        fill(data);
        data[n] = 0;
        FreeExtra(s, n);
    }

    static void* NewObject(Ze_ListObjHandler& handler, std::size_t size) noexcept {
        Ze_ObjBufPool* pool = handler.GetPool();
        if (size > static_cast<std::size_t>(pool->GetObjectSize()))
            return nullptr;
        Ze_ObjBufData* slot = pool->Alloc();
        return slot ? slot->object() : nullptr;
    }

    static void DeleteObject(Ze_ListObjHandler& handler, void* p) noexcept {
        if (p)
            handler.GetPool()->Free(Ze_ObjBufData::FromObject(p));
    }
};
