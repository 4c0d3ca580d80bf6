// Expanding a container. The stream is walked twice: once to learn the
// size of the output, so that it is allocated once, and once to write it.
#include <cstring>

#include "io/compress_format.h"
#include "ze_compress.h"

using namespace ze_compress;

namespace {

// Reads groups of one flag byte and up to eight items until the input ends;
// an item cut short by the end is dropped.
template <class Sink>
void WalkStream(const unsigned char* p, const unsigned char* end, Sink& sink) {
    unsigned int flags = 0;  // the flag byte above a marker bit that runs out after eight items
    for (;;) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (p == end)
                return;
            flags = *p++ | 0xFF00u;
        }
        if (flags & 1) {
            if (p == end)
                return;
            sink.Literal(*p++);
        } else {
            if (end - p < 2)
                return;
            const int position = p[0] | ((p[1] & 0xF0) << 4);
            const int count = (p[1] & 0x0F) + kLiteralLimit + 1;
            p += 2;
            sink.Reference(position, count);
        }
    }
}

struct SizeCounter {
    long size = 0;
    void Literal(unsigned char) { ++size; }
    void Reference(int, int count) { size += count; }
};

class WindowWriter {
public:
    explicit WindowWriter(unsigned char* out) : out_(out) { std::memset(window_, kWindowFill, sizeof window_); }

    void Literal(unsigned char b) { Put(b); }
    void Reference(int position, int count) {
        for (int k = 0; k < count; ++k)
            Put(window_[(position + k) & kWindowMask]);
    }

private:
    void Put(unsigned char b) {
        *out_++ = b;
        window_[r_] = b;
        r_ = (r_ + 1) & kWindowMask;
    }

    unsigned char window_[kWindowSize];
    int r_ = kFirstWrite;
    unsigned char* out_;
};

}  // namespace

long Ze_Compress::Decode(const Ze_Buffer& in, Ze_Buffer& out) {
    if (!IsCompressBuffer(in)) {
        out = in;
        return 0;
    }
    const Ze_Buffer source(in);  // in may be out itself
    const unsigned char* begin = source.GetPtr(kHeaderSize);
    const unsigned char* end = source.GetPtr(source.GetLength());

    SizeCounter counter;
    WalkStream(begin, end, counter);
    out.Empty();
    if (counter.size == 0)
        return 0;
    unsigned char* data = out.GetSafeBuffer(counter.size);
    if (data == nullptr)
        return 0;  // no memory for the output: out stays empty
    WindowWriter writer(data);
    WalkStream(begin, end, writer);
    if (counter.size < out.GetAllocLength())
        data[counter.size] = 0;
    return 0;
}
