// Bytes as a PKCS#12 key file opened with the PIN "1234" (the seed's) and
// with a wrong one; the wrong PIN must never open it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cms_signer_internal.h"
#include "osl/activex/secured_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace osl::activex_detail;
    constexpr std::size_t kMaxInput = 16 * 1024;
    if (size > kMaxInput)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)CheckPkcs12(bytes, "1234");
    if (CheckPkcs12(bytes, "wrong PIN") == osl::XG_OK && CheckPkcs12(bytes, "another one") == osl::XG_OK)
        std::abort();
    return 0;
}
