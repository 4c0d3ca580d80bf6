// Signing: the key file below the device root, the user's consent, then
// the PIN; the signature is a detached CMS that verifies against the
// anchor. Refusal, a wrong PIN and a missing file give empty texts.
#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/pem.h>
#include <openssl/x509_vfy.h>

#include <fstream>

#include "cms_signer_internal.h"
#include "gate_client.h"
#include "gate_process.h"
#include "osl/activex/secured_channel_factory.h"
#include "osl/activex/com_ptr.h"
#include "temp_device_root.h"

namespace {

// A file that cannot be opened gives an empty string, which SetUp catches for the key file.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string FromBase64(const std::string& text) {
    std::string bytes(text.size(), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts padding as zero bytes, so its result is a multiple of three and the
    // '=' signs must be taken off: "+/8=" gives 3, less 1, leaves 2. With n above zero the text
    // has at least four characters, so stepping back two is valid; otherwise the result is empty.
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) - std::count(text.end() - 2, text.end(), '=') : 0);
    return bytes;
}

// True when signature (Base64 DER) is a detached CMS of data whose signer
// chains to the anchor file.
bool Verifies(const std::string& signature, const std::string& data, const std::string& anchorFile) {
    const std::string der = FromBase64(signature);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
    // Gives null when the bytes are no CMS structure, which the verdict below tests before using
    // it.
    CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &p, static_cast<long>(der.size()));
    X509_STORE* store = X509_STORE_new();
    X509_STORE_load_file(store, anchorFile.c_str());
    // The BIO reads data in place without copying it, so data must live until the BIO is freed.
    BIO* content = BIO_new_mem_buf(data.data(), static_cast<int>(data.size()));
    // No certificates are passed, so the signer's must be inside the CMS. The content comes
    // separately because the signature is detached, and CMS_BINARY keeps OpenSSL from converting
    // line ends before hashing.
    const bool ok = cms != nullptr && CMS_verify(cms, nullptr, store, content, nullptr, CMS_BINARY) == 1;
    BIO_free(content);
    X509_STORE_free(store);
    CMS_ContentInfo_free(cms);
    return ok;
}

// The key and anchor are made once for the suite; each test gets its own device root, host and
// channel.
class SignTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_certificates = GateProcess::TemporaryFolder("xgate_sign");
        // The gate makes the key file; it is not asked for anything else.
        const GateProcess gate(s_certificates);
        // The gate process object is gone when this function returns, but its folder stays until
        // the suite ends. The key is therefore kept in memory and written into each test's root.
        s_keyFile = ReadAll(s_certificates + "/user.p12");
        s_anchorFile = s_certificates + "/ca.pem";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_certificates); }

    void SetUp() override {
        ASSERT_FALSE(s_keyFile.empty());
        root.write("Certs/user.p12", s_keyFile);
        channel = osl::ComPtr<osl::IUnknown>::Adopt(osl::activex_detail::CreateSecuredChannel())
                      .As<osl::ISecuredChannel>(osl::IID_ISecuredChannel);
        ASSERT_TRUE(channel);
        channel.As<osl::ISecuredChannelSetup>(osl::IID_ISecuredChannelSetup)->SetHost(&host);
    }

    std::u16string Sign(const std::u16string& certificate, const std::u16string& plain) {
        // An old text is in place, so an empty result shows that a refusal cleared it.
        std::u16string signature = u"old";
        // The length is passed in UTF-16 units, and S_OK is expected for refusals as well; those
        // show in the empty text and the error code.
        EXPECT_EQ(channel->Sign(u"0", certificate, plain, static_cast<std::int32_t>(plain.size()), u"", 3, &signature),
                  osl::S_OK);
        return signature;
    }
    std::int32_t LastError() {
        std::int32_t code = -1;
        channel->LastErrorCode(&code);
        return code;
    }

    static inline std::string s_certificates;
    static inline std::string s_keyFile;
    static inline std::string s_anchorFile;
    TempDeviceRoot root;
    TestHost host;
    // Declared last and so destroyed first, which releases the channel while the host and the root
    // still exist.
    osl::ComPtr<osl::ISecuredChannel> channel;
};

TEST_F(SignTest, ConsentAndPinGiveADetachedSignature) {
    const std::u16string signature = Sign(u"\\Certs\\user.p12", u"pay 100 to 42");
    ASSERT_FALSE(signature.empty());
    EXPECT_EQ(LastError(), 0);
    // The host was shown the certificate path and the very text to be signed.
    EXPECT_EQ(host.consentAsked, u"\\Certs\\user.p12|pay 100 to 42");
    EXPECT_TRUE(Verifies(std::string(signature.begin(), signature.end()), "pay 100 to 42", s_anchorFile));
    // One changed digit must break the signature, which shows that it covers the content and not
    // just the signer.
    EXPECT_FALSE(Verifies(std::string(signature.begin(), signature.end()), "pay 900 to 42", s_anchorFile));
}

TEST_F(SignTest, RefusalsGiveAnEmptyTextAndACode) {
    const struct {
        const char* what;
        bool consent;
        bool givesPin;
        std::u16string pin;
        std::u16string certificate;
        std::int32_t code;
        // Tells how far the call got: without consent or a usable key file the user must not be
        // asked for a PIN.
        bool pinAsked;
    } cases[] = {
        {"no consent", false, true, u"1234", u"\\Certs\\user.p12", osl::XG_E_SIGN_REFUSED, false},
        {"no PIN", true, false, u"", u"\\Certs\\user.p12", osl::XG_E_SIGN_REFUSED, true},
        {"wrong PIN", true, true, u"4321", u"\\Certs\\user.p12", osl::XG_E_SIGN_PIN, true},
        {"no file", true, true, u"1234", u"\\Certs\\none.p12", osl::XG_E_SIGN_KEY_FILE, false},
        {"out of the root", true, true, u"1234", u"\\..\\..\\etc\\passwd", osl::XG_E_SIGN_KEY_FILE, false},
    };
    for (const auto& c : cases) {
        host.consent = c.consent;
        host.givesPin = c.givesPin;
        host.pin = c.pin;
        // The host is shared by all the cases, so the mark of an earlier case must be cleared.
        host.pinAsked = false;
        EXPECT_TRUE(Sign(c.certificate, u"text").empty()) << c.what;
        // A path that climbs out of the root gets the same code as a missing file.
        EXPECT_EQ(LastError(), c.code) << c.what;
        EXPECT_EQ(host.pinAsked, c.pinAsked) << c.what;
    }
}

// A damaged key file gives the same code as a wrong PIN, so callers cannot tell the two apart by
// it.
TEST(Pkcs12, DamagedFilesAreRefused) {
    for (const std::string& bytes : {std::string(), std::string("\x30\x03\x02\x01\x03", 5), std::string(100, '\x30')})
        EXPECT_EQ(osl::activex_detail::CheckPkcs12(bytes, "1234"), osl::XG_E_SIGN_PIN);
}

}  // namespace
