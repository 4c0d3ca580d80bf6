// Sessions of the channel: handshake through the host, counters per
// direction, expiry, and the end of a session.
#include <cstdlib>

#include "channel_core_internal.h"
#include "handshake_internal.h"
#include "osl/activex/secured_channel.h"
#include "wire_text_internal.h"

namespace osl::activex_detail {

namespace {
constexpr char kHandshakePath[] = "/xgate/handshake";
constexpr char kEndPath[] = "/xgate/end";
// Reply blocks are bound to their session and direction; the request they
// answer is not known where they are deciphered.
constexpr char kReplyMethod[] = "REPLY";

// With no default case, a compiler can warn when a new OpenFailure has no code here; the last
// return catches values outside the enumeration.
int ErrorOfOpening(OpenFailure failure) {
    switch (failure) {
    case OpenFailure::none: return XG_OK;
    case OpenFailure::format: return XG_E_BLOCK_FORMAT;
    case OpenFailure::tooLarge: return XG_E_BLOCK_TOO_LARGE;
    case OpenFailure::replayed: return XG_E_BLOCK_REPLAYED;
    case OpenFailure::tampered: return XG_E_BLOCK_TAMPERED;
    case OpenFailure::crypto: return XG_E_CRYPTO;
    }
    return XG_E_CRYPTO;
}
}  // namespace

struct ChannelCore::Session {
    std::string id;
    SecretKey toGate;
    SecretKey toClient;
    std::uint64_t sent = 0;      // counter of the last block enciphered
    std::uint64_t received = 0;  // counter of the last block deciphered
    // Set once after the handshake and not moved by use, so a busy session expires as well.
    std::chrono::steady_clock::time_point opened;
};

ChannelSettings ChannelSettingsFromEnvironment() {
    ChannelSettings settings;
    if (const char* file = std::getenv("ZE_XGATE_CA_FILE"))
        settings.anchorFile = file;
    if (const char* seconds = std::getenv("ZE_XGATE_SESSION_SECONDS")) {
        // strtol answers 0 for text that does not start with a number, so such text, zero and
        // negative values leave the default life in place, while 90s is read as 90.
        const long value = std::strtol(seconds, nullptr, 10);
        if (value > 0)
            settings.sessionLife = std::chrono::seconds(value);
    }
    settings.maxBlockBytes = kMaxBlockBytes;
    return settings;
}

ChannelCore::ChannelCore(ChannelSettings settings) : m_settings(std::move(settings)) {}

// Sessions wipe their keys as they go.
ChannelCore::~ChannelCore() = default;

// Expiry is noticed on lookup, not by a timer: with a life of 600 seconds a session is found at
// 599 and erased, keys wiped, at 600. Call it with m_lock held; the pointer is good only until the
// entry is erased or replaced.
ChannelCore::Session* ChannelCore::LiveSession(std::string_view gate) {
    const auto found = m_sessions.find(gate);
    if (found == m_sessions.end())
        return nullptr;
    if (std::chrono::steady_clock::now() - found->second->opened >= m_settings.sessionLife) {
        m_sessions.erase(found);
        return nullptr;
    }
    return found->second.get();
}

int ChannelCore::OpenSession(SecuredChannelHost& host, std::string_view gate) {
    const auto hello = MakeClientHello();
    if (!hello)
        return XG_E_CRYPTO;
    std::string reply;
    if (!host.PostToGate(std::string(gate), kHandshakePath, hello->Body(), reply))
        return XG_E_GATE_UNREACHABLE;
    const auto answer = ReadHandshakeAnswer(reply);
    if (!answer)
        return XG_E_HANDSHAKE_FORMAT;
    // The gate is verified over a transcript of hello, answer and gate name before any keys are
    // derived. The session is stored last, so a failure at any step leaves no half-made session in
    // the map.
    const int refused = VerifyGate(*answer, HandshakeTranscript(*hello, *answer, gate), gate, m_settings.anchorFile);
    if (refused != XG_OK)
        return refused;
    auto session = std::make_unique<Session>();
    if (!DeriveSessionKeys(*hello, *answer, session->toGate, session->toClient))
        return XG_E_HANDSHAKE_FORMAT;
    session->id = answer->sessionId;
    session->opened = std::chrono::steady_clock::now();
    m_sessions[std::string(gate)] = std::move(session);
    return XG_OK;
}

Outcome ChannelCore::Encipher(SecuredChannelHost* host, std::string_view gate, std::string_view path,
                              std::string_view method, std::string_view plain) {
    if (plain.size() > m_settings.maxBlockBytes)
        return {XG_E_BLOCK_TOO_LARGE, {}};
    // The lock covers lookup, handshake and sealing, so two threads can neither open rival
    // sessions for one gate nor seal with the same counter. Other callers wait while a handshake
    // is under way.
    const MutexLock lock(m_lock);
    Session* session = LiveSession(gate);
    if (session == nullptr) {
        if (host == nullptr)
            return {XG_E_NO_HOST, {}};
        if (gate.empty())
            return {XG_E_GATE_UNREACHABLE, {}};
        const int opened = OpenSession(*host, gate);
        if (opened != XG_OK)
            return {opened, {}};
        session = LiveSession(gate);
    }
    const std::string sealed = SealBlock(session->toGate, Direction::toGate, session->sent + 1,
                                         BlockAssociatedData(session->id, Direction::toGate, method, path), plain);
    if (sealed.empty())
        return {XG_E_CRYPTO, {}};
    // The counter moves on only after a successful seal: a new session's first block carries 1,
    // and a failure leaves no gap.
    ++session->sent;
    // The session id travels in front of the sealed block, outside the encryption, and is also
    // bound into its associated data.
    return {XG_OK, Base64UrlEncode(session->id + sealed)};
}

// The text length is limited before decoding, so an oversized text costs no memory. If 100 bytes
// were allowed, 100 / 3 * 4 + 4 gives 136 characters. The rounding can let a few extra bytes
// through, and OpenBlock then checks the exact plain size.
Outcome ChannelCore::Decipher(std::string_view gate, std::string_view blockText) {
    // Base64 of the largest block, and no more, is read.
    if (blockText.size() > (m_settings.maxBlockBytes + kSessionIdBytes + kCounterBytes + kTagBytes) / 3 * 4 + 4)
        return {XG_E_BLOCK_TOO_LARGE, {}};
    const auto sealed = Base64UrlDecode(blockText);
    if (!sealed)
        return {XG_E_BLOCK_FORMAT, {}};
    const MutexLock lock(m_lock);
    Session* session = LiveSession(gate);
    if (session == nullptr)
        return {XG_E_NO_SESSION, {}};
    // A block that does not begin with the live session's id is answered as having no session,
    // before any key is used on it.
    if (sealed->size() < session->id.size() || sealed->compare(0, session->id.size(), session->id) != 0)
        return {XG_E_NO_SESSION, {}};
    OpenedBlock opened = OpenBlock(session->toClient, Direction::toClient, session->received,
                                   BlockAssociatedData(session->id, Direction::toClient, kReplyMethod, ""),
                                   std::string_view(*sealed).substr(session->id.size()), m_settings.maxBlockBytes);
    if (opened.failure != OpenFailure::none)
        return {ErrorOfOpening(opened.failure), {}};
    // Only a block whose tag matched moves this counter. Otherwise a forged block with a high
    // counter would make later genuine ones look replayed.
    session->received = opened.counter;
    return {XG_OK, std::move(opened.plain)};
}

int ChannelCore::EndSession(SecuredChannelHost* host, std::string_view gate) {
    // The session is moved out of the map under the lock and the gate is called after the lock is
    // released, so a slow exchange holds up no other caller. The local session is gone even when
    // the gate cannot be reached, and its keys are wiped on return.
    std::unique_ptr<Session> session;
    {
        const MutexLock lock(m_lock);
        const auto found = m_sessions.find(gate);
        // Ending a session that does not exist counts as success, so a second call does no harm.
        if (found == m_sessions.end())
            return XG_OK;
        session = std::move(found->second);
        m_sessions.erase(found);
    }
    if (host == nullptr)
        return XG_OK;
    // The gate drops the session on a block it can open, so that no one
    // else can end it.
    const std::string sealed = SealBlock(session->toGate, Direction::toGate, session->sent + 1,
                                         BlockAssociatedData(session->id, Direction::toGate, "POST", kEndPath), "end");
    std::string reply;
    const std::string body = "blk=" + Base64UrlEncode(session->id + sealed);
    return host->PostToGate(std::string(gate), kEndPath, body, reply) ? XG_OK : XG_E_GATE_UNREACHABLE;
}

}  // namespace osl::activex_detail
