// PKCS#12 opening and detached CMS signing over libcrypto.
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

#include "cms_signer_internal.h"
#include "osl/activex/secured_channel.h"
#include "wire_text_internal.h"

namespace osl::activex_detail {

namespace {
// Opens a PKCS#12 file with its PIN and signs data with the key inside. Both entry points go
// through Open, which fills a KeyPair: CheckPkcs12 stops there, while SignDetached hands the pair
// to CMS_sign and returns the DER result as Base64. No state outlives a call, so the file is
// opened anew for each signature.
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct Pkcs12Free {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};
struct CmsFree {
    void operator()(CMS_ContentInfo* c) const { CMS_ContentInfo_free(c); }
};
using Bio = std::unique_ptr<BIO, BioFree>;

struct KeyPair {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, &EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> certificate{nullptr, &X509_free};
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> chain{nullptr, [](STACK_OF(X509) * s) {
                                                                         sk_X509_pop_free(s, X509_free);
                                                                     }};
};

int Open(std::string_view pkcs12, const std::string& pin, KeyPair& pair) {
    // The length goes on as an int, and BIO_new_mem_buf takes a negative one to mean a
    // zero-terminated text.
    if (pkcs12.empty() || pkcs12.size() > static_cast<std::size_t>(INT32_MAX))
        return XG_E_SIGN_PIN;
    const Bio in(BIO_new_mem_buf(pkcs12.data(), static_cast<int>(pkcs12.size())));
    const std::unique_ptr<PKCS12, Pkcs12Free> file(in ? d2i_PKCS12_bio(in.get(), nullptr) : nullptr);
    if (!file || PKCS12_verify_mac(file.get(), pin.c_str(), static_cast<int>(pin.size())) != 1)
        return XG_E_SIGN_PIN;
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    const int parsed = PKCS12_parse(file.get(), pin.c_str(), &key, &certificate, &chain);
    // Ownership is taken before the result is looked at, so that both returns below free whatever
    // was handed out.
    pair.key.reset(key);
    pair.certificate.reset(certificate);
    pair.chain.reset(chain);
    // PKCS12_parse can succeed and still leave the key or the certificate null, so both are tested
    // apart from its result.
    if (parsed != 1 || !pair.key || !pair.certificate || X509_check_private_key(certificate, key) != 1)
        return XG_E_SIGN_PIN;
    return XG_OK;
}
}  // namespace

int CheckPkcs12(std::string_view pkcs12, const std::string& pin) {
    KeyPair pair;
    return Open(pkcs12, pin, pair);
}

Signature SignDetached(std::string_view pkcs12, const std::string& pin, std::string_view data) {
    Signature signature;
    KeyPair pair;
    signature.error = Open(pkcs12, pin, pair);
    if (signature.error != XG_OK)
        return signature;
    const Bio in(BIO_new_mem_buf(data.data(), static_cast<int>(data.size())));
    // CMS_DETACHED leaves the data out of the result; CMS_BINARY signs the bytes as they are,
    // without translating line ends.
    const std::unique_ptr<CMS_ContentInfo, CmsFree> cms(
        in ? CMS_sign(pair.certificate.get(), pair.key.get(), pair.chain.get(), in.get(), CMS_DETACHED | CMS_BINARY)
           : nullptr);
    const Bio out(BIO_new(BIO_s_mem()));
    char* bytes = nullptr;
    long length = 0;
    if (!cms || !out || i2d_CMS_bio(out.get(), cms.get()) != 1 || (length = BIO_get_mem_data(out.get(), &bytes)) <= 0) {
        signature.error = XG_E_SIGN_FAILED;
        return signature;
    }
    // bytes points into the memory of out, so the Base64 copy is made while out still lives.
    signature.base64 = Base64Encode(std::string_view(bytes, static_cast<std::size_t>(length)));
    return signature;
}

}  // namespace osl::activex_detail
