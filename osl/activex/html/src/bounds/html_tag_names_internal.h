// The tag names the scan before the parser asks about. Each known name has
// a number, found once when a tag is read (one look-up in a table made at
// compile time), and the sets of names it belongs to; asking whether a tag
// is "p", or one of the special elements, is then a comparison of numbers
// or a test of a bit rather than a walk through lists of texts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ascii_case_internal.h"

namespace osl::html_detail::tag_names {

inline constexpr std::string_view kVoid[] = {"area",  "base",  "basefont", "bgsound", "br",    "col",    "embed",
                                             "frame", "hr",    "image",    "img",     "input", "keygen", "link",
                                             "meta",  "param", "source",   "track",   "wbr"};
// Elements whose content is text up to their own end tag (in HTML content).
inline constexpr std::string_view kRawText[] = {"style", "xmp", "iframe", "noembed", "noframes", "title", "textarea"};
// Start tags that end an open paragraph.
inline constexpr std::string_view kClosesParagraph[] = {
    "address", "article", "aside", "blockquote", "center",     "details", "dialog", "dir",     "div",  "dl",
    "dd",      "dt",      "li",    "fieldset",   "figcaption", "figure",  "footer", "form",    "h1",   "h2",
    "h3",      "h4",      "h5",    "h6",         "header",     "hgroup",  "hr",     "listing", "main", "menu",
    "nav",     "ol",      "p",     "pre",        "section",    "summary", "table",  "ul",      "xmp",  "plaintext"};
// The parser's special elements (of HTML): where an implied end of an item
// and an end tag of an ordinary element stop looking.
inline constexpr std::string_view kSpecial[] = {
    "address",   "applet", "area",    "article",  "aside",    "base",   "basefont", "bgsound",    "blockquote",
    "body",      "br",     "button",  "caption",  "center",   "col",    "colgroup", "dd",         "details",
    "dialog",    "dir",    "div",     "dl",       "dt",       "embed",  "fieldset", "figcaption", "figure",
    "footer",    "form",   "frame",   "frameset", "h1",       "h2",     "h3",       "h4",         "h5",
    "h6",        "head",   "header",  "hgroup",   "hr",       "html",   "iframe",   "img",        "input",
    "isindex",   "keygen", "li",      "link",     "listing",  "main",   "marquee",  "menu",       "menuitem",
    "meta",      "nav",    "noembed", "noframes", "noscript", "object", "ol",       "p",          "param",
    "plaintext", "pre",    "script",  "search",   "section",  "select", "source",   "style",      "summary",
    "table",     "tbody",  "td",      "template", "textarea", "tfoot",  "th",       "thead",      "title",
    "tr",        "track",  "ul",      "wbr",      "xmp"};
// Where an element is no longer "in scope" for an end tag.
inline constexpr std::string_view kScope[] = {"applet", "caption", "html",   "table",   "td",
                                              "th",     "marquee", "object", "template"};
// Where a table part's implied end stops looking.
inline constexpr std::string_view kTableScope[] = {"html", "table", "template"};
// Start tags that end svg and math content (and "font" with colour, face or
// size).
inline constexpr std::string_view kBreakout[] = {
    "b",     "big",   "blockquote", "body",   "br",   "center", "code",  "dd", "div",  "dl",   "dt",
    "em",    "embed", "h1",         "h2",     "h3",   "h4",     "h5",    "h6", "head", "hr",   "i",
    "img",   "li",    "listing",    "menu",   "meta", "nobr",   "ol",    "p",  "pre",  "ruby", "s",
    "small", "span",  "strong",     "strike", "sub",  "sup",    "table", "tt", "u",    "ul",   "var"};
// End tags of the formatting elements, which the parser may move rather
// than close.
inline constexpr std::string_view kFormatting[] = {"a",    "b", "big",   "code",   "em",     "font", "i",
                                                   "nobr", "s", "small", "strike", "strong", "tt",   "u"};
// End tags that close an element in scope, popping what is open above it.
inline constexpr std::string_view kScopedEnd[] = {
    "address", "applet", "article", "aside",   "blockquote", "button",     "center", "details",
    "dialog",  "dir",    "div",     "dl",      "fieldset",   "figcaption", "figure", "footer",
    "header",  "hgroup", "listing", "main",    "marquee",    "menu",       "nav",    "object",
    "ol",      "pre",    "section", "summary", "ul",         "dd",         "dt"};
inline constexpr std::string_view kHeadings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
// Start tags in a select list that end it (and are taken outside it).
inline constexpr std::string_view kSelectEnds[] = {"input", "keygen", "textarea", "caption", "table", "tbody",
                                                   "tfoot", "thead",  "tr",       "td",      "th",    "template"};
// Start tags before which the parser does not open again the formatting
// elements that other elements closed (before any other start tag, and
// before text, it does).
inline constexpr std::string_view kLeavesFormattingClosed[] = {
    "html",     "head",    "body",    "frameset", "base",    "basefont", "bgsound",   "link",       "meta",
    "noframes", "script",  "style",   "template", "title",   "address",  "article",   "aside",      "blockquote",
    "center",   "details", "dialog",  "dir",      "div",     "dl",       "fieldset",  "figcaption", "figure",
    "footer",   "header",  "hgroup",  "main",     "menu",    "nav",      "ol",        "p",          "search",
    "section",  "summary", "ul",      "h1",       "h2",      "h3",       "h4",        "h5",         "h6",
    "pre",      "listing", "form",    "li",       "dd",      "dt",       "plaintext", "table",      "hr",
    "textarea", "iframe",  "noembed", "noscript", "caption", "col",      "colgroup",  "frame",      "tbody",
    "td",       "tfoot",   "th",      "thead",    "tr",      "rb",       "rtc",       "rp",         "rt",
    "param",    "source",  "track"};
// Elements that put a marker on the list of formatting elements: the
// formatting elements opened inside them close with them.
inline constexpr std::string_view kFormattingMarker[] = {"applet", "marquee", "object",  "td",
                                                         "th",     "caption", "template"};
// Names the scan asks about one at a time.
inline constexpr std::string_view kAskedAlone[] = {"address",
                                                   "annotation-xml",
                                                   "body",
                                                   "br",
                                                   "button",
                                                   "caption",
                                                   "colgroup",
                                                   "dd",
                                                   "desc",
                                                   "div",
                                                   "dt",
                                                   "font",
                                                   "foreignobject",
                                                   "form",
                                                   "html",
                                                   "li",
                                                   "malignmark",
                                                   "math",
                                                   "mglyph",
                                                   "mi",
                                                   "mn",
                                                   "mo",
                                                   "ms",
                                                   "mtext",
                                                   "ol",
                                                   "optgroup",
                                                   "option",
                                                   "p",
                                                   "plaintext",
                                                   "script",
                                                   "select",
                                                   "svg",
                                                   "table",
                                                   "tbody",
                                                   "td",
                                                   "template",
                                                   "tfoot",
                                                   "th",
                                                   "thead",
                                                   "title",
                                                   "tr",
                                                   "ul"};

// The sets a known name may belong to, as bits.
enum Set : std::uint16_t {
    kVoidSet = 1u << 0,
    kRawTextSet = 1u << 1,
    kClosesParagraphSet = 1u << 2,
    kSpecialSet = 1u << 3,
    kScopeSet = 1u << 4,
    kTableScopeSet = 1u << 5,
    kBreakoutSet = 1u << 6,
    kFormattingSet = 1u << 7,
    kScopedEndSet = 1u << 8,
    kHeadingSet = 1u << 9,
    kSelectEndsSet = 1u << 10,
    kLeavesFormattingClosedSet = 1u << 11,
    kFormattingMarkerSet = 1u << 12,
};

inline constexpr std::uint64_t kHashBasis = 14695981039346656037ull;

constexpr std::uint64_t HashStep(std::uint64_t hash, char lower) {
    return (hash ^ static_cast<unsigned char>(lower)) * 1099511628211ull;
}

template <std::size_t N>
constexpr bool Contains(const std::string_view (&names)[N], std::string_view name) {
    for (std::string_view each : names)
        if (each == name)
            return true;
    return false;
}

constexpr std::uint16_t SetsOf(std::string_view name) {
    const struct {
        Set set;
        bool in;
    } sets[] = {{kVoidSet, Contains(kVoid, name)},
                {kRawTextSet, Contains(kRawText, name)},
                {kClosesParagraphSet, Contains(kClosesParagraph, name)},
                {kSpecialSet, Contains(kSpecial, name)},
                {kScopeSet, Contains(kScope, name)},
                {kTableScopeSet, Contains(kTableScope, name)},
                {kBreakoutSet, Contains(kBreakout, name)},
                {kFormattingSet, Contains(kFormatting, name)},
                {kScopedEndSet, Contains(kScopedEnd, name)},
                {kHeadingSet, Contains(kHeadings, name)},
                {kSelectEndsSet, Contains(kSelectEnds, name)},
                {kLeavesFormattingClosedSet, Contains(kLeavesFormattingClosed, name)},
                {kFormattingMarkerSet, Contains(kFormattingMarker, name)}};
    std::uint16_t bits = 0;
    for (const auto& each : sets)
        if (each.in)
            bits |= each.set;
    return bits;
}

// Every known name once, numbered from 1 (0 is a name the scan does not know).
struct KnownNames {
    static constexpr std::size_t kCapacity = 256;
    std::array<std::string_view, kCapacity> names{};
    std::array<std::uint64_t, kCapacity> hashes{};
    std::array<std::uint16_t, kCapacity> sets{};
    std::size_t count = 1;

    template <std::size_t N>
    constexpr void AddAll(const std::string_view (&list)[N]) {
        for (std::string_view name : list) {
            bool known = false;
            for (std::size_t id = 1; id < count; ++id)
                known = known || names[id] == name;
            if (known)
                continue;
            std::uint64_t hash = kHashBasis;
            for (char c : name)
                hash = HashStep(hash, c);
            names[count] = name;
            hashes[count] = hash;
            sets[count] = SetsOf(name);
            ++count;
        }
    }
};

consteval KnownNames MakeKnownNames() {
    KnownNames known;
    known.AddAll(kVoid);
    known.AddAll(kRawText);
    known.AddAll(kClosesParagraph);
    known.AddAll(kSpecial);
    known.AddAll(kScope);
    known.AddAll(kTableScope);
    known.AddAll(kBreakout);
    known.AddAll(kFormatting);
    known.AddAll(kScopedEnd);
    known.AddAll(kHeadings);
    known.AddAll(kSelectEnds);
    known.AddAll(kLeavesFormattingClosed);
    known.AddAll(kFormattingMarker);
    known.AddAll(kAskedAlone);
    return known;
}

inline constexpr KnownNames kKnown = MakeKnownNames();
static_assert(kKnown.count <= 255, "known names are numbered in a byte");

// An open-addressed table from a name's hash to its number.
inline constexpr std::size_t kSlots = 1024;
consteval std::array<std::uint8_t, kSlots> MakeSlots() {
    std::array<std::uint8_t, kSlots> slots{};
    for (std::size_t id = 1; id < kKnown.count; ++id) {
        std::size_t slot = kKnown.hashes[id] % kSlots;
        while (slots[slot] != 0)
            slot = (slot + 1) % kSlots;
        slots[slot] = static_cast<std::uint8_t>(id);
    }
    return slots;
}
inline constexpr std::array<std::uint8_t, kSlots> kSlotIds = MakeSlots();

// A known name written in the code: its number, found while compiling (a
// name the table lacks does not compile).
struct KnownName {
    std::uint8_t id;
    consteval KnownName(const char* lower) : id(0) {
        const std::string_view name(lower);
        for (std::size_t each = 1; each < kKnown.count; ++each)
            if (kKnown.names[each] == name)
                id = static_cast<std::uint8_t>(each);
        if (id == 0)
            throw "not a known tag name";
    }
};

// A tag name in lower case: its first bytes, its length and a hash of all
// of it, so that long names that share their first bytes still differ; and
// for a known name its number and sets.
struct Name {
    std::array<char, 16> text{};
    std::size_t length = 0;
    std::uint64_t hash = kHashBasis;
    std::uint8_t id = 0;
    std::uint16_t sets = 0;

    static Name Of(std::string_view text) {
        Name name;
        for (char c : text)
            name.Add(c);
        name.Identify();
        return name;
    }
    bool operator==(const Name& other) const {
        if (id != other.id)
            return false;
        return id != 0 || (length == other.length && hash == other.hash && text == other.text);
    }
    bool Is(KnownName known) const { return id == known.id; }
    bool In(std::uint16_t set) const { return (sets & set) != 0; }

private:
    void Add(char c) {
        c = AsciiLower(c);
        if (length < text.size() - 1)
            text[length] = c;
        ++length;
        hash = HashStep(hash, c);
    }
    void Identify() {
        for (std::size_t slot = hash % kSlots; kSlotIds[slot] != 0; slot = (slot + 1) % kSlots) {
            const std::uint8_t candidate = kSlotIds[slot];
            if (kKnown.hashes[candidate] == hash && length < text.size() &&
                kKnown.names[candidate] == std::string_view(text.data(), length)) {
                id = candidate;
                sets = kKnown.sets[candidate];
                return;
            }
        }
    }
};

}  // namespace osl::html_detail::tag_names
