// Ze_Variant binary form: a big-endian 16-bit tag, then the payload.
//
//   INTEGER          4 bytes, signed
//   DECIMAL, DATE    8 bytes, the double most significant byte first
//   CURRENCY         8 bytes, the scaled 64-bit count, high word first
//   STRING           16-bit byte count of the 8-bit text, then the bytes
//   BINARY           32-bit byte count, then the bytes
//   anything else    nothing (array items and object references are not
//                    carried)
#include <cstdint>
#include <cstring>

#include "ze_util.h"
#include "ze_variant.h"

namespace {

constexpr int kTagSize = 2;
// The STRING count is read back as a signed 16-bit number.
constexpr long kMaxStringBytes = 0x7FFF;

void PutU16(unsigned char* p, unsigned v) {
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}

void PutU32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

void PutU64(unsigned char* p, std::uint64_t v) {
    PutU32(p, static_cast<std::uint32_t>(v >> 32));
    PutU32(p + 4, static_cast<std::uint32_t>(v));
}

void PutDouble(unsigned char* p, double v) {
    ze_dtobyte(v, reinterpret_cast<char*>(p));
}

unsigned GetU16(const unsigned char* p) {
    return static_cast<unsigned>(p[0]) << 8 | p[1];
}

std::uint32_t GetU32(const unsigned char* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | p[i];
    return v;
}

std::uint64_t GetU64(const unsigned char* p) {
    return static_cast<std::uint64_t>(GetU32(p)) << 32 | GetU32(p + 4);
}

double GetDouble(const unsigned char* p) {
    return ze_bytetod(reinterpret_cast<const char*>(p));
}

// Bounds-checked reading of a record from a buffer.
class RecordReader {
public:
    RecordReader(const Ze_Buffer& in, long offset) : m_data(in.GetPtr(0)), m_length(in.GetLength()), m_offset(offset) {}

    // True when the next n bytes lie inside the buffer.
    bool Has(long n) const { return n >= 0 && m_offset >= 0 && m_offset <= m_length && n <= m_length - m_offset; }

    // The next n bytes, or null when they do not lie inside the buffer.
    const unsigned char* Take(long n) {
        if (!Has(n) || n == 0)
            return nullptr;
        const unsigned char* p = m_data + m_offset;
        m_offset += n;
        return p;
    }

    int Offset() const { return static_cast<int>(m_offset); }

private:
    const unsigned char* m_data;
    long m_length;
    long m_offset;
};

// Grows out by n bytes; null (out unchanged) when it cannot.
unsigned char* Grow(Ze_Buffer& out, long n) {
    const long start = out.GetLength();
    if (out.AddSize(n) != start + n)
        return nullptr;
    return out.GetSafePtr(start);
}

}  // namespace

int Ze_Variant::Save(Ze_Buffer& out, unsigned int codePage) const {
    switch (vt) {
    case ZE_VT_INTEGER:
    case ZE_VT_DECIMAL:
    case ZE_VT_CURRENCY:
    case ZE_VT_DATE: {
        const long size = vt == ZE_VT_INTEGER ? 4 : 8;
        unsigned char* p = Grow(out, kTagSize + size);
        if (p == nullptr)
            return -1;
        PutU16(p, vt);
        if (vt == ZE_VT_INTEGER)
            PutU32(p + kTagSize, static_cast<std::uint32_t>(*IntSlot()));
        else if (vt == ZE_VT_DECIMAL)
            PutDouble(p + kTagSize, *DoubleSlot());
        else if (vt == ZE_VT_CURRENCY)
            PutU64(p + kTagSize, static_cast<std::uint64_t>(GetConstCurrency()->GetValue()));
        else
            PutDouble(p + kTagSize, GetConstDateTime()->GetStoredValue());
        break;
    }
    case ZE_VT_STRING: {
        const Ze_AString text(static_cast<const char16_t*>(*GetConstStr()), -1, codePage);
        const long n = text.GetLength();
        if (n > kMaxStringBytes)
            return -1;  // the count field cannot hold it
        unsigned char* p = Grow(out, kTagSize + 2 + n);
        if (p == nullptr)
            return -1;
        PutU16(p, vt);
        PutU16(p + kTagSize, static_cast<unsigned>(n));
        if (n > 0)
            std::memcpy(p + kTagSize + 2, static_cast<const char*>(text), static_cast<std::size_t>(n));
        break;
    }
    case ZE_VT_BINARY: {
        const Ze_Buffer& bytes = *GetConstBinary();
        const long n = bytes.GetLength();
        unsigned char* p = Grow(out, kTagSize + 4 + n);
        if (p == nullptr)
            return -1;
        PutU16(p, vt);
        PutU32(p + kTagSize, static_cast<std::uint32_t>(n));
        if (n > 0)
            std::memcpy(p + kTagSize + 4, bytes.GetPtr(0), static_cast<std::size_t>(n));
        break;
    }
    default: {
        unsigned char* p = Grow(out, kTagSize);
        if (p == nullptr)
            return -1;
        PutU16(p, vt);
        break;
    }
    }
    return static_cast<int>(out.GetLength());
}

int Ze_Variant::Load(const Ze_Buffer& in, int offset, unsigned int codePage) {
    Clear();
    RecordReader reader(in, offset);
    const unsigned char* tag = reader.Take(kTagSize);
    if (tag == nullptr)
        return -1;
    return Load(static_cast<unsigned short>(GetU16(tag)), in, reader.Offset(), codePage);
}

int Ze_Variant::Load(unsigned short type, const Ze_Buffer& in, int offset, unsigned int codePage) {
    Clear();
    RecordReader reader(in, offset);
    if (!reader.Has(0))
        return -1;  // offset outside the buffer: the value stays empty

    // Numbers, the most common cells, are set once: their value, or zero
    // when the record is short.
    if (type == ZE_VT_INTEGER) {
        const unsigned char* p = reader.Take(4);
        Set(p != nullptr ? static_cast<int>(GetU32(p)) : 0);
        return p != nullptr ? reader.Offset() : -1;
    }
    if (type == ZE_VT_DECIMAL) {
        const unsigned char* p = reader.Take(8);
        Set(p != nullptr ? GetDouble(p) : 0.0);
        return p != nullptr ? reader.Offset() : -1;
    }

    // The tag with an empty payload first, so that a short record leaves
    // exactly that behind.
    switch (type) {
    case ZE_VT_CURRENCY: Set(Ze_Currency()); break;
    case ZE_VT_DATE: Set(Ze_DateTime()); break;
    case ZE_VT_STRING: Set(Ze_WString()); break;
    case ZE_VT_BINARY: SetBinary(Ze_Buffer()); break;
    case ZE_VT_ARRAY: Set(Ze_VariantList()); break;
    case ZE_VT_OBJECT: Set(Ze_VarObject()); break;
    default: vt = type; break;
    }

    switch (type) {
    case ZE_VT_CURRENCY:
    case ZE_VT_DATE: {
        const unsigned char* p = reader.Take(8);
        if (p == nullptr)
            return -1;
        if (type == ZE_VT_CURRENCY)
            GetCurrency()->SetValue(static_cast<std::int64_t>(GetU64(p)));
        else
            GetDateTime()->SetStoredValue(GetDouble(p));
        break;
    }
    case ZE_VT_STRING: {
        const unsigned char* count = reader.Take(2);
        if (count == nullptr)
            return -1;
        const auto n = static_cast<std::int16_t>(GetU16(count));
        if (!reader.Has(n))
            return -1;
        if (n > 0)
            GetStr()->Set(reinterpret_cast<const char*>(reader.Take(n)), n, codePage);
        break;
    }
    case ZE_VT_BINARY: {
        const unsigned char* count = reader.Take(4);
        if (count == nullptr)
            return -1;
        const auto n = static_cast<std::int32_t>(GetU32(count));
        if (!reader.Has(n))
            return -1;
        if (n > 0)
            GetBinary()->Set(reader.Take(n), n);
        break;
    }
    default: break;
    }
    return reader.Offset();
}
