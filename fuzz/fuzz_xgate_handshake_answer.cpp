// Bytes as the gate's handshake answer: read, and when it reads, its
// certificates parsed and checked against no trust anchor, which must
// refuse every answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "handshake_internal.h"
#include "osl/activex/secured_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace osl::activex_detail;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto answer = ReadHandshakeAnswer(bytes);
    if (!answer)
        return 0;
    if (answer->sessionId.size() != kSessionIdBytes || answer->gatePublicKey.size() != kPublicKeyBytes ||
        answer->certificates.empty() || answer->certificates.size() > kMaxCertificates)
        std::abort();
    if (VerifyGate(*answer, "transcript", "127.0.0.1:1", "") == osl::XG_OK)
        std::abort();
    return 0;
}
