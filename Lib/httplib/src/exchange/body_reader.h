// Reading a reply's body after its head: a counted body in one call, a
// chunked body one chunk per call, or a body that runs until the peer
// closes, 4 KB per call. Every form stops at its announced end, refuses a
// close before that end, and keeps to the caps of the exchange (or, when
// the exchange asks for it, ends at the body cap as if the body ended there).
#pragma once

#include <memory>

#include "exchange/connection.h"
#include "exchange/content_decoder.h"
#include "ze_httpset.h"

namespace ze_http {

class BodyReader {
public:
    enum class Framing { None, Length, Chunked, ToClose };

    // Told of each piece: (done, total) as the progress observer's kind 2.
    using Progress = void (*)(void* context, long long done, long long total);

    // The framing and coding of a response head, or false when the head
    // cannot be read safely (an unknown coding or transfer coding, a
    // malformed or oversized length).
    // bodyTooLarge tells a length over the body cap from other refusals.
    static bool Plan(const Ze_HttpRecv& head, const Ze_HttpLimits& limits, bool bodyless,
                     std::unique_ptr<BodyReader>& reader, bool& bodyTooLarge);

    BodyReader(Framing framing, long long length, ContentDecoder::Coding coding, const Ze_HttpLimits& limits);

    // One step into out: 1 more may follow, 0 the end, -2 a failure.
    int Read(Connection& connection, Ze_Buffer& out, const WaitBudget& wait, Progress progress, void* context);
    bool Done() const { return m_done; }
    // After a failed step: a body past its cap (counted on the wire, or as
    // identity content), content that expands past it, a body the peer
    // closed before its announced end (CutShort), or Connection.
    Ze_HttpFailure Failure() const;
    // Whether the body was cut at the cap (the exchange's cutBody).
    bool Cut() const;
    // Whether the body ended at its own framing, so that the connection's
    // next bytes may be another reply's: not cut, and not one that ran
    // until the peer closed.
    bool EndedAtItsFraming() const { return m_done && !Cut() && m_framing != Framing::ToClose; }

private:
    int ReadCounted(Connection& connection, Ze_Buffer& out, const WaitBudget& wait, Progress progress, void* context);
    int ReadChunk(Connection& connection, Ze_Buffer& out, const WaitBudget& wait);
    int ReadToClose(Connection& connection, Ze_Buffer& out, const WaitBudget& wait, Progress progress, void* context);
    // Reads exactly n raw bytes and decodes them into out: true, or false.
    bool ReadExactly(Connection& connection, long long n, long piece, Ze_Buffer& out, const WaitBudget& wait,
                     Progress progress, void* context);
    bool Decode(const Ze_Buffer& raw, Ze_Buffer& out);
    int Finish();
    // Of n more raw bytes, how many the cap leaves room for: all of them,
    // those up to the cap when the body is to be cut there, or -1 past it.
    long long RawWithinCap(long long n);

    Framing m_framing;
    long long m_length;
    long long m_raw = 0;
    Ze_HttpLimits m_limits;
    ContentDecoder m_decoder;
    bool m_done = false;
    bool m_overBody = false;
    bool m_rawCut = false;       // the wire's bytes reached the cap, to be cut there
    bool m_closedEarly = false;  // the peer closed before the body's end
};

}  // namespace ze_http
