// The pictures of the page shown. A picture the page names is read for its
// size from its header only; its pixels are decoded when it is first drawn,
// at the size class of the size it is drawn at: its own size halved while
// that still covers the drawn size, so a picture drawn smaller is never
// decoded whole and sizes near each other share one decode. It is decoded
// again only for a larger class. Addresses that give the same bytes share
// one picture. All decoded pictures of a page together stay within the
// image memory cap: a picture that does not fit is drawn as missing.
//
// A paint decodes within a budget of pixels: once a paint has decoded that
// many, the pictures it still meets are put off (drawn as placeholders, or
// with the smaller copy they have) and the paint is told to come again.
// Forget drops every picture when another page is shown. A picture whose
// bytes the loader no longer has keeps what it was decoded at, stretched.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "osl/activex/html_view.h"
#include "osl/types.h"

namespace osl::html_detail {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The size a picture of its own size `own` is decoded at to be drawn at
// width x height: on each side its own length halved (rounding up) as long
// as the half still covers the drawn length; never above its own.
PictureSize SizeClass(PictureSize own, int width, int height);

class PictureStore {
public:
    // The loader gives a picture's bytes (whenever they are needed again).
    explicit PictureStore(const HtmlResourceLoader& loader) : loader_(loader) {}
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The picture's own size; nothing while its bytes are not there, or
    // when they hold no picture within the limits of one picture.
    std::optional<PictureSize> Size(const std::string& url);

    struct Drawable {
        HBITMAP bitmap = nullptr;  // to be stretched to the drawn size; null: nothing to draw
        bool waiting = false;      // a decode was put off: this paint's budget is spent
    };
    // The picture to draw at width x height: a bitmap of its size class, or
    // the smaller copy it has while a decode waits or does not fit the
    // page's budget; no bitmap when it cannot be had.
    Drawable ForDrawing(const std::string& url, int width, int height);

    // A paint begins that may decode `pixels` (of the sizes the decoder
    // reads at) before it puts pictures off. Until the first, nothing is
    // put off.
    void BeginPaint(std::uint64_t pixels);
    // Whether the paint since BeginPaint put a picture off.
    bool PutOff() const noexcept { return putOff_; }

    // Whether the address's picture is decoded, or cannot be.
    bool Decoded(const std::string& url) const;
    // Pictures whose bytes were not there are asked for again.
    void ForgetMissing();
    // Drops every picture.
    void Forget();
    // The bytes the decoded pictures take.
    std::uint64_t DecodedBytes() const noexcept { return decodedBytes_; }
    // How many decodes were made since the store was made.
    std::uint64_t Decodes() const noexcept { return decodes_; }

private:
    // The bytes of one picture, shared by every address that gives them.
    struct Content {
        std::string url;   // an address that gives the bytes
        PictureSize size;  // its own
        bool broken = false;
        HBITMAP bitmap = nullptr;  // decoded, at decoded
        PictureSize decoded;
        bool overBudget = false;  // reported once
        bool bytesGone = false;   // the loader let them go: no more decodes
    };
    // Bytes told apart by their length and a hash of them.
    using ContentKey = std::pair<std::size_t, std::size_t>;
    struct Address {
        bool bytesMissing = false;   // asked for again by ForgetMissing
        Content* content = nullptr;  // null: no picture within the limits
    };

    Address& Find(const std::string& url);
    // Decodes the content at target in place of what it held.
    void Decode(Content& content, PictureSize target);
    void Release(Content& content);

    const HtmlResourceLoader& loader_;
    std::map<std::string, Address> addresses_;
    std::map<ContentKey, Content> contents_;
    std::uint64_t decodedBytes_ = 0;
    std::uint64_t decodes_ = 0;
    std::uint64_t paintBudget_ = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t paintDecoded_ = 0;
    bool putOff_ = false;
};

}  // namespace osl::html_detail
