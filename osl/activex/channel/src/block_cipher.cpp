// AES-256-GCM blocks over libcrypto's EVP interface.
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

#include "block_cipher_internal.h"

namespace osl::activex_detail {

namespace {
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

constexpr std::size_t kNonceBytes = 12;

// For toGate and counter 258 the nonce is 00 00 00 01 followed by 00 00 00 00 00 00 01 02. GCM
// loses its protection when a nonce repeats under one key, so a caller must pass a fresh counter
// for each block it seals.
std::array<unsigned char, kNonceBytes> NonceOf(Direction direction, std::uint64_t counter) {
    std::array<unsigned char, kNonceBytes> nonce{0, 0, 0,
                                                 static_cast<unsigned char>(direction == Direction::toGate ? 1 : 2)};
    for (std::size_t i = 0; i < kCounterBytes; ++i)
        nonce[4 + i] = static_cast<unsigned char>(counter >> (8 * (kCounterBytes - 1 - i)));
    return nonce;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Bytes(std::string& text, std::size_t at = 0) {
    return reinterpret_cast<unsigned char*>(text.data() + at);
}

// Starts a context for key and nonce and feeds the associated data.
CipherContext Begin(bool encrypt, const SecretKey& key, Direction direction, std::uint64_t counter,
                    std::string_view aad) {
    CipherContext context(EVP_CIPHER_CTX_new());
    const auto nonce = NonceOf(direction, counter);
    int length = 0;
    // GCM expects a 12-byte nonce by default, which kNonceBytes matches, so no length is set. An
    // update with a null output takes its input as associated data, and this has to happen before
    // any text is processed.
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), nonce.data(), encrypt) != 1 ||
        EVP_CipherUpdate(context.get(), nullptr, &length, Bytes(aad), static_cast<int>(aad.size())) != 1)
        return nullptr;
    return context;
}
}  // namespace

SecretKey::~SecretKey() {
    Wipe();
}

void SecretKey::Wipe() {
    // An ordinary fill of memory that is about to die may be dropped by the optimiser;
    // OPENSSL_cleanse is not.
    OPENSSL_cleanse(bytes.data(), bytes.size());
}

std::string BlockAssociatedData(std::string_view sessionId, Direction direction, std::string_view method,
                                std::string_view path) {
    std::string aad = "XGATE-BLOCK-1\n";
    aad.append(sessionId);
    aad += static_cast<char>(direction);
    aad.append(method);
    // Without the newline, method AB with path C and method A with path BC would give the same
    // bytes. Both ends must build identical associated data, or the tag is refused.
    aad += '\n';
    aad.append(path);
    return aad;
}

std::string SealBlock(const SecretKey& key, Direction direction, std::uint64_t counter, std::string_view aad,
                      std::string_view plain) {
    const CipherContext context = Begin(true, key, direction, counter, aad);
    if (!context)
        return {};
    // Even an empty plain text seals to 24 bytes, so the empty text returned on failure cannot be
    // taken for a block.
    std::string sealed(kCounterBytes + plain.size() + kTagBytes, '\0');
    for (std::size_t i = 0; i < kCounterBytes; ++i)
        sealed[i] = static_cast<char>(counter >> (8 * (kCounterBytes - 1 - i)));
    int written = 0;
    int last = 0;
    // GCM cipher text is as long as its plain text and the final call adds no bytes, which is why
    // the tag sits at a fixed place. The tag can be fetched only after the final call.
    if (EVP_CipherUpdate(context.get(), Bytes(sealed, kCounterBytes), &written, Bytes(plain),
                         static_cast<int>(plain.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), Bytes(sealed, kCounterBytes + written), &last) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                            Bytes(sealed, kCounterBytes + plain.size())) != 1)
        return {};
    return sealed;
}

OpenedBlock OpenBlock(const SecretKey& key, Direction direction, std::uint64_t lastSeen, std::string_view aad,
                      std::string_view sealed, std::size_t maxPlain) {
    OpenedBlock opened;
    // The subtraction below is unsigned and would wrap for a text shorter than counter and tag
    // together.
    if (sealed.size() < kCounterBytes + kTagBytes) {
        opened.failure = OpenFailure::format;
        return opened;
    }
    const std::size_t plainBytes = sealed.size() - kCounterBytes - kTagBytes;
    if (plainBytes > maxPlain) {
        opened.failure = OpenFailure::tooLarge;
        return opened;
    }
    for (std::size_t i = 0; i < kCounterBytes; ++i)
        opened.counter = opened.counter << 8 | static_cast<std::uint8_t>(sealed[i]);
    // Gaps are accepted but steps back are not: after 5, counter 7 opens and 6 is then refused.
    // With lastSeen at 0 the lowest counter that opens is 1. The counter is still unauthenticated
    // here; it feeds the nonce, so a changed one fails the tag.
    if (opened.counter <= lastSeen) {
        opened.failure = OpenFailure::replayed;
        return opened;
    }
    const CipherContext context = Begin(false, key, direction, opened.counter, aad);
    if (!context) {
        opened.failure = OpenFailure::crypto;
        return opened;
    }
    // A copy is needed because the control call takes a pointer to non-const data.
    std::string tag(sealed.substr(sealed.size() - kTagBytes));
    opened.plain.assign(plainBytes, '\0');
    int written = 0;
    int last = 0;
    // The update writes plain bytes before anything is authenticated. The final call compares the
    // tag, so the expected tag must be set before it, and the plain text counts only once all
    // three calls succeed.
    const bool ok =
        EVP_CipherUpdate(context.get(), Bytes(opened.plain), &written, Bytes(sealed) + kCounterBytes,
                         static_cast<int>(plainBytes)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), Bytes(tag)) == 1 &&
        EVP_CipherFinal_ex(context.get(), Bytes(opened.plain, static_cast<std::size_t>(written)), &last) == 1;
    if (!ok) {
        // Nothing of a block that fails its tag leaves this function.
        OPENSSL_cleanse(opened.plain.data(), opened.plain.size());
        opened.plain.clear();
        opened.failure = OpenFailure::tampered;
    }
    return opened;
}

}  // namespace osl::activex_detail
