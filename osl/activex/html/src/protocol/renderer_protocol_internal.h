// The messages between the program and the page renderer (one renderer
// process per browser control, over a Unix stream socket). Each message is
// a header of two 32-bit words in this machine's byte order, its kind and
// its payload's length, and then the payload. Numbers in a payload are
// 32-bit; a text is its length and its bytes. The program sends one request
// at a time and the renderer answers each with one reply; the picture a
// paint draws into is shared memory the program makes and hands over with
// the paint that first uses it.
//
// The renderer is not trusted: the program reads its replies with
// ParseReply, which bounds every length before anything is made of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "osl/activex/html_view.h"

namespace osl::renderer {

enum class Kind : std::uint32_t {
    // The program's requests.
    kLoad = 1,       // width, base address, page text (UTF-8)
    kResize = 2,     // width
    kResources = 3,  // count, then each resource's address and length; the bytes in shared memory
    kPaint = 4,      // picture width and height, whether its memory comes along, rectangle, scroll x and y
    kInput = 5,      // what, key or character, shift, a point of the page
    // The renderer's messages: ready once, first (nothing in it), then one
    // reply a request.
    kReady = 100,
    kLaidOut = 101,  // content width and height, whether shown as plain text, title, addresses it wants, focusables
    kPainted = 102,  // rectangle drawn, whether it is complete
    kActed = 103,    // what an input did: repaint, focus and its box, a link to follow, a form submitted
};

inline constexpr std::size_t kHeaderBytes = 8;
// What a reply may hold; the renderer keeps within these, and a reply past
// them is malformed.
inline constexpr std::size_t kMaxReplyBytes = 1u << 20;
inline constexpr std::size_t kMaxTitleBytes = 1024;
inline constexpr std::size_t kMaxUrlBytes = 8192;
inline constexpr std::size_t kMaxWantedUrls = 4096;
// The most links and fields a page's focus moves through, and the bytes a
// submitted form's names and values may have together (a form past them
// submits nothing).
inline constexpr int kMaxFocusables = 1 << 20;
inline constexpr std::size_t kMaxFormFields = 1u << 16;
inline constexpr std::size_t kMaxFormBytes = kMaxReplyBytes - (kMaxReplyBytes / 8);
// What a request may hold (a page), and one resource's most.
inline constexpr std::size_t kMaxRequestBytes = 256u << 20;
// The largest picture side.
inline constexpr int kMaxPictureSide = 16384;
// The largest content size, scroll position or point a message may name;
// the renderer clamps larger content sizes to it.
inline constexpr int kMaxScroll = 1 << 30;

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Rect&) const = default;
};

// ---- requests
struct LoadRequest {
    int width = 1;
    std::string baseUrl;
    std::string text;
};
struct ResizeRequest {
    int width = 1;
};
// The resources' bytes come back to back in the shared memory sent along
// with the message (renderer_resource_file_internal.h).
struct ResourcesRequest {
    struct Item {
        std::string url;
        std::uint64_t bytes = 0;
    };
    std::vector<Item> resources;
};
struct PaintRequest {
    int pictureWidth = 0;
    int pictureHeight = 0;
    bool newPicture = false;  // the picture's memory comes with this message
    Rect area;
    int scrollX = 0;
    int scrollY = 0;
};
// A user's input: a key pressed, a character typed, a tap at a point of
// the page, or the focus gone from the page (the window lost it).
enum class InputKind : std::uint32_t { kKey = 0, kChar = 1, kTap = 2, kBlur = 3 };
struct InputRequest {
    InputKind kind = InputKind::kKey;
    std::uint32_t code = 0;  // a virtual key, or a character (Unicode)
    bool shift = false;
    int x = 0;
    int y = 0;
};
using Request = std::variant<LoadRequest, ResizeRequest, ResourcesRequest, PaintRequest, InputRequest>;

// ---- replies
struct LaidOut {
    int contentWidth = 0;
    int contentHeight = 0;
    bool plainText = false;
    std::string title;
    std::vector<std::string> wanted;
    int focusables = 0;  // links and fields Tab moves through
};
struct Painted {
    Rect area;
    bool complete = true;
};
// What an input did (osl/activex/html_view.h).
using FocusKind = HtmlFocus;
using Submission = HtmlSubmission;
using Acted = HtmlInputResult;
using Reply = std::variant<LaidOut, Painted, Acted>;

// What a submission's fields weigh against kMaxFormBytes: their bytes and
// the lengths that frame them.
std::size_t FormBytes(const std::vector<std::pair<std::string, std::string>>& fields);

// Whole messages, header included.
std::string EncodeLoad(int width, std::string_view baseUrl, std::string_view text);
std::string EncodeResize(int width);
std::string EncodeResources(const std::vector<ResourcesRequest::Item>& resources);
std::string EncodePaint(const PaintRequest& paint);
std::string EncodeInput(const InputRequest& input);
std::string EncodeReply(const Reply& reply);
std::string EncodeReady();

// The payload of a message of `kind`; nothing (and the reason in *error)
// when the payload is not one of that kind within the bounds above.
std::optional<Request> ParseRequest(Kind kind, std::string_view payload, std::string* error);
std::optional<Reply> ParseReply(Kind kind, std::string_view payload, std::string* error);

// Whole messages out of a stream of bytes. A header whose length passes the
// bound is an error at once: nothing of that size is ever made.
class FrameReader {
public:
    explicit FrameReader(std::size_t maxPayload) : maxPayload_(maxPayload) {}
    void Append(std::string_view bytes) { buffer_.append(bytes); }
    enum class Status { kNeedMore, kFrame, kTooLong };
    // kFrame with the message's kind and payload (valid until the next
    // call); kTooLong when the next header passes the bound.
    Status Next(Kind& kind, std::string& payload);
    bool Empty() const noexcept { return buffer_.size() == consumed_; }

private:
    std::size_t maxPayload_;
    std::string buffer_;
    std::size_t consumed_ = 0;
};

// Whether bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

}  // namespace osl::renderer
