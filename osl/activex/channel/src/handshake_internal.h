// The channel's handshake, client side: the hello the gate is sent, the
// reading and checking of the gate's answer, and the session keys.
//
//   hello:  v=1&cpub=<X25519 public>&cnonce=<32 random bytes>
//   answer: v=1&sid=<16 bytes>&gpub=<X25519 public>&gnonce=<32 bytes>
//           &certs=<DER>.<DER>...&sig=<signature>
// (every value base64url). The gate signs, with the key of the first
// certificate, the transcript
//   "XGATE-HANDSHAKE-1\n" || cpub || gpub || cnonce || gnonce || sid || gate
// where gate is the address the client dialled. The keys are
// HKDF-SHA256(salt = cnonce || gnonce, ikm = X25519 secret,
// info = "XGATE-KEYS-1\n" || sid), 64 bytes: client-to-gate, gate-to-client.
#pragma once

#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "block_cipher_internal.h"

namespace osl::activex_detail {

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

inline constexpr std::size_t kPublicKeyBytes = 32;
inline constexpr std::size_t kNonceBytes = 32;
inline constexpr std::size_t kSessionIdBytes = 16;
inline constexpr std::size_t kMaxCertificates = 4;

struct ClientHello {
    Pkey ephemeral;
    std::string publicKey;
    std::string nonce;
    std::string Body() const;
};

// A fresh key pair and nonce; nullopt when the library fails.
std::optional<ClientHello> MakeClientHello();

struct HandshakeAnswer {
    std::string sessionId;
    std::string gatePublicKey;
    std::string gateNonce;
    std::vector<std::string> certificates;  // DER, the gate's own first
    std::string signature;
};

// Nullopt for any answer that is not exactly of the form above.
std::optional<HandshakeAnswer> ReadHandshakeAnswer(std::string_view body);

std::string HandshakeTranscript(const ClientHello& hello, const HandshakeAnswer& answer, std::string_view gate);

// 0, or the channel error code that refuses the gate: its chain must lead
// to a certificate of anchorFile, be within its dates, name the host of
// gate, and its key must have signed the transcript.
int VerifyGate(const HandshakeAnswer& answer, std::string_view transcript, std::string_view gate,
               const std::string& anchorFile);

// The two direction keys; false when the exchange fails (a low-order
// public key among others).
bool DeriveSessionKeys(const ClientHello& hello, const HandshakeAnswer& answer, SecretKey& toGate, SecretKey& toClient);

}  // namespace osl::activex_detail
