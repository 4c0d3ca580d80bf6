// Undoing a reply's gzip or deflate content coding with zlib. Output is
// bounded: a stream that would grow past the cap, or a damaged or
// unfinished stream, is an error; or, when asked, output past the cap is
// cut off and the rest of the stream ignored.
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

    // cutAtCap: output past maxOutput is dropped (Cut() tells) instead of
    // failing the stream.
    ContentDecoder(Coding coding, long long maxOutput, bool cutAtCap = false);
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
    // True once output past the cap was cut off: the output holds the cap's
    // worth, and later input is ignored.
    bool Cut() const { return m_cut; }
    // True for a coding whose output may outgrow its input.
    bool Expands() const { return m_coding == Coding::Gzip || m_coding == Coding::Deflate; }

private:
    // Appends n bytes of output within the cap (cutting them there when
    // asked); false past it.
    bool Emit(const unsigned char* data, long n, Ze_Buffer& out);

    struct Stream;
    Coding m_coding;
    long long m_maxOutput;
    long long m_produced = 0;
    bool m_cutAtCap;
    bool m_cut = false;
    bool m_ended = false;
    std::unique_ptr<Stream> m_stream;
};

}  // namespace ze_http
