// The page's pictures: sizes from headers, pixels decoded when drawn at the
// drawn size's class, bytes shared by content, and the page's and the
// paint's budgets (see html_pictures_internal.h).
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "osl/activex/image_decoder.h"
#include "osl/gdi/gdi.h"
#include "osl/kernel/debug_output.h"
#include "view/html_pictures_internal.h"

namespace osl::html_detail {

namespace {

// Four bytes a pixel, widened before multiplying: 40000 x 40000 takes 6.4 billion bytes, more than
// 32 bits hold.
std::uint64_t PixelBytes(PictureSize size) {
    return static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height) * 4;
}

void Log(const std::string& text) {
    std::u16string wide;
    if (Utf8ToUtf16("HTML view: " + text + "\n", wide))
        OutputDebugStringW(wide.c_str());
}

// For a side of 1000 drawn at 200 the steps are 500 and 250; the next, 125, would no longer cover
// 200, so 250 is the answer. The side > 1 test ends the loop where halving 1 rounds up to 1 again.
// A side drawn larger than its own stays as it is.
int ClassSide(int own, int drawn) {
    int side = own;
    while (side > 1 && (side + 1) / 2 >= drawn)
        side = (side + 1) / 2;
    return side;
}

}  // namespace

PictureSize SizeClass(PictureSize own, int width, int height) {
    return PictureSize{ClassSide(own.width, width), ClassSide(own.height, height)};
}

PictureStore::~PictureStore() {
    Forget();
}

// Asks the loader once per address and keeps the outcome, failures included, so later calls are
// only a look-up.
PictureStore::Address& PictureStore::Find(const std::string& url) {
    const auto found = addresses_.find(url);
    if (found != addresses_.end())
        return found->second;
    Address& address = addresses_[url];
    const HtmlResourceBytes bytes = loader_ ? loader_(url) : HtmlResourceBytes();
    // Kept apart from bytes that hold no usable picture: ForgetMissing drops only the former, the
    // latter stay known as unusable until Forget.
    address.bytesMissing = !bytes;
    if (!bytes)
        return address;
    // A hash collision could only show one of the page's pictures for another.
    const ContentKey key{bytes->size(), std::hash<std::string_view>{}(*bytes)};
    const auto known = contents_.find(key);
    if (known != contents_.end()) {
        // Map nodes don't move when others are added, so this pointer holds until contents_ is
        // cleared.
        address.content = &known->second;
        return address;
    }
    const ImageLimits limits = DefaultImageLimits();
    const std::optional<ImageHeader> header = ReadImageHeader(bytes->data(), bytes->size());
    // A maxFileBytes of 0 means no bound on the file's length.
    const bool usable = header && (limits.maxFileBytes == 0 || bytes->size() <= limits.maxFileBytes) &&
                        ImageWithinLimits(header->width, header->height, limits);
    if (!usable)
        return address;
    Content& content = contents_[key];
    content.url = url;
    content.size = {header->width, header->height};
    address.content = &content;
    return address;
}

std::optional<PictureSize> PictureStore::Size(const std::string& url) {
    const Content* content = Find(url).content;
    return content && !content->broken ? std::optional<PictureSize>(content->size) : std::nullopt;
}

void PictureStore::BeginPaint(std::uint64_t pixels) {
    paintBudget_ = pixels;
    paintDecoded_ = 0;
    putOff_ = false;
}

PictureStore::Drawable PictureStore::ForDrawing(const std::string& url, int width, int height) {
    Content* content = Find(url).content;
    if (!content || content->broken || width <= 0 || height <= 0)
        return {};
    // Never less than what it was decoded at already.
    const PictureSize drawn = SizeClass(content->size, width, height);
    // Taken side by side: a copy of 250 x 100 wanted at 125 x 200 is decoded at 250 x 200, which
    // then serves both uses without decoding back and forth.
    const PictureSize wanted{std::max(drawn.width, content->decoded.width),
                             std::max(drawn.height, content->decoded.height)};
    if (content->bytesGone ||
        (content->bitmap && wanted.width == content->decoded.width && wanted.height == content->decoded.height))
        return {content->bitmap, false};
    const std::uint64_t budget = DefaultImageLimits().maxPixelBytes;
    // The picture's present copy is taken off because Decode replaces it; without a bitmap decoded
    // is 0 x 0 and takes off nothing.
    const std::uint64_t others = decodedBytes_ - PixelBytes(content->decoded);
    if (budget > 0 && others + PixelBytes(wanted) > budget) {
        // The flag only keeps the log to one line; the room is worked out anew at each call.
        if (!content->overBudget)
            Log("picture " + url + " left out: the page's pictures take the image memory cap");
        content->overBudget = true;
        return {content->bitmap, false};  // the smaller copy stretched, or missing
    }
    // Each paint decodes at least one picture, so that paints come to an end.
    if (paintDecoded_ > 0 && paintDecoded_ >= paintBudget_) {
        putOff_ = true;
        return {content->bitmap, true};
    }
    Decode(*content, wanted);
    return {content->bitmap, false};
}

void PictureStore::Decode(Content& content, PictureSize target) {
    const HtmlResourceBytes bytes = loader_ ? loader_(content.url) : HtmlResourceBytes();
    // Only a picture that has a copy is kept this way; without one, missing bytes go on to the
    // failure below and mark it broken.
    if (!bytes && content.bitmap) {
        content.bytesGone = true;
        return;
    }
    ImageDecodeReport report;
    HBITMAP decoded = bytes ? DecodeImageScaled(bytes->data(), bytes->size(), RGB(255, 255, 255), DefaultImageLimits(),
                                                target.width, target.height, &report)
                            : nullptr;
    ++decodes_;
    // Counts at least one pixel even for a failed decode, so ForDrawing sees that this paint has
    // had its first.
    paintDecoded_ += static_cast<std::uint64_t>(std::max(report.decodedWidth, 1)) *
                     static_cast<std::uint64_t>(std::max(report.decodedHeight, 1));
    // Has to come before decoded is overwritten, since Release takes the old copy's bytes off the
    // total by that size.
    Release(content);
    if (!decoded) {
        Log("picture " + content.url + " could not be decoded");
        content.broken = true;
        return;
    }
    content.bitmap = decoded;
    content.decoded = target;
    decodedBytes_ += PixelBytes(target);
}

// Does nothing harmful when called twice. A bitmap handed out by ForDrawing belongs to the store
// and is gone after this.
void PictureStore::Release(Content& content) {
    if (content.bitmap) {
        DeleteObject(content.bitmap);
        decodedBytes_ -= PixelBytes(content.decoded);
    }
    content.bitmap = nullptr;
    content.decoded = {};
}

// Looks only at what is known already and never calls the loader; an address not met yet gives
// false.
bool PictureStore::Decoded(const std::string& url) const {
    const auto found = addresses_.find(url);
    if (found == addresses_.end() || found->second.content == nullptr)
        return false;
    const Content& content = *found->second.content;
    return content.bitmap != nullptr || content.broken;
}

void PictureStore::ForgetMissing() {
    // These entries have no content, so erasing them leaves every picture in contents_ untouched.
    std::erase_if(addresses_, [](const auto& entry) { return entry.second.bytesMissing; });
}

void PictureStore::Forget() {
    // Content doesn't delete its bitmap itself, so each is released before the map is cleared;
    // this also brings decodedBytes_ back to 0.
    for (auto& [key, content] : contents_)
        Release(content);
    addresses_.clear();
    contents_.clear();
}

}  // namespace osl::html_detail
