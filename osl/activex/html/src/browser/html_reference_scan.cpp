// The addresses a page's text or a style sheet names: one pass over the
// bytes, tags and their attributes read as an HTML tokenizer reads them.
#include "browser/html_reference_scan_internal.h"

#include <cstdint>
#include <string>

#include "ascii_case_internal.h"
#include "browser/html_reference_internal.h"
#include "osl/kernel/utf8.h"

namespace osl::html_detail {

namespace {

// `at` may equal text.size(), which compares an empty rest, but may not pass it: substr would
// throw.
bool AtNoCase(std::string_view text, std::size_t at, std::string_view lowerWord) {
    return StartsWithAsciiNoCase(text.substr(at), lowerWord);
}

// Gives text.size() rather than npos when the word is missing, so that the caller can cut the text
// up to the result without a check.
std::size_t FindNoCase(std::string_view text, std::size_t from, std::string_view lowerWord) {
    for (; from < text.size(); ++from)
        if (AtNoCase(text, from, lowerWord))
            return from;
    return text.size();
}

// ---- style text

// Past the string that starts with the quote at `at` (its escapes kept), or
// the end of the text.
std::size_t StringEnd(std::string_view css, std::size_t at) {
    const char quote = css[at];
    for (std::size_t i = at + 1; i < css.size(); ++i) {
        // Steps over the escaped byte, so that the quote in "a\"b" does not end the string. A
        // backslash as the last byte moves i past the end, and the size is returned below.
        if (css[i] == '\\')
            ++i;
        else if (css[i] == quote)
            return i + 1;
    }
    return css.size();
}

// Space and comments may alternate, so both are skipped until neither follows. The result is never
// past css.size(), which the substr calls here and in AtNoCase rely on.
std::size_t SkipSpaceAndComments(std::string_view css, std::size_t at) {
    for (;;) {
        while (at < css.size() && IsAsciiWhitespace(css[at]))
            ++at;
        if (!css.substr(at).starts_with("/*"))
            return at;
        const std::size_t end = css.find("*/", at + 2);
        at = end == std::string_view::npos ? css.size() : end + 2;
    }
}

// Past the url(...) token that starts at `at`: a string inside may hold a
// ')'; an unclosed token runs to the end of the text.
std::size_t UrlTokenEnd(std::string_view css, std::size_t at) {
    // The four bytes are "url(", which the caller has matched. In url("a)b") the string is passed
    // first, so the search for ')' finds the outer one.
    std::size_t i = SkipSpaceAndComments(css, at + 4);
    if (i < css.size() && (css[i] == '"' || css[i] == '\''))
        i = StringEnd(css, i);
    const std::size_t close = css.find(')', i);
    return close == std::string_view::npos ? css.size() : close + 1;
}

// The reference of an @import at `at`, reported; past it.
std::size_t TakeImport(std::string_view css, std::size_t at, const ReferenceSink& sink) {
    // The seven bytes are "@import". A url(...) behind it is consumed here, so ScanStyleReferences
    // does not report it a second time as kOther.
    const std::size_t start = SkipSpaceAndComments(css, at + 7);
    std::size_t end = start;
    if (start < css.size() && (css[start] == '"' || css[start] == '\''))
        end = StringEnd(css, start);
    else if (AtNoCase(css, start, "url("))
        end = UrlTokenEnd(css, start);
    if (end > start)
        sink(ReferenceKind::kStyleSheet, StyleReference(css.substr(start, end - start)));
    // With neither a string nor url( behind it, nothing is reported and only the keyword is
    // passed, so the scan still moves ahead and reads what follows.
    return end > start ? end : at + 7;
}

// ---- page text

// An attribute value with its character references decoded: the five of
// markup, and numbered ones.
std::string Decoded(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::size_t semicolon = raw[i] == '&' ? raw.find(';', i) : std::string_view::npos;
        // An '&' whose semicolon is more than 10 bytes away stands for itself. The longest plain
        // forms still fit: in "&#x10FFFF;" the semicolon is 9 bytes on.
        if (semicolon == std::string_view::npos || semicolon - i > 10) {
            out += raw[i];
            continue;
        }
        const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
        // Zero stands for "no reference" throughout: an unknown name, a bad digit and a number
        // without digits all end with it.
        std::uint32_t code = 0;
        if (name == "amp")
            code = '&';
        else if (name == "lt")
            code = '<';
        else if (name == "gt")
            code = '>';
        else if (name == "quot")
            code = '"';
        else if (name == "apos")
            code = '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            for (const char c : name.substr(hex ? 2 : 1)) {
                const int digit = c >= '0' && c <= '9'                                  ? c - '0'
                                  : hex && AsciiLower(c) >= 'a' && AsciiLower(c) <= 'f' ? AsciiLower(c) - 'a' + 10
                                                                                        : -1;
                // Testing the size before multiplying keeps the sum within 32 bits, however many
                // digits come. "&#x2F;" goes 2, then 2 * 16 + 15 = 47, a slash.
                if (digit < 0 || code > 0x10FFFF) {
                    code = 0;
                    break;
                }
                code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
            }
        }
        // Surrogates and numbers past 0x10FFFF are no characters UTF-8 can hold. Only the '&' is
        // copied then, and the bytes behind it are read on as text: "a&b=2;" stays as it is.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out += raw[i];
            continue;
        }
        AppendUtf8(out, code);
        // The loop's own step passes the semicolon. Decoded output is not read again, so
        // "&amp;lt;" gives "&lt;".
        i = semicolon;
    }
    return out;
}

// What one start tag says of addresses.
struct Tag {
    std::string name;
    std::string href;
    std::string rel;
    // Tells an empty href from a missing one.
    bool hasHref = false;
};

// Reads the attributes of the start tag whose name ends at `at`, reporting
// src, background, action and style ones; past the tag's '>'.
std::size_t ReadAttributes(std::string_view html, std::size_t at, Tag& tag, const ReferenceSink& sink) {
    const std::size_t size = html.size();
    for (;;) {
        // A '/' between attributes only separates, so <img/src=x> has a src.
        while (at < size && (IsAsciiWhitespace(html[at]) || html[at] == '/'))
            ++at;
        if (at >= size)
            return size;
        if (html[at] == '>')
            return at + 1;
        // The first byte is taken whatever it is, even '=', so each round moves ahead.
        const std::size_t nameStart = at++;
        while (at < size && !IsAsciiWhitespace(html[at]) && html[at] != '/' && html[at] != '>' && html[at] != '=')
            ++at;
        std::string name(html.substr(nameStart, at - nameStart));
        for (char& c : name)
            c = AsciiLower(c);
        while (at < size && IsAsciiWhitespace(html[at]))
            ++at;
        // An attribute without a value: `at` already stands at the next attribute, the '>' or the
        // end.
        if (at >= size || html[at] != '=')
            continue;
        ++at;
        while (at < size && IsAsciiWhitespace(html[at]))
            ++at;
        std::string_view raw;
        if (at < size && (html[at] == '"' || html[at] == '\'')) {
            // Only the same quote closes the value, so a '>' inside belongs to it; without a
            // closing quote it runs to the end of the text.
            const std::size_t close = html.find(html[at], at + 1);
            const std::size_t end = close == std::string_view::npos ? size : close;
            raw = html.substr(at + 1, end - at - 1);
            at = end == size ? size : end + 1;
        } else {
            const std::size_t valueStart = at;
            // A '/' does not end an unquoted value: src=a/b> gives a/b.
            while (at < size && !IsAsciiWhitespace(html[at]) && html[at] != '>')
                ++at;
            raw = html.substr(valueStart, at - valueStart);
        }
        if (name == "href") {
            // Held until the whole tag is read, as its kind depends on rel, which may come after
            // it.
            tag.href = Decoded(raw);
            tag.hasHref = true;
        } else if (name == "rel") {
            tag.rel = Decoded(raw);
        } else if (name == "src" || name == "background" || name == "action") {
            // The sink gets a view of a temporary string that dies after the call, so it must copy
            // what it keeps.
            sink(ReferenceKind::kOther, Decoded(raw));
        } else if (name == "style") {
            // Decoded first, since the quotes inside url(...) may be written as &quot; in the
            // attribute.
            ScanStyleReferences(Decoded(raw), sink);
        }
    }
}

}  // namespace

// Strings and comments are not skipped here, so a url(...) inside a comment is reported too, which
// only widens the superset. Every branch moves `at` ahead, so the loop ends.
void ScanStyleReferences(std::string_view css, const ReferenceSink& sink) {
    std::size_t at = 0;
    while (at < css.size()) {
        const char c = css[at];
        if (c == '@' && AtNoCase(css, at, "@import")) {
            at = TakeImport(css, at, sink);
        } else if ((c == 'u' || c == 'U') && AtNoCase(css, at, "url(")) {
            const std::size_t end = UrlTokenEnd(css, at);
            sink(ReferenceKind::kOther, StyleReference(css.substr(at, end - at)));
            at = end;
        } else {
            ++at;
        }
    }
}

void ScanPageReferences(std::string_view html, const ReferenceSink& sink) {
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        ++at;
        // Only a letter starts a tag; end tags and "<!--" are passed over by their '<' alone, so
        // tags inside a comment are read like others.
        if (at >= html.size() || !IsAsciiLetter(html[at]))
            continue;
        Tag tag;
        const std::size_t nameStart = at;
        while (at < html.size() && !IsAsciiWhitespace(html[at]) && html[at] != '/' && html[at] != '>')
            ++at;
        tag.name = html.substr(nameStart, at - nameStart);
        for (char& c : tag.name)
            c = AsciiLower(c);
        at = ReadAttributes(html, at, tag, sink);
        if (tag.hasHref) {
            std::string rel = tag.rel;
            for (char& c : rel)
                c = AsciiLower(c);
            // rel may hold several words, so "alternate stylesheet" counts as a style sheet.
            // Reported only now, the href comes after the tag's other references.
            const ReferenceKind kind = tag.name == "base" ? ReferenceKind::kBase
                                       : tag.name == "link" && rel.find("stylesheet") != std::string::npos
                                           ? ReferenceKind::kStyleSheet
                                           : ReferenceKind::kOther;
            sink(kind, tag.href);
        }
        if (tag.name == "style") {
            // An unclosed <style> runs to the end of the page. `at` is left on the "</style"
            // itself, which the main loop passes as no start tag.
            const std::size_t end = FindNoCase(html, at, "</style");
            ScanStyleReferences(html.substr(at, end - at), sink);
            at = end;
        }
    }
}

}  // namespace osl::html_detail
