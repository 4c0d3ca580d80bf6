// The channel's sessions, one per gate address, and what is done with them:
// opening by handshake, enciphering and deciphering blocks, ending. Texts
// here are bytes (UTF-8); the object around it turns them into wide texts
// and keeps the last error of each thread. A block's text is the base64url
// of the session id (16 bytes) followed by the sealed block, so that the
// gate finds its session.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "block_cipher_internal.h"
#include "osl/kernel/annotated_mutex.h"

namespace osl {
class SecuredChannelHost;
}

namespace osl::activex_detail {

struct ChannelSettings {
    std::string anchorFile;  // PEM trust anchors of gate chains
    std::chrono::seconds sessionLife{600};
    std::size_t maxBlockBytes = 0;  // plain bytes per block
};

// Reads ZE_XGATE_CA_FILE and ZE_XGATE_SESSION_SECONDS.
ChannelSettings ChannelSettingsFromEnvironment();

struct Outcome {
    int error = 0;
    std::string text;
};

class ChannelCore {
public:
    explicit ChannelCore(ChannelSettings settings);
    ~ChannelCore();
    ChannelCore(const ChannelCore&) = delete;
    ChannelCore& operator=(const ChannelCore&) = delete;

    // The block text of plain bound to path and method, opening a session
    // with gate through host first when there is none or it has expired.
    Outcome Encipher(SecuredChannelHost* host, std::string_view gate, std::string_view path, std::string_view method,
                     std::string_view plain);
    // The plain bytes of a reply block of gate's session.
    Outcome Decipher(std::string_view gate, std::string_view blockText);
    // Tells the gate (when a session is open and host is given) and wipes
    // the session's keys: 0, or the error of the call to the gate.
    int EndSession(SecuredChannelHost* host, std::string_view gate);

private:
    struct Session;
    // The open, unexpired session of gate, or null.
    Session* LiveSession(std::string_view gate) ZE_REQUIRES(m_lock);
    int OpenSession(SecuredChannelHost& host, std::string_view gate) ZE_REQUIRES(m_lock);

    const ChannelSettings m_settings;
    Mutex m_lock;
    std::map<std::string, std::unique_ptr<Session>, std::less<>> m_sessions ZE_GUARDED_BY(m_lock);
};

}  // namespace osl::activex_detail
