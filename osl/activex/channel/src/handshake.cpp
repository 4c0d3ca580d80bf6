// The client side of the handshake over libcrypto: X25519, X.509 chain and
// name checks, signature check, HKDF-SHA256.
#include <openssl/crypto.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include "handshake_internal.h"
#include "osl/activex/secured_channel.h"
#include "wire_text_internal.h"

namespace osl::activex_detail {

namespace {
// Carries out the client's half of the key agreement with a gate. MakeClientHello makes the key
// pair and nonce whose Body is sent; ReadHandshakeAnswer parses the reply, HandshakeTranscript
// joins both sides' values, and VerifyGate checks the gate against that text. DeriveSessionKeys
// tests nothing about who the gate is, so it belongs after a VerifyGate that returned XG_OK. The
// same ClientHello must be used throughout, since its private key and nonce enter the later steps.
// Nothing is kept between calls.
struct X509Free {
    void operator()(X509* c) const { X509_free(c); }
};
struct StoreFree {
    void operator()(X509_STORE* s) const { X509_STORE_free(s); }
};
struct StoreContextFree {
    void operator()(X509_STORE_CTX* c) const { X509_STORE_CTX_free(c); }
};
struct StackFree {
    void operator()(STACK_OF(X509) * s) const { sk_X509_pop_free(s, X509_free); }
};
struct MdContextFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct PkeyContextFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
using Certificate = std::unique_ptr<X509, X509Free>;
using PkeyContext = std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// d2i_X509 moves p past what it has read; bytes left over after the certificate make the whole
// text refused, and the result is null as for a parse error.
Certificate ReadCertificate(const std::string& der) {
    const unsigned char* p = Bytes(der);
    Certificate certificate(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    if (certificate && p != Bytes(der) + der.size())
        certificate.reset();
    return certificate;
}

// The host part of "host", "host:port" or "[v6]:port".
std::string HostOf(std::string_view gate) {
    // In "[::1]:443" the bracket closes at 4, so the 3 characters from 1 on give "::1".
    if (!gate.empty() && gate.front() == '[') {
        const std::size_t close = gate.find(']');
        return std::string(gate.substr(1, close == std::string_view::npos ? gate.size() : close - 1));
    }
    // Only a single colon parts host from port: "gate.example:443" gives "gate.example", while a
    // bare "::1" has a second colon and is kept whole.
    const std::size_t colon = gate.find(':');
    if (colon != std::string_view::npos && gate.find(':', colon + 1) == std::string_view::npos)
        gate = gate.substr(0, colon);
    return std::string(gate);
}

bool NamesHost(X509* certificate, const std::string& host) {
    if (host.empty())
        return false;
    // For a host that is not an IP address this call returns an error value and not 1, so names
    // fall through to the check below.
    if (X509_check_ip_asc(certificate, host.c_str(), 0) == 1)
        return true;
    return X509_check_host(certificate, host.data(), host.size(), X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS, nullptr) == 1;
}

// Builds a path from leaf to an anchor of anchorFile. Without an anchor file no gate is trusted;
// there is no fallback to the system's anchors.
bool ChainIsTrusted(X509* leaf, const std::vector<std::string>& certificates, const std::string& anchorFile) {
    if (anchorFile.empty())
        return false;
    const std::unique_ptr<X509_STORE, StoreFree> store(X509_STORE_new());
    if (!store || X509_STORE_load_file(store.get(), anchorFile.c_str()) != 1)
        return false;
    const std::unique_ptr<STACK_OF(X509), StackFree> intermediates(sk_X509_new_null());
    if (!intermediates)
        return false;
    // Starts at 1 because entry 0 is the leaf itself. These certificates come from the gate and
    // only help to build the path; they are not anchors. One that cannot be read fails the whole
    // check.
    for (std::size_t i = 1; i < certificates.size(); ++i) {
        Certificate next = ReadCertificate(certificates[i]);
        // The stack owns the certificate only once the push has succeeded, so next lets go of it
        // after that and still frees it on failure.
        if (!next || sk_X509_push(intermediates.get(), next.get()) == 0)
            return false;
        (void)next.release();
    }
    // Declared last and so freed first: the context refers to the store and the intermediates
    // without owning them.
    const std::unique_ptr<X509_STORE_CTX, StoreContextFree> context(X509_STORE_CTX_new());
    return context && X509_STORE_CTX_init(context.get(), store.get(), leaf, intermediates.get()) == 1 &&
           X509_verify_cert(context.get()) == 1;
}

bool SignatureHolds(X509* leaf, std::string_view transcript, const std::string& signature) {
    EVP_PKEY* key = X509_get0_pubkey(leaf);
    const std::unique_ptr<EVP_MD_CTX, MdContextFree> context(EVP_MD_CTX_new());
    // Ed25519 does its own hashing and must be given no digest; other key types are checked with
    // SHA-256.
    const EVP_MD* digest = EVP_PKEY_get_id(key) == EVP_PKEY_ED25519 ? nullptr : EVP_sha256();
    // EVP_DigestVerify returns 0 for a wrong signature and may return a negative value for other
    // failures, hence the comparison with 1.
    return key != nullptr && context && EVP_DigestVerifyInit(context.get(), nullptr, digest, nullptr, key) == 1 &&
           EVP_DigestVerify(context.get(), Bytes(signature), signature.size(), Bytes(transcript), transcript.size()) ==
               1;
}

// The decoded bytes of a field, or nullopt when it is absent, badly encoded, empty or of the wrong
// length. An exactBytes of 0 accepts any length but zero, as the signature needs, whose size
// depends on the key.
std::optional<std::string> DecodedField(std::string_view body, std::string_view name, std::size_t exactBytes) {
    const auto field = FormField(body, name);
    if (!field)
        return std::nullopt;
    auto bytes = Base64UrlDecode(*field);
    if (!bytes || (exactBytes != 0 && bytes->size() != exactBytes) || bytes->empty())
        return std::nullopt;
    return bytes;
}
}  // namespace

// The base64url alphabet has no '&', so the values need no further escaping in the form text.
std::string ClientHello::Body() const {
    return "v=1&cpub=" + Base64UrlEncode(publicKey) + "&cnonce=" + Base64UrlEncode(nonce);
}

std::optional<ClientHello> MakeClientHello() {
    ClientHello hello;
    const PkeyContext context(EVP_PKEY_CTX_new_id(EVP_PKEY_X25519, nullptr));
    EVP_PKEY* made = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &made) != 1)
        return std::nullopt;
    hello.ephemeral.reset(made);
    hello.publicKey.assign(kPublicKeyBytes, '\0');
    // Goes in as the room in publicKey and comes back as the bytes written, which is why it is
    // compared again afterwards.
    std::size_t length = kPublicKeyBytes;
    hello.nonce.assign(kNonceBytes, '\0');
    if (EVP_PKEY_get_raw_public_key(made, reinterpret_cast<unsigned char*>(hello.publicKey.data()), &length) != 1 ||
        length != kPublicKeyBytes ||
        RAND_bytes(reinterpret_cast<unsigned char*>(hello.nonce.data()), static_cast<int>(kNonceBytes)) != 1)
        return std::nullopt;
    return hello;
}

std::optional<HandshakeAnswer> ReadHandshakeAnswer(std::string_view body) {
    const auto version = FormField(body, "v");
    if (!version || *version != "1")
        return std::nullopt;
    HandshakeAnswer answer;
    auto sessionId = DecodedField(body, "sid", kSessionIdBytes);
    auto gatePublic = DecodedField(body, "gpub", kPublicKeyBytes);
    auto gateNonce = DecodedField(body, "gnonce", kNonceBytes);
    auto signature = DecodedField(body, "sig", 0);
    const auto certificates = FormField(body, "certs");
    if (!sessionId || !gatePublic || !gateNonce || !signature || !certificates)
        return std::nullopt;
    std::string_view rest = *certificates;
    // Takes one certificate a round: for "A.B" the first round decodes "A" and drops two
    // characters, the second finds no dot, decodes "B" and ends. An empty list, a doubled dot or a
    // trailing dot leaves an empty piece and is refused.
    while (true) {
        const std::size_t dot = rest.find('.');
        auto der = Base64UrlDecode(rest.substr(0, dot));
        // The count is tested before the push, so four certificates pass and a fifth refuses the
        // answer.
        if (!der || der->empty() || answer.certificates.size() == kMaxCertificates)
            return std::nullopt;
        answer.certificates.push_back(std::move(*der));
        if (dot == std::string_view::npos)
            break;
        rest.remove_prefix(dot + 1);
    }
    answer.sessionId = std::move(*sessionId);
    answer.gatePublicKey = std::move(*gatePublic);
    answer.gateNonce = std::move(*gateNonce);
    answer.signature = std::move(*signature);
    return answer;
}

// The parts need no separators: ReadHandshakeAnswer and MakeClientHello fix their lengths, and the
// one part of free length, gate, stands last. The heading takes 18 bytes, the keys and nonces 4 *
// 32 and the session id 16, so gate starts at byte 162. Any change of order or heading breaks
// agreement with the gate.
std::string HandshakeTranscript(const ClientHello& hello, const HandshakeAnswer& answer, std::string_view gate) {
    std::string transcript = "XGATE-HANDSHAKE-1\n";
    transcript += hello.publicKey;
    transcript += answer.gatePublicKey;
    transcript += hello.nonce;
    transcript += answer.gateNonce;
    transcript += answer.sessionId;
    transcript.append(gate);
    return transcript;
}

// The first check that fails decides the code. The signature comes last because the leaf's key
// speaks for the gate only once its chain and name have held. As the transcript holds the client's
// fresh key and nonce, an answer signed for another hello does not pass.
int VerifyGate(const HandshakeAnswer& answer, std::string_view transcript, std::string_view gate,
               const std::string& anchorFile) {
    if (answer.certificates.empty())
        return XG_E_HANDSHAKE_FORMAT;
    const Certificate leaf = ReadCertificate(answer.certificates.front());
    if (!leaf)
        return XG_E_HANDSHAKE_FORMAT;
    if (!ChainIsTrusted(leaf.get(), answer.certificates, anchorFile))
        return XG_E_CERT_UNTRUSTED;
    if (!NamesHost(leaf.get(), HostOf(gate)))
        return XG_E_CERT_NAME;
    if (!SignatureHolds(leaf.get(), transcript, answer.signature))
        return XG_E_HANDSHAKE_SIGNATURE;
    return XG_OK;
}

bool DeriveSessionKeys(const ClientHello& hello, const HandshakeAnswer& answer, SecretKey& toGate,
                       SecretKey& toClient) {
    // A null peer is not tested here but in the condition below, together with the derivation
    // steps.
    const Pkey peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, Bytes(answer.gatePublicKey),
                                                answer.gatePublicKey.size()));
    const PkeyContext derive(EVP_PKEY_CTX_new(hello.ephemeral.get(), nullptr));
    SecretKey shared;
    std::size_t sharedLength = shared.bytes.size();
    // libcrypto refuses an all-zero secret (a low-order peer key).
    if (!peer || !derive || EVP_PKEY_derive_init(derive.get()) != 1 ||
        EVP_PKEY_derive_set_peer(derive.get(), peer.get()) != 1 ||
        EVP_PKEY_derive(derive.get(), shared.bytes.data(), &sharedLength) != 1 || sharedLength != shared.bytes.size())
        return false;
    // Both nonces go into the salt and the session id into info, so the keys depend on this one
    // handshake and not on the X25519 secret alone.
    const std::string salt = hello.nonce + answer.gateNonce;
    const std::string info = "XGATE-KEYS-1\n" + answer.sessionId;
    unsigned char keys[64];
    std::size_t keysLength = sizeof keys;
    const PkeyContext hkdf(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
    const bool ok = hkdf && EVP_PKEY_derive_init(hkdf.get()) == 1 &&
                    EVP_PKEY_CTX_set_hkdf_md(hkdf.get(), EVP_sha256()) == 1 &&
                    EVP_PKEY_CTX_set1_hkdf_salt(hkdf.get(), Bytes(salt), static_cast<int>(salt.size())) == 1 &&
                    EVP_PKEY_CTX_set1_hkdf_key(hkdf.get(), shared.bytes.data(), static_cast<int>(sharedLength)) == 1 &&
                    EVP_PKEY_CTX_add1_hkdf_info(hkdf.get(), Bytes(info), static_cast<int>(info.size())) == 1 &&
                    EVP_PKEY_derive(hkdf.get(), keys, &keysLength) == 1 && keysLength == sizeof keys;
    if (ok) {
        // Bytes 0 to 31 are for sending and 32 to 63 for receiving; the gate must split them the
        // same way. On failure neither output is touched.
        std::copy(keys, keys + 32, toGate.bytes.begin());
        std::copy(keys + 32, keys + 64, toClient.bytes.begin());
    }
    // Runs on success and failure alike, since a failed derivation may have written part of the
    // keys.
    OPENSSL_cleanse(keys, sizeof keys);
    return ok;
}

}  // namespace osl::activex_detail
