// The decompressor's call: the caller's read callback fills its work buffer
// until it answers 0; the bytes gathered are decoded within the layer's
// limits and the record's own largest width and height.
#include <algorithm>
#include <vector>

#include "osl/activex/image_decoder.h"
#include "osl/gdi/gdi.h"

namespace osl {

HRESULT DecompressImage(ImageDecompressRequest* request) {
    if (!request || !request->buffer || request->bufferSize == 0 || !request->read || !request->bitmapOut)
        return E_INVALIDARG;
    *request->bitmapOut = nullptr;
    ImageLimits limits = DefaultImageLimits();
    limits.maxWidth = request->maxWidth;
    limits.maxHeight = request->maxHeight;

    std::vector<std::uint8_t> bytes;
    for (;;) {
        const DWORD got = request->read(request->buffer, request->bufferSize, request->userValue);
        if (got == 0)
            break;
        const DWORD taken = std::min(got, request->bufferSize);
        if (limits.maxFileBytes > 0 && bytes.size() + taken > limits.maxFileBytes)
            return E_FAIL;
        bytes.insert(bytes.end(), request->buffer, request->buffer + taken);
        request->bufferBytes = taken;
    }

    const COLORREF background = request->dc ? GetBkColor(request->dc) : RGB(255, 255, 255);
    HBITMAP bitmap = DecodeImage(bytes.data(), bytes.size(), background, limits);
    if (!bitmap)
        return E_FAIL;
    *request->bitmapOut = bitmap;
    if (request->progress)
        request->progress(bitmap, TRUE, request->userValue);
    return S_OK;
}

}  // namespace osl
