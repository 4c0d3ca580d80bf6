// The pictures of the page shown. A picture the page names is read for its
// size from its header only; its pixels are decoded when it is first drawn,
// at the size it is drawn when that is smaller than its own (and again,
// larger, should it be drawn larger later). All decoded pictures of a page
// together stay within one budget, the image memory cap: a picture that
// does not fit is drawn as missing. Forget drops every picture when another
// page is shown.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "osl/activex/html_view.h"
#include "osl/types.h"

namespace osl::html_detail {

struct PictureSize {
    int width = 0;
    int height = 0;
};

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
    // The picture to draw at width x height: a bitmap at least that large
    // or at the picture's own size, stretched by the caller; null when it
    // cannot be had or does not fit the page's budget.
    HBITMAP ForDrawing(const std::string& url, int width, int height);
    // Pictures whose bytes were not there are asked for again.
    void ForgetMissing();
    // Drops every picture.
    void Forget();
    // The bytes the decoded pictures take.
    std::uint64_t DecodedBytes() const noexcept { return decodedBytes_; }

private:
    struct Picture {
        PictureSize size;           // its own
        bool usable = false;        // false: bytes missing or no picture
        bool bytesMissing = false;  // asked for again by ForgetMissing
        HBITMAP bitmap = nullptr;   // decoded, at decoded
        PictureSize decoded;
        bool overBudget = false;  // reported once
    };

    Picture& Find(const std::string& url);
    // Decodes the picture at target in place of what it held.
    void Decode(const std::string& url, Picture& picture, PictureSize target);
    void Release(Picture& picture);

    const HtmlResourceLoader& loader_;
    std::map<std::string, Picture> pictures_;
    std::uint64_t decodedBytes_ = 0;
};

}  // namespace osl::html_detail
