// Detached CMS signatures with the key and certificate of a PKCS#12 file.
#pragma once

#include <string>
#include <string_view>

namespace osl::activex_detail {

struct Signature {
    int error = 0;       // 0, or a channel error code
    std::string base64;  // the DER signature in Base64
};

// Opens pkcs12 (at most a few kilobytes of outside bytes) with pin: 0, or
// XG_E_SIGN_PIN when the file is damaged or the PIN does not open it, or
// when it holds no key with its certificate.
int CheckPkcs12(std::string_view pkcs12, const std::string& pin);

// The signature of data with the file's key (error as CheckPkcs12, or
// XG_E_SIGN_FAILED).
Signature SignDetached(std::string_view pkcs12, const std::string& pin, std::string_view data);

}  // namespace osl::activex_detail
