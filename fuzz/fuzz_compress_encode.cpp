// Arbitrary bytes through the container encoder and through the reference
// encoder it must match (the tree encoder as first written, comparing the
// window byte by byte): any difference in the matches chosen, and so in the
// bytes written, aborts. Inputs the encoder leaves as they are must come
// back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "compress_reference_encoder.h"
#include "ze_compress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ze_Buffer in(data, static_cast<long>(size));
    if (static_cast<long>(size) < ze_compress::kMinContainer || Ze_Compress::IsCompressBuffer(in))
        return 0;
    Ze_Compress z;
    Ze_Buffer out;
    z.Encode(in, out);
    const auto reference = std::make_unique<ze_compress_reference::ReferenceEncoder>();
    ze_compress_reference::Bytes expected = reference->Encode(ze_compress_reference::Bytes(data, data + size));
    if (static_cast<long>(expected.size()) < ze_compress::kMinContainer)
        expected.assign(data, data + size);  // too short a container: the input is kept
    const unsigned char* written = out;
    if (out.GetLength() != static_cast<long>(expected.size()) ||
        std::memcmp(written, expected.data(), expected.size()) != 0)
        std::abort();
    return 0;
}
