// Undoing a reply's gzip or deflate content coding with zlib. Output is
// bounded: a stream that would grow past the cap, or a damaged or
// unfinished stream, is an error.
#pragma once

#include <memory>

#include "ze_buffer.h"
#include "ze_string.h"

namespace ze_http {

class ContentDecoder {
public:
    enum class Coding { Identity, Gzip, Deflate, Unknown };
    // The coding a Content-Encoding value names (empty: identity).
    static Coding CodingOf(const Ze_WString& value);

    ContentDecoder(Coding coding, long long maxOutput);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    // Decodes n bytes, appending the output to out: true, or false for a
    // damaged stream, bytes after its end, or output past the cap.
    bool Feed(const unsigned char* data, long n, Ze_Buffer& out);
    // True when the stream has ended properly (identity always).
    bool Finished() const;
    // True once Feed refused output past the cap.
    bool OverCap() const { return m_produced > m_maxOutput; }
    // True for a coding whose output may outgrow its input.
    bool Expands() const { return m_coding == Coding::Gzip || m_coding == Coding::Deflate; }

private:
    struct Stream;
    Coding m_coding;
    long long m_maxOutput;
    long long m_produced = 0;
    bool m_ended = false;
    std::unique_ptr<Stream> m_stream;
};

}  // namespace ze_http
