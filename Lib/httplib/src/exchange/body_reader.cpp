// Body framing: counted, chunked and to-close bodies, with the caps of the
// exchange and the content decoder between the wire and the contents.
#include "exchange/body_reader.h"

#include "ze_httpframing.h"

namespace ze_http {

namespace {

// Bytes gathered before each decoding step. A counted body of 2500 bytes goes through as 1024,
// 1024 and 452.
constexpr long kCountedPiece = 1024;
constexpr long kToClosePiece = 4096;
constexpr long kChunkPiece = 16 * 1024;

// Negative so that it cannot be mistaken for a length, which is 0 or more.
constexpr long long kOverCap = -2;

// The digits of a decimal length (blanks around allowed) without leading
// zeros ("0" for zero), or empty when the text is no such length: two
// lengths are the same exactly when their digits are, however long.
Ze_WString LengthDigits(const Ze_WString& text) {
    Ze_WString v = text;
    v.Trim();
    int first = 0;
    for (int i = 0; i < v.GetLength(); ++i) {
        if (v[i] < u'0' || v[i] > u'9')
            return Ze_WString();
        // Steps over a zero only while no other digit has come and another follows, so "0042"
        // gives "42" and "000" keeps its last "0". Empty text falls through to an empty result,
        // which the caller takes as invalid.
        if (v[i] == u'0' && first == i && i + 1 < v.GetLength())
            ++first;
    }
    return v.Mid(first);
}

// The value of a length's digits, at most cap; kOverCap past it.
long long LengthValue(const Ze_WString& digits, long long cap) {
    long long value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        value = value * 10 + (digits[i] - u'0');
        // Stopping at the first digit that passes the cap keeps value from overflowing, however
        // many digits the header holds.
        if (value > cap)
            return kOverCap;
    }
    return value;
}

bool IsBlankLine(const Ze_Buffer& line) {
    const long n = line.GetLength();
    return (n == 1 && line[0] == '\n') || (n == 2 && line[0] == '\r' && line[1] == '\n');
}

}  // namespace

// Chooses the framing by precedence: a bodyless reply, then Transfer-Encoding, then
// Content-Length, else reading until the peer closes. On false no reader is made, and bodyTooLarge
// tells a length over the cap from every other refusal.
bool BodyReader::Plan(const Ze_HttpRecv& head, const Ze_HttpLimits& limits, bool bodyless,
                      std::unique_ptr<BodyReader>& reader, bool& bodyTooLarge) {
    bodyTooLarge = false;
    const ContentDecoder::Coding coding = ContentDecoder::CodingOf(head.GetHeaderValue(u"Content-Encoding"));
    if (coding == ContentDecoder::Coding::Unknown)
        return false;
    Framing framing = Framing::ToClose;
    long long length = 0;
    Ze_WString transfer = head.GetHeaderValue(u"Transfer-Encoding");
    transfer.Trim();
    const bool hasLength = head.GetHeaderList().FindId(u"Content-Length") >= 0;
    if (bodyless) {
        framing = Framing::None;
    } else if (!transfer.IsEmpty()) {
        // Only the single word is accepted; a list such as "gzip, chunked" is refused.
        if (transfer.CompareNoCase(u"chunked") != 0)
            return false;
        framing = Framing::Chunked;
    } else if (hasLength) {
        // Every Content-Length line must name the same valid length, as
        // sent: the cap comes after the comparison.
        const Ze_NamedStrList& headers = head.GetHeaderList();
        Ze_WString digits;
        for (int i = 0; i < headers.Count(); ++i) {
            if (headers.Id(i).CompareNoCase(u"Content-Length") != 0)
                continue;
            // "5" and "005" agree here, "5" and "6" do not; an empty or non-numeric value refuses
            // the reply even when another line is valid.
            const Ze_WString named = LengthDigits(headers.Str(i));
            if (named.IsEmpty() || (!digits.IsEmpty() && named != digits))
                return false;
            digits = named;
        }
        length = LengthValue(digits, limits.bodyBytes);
        // A body to be cut at the cap is read up to it.
        if (length == kOverCap && limits.cutBody)
            length = limits.bodyBytes + 1;
        bodyTooLarge = length == kOverCap;
        if (length < 0)
            return false;
        framing = length == 0 ? Framing::None : Framing::Length;
    }
    reader = std::make_unique<BodyReader>(framing, length, coding, limits);
    return true;
}

// The decoder gets the same bodyBytes and cutBody, so the cap holds twice: on the bytes received
// and on the bytes they expand to.
BodyReader::BodyReader(Framing framing, long long length, ContentDecoder::Coding coding, const Ze_HttpLimits& limits)
    : m_framing(framing), m_length(length), m_limits(limits), m_decoder(coding, limits.bodyBytes, limits.cutBody) {}

// Gives 1 while more may follow, 0 at the end, -2 on failure. A failure also sets m_done, so a
// further call gives 0: the caller must act on the first -2.
int BodyReader::Read(Connection& connection, Ze_Buffer& out, const WaitBudget& wait, Progress progress, void* context) {
    if (m_done)
        return 0;
    switch (m_framing) {
    case Framing::None: return Finish();
    case Framing::Length: return ReadCounted(connection, out, wait, progress, context);
    case Framing::Chunked: return ReadChunk(connection, out, wait);
    case Framing::ToClose: return ReadToClose(connection, out, wait, progress, context);
    }
    return -2;
}

// The caps are asked before m_closedEarly, so an exceeded cap is the reason reported.
Ze_HttpFailure BodyReader::Failure() const {
    if (m_decoder.OverCap())
        return m_decoder.Expands() ? Ze_HttpFailure::ExpandedTooLarge : Ze_HttpFailure::BodyTooLarge;
    if (m_overBody)
        return Ze_HttpFailure::BodyTooLarge;
    return m_closedEarly ? Ze_HttpFailure::CutShort : Ze_HttpFailure::Connection;
}

int BodyReader::Finish() {
    m_done = true;
    // A body whose framing ended still fails if the decoder's stream is incomplete, except after a
    // cut, where an unfinished stream is expected.
    return m_decoder.Finished() || Cut() ? 0 : -2;
}

bool BodyReader::Cut() const {
    return m_rawCut || m_decoder.Cut();
}

// How many of the next n bytes may be taken, counted before decoding. With a cap of 100 and m_raw
// at 90, n = 30 gives 10 and marks the cut, or gives -1 without cutBody. Callers must add what
// they take to m_raw.
long long BodyReader::RawWithinCap(long long n) {
    if (n <= m_limits.bodyBytes - m_raw)
        return n;
    if (!m_limits.cutBody) {
        m_overBody = true;
        return -1;
    }
    m_rawCut = true;
    return m_limits.bodyBytes - m_raw;
}

bool BodyReader::Decode(const Ze_Buffer& raw, Ze_Buffer& out) {
    return m_decoder.Feed(raw.GetPtr(0), raw.GetLength(), out);
}

bool BodyReader::ReadExactly(Connection& connection, long long n, long piece, Ze_Buffer& out, const WaitBudget& wait,
                             Progress progress, void* context) {
    // The decoder can reach its cap before n bytes are read; the loop then ends with true, and
    // callers tell this from a full read by Cut().
    while (n > 0 && !m_decoder.Cut()) {
        const long want = n < piece ? static_cast<long>(n) : piece;
        if (progress != nullptr)
            progress(context, 0, want);
        Ze_Buffer raw;
        long got = 0;
        while (got < want) {
            const long r = connection.ReadSome(raw, want - got, wait);
            if (r <= 0) {
                // failure, time-out, or a close before the announced end
                m_closedEarly = r == Connection::kClosed;
                return false;
            }
            got += r;
        }
        if (!Decode(raw, out))
            return false;
        if (progress != nullptr)
            progress(context, want, want);
        m_raw += want;
        n -= want;
    }
    return true;
}

int BodyReader::ReadCounted(Connection& connection, Ze_Buffer& out, const WaitBudget& wait, Progress progress,
                            void* context) {
    // With cutBody, Plan set an oversized length to bodyBytes + 1, just enough for this call to
    // mark the cut and return bodyBytes. The whole body is read in one call, so the result is 0 or
    // -2, never 1.
    const long long wanted = RawWithinCap(m_length - m_raw);
    if (wanted < 0 || !ReadExactly(connection, wanted, kCountedPiece, out, wait, progress, context)) {
        m_done = true;
        return -2;
    }
    return Finish();
}

int BodyReader::ReadToClose(Connection& connection, Ze_Buffer& out, const WaitBudget& wait, Progress progress,
                            void* context) {
    Ze_Buffer raw;
    const long n = connection.ReadSome(raw, kToClosePiece, wait);
    if (n == 0) {
        // A close is this body's end, unless its compressed stream is not
        // whole yet.
        const int finished = Finish();
        m_closedEarly = finished != 0;
        return finished;
    }
    // A body of exactly bodyBytes is not cut; only a further byte makes kept 0 and marks the cut.
    const long long kept = n > 0 ? RawWithinCap(n) : -1;
    if (kept < 0) {
        m_done = true;
        return -2;
    }
    // Drops the received bytes past the cap before they reach the decoder.
    raw.SetSize(static_cast<long>(kept));
    m_raw += kept;
    if (!Decode(raw, out)) {
        m_done = true;
        return -2;
    }
    if (Cut())
        return Finish();
    // The total is -1 because this framing announces no length.
    if (progress != nullptr)
        progress(context, n, -1);
    return 1;
}

// Reads one chunk per call: size line, data, line end. Setting m_done first lets every early
// return leave the reader finished; only a whole chunk clears it again.
int BodyReader::ReadChunk(Connection& connection, Ze_Buffer& out, const WaitBudget& wait) {
    m_done = true;  // until the chunk has arrived whole
    Ze_Buffer line;
    if (const long n = connection.ReadLine(line, m_limits.lineBytes, wait); n <= 0) {
        m_closedEarly = n == Connection::kClosed;
        return -2;
    }
    // chunkBytes bounds a single chunk and refuses it even with cutBody; the running total is
    // checked separately below.
    const long long announced = ZeHttpChunkSize(line.GetPtr(0), line.GetLength(), m_limits.chunkBytes);
    if (announced < 0)
        return -2;
    const long long size = RawWithinCap(announced);
    if (size < 0)
        return -2;
    // Tests announced, not size: when the cap is already used up, a 5-byte chunk gets size 0, yet
    // it is a cut and not the last chunk.
    if (announced == 0) {
        // Trailer lines up to the empty line; a peer closing here has sent the whole body.
        long trailer = 0;
        for (;;) {
            line.Empty();
            const long n = connection.ReadLine(line, m_limits.lineBytes, wait);
            if (n == Connection::kClosed || (n > 0 && IsBlankLine(line)))
                break;
            // Trailer lines are discarded, but their sum is bounded by headBytes, as lineBytes
            // alone would allow endless short lines.
            trailer += n;
            if (n < 0 || trailer > m_limits.headBytes)
                return -2;
        }
        return Finish();
    }
    if (!ReadExactly(connection, size, kChunkPiece, out, wait, nullptr, nullptr))
        return -2;
    // After a cut the rest of the chunk is still unread, so the line end below must not be looked
    // for.
    if (Cut())
        return Finish();
    line.Empty();
    // The data must be followed by a bare line end; anything else means the announced size and the
    // data disagree.
    const long n = connection.ReadLine(line, m_limits.lineBytes, wait);
    m_closedEarly = n == Connection::kClosed;
    if (n <= 0 || !IsBlankLine(line))
        return -2;
    m_done = false;
    return 1;
}

}  // namespace ze_http
