// Writing and reading the messages between the program and the page
// renderer, every length checked against what is left and the bounds of
// the message's kind.
#include <cstring>
#include <type_traits>

#include "protocol/renderer_protocol_internal.h"

namespace osl::renderer {

namespace {

// Builds one message in out_: the constructor leaves room for the header, each call appends to the
// payload, and Done fills the header in once the payload's length is known. The order of the calls
// is the wire format, so it must match the order of reads in ParseRequest or ParseReply.
class Writer {
public:
    explicit Writer(Kind kind) : kind_(kind) { out_.resize(kHeaderBytes); }
    Writer& U32(std::uint32_t value) {
        char bytes[4];
        std::memcpy(bytes, &value, sizeof bytes);
        out_.append(bytes, sizeof bytes);
        return *this;
    }
    // The cast keeps the bits, so -1 travels as 0xFFFFFFFF and Reader::I32 turns it back into -1.
    Writer& I32(int value) { return U32(static_cast<std::uint32_t>(value)); }
    Writer& Text(std::string_view text) {
        U32(static_cast<std::uint32_t>(text.size()));
        out_.append(text);
        return *this;
    }
    // Ends the message and moves the buffer out, so a Writer serves for one message. The length
    // leaves the header out: EncodeResize(800) gives 12 bytes, the words 2 (kind), 4 (length) and
    // 800.
    std::string Done() {
        const auto kind = static_cast<std::uint32_t>(kind_);
        const auto length = static_cast<std::uint32_t>(out_.size() - kHeaderBytes);
        std::memcpy(out_.data(), &kind, 4);
        std::memcpy(out_.data() + 4, &length, 4);
        return std::move(out_);
    }

private:
    Kind kind_;
    std::string out_;
};

// Reads a payload front to back; the first shortfall or bound passed makes
// it fail, with the reason kept.
class Reader {
public:
    explicit Reader(std::string_view payload) : rest_(payload) {}
    bool Ok() const noexcept { return error_.empty(); }
    const std::string& Error() const noexcept { return error_; }
    // Keeps the first reason, since later failures usually follow from it. An empty error_ is what
    // Ok() takes for success, so a reason must have text.
    void Fail(std::string reason) {
        if (error_.empty())
            error_ = std::move(reason);
    }
    // On a shortfall it records the failure and returns 0 without moving on, so callers can read a
    // whole message straight through and ask once at the end. memcpy is used because a number may
    // lie at any alignment within the payload.
    std::uint32_t U32(const char* what) {
        if (rest_.size() < 4) {
            Fail(std::string(what) + " is cut short");
            return 0;
        }
        std::uint32_t value;
        std::memcpy(&value, rest_.data(), 4);
        rest_.remove_prefix(4);
        return value;
    }
    int I32(const char* what) { return static_cast<int>(U32(what)); }
    // A number within [low, high].
    int Within(const char* what, int low, int high) {
        const int value = I32(what);
        // An out-of-range value is still returned after the failure is noted, so nothing may rely
        // on it before Ok() or Finish has been asked.
        if (Ok() && (value < low || value > high))
            Fail(std::string(what) + " " + std::to_string(value) + " is out of range");
        return value;
    }
    bool Flag(const char* what) { return Within(what, 0, 1) != 0; }
    // The length is held against the field's bound and then against the bytes left, both before a
    // string of that size is made. `what` only names the field in the reason.
    std::string Text(const char* what, std::size_t most, bool utf8) {
        const std::uint32_t length = U32(what);
        if (!Ok())
            return {};
        if (length > most) {
            Fail(std::string(what) + " of " + std::to_string(length) + " bytes passes its bound");
            return {};
        }
        // Without this check substr would quietly give a shorter text, and remove_prefix past the
        // end is undefined.
        if (length > rest_.size()) {
            Fail(std::string(what) + " is cut short");
            return {};
        }
        std::string text(rest_.substr(0, length));
        rest_.remove_prefix(length);
        if (utf8 && !IsUtf8(text))
            Fail(std::string(what) + " is not UTF-8");
        return text;
    }
    // A count of items of at least `itemBytes` each, within `most`.
    std::size_t Count(const char* what, std::size_t most, std::size_t itemBytes) {
        const std::uint32_t count = U32(what);
        // Dividing what is left, rather than multiplying the count, cannot overflow. With 20 bytes
        // left and items of at least 8, a count of 3 fails because 20 / 8 is 2. A failure gives 0,
        // so the caller's loop does not run.
        if (Ok() && (count > most || count > rest_.size() / itemBytes))
            Fail(std::string(what) + " " + std::to_string(count) + " passes its bound");
        return Ok() ? count : 0;
    }
    // Each far edge takes the near edge as its low bound, so a rectangle that passes may be empty
    // but not inverted. The edges are held to the largest picture side only; a caller that knows
    // the real picture must compare with it too.
    Rect Area(const char* what) {
        Rect r;
        r.left = Within(what, 0, kMaxPictureSide);
        r.top = Within(what, 0, kMaxPictureSide);
        r.right = Within(what, r.left, kMaxPictureSide);
        r.bottom = Within(what, r.top, kMaxPictureSide);
        return r;
    }
    // The payload must be used up.
    bool End() {
        if (Ok() && !rest_.empty())
            Fail(std::to_string(rest_.size()) + " bytes follow the message");
        return Ok();
    }

private:
    std::string_view rest_;
    std::string error_;
};

// The one place where a parsed value is let out: only when no read failed and the payload is used
// up. That is why the parsers may fill their structs, even enums, from reads that have already
// failed. *error is left alone on success, and error may be null.
template <class T>
std::optional<T> Finish(Reader& in, T value, std::string* error) {
    if (in.End())
        return value;
    if (error != nullptr)
        *error = in.Error();
    return std::nullopt;
}

}  // namespace

// Decodes each sequence to its code point and checks the result, so overlong forms, surrogates and
// values past 0x10FFFF are refused along with broken sequences. No bytes at all count as
// well-formed.
bool IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        char32_t cp = 0;
        char32_t least = 0;
        // The lead byte's high bits give the number of continuation bytes, the first bits of the
        // code point and the least value that needs that length. For E2 82 AC, extra is 2 and cp
        // goes from 0x2 to 0x82 to 0x20AC. A stray continuation byte or a lead of 0xF8 and up
        // matches no case.
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // What is left counts the lead byte too, so it must be more than extra; this keeps the
        // loop below within the view.
        if (bytes.size() - i <= extra)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // The comparison with least catches overlong forms: C0 80 decodes to 0, which is below
        // 0x80.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// The 8 is the two 4-byte lengths Writer::Text puts before a name and its value, so one field "a"
// = "bc" weighs 11. ParseReply adds up the same sum against kMaxFormBytes, and the two must stay
// alike.
std::size_t FormBytes(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::size_t bytes = 0;
    for (const auto& [name, value] : fields)
        bytes += 8 + name.size() + value.size();
    return bytes;
}

std::string EncodeLoad(int width, std::string_view baseUrl, std::string_view text) {
    return Writer(Kind::kLoad).I32(width).Text(baseUrl).Text(text).Done();
}

std::string EncodeResize(int width) {
    return Writer(Kind::kResize).I32(width).Done();
}

std::string EncodeResources(const std::vector<ResourcesRequest::Item>& resources) {
    Writer out(Kind::kResources);
    out.U32(static_cast<std::uint32_t>(resources.size()));
    // An item takes at least 8 bytes, the address's length word and the resource's length, which
    // is the item size ParseRequest gives to Count.
    for (const auto& [url, bytes] : resources)
        out.Text(url).U32(static_cast<std::uint32_t>(bytes));
    return out.Done();
}

// Always a payload of nine words, 36 bytes. The flag goes as exactly 0 or 1, since Reader::Flag
// refuses other values.
std::string EncodePaint(const PaintRequest& paint) {
    return Writer(Kind::kPaint)
        .I32(paint.pictureWidth)
        .I32(paint.pictureHeight)
        .I32(paint.newPicture ? 1 : 0)
        .I32(paint.area.left)
        .I32(paint.area.top)
        .I32(paint.area.right)
        .I32(paint.area.bottom)
        .I32(paint.scrollX)
        .I32(paint.scrollY)
        .Done();
}

std::string EncodeInput(const InputRequest& input) {
    return Writer(Kind::kInput)
        .U32(static_cast<std::uint32_t>(input.kind))
        .U32(input.code)
        .I32(input.shift ? 1 : 0)
        .I32(input.x)
        .I32(input.y)
        .Done();
}

// Picks the layout by the type the variant holds. The last branch takes whatever is neither
// LaidOut nor Painted, so a further reply type needs a branch of its own before it.
std::string EncodeReply(const Reply& reply) {
    return std::visit(
        [](const auto& r) -> std::string {
            using T = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<T, LaidOut>) {
                Writer out(Kind::kLaidOut);
                out.I32(r.contentWidth).I32(r.contentHeight).I32(r.plainText ? 1 : 0).Text(r.title);
                out.U32(static_cast<std::uint32_t>(r.wanted.size()));
                for (const std::string& url : r.wanted)
                    out.Text(url);
                // The focusables come after the addresses, whose number varies, so the reader
                // reaches them only once it has read as many addresses as the count says.
                return out.I32(r.focusables).Done();
            } else if constexpr (std::is_same_v<T, Painted>) {
                return Writer(Kind::kPainted)
                    .I32(r.area.left)
                    .I32(r.area.top)
                    .I32(r.area.right)
                    .I32(r.area.bottom)
                    .I32(r.complete ? 1 : 0)
                    .Done();
            } else {
                Writer out(Kind::kActed);
                out.I32(r.changed ? 1 : 0).I32(r.focus).U32(static_cast<std::uint32_t>(r.focusKind));
                out.I32(r.reveal ? 1 : 0).I32(r.boxTop).I32(r.boxBottom).Text(r.link);
                // This flag tells the reader whether the form's action, method and fields follow;
                // without a submission the message ends here.
                out.I32(r.submission ? 1 : 0);
                if (r.submission) {
                    out.Text(r.submission->action).I32(r.submission->post ? 1 : 0);
                    out.U32(static_cast<std::uint32_t>(r.submission->fields.size()));
                    for (const auto& [name, value] : r.submission->fields)
                        out.Text(name).Text(value);
                }
                return out.Done();
            }
        },
        reply);
}

std::string EncodeReady() {
    return Writer(Kind::kReady).Done();
}

// Reads the fields in the order the matching Encode function wrote them and leaves the verdict to
// Finish. Texts of requests are held to their lengths but not checked as UTF-8, unlike those of
// replies.
std::optional<Request> ParseRequest(Kind kind, std::string_view payload, std::string* error) {
    Reader in(payload);
    switch (kind) {
    case Kind::kLoad: {
        LoadRequest load;
        load.width = in.Within("width", 1, kMaxPictureSide);
        load.baseUrl = in.Text("base address", kMaxUrlBytes, false);
        load.text = in.Text("page", kMaxRequestBytes, false);
        return Finish<Request>(in, std::move(load), error);
    }
    case Kind::kResize: {
        ResizeRequest resize;
        resize.width = in.Within("width", 1, kMaxPictureSide);
        return Finish<Request>(in, resize, error);
    }
    case Kind::kResources: {
        ResourcesRequest batch;
        const std::size_t count = in.Count("resource count", kMaxWantedUrls, 8);
        for (std::size_t i = 0; i < count && in.Ok(); ++i) {
            std::string url = in.Text("resource address", kMaxUrlBytes, false);
            const std::uint32_t bytes = in.U32("resource length");
            // This bounds each length by itself; MapResourceFile holds the sum of the lengths it
            // is given against the file's size.
            if (bytes > kMaxRequestBytes)
                in.Fail("resource length " + std::to_string(bytes) + " passes its bound");
            batch.resources.push_back({std::move(url), bytes});
        }
        return Finish<Request>(in, std::move(batch), error);
    }
    case Kind::kPaint: {
        PaintRequest paint;
        paint.pictureWidth = in.Within("picture width", 1, kMaxPictureSide);
        paint.pictureHeight = in.Within("picture height", 1, kMaxPictureSide);
        paint.newPicture = in.Flag("new picture");
        paint.area = in.Area("paint area");
        paint.scrollX = in.Within("scroll", 0, kMaxScroll);
        paint.scrollY = in.Within("scroll", 0, kMaxScroll);
        // Area knows only the largest side allowed, so the rectangle is compared here with this
        // message's picture: in one 800 wide, a right edge of 800 passes and 801 fails.
        if (in.Ok() && (paint.area.right > paint.pictureWidth || paint.area.bottom > paint.pictureHeight))
            in.Fail("paint area passes the picture");
        return Finish<Request>(in, paint, error);
    }
    case Kind::kInput: {
        InputRequest input;
        // Relies on the kinds running without gaps from 0 to kBlur; a kind added after it must
        // take its place as the upper bound here.
        input.kind = static_cast<InputKind>(in.Within("input kind", 0, static_cast<int>(InputKind::kBlur)));
        // Read as signed, a code of 0x80000000 or more turns negative and fails the lower bound.
        input.code = static_cast<std::uint32_t>(in.Within("key or character", 0, 0x10FFFF));
        input.shift = in.Flag("shift");
        input.x = in.Within("point", -kMaxScroll, kMaxScroll);
        input.y = in.Within("point", -kMaxScroll, kMaxScroll);
        return Finish<Request>(in, input, error);
    }
    default: break;
    }
    if (error != nullptr)
        *error = "no request of kind " + std::to_string(static_cast<std::uint32_t>(kind));
    return std::nullopt;
}

std::optional<Reply> ParseReply(Kind kind, std::string_view payload, std::string* error) {
    Reader in(payload);
    // Checked before any field is read. The empty Painted is only there to give Finish a value;
    // the failure already noted makes it return nothing.
    if (payload.size() > kMaxReplyBytes) {
        in.Fail("a reply of " + std::to_string(payload.size()) + " bytes passes its bound");
        return Finish<Reply>(in, Painted{}, error);
    }
    switch (kind) {
    case Kind::kLaidOut: {
        LaidOut laidOut;
        laidOut.contentWidth = in.Within("content width", 0, kMaxScroll);
        laidOut.contentHeight = in.Within("content height", 0, kMaxScroll);
        laidOut.plainText = in.Flag("plain text");
        laidOut.title = in.Text("title", kMaxTitleBytes, true);
        // An address takes at least the 4 bytes of its length, so the count cannot promise more
        // addresses than the payload could hold.
        const std::size_t count = in.Count("address count", kMaxWantedUrls, 4);
        for (std::size_t i = 0; i < count && in.Ok(); ++i)
            laidOut.wanted.push_back(in.Text("address", kMaxUrlBytes, true));
        laidOut.focusables = in.Within("focusables", 0, kMaxFocusables);
        return Finish<Reply>(in, std::move(laidOut), error);
    }
    case Kind::kPainted: {
        Painted painted;
        painted.area = in.Area("painted area");
        painted.complete = in.Flag("complete");
        return Finish<Reply>(in, painted, error);
    }
    case Kind::kActed: {
        Acted acted;
        acted.changed = in.Flag("changed");
        // The highest focus is one below kMaxFocusables, as for an index from 0; -1 is let in as
        // well.
        acted.focus = in.Within("focus", -1, kMaxFocusables - 1);
        acted.focusKind = static_cast<FocusKind>(in.Within("focus kind", 0, static_cast<int>(FocusKind::kButton)));
        acted.reveal = in.Flag("reveal");
        acted.boxTop = in.Within("focus box", -kMaxScroll, kMaxScroll);
        // The box's top is the lower bound for its bottom, so the bottom never lies above it.
        acted.boxBottom = in.Within("focus box", acted.boxTop, kMaxScroll);
        acted.link = in.Text("link", kMaxUrlBytes, true);
        if (in.Flag("submission")) {
            Submission submission;
            submission.action = in.Text("form action", kMaxUrlBytes, true);
            submission.post = in.Flag("form method");
            const std::size_t count = in.Count("form field count", kMaxFormFields, 8);
            std::size_t bytes = 0;
            for (std::size_t i = 0; i < count && in.Ok(); ++i) {
                std::string name = in.Text("field name", kMaxFormBytes, true);
                std::string value = in.Text("field value", kMaxFormBytes, true);
                // The same weight as FormBytes, kept as a running sum. Each text may be as long as
                // the whole bound, so only this sum limits them together, and the loop stops at
                // the first field that passes it.
                bytes += 8 + name.size() + value.size();
                if (bytes > kMaxFormBytes)
                    in.Fail("form data set passes its bound");
                submission.fields.emplace_back(std::move(name), std::move(value));
            }
            acted.submission = std::move(submission);
        }
        return Finish<Reply>(in, std::move(acted), error);
    }
    default: break;
    }
    if (error != nullptr)
        *error = "no reply of kind " + std::to_string(static_cast<std::uint32_t>(kind));
    return std::nullopt;
}

// Leaves the bytes in place until a whole message is there, and sets kind and payload only with
// kFrame. One Append may bring several messages, so a caller goes on calling until it gets
// kNeedMore. After kTooLong nothing is consumed, so the same header is met again.
FrameReader::Status FrameReader::Next(Kind& kind, std::string& payload) {
    const std::size_t available = buffer_.size() - consumed_;
    if (available < kHeaderBytes)
        return Status::kNeedMore;
    std::uint32_t rawKind;
    std::uint32_t length;
    std::memcpy(&rawKind, buffer_.data() + consumed_, 4);
    std::memcpy(&length, buffer_.data() + consumed_ + 4, 4);
    // Tested as soon as the header is in, before waiting for the payload, so a length past the
    // bound never makes the buffer grow towards it.
    if (length > maxPayload_)
        return Status::kTooLong;
    if (available - kHeaderBytes < length)
        return Status::kNeedMore;
    kind = static_cast<Kind>(rawKind);
    payload.assign(buffer_, consumed_ + kHeaderBytes, length);
    consumed_ += kHeaderBytes + length;
    // What was read goes once it is most of the buffer.
    if (consumed_ > buffer_.size() / 2) {
        // Erasing moves the unread tail to the front, so it waits until less is moved than
        // dropped: with 100 bytes buffered, 40 read ones stay, while 60 are dropped by moving 40.
        // A buffer read to its end is emptied here.
        buffer_.erase(0, consumed_);
        consumed_ = 0;
    }
    return Status::kFrame;
}

}  // namespace osl::renderer
