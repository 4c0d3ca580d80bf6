// The messages between the program and the renderer: each request and reply
// reads back as written, and the program's reader refuses every reply that
// is cut short, runs past its bounds, carries what is not UTF-8 or bytes
// after its end, before making anything of the sizes it names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "protocol/renderer_protocol_internal.h"

namespace osl::renderer {
namespace {

// The four bytes of a number as they lie in memory, in the machine's own byte order. The tests
// build payloads by hand from these, so that they can hold what the encoders would not write; a
// negative number is given by its bit pattern, 0xFFFFFFFF for -1.
std::string U32(std::uint32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), 4);
}
// A string is its length in bytes and then the bytes, with no terminator: "abc" takes 4 + 3 = 7
// bytes.
std::string Text(const std::string& text) {
    return U32(static_cast<std::uint32_t>(text.size())) + text;
}
// The payload of a message, its header taken off.
std::string Payload(const std::string& message) {
    // The parsers take the kind as an argument of its own, so the header is not needed. A message
    // shorter than a header would make substr() throw.
    return message.substr(kHeaderBytes);
}

TEST(RendererProtocol, RepliesReadBackAsWritten) {
    // The title ends in one character of three bytes, so it has 7 characters but 9 bytes; a length
    // counted in characters would lose its end.
    const LaidOut laid{640, 2400, false, "Title \xED\x95\x9C", {"http://h/a.png", "http://h/s.css"}};
    std::string error;
    const auto read = ParseReply(Kind::kLaidOut, Payload(EncodeReply(laid)), &error);
    ASSERT_TRUE(read) << error;
    const auto& back = std::get<LaidOut>(*read);
    EXPECT_EQ(back.contentWidth, 640);
    EXPECT_EQ(back.contentHeight, 2400);
    EXPECT_EQ(back.title, laid.title);
    EXPECT_EQ(back.wanted, laid.wanted);

    const auto painted = ParseReply(Kind::kPainted, Payload(EncodeReply(Painted{{1, 2, 30, 40}, false})), &error);
    ASSERT_TRUE(painted) << error;
    EXPECT_EQ(std::get<Painted>(*painted).area, (Rect{1, 2, 30, 40}));
    EXPECT_FALSE(std::get<Painted>(*painted).complete);

    // Most members get a value other than zero, so that a field dropped or read out of its order
    // shows up in the comparisons below.
    Acted acted;
    acted.changed = true;
    acted.focus = 3;
    acted.focusKind = FocusKind::kText;
    acted.reveal = true;
    acted.boxTop = 40;
    acted.boxBottom = 62;
    acted.link = "http://h/next";
    acted.submission = Submission{"http://h/login", true, {{"user", "ann"}, {"pass", "\xED\x95\x9C"}}};
    const auto actedBack = ParseReply(Kind::kActed, Payload(EncodeReply(acted)), &error);
    ASSERT_TRUE(actedBack) << error;
    const auto& back2 = std::get<Acted>(*actedBack);
    EXPECT_EQ(back2.focus, 3);
    EXPECT_EQ(back2.focusKind, FocusKind::kText);
    EXPECT_EQ(back2.boxBottom, 62);
    EXPECT_EQ(back2.link, "http://h/next");
    ASSERT_TRUE(back2.submission);
    EXPECT_TRUE(back2.submission->post);
    EXPECT_EQ(back2.submission->fields, acted.submission->fields);
}

TEST(RendererProtocol, RequestsReadBackAsWritten) {
    std::string error;
    const auto load = ParseRequest(Kind::kLoad, Payload(EncodeLoad(320, "http://h/", "<p>x</p>")), &error);
    ASSERT_TRUE(load) << error;
    EXPECT_EQ(std::get<LoadRequest>(*load).text, "<p>x</p>");
    const auto batch =
        ParseRequest(Kind::kResources, Payload(EncodeResources({{"http://h/a.css", 3}, {"http://h/b", 0}})), &error);
    ASSERT_TRUE(batch) << error;
    EXPECT_EQ(std::get<ResourcesRequest>(*batch).resources.size(), 2u);
    const PaintRequest paint{200, 100, true, {0, 0, 200, 100}, 0, 350};
    const auto paintBack = ParseRequest(Kind::kPaint, Payload(EncodePaint(paint)), &error);
    ASSERT_TRUE(paintBack) << error;
    EXPECT_EQ(std::get<PaintRequest>(*paintBack).scrollY, 350);
    EXPECT_TRUE(std::get<PaintRequest>(*paintBack).newPicture);
    const auto input =
        ParseRequest(Kind::kInput, Payload(EncodeInput({InputKind::kChar, 0xD55C, true, -4, 900})), &error);
    ASSERT_TRUE(input) << error;
    EXPECT_EQ(std::get<InputRequest>(*input).code, 0xD55Cu);
    EXPECT_EQ(std::get<InputRequest>(*input).y, 900);
    // Five words, as many as the encoder above is given values, with 4 in the place of the input's
    // kind. Only the refusal is checked, not its reason.
    EXPECT_FALSE(ParseRequest(Kind::kInput, U32(4) + U32(0) + U32(0) + U32(0) + U32(0), &error));
}

TEST(RendererProtocol, MalformedRepliesAreRefused) {
    // Width, height and a flag, all valid, so that a case built on this head fails in what it
    // adds.
    const std::string laidHead = U32(100) + U32(200) + U32(0);
    // Not changed, no focus, no box.
    const std::string actedHead = U32(0) + U32(0xFFFFFFFF) + U32(0) + U32(0) + U32(0) + U32(0);
    // An empty link, a 1 for a submission that is present, its address, and 0 for not posted. The
    // next word a case adds is the count of fields.
    const std::string submitted = actedHead + Text("") + U32(1) + Text("http://h/f") + U32(0);
    // The reader reports the first fault it meets, so a payload may stop soon after its own. The
    // reasons also pin the order of the checks: a link length of 0xFFFFFFF0 with no bytes behind
    // it "passes its bound", while a title length of 50 with 3 bytes behind it is within the bound
    // and so "cut short". A form value of exactly kMaxFormBytes is refused beside a name of one
    // byte.
    struct Case {
        const char* what;
        Kind kind;
        std::string payload;
        const char* reason;
    } cases[] = {
        {"empty laid-out", Kind::kLaidOut, "", "cut short"},
        {"negative height", Kind::kLaidOut, U32(100) + U32(0xFFFFFFFF) + U32(0) + Text("") + U32(0), "out of range"},
        {"flag past one", Kind::kLaidOut, U32(1) + U32(1) + U32(2) + Text("") + U32(0), "out of range"},
        {"title past its bound", Kind::kLaidOut, laidHead + Text(std::string(kMaxTitleBytes + 1, 't')) + U32(0),
         "passes its bound"},
        {"title not UTF-8", Kind::kLaidOut, laidHead + Text("\xC0\xAF") + U32(0), "not UTF-8"},
        {"title longer than the payload", Kind::kLaidOut, laidHead + U32(50) + "abc", "cut short"},
        {"address count past the payload", Kind::kLaidOut, laidHead + Text("") + U32(0x40000000), "passes its bound"},
        {"address past its bound", Kind::kLaidOut,
         laidHead + Text("") + U32(1) + Text(std::string(kMaxUrlBytes + 1, 'u')), "passes its bound"},
        {"surrogate in an address", Kind::kLaidOut, laidHead + Text("") + U32(1) + Text("http://h/\xED\xA0\x80"),
         "not UTF-8"},
        {"bytes after the end", Kind::kLaidOut, laidHead + Text("") + U32(0) + U32(0) + "x", "follow the message"},
        {"focusables below none", Kind::kLaidOut, laidHead + Text("") + U32(0) + U32(0xFFFFFFFF), "out of range"},
        {"rectangle turned over", Kind::kPainted, U32(50) + U32(0) + U32(10) + U32(20) + U32(1), "out of range"},
        {"rectangle past any picture", Kind::kPainted, U32(0) + U32(0) + U32(kMaxPictureSide + 1) + U32(20) + U32(1),
         "out of range"},
        {"painted cut short", Kind::kPainted, U32(0) + U32(0) + U32(1), "cut short"},
        {"link of four gigabytes", Kind::kActed, actedHead + U32(0xFFFFFFF0u), "passes its bound"},
        {"overlong encoding in a link", Kind::kActed, actedHead + Text("http://h/\xE0\x80\xAF"), "not UTF-8"},
        {"focus kind past the last", Kind::kActed, U32(0) + U32(0) + U32(99) + U32(0) + U32(0) + U32(0) + Text(""),
         "out of range"},
        {"focus box turned over", Kind::kActed, U32(0) + U32(0) + U32(0) + U32(0) + U32(10) + U32(5) + Text(""),
         "out of range"},
        {"field count past the payload", Kind::kActed, submitted + U32(1000), "passes its bound"},
        {"field value past the form's bound", Kind::kActed,
         submitted + U32(1) + Text("n") + Text(std::string(kMaxFormBytes, 'v')), "passes its bound"},
        {"field name not UTF-8", Kind::kActed, submitted + U32(1) + Text("\xFF") + Text(""), "not UTF-8"},
        {"a request's kind", Kind::kLoad, U32(1), "no reply of kind"},
        {"an unknown kind", static_cast<Kind>(77), "", "no reply of kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(ParseReply(c.kind, c.payload, &error));
        // The reason is matched as a part of the message, so that a payload refused for some other
        // fault does not pass for this one.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(RendererProtocol, FramesAreCutFromTheStreamAndLongOnesRefusedByTheirHeader) {
    Acted linked;
    linked.link = "http://h/a";
    const std::string one = EncodeReply(linked);
    const std::string two = EncodeReply(Painted{{0, 0, 1, 1}, true});
    FrameReader frames(kMaxReplyBytes);
    Kind kind{};
    std::string payload;
    const std::string stream = one + two;
    // Byte by byte: nothing whole comes out early.
    for (std::size_t i = 0; i < one.size() - 1; ++i) {
        frames.Append(stream.substr(i, 1));
        EXPECT_EQ(frames.Next(kind, payload), FrameReader::Status::kNeedMore);
    }
    // One append brings the last byte of the first message and the whole second one. Both must
    // then come out of two calls in a row, in the order sent, and leave nothing behind.
    frames.Append(stream.substr(one.size() - 1));
    ASSERT_EQ(frames.Next(kind, payload), FrameReader::Status::kFrame);
    EXPECT_EQ(kind, Kind::kActed);
    ASSERT_EQ(frames.Next(kind, payload), FrameReader::Status::kFrame);
    EXPECT_EQ(kind, Kind::kPainted);
    EXPECT_TRUE(frames.Empty());

    FrameReader bounded(kMaxReplyBytes);
    // A header alone, naming a length one past the limit. An answer of kNeedMore here would mean
    // that the reader is willing to gather a payload it can never accept.
    bounded.Append(U32(static_cast<std::uint32_t>(Kind::kActed)) + U32(kMaxReplyBytes + 1));
    EXPECT_EQ(bounded.Next(kind, payload), FrameReader::Status::kTooLong) << "refused before its bytes arrive";
}

TEST(RendererProtocol, Utf8IsCheckedStrictly) {
    struct Case {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"plain", true},         {"\xED\x95\x9C\xEA\xB8\x80", true}, {"\xF0\x9F\x98\x80", true}, {"\xC0\x80", false},
        {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},        {"\xE2\x82", false},        {"\x80", false},
        {"\xFF", false},
    };
    // The refused sequences are a zero spelled in two bytes, the surrogate U+D800, a value past
    // the last code point (F4 90 80 80 gives 0x100000 + 0x10000 = 0x110000, one beyond 0x10FFFF),
    // a character of three bytes that stops after two, a continuation byte with no lead, and a
    // byte that UTF-8 never uses.
    for (const Case& c : cases)
        EXPECT_EQ(IsUtf8(c.bytes), c.valid) << c.bytes;
}

}  // namespace
}  // namespace osl::renderer
