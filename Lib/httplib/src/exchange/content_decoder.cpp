// zlib behind ContentDecoder. Deflate arrives wrapped (zlib header) from
// most servers and raw from some: the first two bytes tell which.
#include "exchange/content_decoder.h"

#include <zlib.h>

#include "message/buffer_growth.h"

namespace ze_http {

// Turns the raw pieces of a body into decoded output bounded by m_maxOutput. Feed passes identity
// bytes straight to Emit and runs the others through one zlib stream kept across calls, 16 KB of
// output at a time; Emit counts, cuts or refuses. Pieces must come in order, and the caller has to
// ask Finished at the end, because Feed reports no error for a stream that merely stops short. The
// started flag makes sure inflateEnd runs only after a successful inflateInit2.
struct ContentDecoder::Stream {
    z_stream z{};
    bool started = false;
    ~Stream() {
        if (started)
            inflateEnd(&z);
    }
};

ContentDecoder::Coding ContentDecoder::CodingOf(const Ze_WString& value) {
    Ze_WString v = value;
    v.Trim();
    if (v.IsEmpty() || v.CompareNoCase(u"identity") == 0)
        return Coding::Identity;
    if (v.CompareNoCase(u"gzip") == 0 || v.CompareNoCase(u"x-gzip") == 0)
        return Coding::Gzip;
    if (v.CompareNoCase(u"deflate") == 0)
        return Coding::Deflate;
    return Coding::Unknown;
}

ContentDecoder::ContentDecoder(Coding coding, long long maxOutput, bool cutAtCap)
    : m_coding(coding), m_maxOutput(maxOutput), m_cutAtCap(cutAtCap), m_stream(std::make_unique<Stream>()) {}

ContentDecoder::~ContentDecoder() = default;

bool ContentDecoder::Emit(const unsigned char* data, long n, Ze_Buffer& out) {
    // With a cap of 100 and 90 produced, 25 more bytes are cut to 10 when cutting is asked for.
    // Otherwise m_produced becomes 115, which fails the call and is what OverCap later sees.
    if (n > m_maxOutput - m_produced && m_cutAtCap) {
        n = static_cast<long>(m_maxOutput - m_produced);
        m_cut = true;
    }
    m_produced += n;
    if (m_produced > m_maxOutput)
        return false;
    AppendGrowing(out, data, n, m_maxOutput);
    return true;
}

bool ContentDecoder::Feed(const unsigned char* data, long n, Ze_Buffer& out) {
    if (n <= 0 || m_cut)
        return true;
    if (m_coding == Coding::Identity)
        return Emit(data, n, out);
    if (m_ended)
        return false;
    z_stream& z = m_stream->z;
    if (!m_stream->started) {
        int windowBits = 15 + 16;  // gzip
        if (m_coding == Coding::Deflate) {
            // A zlib header has 8 in the low four bits of its first byte and, read as a big-endian
            // number, is a multiple of 31: 0x78 0x9C is 30876, or 31 times 996.
            const bool wrapped = n >= 2 && (data[0] & 0x0F) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
            windowBits = wrapped ? 15 : -15;
        }
        if (inflateInit2(&z, windowBits) != Z_OK)
            return false;
        m_stream->started = true;
    }
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(n);
    unsigned char block[16 * 1024];
    while (z.avail_in > 0 && !m_ended) {
        z.next_out = block;
        z.avail_out = sizeof block;
        const uInt inputBefore = z.avail_in;
        const int result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            return false;
        const long produced = static_cast<long>(sizeof block - z.avail_out);
        if (!Emit(block, produced, out))
            return false;
        if (m_cut)
            return true;
        m_ended = result == Z_STREAM_END;
        if (result == Z_OK && produced == 0 && z.avail_in == inputBefore)
            return false;  // no progress: the stream is damaged
    }
    // Bytes behind the end of the stream are damage too.
    return z.avail_in == 0;
}

bool ContentDecoder::Finished() const {
    return m_coding == Coding::Identity || m_ended;
}

}  // namespace ze_http
