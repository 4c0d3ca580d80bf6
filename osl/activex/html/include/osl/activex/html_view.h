// The HTML view: a page laid out by litehtml and painted through a device
// context, with the fonts of the drawing layer (so every script the screen
// shows, Korean included, shows in pages too) and pictures through the
// decompressor. What the page refers to (pictures, style sheets) is fetched
// through the owner's loader. A page that cannot be laid out shows as plain
// text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "osl/types.h"

namespace osl {

// The most bytes of a page the view reads (the rest is cut); a page's
// reply need not be longer.
inline constexpr std::size_t kHtmlPageBytes = 8u << 20;

// A resource's bytes, or nothing. Copies share the bytes: a loader whose
// bytes lie elsewhere (a mapped file, say) hands them out with what keeps
// them there, never copied; a loader may also give a string of its own.
class HtmlResourceBytes {
public:
    HtmlResourceBytes() = default;
    HtmlResourceBytes(std::nullopt_t) {}
    HtmlResourceBytes(std::string bytes) {
        auto owned = std::make_shared<const std::string>(std::move(bytes));
        bytes_ = *owned;
        keeper_ = std::move(owned);
    }
    HtmlResourceBytes(std::optional<std::string> bytes) {
        if (bytes)
            *this = HtmlResourceBytes(std::move(*bytes));
    }
    // Bytes that stay where they are while keeper is held.
    HtmlResourceBytes(std::shared_ptr<const void> keeper, std::string_view bytes)
        : keeper_(std::move(keeper)), bytes_(bytes) {}

    explicit operator bool() const noexcept { return keeper_ != nullptr; }
    const std::string_view& operator*() const noexcept { return bytes_; }
    const std::string_view* operator->() const noexcept { return &bytes_; }

private:
    std::shared_ptr<const void> keeper_;
    std::string_view bytes_;
};

// The bytes of a resolved URL, or nothing when they cannot be had.
using HtmlResourceLoader = std::function<HtmlResourceBytes(const std::string& url)>;

// A reference resolved against the page's address by the rules of generic
// URI syntax: absolute references stand, "//host/..." takes the page's
// scheme, "/..." its scheme and host, anything else the page's folder; "."
// and ".." steps are taken. A reference that starts with "#" or is empty
// gives the page's address. The white space around the reference goes (tabs
// and line breaks inside too), the scheme is lower case, and bytes a URI
// may not hold (a space, quotes, '\', '|', bytes past ASCII) are
// percent-encoded, but in a file: address, whose path the device reads as
// written.
std::string ResolveUrl(std::string_view base, std::string_view reference);

// What one page may cost. The defaults show ordinary pages whole (an
// article of 2 MB, a list of 20 000 items, a 1 MB <pre>); a page past them
// is cut, and ends with a line saying so.
struct HtmlPageLimits {
    // Elements, words, spaces and table cells (a cell weighs four).
    std::size_t nodes = 1'000'000;
    // Bytes of page text read.
    std::size_t bytes = kHtmlPageBytes;
    // Bytes of style text, the page's own and the sheets it fetches.
    std::size_t styleBytes = 1u << 20;
    // Elements nested deeper are left out (their text shows).
    int depth = 256;
    // Bytes of one word; a longer word is cut.
    std::size_t wordBytes = 4096;
};

// What a page's focus is on, which says what its keys do.
enum class HtmlFocus : std::uint32_t { kNone = 0, kLink, kText, kTextArea, kSelect, kToggle, kButton };

// A form submitted by the user: the action (resolved against the page), its
// method and the form data set in order, names and values in UTF-8.
struct HtmlSubmission {
    std::string action;
    bool post = false;
    std::vector<std::pair<std::string, std::string>> fields;
};

// What a user's input did to the page.
struct HtmlInputResult {
    bool changed = false;  // the page looks otherwise: paint it again
    int focus = -1;        // the focused link or field (Tab's order), -1 for none
    HtmlFocus focusKind = HtmlFocus::kNone;
    bool reveal = false;  // the focus moved: its box should be shown
    int boxTop = 0;       // the focused box's top and bottom on the page
    int boxBottom = 0;
    std::string link;  // a link the user followed (resolved), or empty
    std::optional<HtmlSubmission> submission;
};

class HtmlView {
public:
    explicit HtmlView(HtmlResourceLoader loader, HtmlPageLimits limits = {});
    ~HtmlView();
    HtmlView(const HtmlView&) = delete;
    HtmlView& operator=(const HtmlView&) = delete;

    // Loads a page (UTF-8) and lays it out `width` pixels wide. What one page
    // may cost is bounded: elements nested deeper than a page may go are left
    // out (their text shows), and a page of more elements, words or table
    // cells than a page may have is cut where it runs over.
    void Load(std::string_view html, std::string baseUrl, int width);
    // Shows text as it stands, in a fixed-pitch font.
    void LoadPlainText(std::string_view text, std::string baseUrl, int width);
    // Lays the page out again at another width.
    void Layout(int width);
    // Resources the page refers to arrived since it was shown (the loader
    // now has their bytes). The page is laid out again only when one of
    // them changes a box: a style sheet that gives it other style than it
    // had has the page styled again from its text (which is not parsed
    // again); a picture has it laid out again only when a box is sized by
    // the picture (an <img> without a stated width and height, a list
    // marker) and the picture's size is not the one the layout took. A
    // picture that failed or cannot be decoded, one whose boxes the page
    // sizes, and a sheet that failed or holds no rule change no box: they
    // only show when the page is painted.
    void ResourcesArrived(const std::vector<std::string>& urls, int width);
    // How many times the page loaded last has been laid out.
    int Layouts() const;
    // Whether the page would paint as the last paint did, over the same
    // area at the same scroll: that paint drew everything, and since then
    // nothing was laid out and no picture it reached a box of arrived.
    bool LooksAsLastPainted() const;
    // Drops the pictures of the page loaded so far (another page is about
    // to be shown); a page loaded again keeps its pictures.
    void ForgetPictures();
    // Whether the picture at url is decoded (or cannot be): the loader's
    // bytes of it are needed again only to decode it larger, and without
    // them what was decoded is stretched.
    bool PictureDecoded(const std::string& url) const;

    int ContentWidth() const;
    int ContentHeight() const;
    const std::string& Title() const;
    const std::string& BaseUrl() const;
    bool ShowsPlainText() const;

    // Paints the page, scrolled by (scrollX, scrollY), into `area` of the DC;
    // the background outside the page is white. Pictures are decoded as a
    // paint first shows them, within the paint's picture budget; those past
    // it show as light boxes and the answer is false: paint it again (soon)
    // and later paints finish them. True when everything of the area is
    // drawn. Pictures outside the area are never decoded.
    bool Paint(HDC dc, const RECT& area, int scrollX, int scrollY);
    // The pixels of pictures (at the sizes they are decoded at) one paint
    // may decode before it puts the rest off; a paint always decodes at
    // least one picture.
    void SetPictureBudget(std::uint64_t pixels);

    // The resolved address of the link at a point of the page, or empty.
    std::string LinkAt(int x, int y) const;

    // The user's input. The page's links and form fields (text, password,
    // check box, radio button, buttons, drop-down list, text area) take
    // the focus in document order; typed text, checks and choices are kept
    // while the page is shown, even when it is laid out or styled again.
    // A key is a virtual key (osl/ui/keys.h): Tab moves the focus (back
    // with shift; past either end it leaves the page), Return follows the
    // focused link or activates the focused field (a text field submits its
    // form), Space checks or presses; editing keys edit the focused field.
    // A key the focused thing does not take leaves the result unchanged.
    HtmlInputResult KeyDown(int key, bool shift);
    // A character typed into the focused text field.
    HtmlInputResult Character(char32_t character);
    // A tap at a point of the page: focuses and activates what is there.
    HtmlInputResult Tap(int x, int y);
    // The focus leaves the page (its window lost it).
    HtmlInputResult Blur();
    // How many links and fields the focus moves through.
    int Focusables() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace osl
