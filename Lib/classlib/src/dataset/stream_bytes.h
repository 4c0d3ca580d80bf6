// Big-endian fields of the binary forms: a bounds-checked reader over a
// buffer and appenders that grow the output geometrically.
#pragma once

#include <algorithm>
#include <cstdint>

#include "ze_buffer.h"
#include "ze_string.h"

namespace ze_stream {

// Result of a reader that met damaged or truncated input.
inline constexpr int kBadInput = -1;

// Largest value of a 16-bit count field.
inline constexpr long kMaxCount16 = 0xFFFF;

// Reads fields from in, starting at pos; every read checks the bounds, and
// a failed read leaves the position where it was.
class ByteReader {
public:
    ByteReader(const Ze_Buffer& in, long pos) noexcept
        : m_data(in.GetPtr(0)), m_length(std::max(in.GetLength(), 0L)), m_pos(pos) {}

    // True when the next n bytes lie inside the buffer: n is not negative,
    // the position lies in [0, length] and n bytes remain behind it (as
    // unsigned numbers, a negative one fails the bound).
    bool Has(long n) const noexcept {
        using U = unsigned long;
        return static_cast<U>(m_pos) <= static_cast<U>(m_length) &&
               static_cast<U>(n) <= static_cast<U>(m_length - m_pos);
    }
    bool AtEnd() const noexcept { return m_pos >= m_length; }
    long Remaining() const noexcept { return m_pos >= 0 && m_pos <= m_length ? m_length - m_pos : 0; }
    int Pos() const noexcept { return static_cast<int>(m_pos); }
    void Seek(long pos) noexcept { m_pos = pos; }

    bool U16(unsigned& v) noexcept {
        if (!Has(2))
            return false;
        v = static_cast<unsigned>(m_data[m_pos]) << 8 | m_data[m_pos + 1];
        m_pos += 2;
        return true;
    }
    bool U32(std::uint32_t& v) noexcept {
        if (!Has(4))
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | m_data[m_pos + i];
        m_pos += 4;
        return true;
    }
    // The next n bytes, moving past them; null (the position kept) when
    // they do not lie inside the buffer.
    const unsigned char* Bytes(long n) noexcept {
        if (!Has(n))
            return nullptr;
        const unsigned char* p = m_data + m_pos;
        m_pos += n;
        return p;
    }
    // A 16-bit length, then that many bytes of 8-bit text of codePage.
    bool Text16(Ze_WString& out, unsigned codePage) {
        const long start = m_pos;
        unsigned n = 0;
        if (!U16(n))
            return false;
        if (!Has(n)) {
            m_pos = start;
            return false;
        }
        if (n > 0)
            out.Set(reinterpret_cast<const char*>(m_data + m_pos), static_cast<int>(n), codePage);
        else
            out.Empty();
        m_pos += n;
        return true;
    }

private:
    const unsigned char* m_data;
    long m_length;
    long m_pos;
};

// Makes room for n more bytes behind out's length, doubling the capacity so
// that a long run of small appends copies the data only a few times.
// False when no memory is left.
inline bool Reserve(Ze_Buffer& out, long n) {
    const long length = out.GetLength();
    if (n <= out.GetAllocLength() - length)
        return true;
    long capacity = out.GetAllocLength() * 2;
    if (capacity < length + n)
        capacity = length + n;
    if (capacity < 256)
        capacity = 256;
    if (out.GetSafeBuffer(capacity) == nullptr) {
        out.SetSize(length);
        return false;
    }
    out.SetSize(length);
    return true;
}

// Appenders; false (out unchanged) when no memory is left.
inline bool PutBytes(Ze_Buffer& out, const unsigned char* p, long n) {
    if (n <= 0)
        return true;
    if (!Reserve(out, n))
        return false;
    const long length = out.GetLength();
    out.Append(p, n);
    return out.GetLength() == length + n;
}

inline bool PutU16(Ze_Buffer& out, unsigned v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    return PutBytes(out, b, 2);
}

inline bool PutU32(Ze_Buffer& out, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    return PutBytes(out, b, 4);
}

// A 16-bit length and the text as 8-bit text of codePage; false when the
// converted text does not fit the count.
inline bool PutText16(Ze_Buffer& out, const Ze_WString& text, unsigned codePage) {
    const Ze_AString bytes(static_cast<const char16_t*>(text), text.GetLength(), codePage);
    const long n = bytes.GetLength();
    if (n > kMaxCount16)
        return false;
    return PutU16(out, static_cast<unsigned>(n)) &&
           PutBytes(out, reinterpret_cast<const unsigned char*>(static_cast<const char*>(bytes)), n);
}

// Undoes a partly written form: out goes back to length.
inline void Truncate(Ze_Buffer& out, long length) {
    if (out.GetLength() > length)
        out.SetSize(length);
}

}  // namespace ze_stream
