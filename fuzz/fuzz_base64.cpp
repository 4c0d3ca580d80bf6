// Arbitrary text decoded as Base64 (with and without a length), then the
// bytes encoded again: encoding what was decoded must give back the run.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ze_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so reading past the given length is caught.
    std::vector<char> text(data, data + size);
    Ze_Buffer buffer;
    long decoded = buffer.DecodeBase64(text.data(), static_cast<long>(size));
    if (decoded != buffer.GetLength())
        std::abort();

    std::vector<char> terminated(text);
    terminated.push_back('\0');
    Ze_Buffer untilZero;
    untilZero.DecodeBase64(terminated.data(), -1);

    std::vector<char> encoded(static_cast<std::size_t>(ze_base64_encodedlength(buffer.GetLength())) + 1);
    long written = ze_base64_encode(buffer, buffer.GetLength(), encoded.data());
    Ze_Buffer again;
    again.DecodeBase64(encoded.data(), written);
    if (again.GetLength() != buffer.GetLength() ||
        (buffer.GetLength() > 0 && std::memcmp(again, buffer, static_cast<std::size_t>(buffer.GetLength())) != 0)) {
        std::abort();
    }
    return 0;
}
