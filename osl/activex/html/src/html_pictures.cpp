// The page's pictures: sizes from headers, pixels decoded when drawn at the
// drawn size, and the page's budget (see html_pictures_internal.h).
#include <algorithm>
#include <string>

#include "html_pictures_internal.h"
#include "osl/activex/image_decoder.h"
#include "osl/gdi/bitmap_pixels.h"
#include "osl/gdi/gdi.h"
#include "osl/kernel/debug_output.h"

namespace osl::html_detail {

namespace {

// Widening each side before multiplying keeps the product out of int range trouble: 40000 x 40000
// gives 6,400,000,000. An undecoded picture, 0 x 0, counts as 0.
std::uint64_t PixelBytes(PictureSize size) {
    return static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height) * 4;
}

void Log(const std::string& text) {
    std::u16string wide;
    if (Utf8ToUtf16("HTML view: " + text + "\n", wide))
        OutputDebugStringW(wide.c_str());
}

// A copy of source at width x height.
HBITMAP Scaled(HBITMAP source, PictureSize from, PictureSize to) {
    HBITMAP target = CreateBitmapWithPixels(to.width, to.height, [](std::uint8_t*, std::size_t) { return true; });
    if (!target)
        return nullptr;
    HDC read = CreateCompatibleDC(nullptr);
    HDC write = CreateCompatibleDC(nullptr);
    HGDIOBJ oldRead = SelectObject(read, source);
    HGDIOBJ oldWrite = SelectObject(write, target);
    StretchBlt(write, 0, 0, to.width, to.height, read, 0, 0, from.width, from.height, SRCCOPY);
    // The old objects go back before the contexts are deleted, so neither bitmap is still selected
    // when Decode deletes the source or keeps the copy.
    SelectObject(write, oldWrite);
    SelectObject(read, oldRead);
    DeleteDC(write);
    DeleteDC(read);
    return target;
}

}  // namespace

PictureStore::~PictureStore() {
    Forget();
}

// The entry is made before the loader is asked, so a failure is remembered too and the loader is
// not asked again on each call. References into the map stay valid when other pictures are added.
PictureStore::Picture& PictureStore::Find(const std::string& url) {
    const auto found = pictures_.find(url);
    if (found != pictures_.end())
        return found->second;
    Picture& picture = pictures_[url];
    const std::optional<std::string> bytes = loader_ ? loader_(url) : std::nullopt;
    picture.bytesMissing = !bytes;
    if (!bytes)
        return picture;
    const ImageLimits limits = DefaultImageLimits();
    const std::optional<ImageHeader> header = ReadImageHeader(bytes->data(), bytes->size());
    // A maxFileBytes of 0 means no bound on the file's size.
    picture.usable = header && (limits.maxFileBytes == 0 || bytes->size() <= limits.maxFileBytes) &&
                     ImageWithinLimits(header->width, header->height, limits);
    if (picture.usable)
        picture.size = {header->width, header->height};
    return picture;
}

std::optional<PictureSize> PictureStore::Size(const std::string& url) {
    const Picture& picture = Find(url);
    return picture.usable ? std::optional<PictureSize>(picture.size) : std::nullopt;
}

HBITMAP PictureStore::ForDrawing(const std::string& url, int width, int height) {
    Picture& picture = Find(url);
    if (!picture.usable || width <= 0 || height <= 0)
        return nullptr;
    // Never more than the picture's own pixels, never less than what it
    // was decoded at already.
    const PictureSize wanted{std::max(std::min(width, picture.size.width), picture.decoded.width),
                             std::max(std::min(height, picture.size.height), picture.decoded.height)};
    // A picture of 800 x 600 decoded at 200 x 150 and drawn at 400 x 100 wants 400 x 150; drawn at
    // 100 x 100 it wants 200 x 150 and the bitmap is reused.
    if (picture.bitmap && wanted.width == picture.decoded.width && wanted.height == picture.decoded.height)
        return picture.bitmap;
    const std::uint64_t budget = DefaultImageLimits().maxPixelBytes;
    // This picture's present copy is not counted, since Decode replaces it.
    const std::uint64_t others = decodedBytes_ - PixelBytes(picture.decoded);
    if (others + PixelBytes(wanted) > budget) {
        if (!picture.overBudget)
            Log("picture " + url + " left out: the page's pictures take the image memory cap");
        picture.overBudget = true;
        return picture.bitmap;  // the smaller copy stretched, or missing
    }
    Decode(url, picture, wanted);
    return picture.bitmap;
}

void PictureStore::Decode(const std::string& url, Picture& picture, PictureSize target) {
    // The encoded bytes are not kept after Find, so the loader gives them again for each decoding.
    const std::optional<std::string> bytes = loader_ ? loader_(url) : std::nullopt;
    HBITMAP full =
        bytes ? DecodeImage(bytes->data(), bytes->size(), RGB(255, 255, 255), DefaultImageLimits()) : nullptr;
    if (!full) {
        Log("picture " + url + " could not be decoded");
        // With usable false, Size and ForDrawing give nothing from now on. ForgetMissing does not
        // bring the picture back, as bytesMissing stays false; only Forget does.
        Release(picture);
        picture.usable = false;
        return;
    }
    const bool whole = target.width == picture.size.width && target.height == picture.size.height;
    // Exactly one bitmap is left to own: the full one as it is, or the scaled copy, with the full
    // one deleted.
    HBITMAP kept = whole ? full : Scaled(full, picture.size, target);
    if (!whole)
        DeleteObject(full);
    // Must come before the new fields are set, because Release takes the old size off
    // decodedBytes_. If scaling failed, the picture stays usable without a bitmap and the next
    // drawing tries again.
    Release(picture);
    if (!kept)
        return;
    picture.bitmap = kept;
    picture.decoded = target;
    decodedBytes_ += PixelBytes(target);
}

void PictureStore::Release(Picture& picture) {
    if (picture.bitmap) {
        DeleteObject(picture.bitmap);
        decodedBytes_ -= PixelBytes(picture.decoded);
    }
    picture.bitmap = nullptr;
    picture.decoded = {};
}

void PictureStore::ForgetMissing() {
    // These entries hold no bitmap, since ForDrawing returns before Decode when a picture is not
    // usable, so they can be erased without Release.
    std::erase_if(pictures_, [](const auto& entry) { return entry.second.bytesMissing; });
}

void PictureStore::Forget() {
    // A Picture does not delete its bitmap itself, so clearing the map alone would leak them and
    // leave decodedBytes_ too high.
    for (auto& [url, picture] : pictures_)
        Release(picture);
    pictures_.clear();
}

}  // namespace osl::html_detail
