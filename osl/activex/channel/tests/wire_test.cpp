// The channel's wire pieces without a gate: the fixed vectors shared with
// the test gate, base64url, form fields, the handshake answer reader, block
// sealing and its refusals, and session expiry.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <fstream>
#include <map>
#include <sstream>

#include "block_cipher_internal.h"
#include "channel_core_internal.h"
#include "handshake_internal.h"
#include "osl/activex/secured_channel.h"
#include "wire_text_internal.h"

namespace {

using namespace osl::activex_detail;

// Takes two digits at a time, so "0aff" gives the bytes 0x0A and 0xFF. An odd last digit is
// dropped, and std::stoi throws on a pair that does not start with a hex digit.
std::string Hex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// One line of the vector file: its first word, then the name=value words after it.
struct Vector {
    std::string kind;
    std::map<std::string, std::string> fields;
};

std::vector<Vector> ReadVectors() {
    std::vector<Vector> vectors;
    // A file that cannot be opened yields no lines and so an empty list, which the minimum count
    // in the test turns into a failure.
    std::ifstream in(ZE_XGATE_VECTORS);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        Vector v;
        words >> v.kind;
        for (std::string token; words >> token;) {
            const std::size_t equals = token.find('=');
            // Splits at the first '=', so a value may contain more of them but no blanks. A word
            // without '=' becomes both name and value, since npos + 1 wraps to 0.
            v.fields[token.substr(0, equals)] = token.substr(equals + 1);
        }
        vectors.push_back(std::move(v));
    }
    return vectors;
}

// Copies as many bytes as the text holds without checking the size, so the hex must not be longer
// than the key.
void SetKey(SecretKey& key, const std::string& hex) {
    const std::string bytes = Hex(hex);
    std::copy(bytes.begin(), bytes.end(), key.bytes.begin());
}

TEST(Wire, FixedVectorsSharedWithTheGate) {
    const auto vectors = ReadVectors();
    ASSERT_GE(vectors.size(), 5u);
    for (const Vector& v : vectors) {
        // Fields are read with at(), which throws on a missing one, so an incomplete vector fails
        // the test.
        const auto& f = v.fields;
        if (v.kind == "block") {
            SecretKey key;
            SetKey(key, f.at("key"));
            const Direction direction = f.at("dir") == "C" ? Direction::toGate : Direction::toClient;
            const std::string sid = Hex(f.at("sid"));
            const std::string aad = BlockAssociatedData(sid, direction, f.at("method"), f.at("path"));
            const std::uint64_t counter = std::stoull(f.at("counter"));
            // Checks the exact text, with the 16-byte session id put before the sealed block and
            // both encoded together.
            EXPECT_EQ(Base64UrlEncode(sid + SealBlock(key, direction, counter, aad, f.at("plain"))), f.at("text"));
            const auto sealed = Base64UrlDecode(f.at("text"));
            ASSERT_TRUE(sealed);
            // The session id is cut off first, because OpenBlock starts at the counter. The last
            // counter seen is given as one less, so this block is just new enough; a vector
            // counter of 0 would wrap around.
            const OpenedBlock opened = OpenBlock(key, direction, counter - 1, aad, sealed->substr(16), 1 << 20);
            EXPECT_EQ(opened.failure, OpenFailure::none);
            EXPECT_EQ(opened.plain, f.at("plain"));
        } else if (v.kind == "aesgcm") {
            // The block layer's cipher with a nonce of its own: through EVP.
            const std::string key = Hex(f.at("key")), nonce = Hex(f.at("nonce")), aad = Hex(f.at("aad"));
            const std::string plain = Hex(f.at("plain"));
            EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
            // The sealed form is as long as the plain text plus the 16-byte GCM tag.
            std::string out(plain.size() + 16, '\0');
            int n = 0;
            auto* o = reinterpret_cast<unsigned char*>(out.data());
            auto u = [](const std::string& s) {
                return reinterpret_cast<const unsigned char*>(s.data());
            };
            // Uses the cipher's default nonce length, so the vector must give 12 bytes, and 32 for
            // the key.
            EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr, u(key), u(nonce));
            // A null output marks these bytes as associated data, which GCM takes before the plain
            // text.
            EVP_EncryptUpdate(c, nullptr, &n, u(aad), static_cast<int>(aad.size()));
            EVP_EncryptUpdate(c, o, &n, u(plain), static_cast<int>(plain.size()));
            EVP_EncryptFinal_ex(c, o + n, &n);
            // The tag exists once the final call is done, so it is fetched after it and placed
            // behind the ciphertext.
            EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, 16, o + plain.size());
            EVP_CIPHER_CTX_free(c);
            EXPECT_EQ(out, Hex(f.at("sealed")));
        } else if (v.kind == "x25519") {
            const std::string scalar = Hex(f.at("scalar")), u = Hex(f.at("u"));
            Pkey mine(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr,
                                                   reinterpret_cast<const unsigned char*>(scalar.data()), 32));
            Pkey peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr,
                                                  reinterpret_cast<const unsigned char*>(u.data()), 32));
            EVP_PKEY_CTX* c = EVP_PKEY_CTX_new(mine.get(), nullptr);
            std::string out(32, '\0');
            std::size_t length = 32;
            // The peer can be set after this call has prepared the context, and the derivation
            // needs both. The result is the raw shared secret, without hashing.
            EVP_PKEY_derive_init(c);
            EVP_PKEY_derive_set_peer(c, peer.get());
            EVP_PKEY_derive(c, reinterpret_cast<unsigned char*>(out.data()), &length);
            EVP_PKEY_CTX_free(c);
            EXPECT_EQ(out, Hex(f.at("out")));
        } else if (v.kind == "hkdf") {
            // The session keys come from DeriveSessionKeys; the vector pins
            // the library's HKDF to RFC 5869 as the gate's is.
            const std::string salt = Hex(f.at("salt")), ikm = Hex(f.at("ikm")), info = Hex(f.at("info"));
            // The expected output decides how many bytes to ask for, as HKDF can expand to
            // different lengths.
            std::string out(Hex(f.at("out")).size(), '\0');
            std::size_t length = out.size();
            EVP_PKEY_CTX* c = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr);
            auto u = [](const std::string& s) {
                return reinterpret_cast<const unsigned char*>(s.data());
            };
            // The context must be set up for derivation before the hash, salt, key and info are
            // given to it.
            EVP_PKEY_derive_init(c);
            EVP_PKEY_CTX_set_hkdf_md(c, EVP_sha256());
            EVP_PKEY_CTX_set1_hkdf_salt(c, u(salt), static_cast<int>(salt.size()));
            EVP_PKEY_CTX_set1_hkdf_key(c, u(ikm), static_cast<int>(ikm.size()));
            EVP_PKEY_CTX_add1_hkdf_info(c, u(info), static_cast<int>(info.size()));
            EVP_PKEY_derive(c, reinterpret_cast<unsigned char*>(out.data()), &length);
            EVP_PKEY_CTX_free(c);
            EXPECT_EQ(out, Hex(f.at("out")));
        } else {
            // An unknown kind fails the test, so a misspelt or new one cannot be passed over
            // unnoticed.
            ADD_FAILURE() << "unknown vector kind " << v.kind;
        }
    }
}

TEST(Wire, Base64UrlHasOneSpellingPerByteString) {
    // The bits of FB FF fall into groups 62, 63 and 60, which are '-', '_' and '8'. The standard
    // alphabet differs in the first two and pads to four characters.
    EXPECT_EQ(Base64UrlEncode("\xfb\xff"), "-_8");
    EXPECT_EQ(Base64Encode("\xfb\xff"), "+/8=");
    // Texts of two, three and four characters cover each possible length of the last group, and
    // the empty text is valid too.
    for (const char* text : {"", "YQ", "YWI", "YWJj", "-_8"}) {
        const auto bytes = Base64UrlDecode(text);
        ASSERT_TRUE(bytes) << text;
        EXPECT_EQ(Base64UrlEncode(*bytes), text);
    }
    // "Y" and "YWJjZ" have a length no encoding gives. In "YR" the R stands for 17, which leaves a
    // one in the four spare bits, where the Q of "YQ" leaves zeros. The others hold padding, a
    // blank or characters of the standard alphabet.
    for (const char* bad : {"Y", "YQ==", "YR", "+/8", "YW J", "YWJjZ"})
        EXPECT_FALSE(Base64UrlDecode(bad)) << bad;
}

// Long texts go through the word-at-a-time paths: each length's spelling
// must match the standard alphabet's, and a stray character anywhere,
// however far into the text, must still be refused.
TEST(Wire, Base64UrlLongTextsMatchTheStandardAlphabet) {
    std::string bytes;
    for (int length = 0; length <= 64; ++length) {
        std::string expected = Base64Encode(bytes);
        // Strips the padding. For an empty text find_last_not_of gives npos, and adding 1 makes it
        // 0, so the erase is still valid.
        expected.erase(expected.find_last_not_of('=') + 1);
        for (char& c : expected)
            c = c == '+' ? '-' : c == '/' ? '_' : c;
        EXPECT_EQ(Base64UrlEncode(bytes), expected) << length;
        // A refusal turns into "?", so it shows as a mismatch instead of reading an empty
        // optional.
        EXPECT_EQ(Base64UrlDecode(expected).value_or("?"), bytes) << length;
        // Adds one byte per pass, so pass n tests n bytes. As 37 is odd, the values do not repeat
        // within 256 steps.
        bytes += static_cast<char>(length * 37 + 11);
    }
    // By now there are 65 bytes, which make 87 characters. Decoding them takes ten rounds of eight
    // characters, one of four and a tail of three, so the loop below puts a bad character into
    // each of these paths.
    const std::string text = Base64UrlEncode(bytes);
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string bad = text;
        bad[at] = at % 2 == 0 ? '+' : '=';
        EXPECT_FALSE(Base64UrlDecode(bad)) << at;
    }
}

TEST(Wire, FormFieldsAreExactAndSingle) {
    // "bb" must not be taken for "b", although it begins with it.
    EXPECT_EQ(FormField("a=1&bb=2&b=3", "b").value(), "3");
    // A field with an empty value is present, unlike a missing one.
    EXPECT_EQ(FormField("a=&b=2", "a").value(), "");
    EXPECT_FALSE(FormField("a=1&a=2", "a"));
    EXPECT_FALSE(FormField("ab=1", "a"));
    // The é is two bytes in UTF-8, C3 and A9, and each is escaped by itself; the tilde stays.
    EXPECT_EQ(UrlEncode("a b/é~"), "a%20b%2F%C3%A9~");
}

TEST(Wire, HandshakeAnswersMustBeComplete) {
    const std::string sid = Base64UrlEncode(std::string(16, 's'));
    const std::string key = Base64UrlEncode(std::string(32, 'k'));
    // The well-formed answer that the bad ones below are cut from. Its certificates are separated
    // by dots, here two of one byte each.
    const std::string good = "v=1&sid=" + sid + "&gpub=" + key + "&gnonce=" + key + "&certs=AQ.Ag&sig=c2ln";
    const auto answer = ReadHandshakeAnswer(good);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->certificates.size(), 2u);
    // Each entry spoils one thing: nothing at all, another version, a repeated sid, a sid of 5
    // bytes instead of 16, no certificate, five certificates, an empty one between two dots, and a
    // missing signature.
    for (const std::string& bad :
         {std::string(), "v=2" + good.substr(3), good + "&sid=" + sid,
          "v=1&sid=" + Base64UrlEncode("short") + good.substr(good.find("&gpub")),
          good.substr(0, good.find("&certs")) + "&certs=&sig=c2ln",
          good.substr(0, good.find("&certs")) + "&certs=AQ.AQ.AQ.AQ.AQ&sig=c2ln",
          good.substr(0, good.find("&certs")) + "&certs=AQ..AQ&sig=c2ln", good.substr(0, good.find("&sig"))})
        EXPECT_FALSE(ReadHandshakeAnswer(bad)) << bad;
    // Certificates that are no DER are a malformed answer, not a trust
    // question.
    EXPECT_EQ(VerifyGate(*answer, "t", "127.0.0.1", ""), osl::XG_E_HANDSHAKE_FORMAT);
}

TEST(Wire, BlocksRefuseReplayTamperAndSize) {
    SecretKey key;
    key.bytes.fill(7);
    const std::string aad = BlockAssociatedData("0123456789abcdef", Direction::toClient, "REPLY", "");
    const std::string sealed = SealBlock(key, Direction::toClient, 5, aad, "plain text");
    // The fourth-last argument is the last counter accepted, so 5 opens after 4. The line below
    // gives 5 itself, and an equal counter already counts as a replay.
    EXPECT_EQ(OpenBlock(key, Direction::toClient, 4, aad, sealed, 100).plain, "plain text");
    EXPECT_EQ(OpenBlock(key, Direction::toClient, 5, aad, sealed, 100).failure, OpenFailure::replayed);
    // The limit is on the plain text's side: its ten characters do not fit into 5.
    EXPECT_EQ(OpenBlock(key, Direction::toClient, 4, aad, sealed, 5).failure, OpenFailure::tooLarge);
    // Twenty bytes cannot hold the 8-byte counter and the 16-byte tag, so this is a matter of form
    // and not of tampering.
    EXPECT_EQ(OpenBlock(key, Direction::toClient, 4, aad, sealed.substr(0, 20), 100).failure, OpenFailure::format);
    // The direction, the binding and every byte count.
    EXPECT_EQ(OpenBlock(key, Direction::toGate, 4, aad, sealed, 100).failure, OpenFailure::tampered);
    // The path is part of the associated data, so a block sealed for one path does not open under
    // another.
    const std::string otherPath = BlockAssociatedData("0123456789abcdef", Direction::toClient, "REPLY", "/x");
    EXPECT_EQ(OpenBlock(key, Direction::toClient, 4, otherPath, sealed, 100).failure, OpenFailure::tampered);
    // Starts behind the counter on purpose: flipping the lowest bit of its 5 would give 4, which
    // is not above the last one accepted and so belongs to the replay check.
    for (std::size_t i = kCounterBytes; i < sealed.size(); ++i) {
        std::string altered = sealed;
        altered[i] ^= 1;
        const OpenedBlock opened = OpenBlock(key, Direction::toClient, 4, aad, altered, 100);
        EXPECT_EQ(opened.failure, OpenFailure::tampered) << i;
        // A refused block must not hand out any text that was decrypted before the tag failed.
        EXPECT_TRUE(opened.plain.empty());
    }
}

TEST(Wire, CoreRefusesOversizedAndSessionlessBlocks) {
    ChannelSettings settings;
    settings.maxBlockBytes = 16;
    ChannelCore core(std::move(settings));
    // Seventeen bytes are one over the limit. There is no host either, so the result shows that
    // size is checked first; the one-byte text below gets as far as the missing host.
    EXPECT_EQ(core.Encipher(nullptr, "g:1", "/servlets/A", "GET", std::string(17, 'x')).error,
              osl::XG_E_BLOCK_TOO_LARGE);
    EXPECT_EQ(core.Encipher(nullptr, "g:1", "/servlets/A", "GET", "x").error, osl::XG_E_NO_HOST);
    // No session exists here, yet the size is reported, so an oversized text is turned away before
    // any session is looked up.
    EXPECT_EQ(core.Decipher("g:1", std::string(100, 'A')).error, osl::XG_E_BLOCK_TOO_LARGE);
    EXPECT_EQ(core.Decipher("g:1", "AAAA").error, osl::XG_E_NO_SESSION);
    // The '=' is outside the alphabet, so decoding fails and that is reported ahead of the missing
    // session.
    EXPECT_EQ(core.Decipher("g:1", "A=").error, osl::XG_E_BLOCK_FORMAT);
}

}  // namespace
