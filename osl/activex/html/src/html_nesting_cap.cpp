// A scan of page text that bounds how deep the parser's stack of open
// elements can grow, without building a tree.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "html_page_bounds_internal.h"

namespace osl::html_detail {

namespace {

// How far down the modelled stack an end tag or an implied end looks for
// the element it closes. Deeper matches are rare in real pages; missing one
// only makes the model deeper than the parser's stack, which is the safe
// side.
constexpr std::size_t kMatchReach = 64;
// The parser checks each attribute of a tag against the ones before it: a
// tag with more than this ends the page.
constexpr std::size_t kMaxAttributes = 256;
// Raw text (style, script, ...) runs at most this long; the page ends there.
constexpr std::size_t kMaxRawText = 512 * 1024;

using Name = std::array<char, 12>;  // lower case, cut; enough to tell tags apart

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool Is(const Name& name, std::string_view text) {
    return text.size() < name.size() && std::string_view(name.data()) == text;
}

template <std::size_t N>
bool IsOneOf(const Name& name, const std::string_view (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names), [&](std::string_view n) { return Is(name, n); });
}

constexpr std::string_view kVoid[] = {"area",  "base",  "basefont", "bgsound", "br",    "col",    "embed",
                                      "frame", "hr",    "image",    "img",     "input", "keygen", "link",
                                      "meta",  "param", "source",   "track",   "wbr"};
// Elements whose content is text up to their own end tag.
constexpr std::string_view kRawText[] = {"script", "style",   "textarea", "title",   "xmp",
                                         "iframe", "noembed", "noframes", "noscript"};
// Start tags that end an open paragraph.
constexpr std::string_view kClosesParagraph[] = {
    "address", "article",  "aside",      "blockquote", "center",  "details", "dialog",  "dir",  "div",
    "dl",      "fieldset", "figcaption", "figure",     "footer",  "form",    "h1",      "h2",   "h3",
    "h4",      "h5",       "h6",         "header",     "hgroup",  "hr",      "listing", "main", "menu",
    "nav",     "ol",       "p",          "pre",        "section", "summary", "table",   "ul"};

struct Open {
    Name name;
    bool kept;
};

// One tag of the text: where it starts and ends, its name and kind.
struct Tag {
    std::size_t begin = 0;
    std::size_t end = std::string_view::npos;  // one past '>'
    Name name{};
    bool closing = false;
    bool selfClosing = false;
    std::size_t attributes = 0;  // at most, counted by the runs between spaces
};

// One past the '>' that ends a tag whose name ends at `at`; npos when the
// text ends first. A quote opens a value only right after '='.
std::size_t TagEnd(std::string_view html, std::size_t at, std::size_t* attributes = nullptr) {
    bool inRun = false;
    while (at < html.size()) {
        const char c = html[at];
        if (c == '>')
            return at + 1;
        ++at;
        const bool run = !IsSpace(c) && c != '/';
        if (attributes && run && !inRun)
            ++*attributes;
        inRun = run;
        if (c != '=')
            continue;
        while (at < html.size() && IsSpace(html[at]))
            ++at;
        if (at < html.size() && (html[at] == '"' || html[at] == '\'')) {
            const std::size_t close = html.find(html[at], at + 1);
            if (close == std::string_view::npos)
                return close;
            at = close + 1;
        }
    }
    return std::string_view::npos;
}

// One past the end of the comment or other markup declaration at `at`
// ("<!", "<?" or "</" without a name); npos when it runs to the end.
std::size_t DeclarationEnd(std::string_view html, std::size_t at) {
    if (html.substr(at, 4) == "<!--") {
        if (html.substr(at + 4, 1) == ">")
            return at + 5;
        if (html.substr(at + 4, 2) == "->")
            return at + 6;
        // Ends at the first "-->" or "--!>".
        for (std::size_t dash = html.find("--", at + 4); dash != std::string_view::npos;
             dash = html.find("--", dash + 1)) {
            if (html.substr(dash + 2, 1) == ">")
                return dash + 3;
            if (html.substr(dash + 2, 2) == "!>")
                return dash + 4;
        }
        return std::string_view::npos;
    }
    const std::size_t close = html.find('>', at + 2);
    return close == std::string_view::npos ? close : close + 1;
}

Tag ReadTag(std::string_view html, std::size_t at) {
    Tag tag;
    tag.begin = at;
    tag.closing = html[at + 1] == '/';
    std::size_t nameAt = at + (tag.closing ? 2 : 1);
    std::size_t length = 0;
    for (; nameAt < html.size() && !IsSpace(html[nameAt]) && html[nameAt] != '/' && html[nameAt] != '>'; ++nameAt)
        if (length + 1 < tag.name.size())
            tag.name[length++] = Lower(html[nameAt]);
    tag.end = TagEnd(html, nameAt, &tag.attributes);
    tag.selfClosing = tag.end != std::string_view::npos && tag.end >= 2 && html[tag.end - 2] == '/';
    return tag;
}

// One past the end tag that ends the raw text of `name` from `at`.
std::size_t RawTextEnd(std::string_view html, std::size_t at, const Name& name) {
    const std::string_view wanted(name.data());
    for (std::size_t close = html.find("</", at); close != std::string_view::npos; close = html.find("</", close + 2)) {
        const std::size_t nameAt = close + 2;
        if (html.size() - nameAt < wanted.size())
            return std::string_view::npos;
        bool same = true;
        for (std::size_t i = 0; i < wanted.size() && same; ++i)
            same = Lower(html[nameAt + i]) == wanted[i];
        const std::size_t after = nameAt + wanted.size();
        if (same && (after == html.size() || IsSpace(html[after]) || html[after] == '/' || html[after] == '>'))
            return TagEnd(html, after);
    }
    return std::string_view::npos;
}

class NestingModel {
public:
    explicit NestingModel(int maxDepth) : maxDepth_(static_cast<std::size_t>(std::max(1, maxDepth))) {}

    // Whether the start tag is written out.
    bool Start(const Tag& tag) {
        ImpliedEnds(tag.name);
        if (IsOneOf(tag.name, kVoid) || (tag.selfClosing && foreign_ > 0))
            return true;
        const bool kept = stack_.size() < maxDepth_;
        stack_.push_back(Open{tag.name, kept});
        if (Is(tag.name, "svg") || Is(tag.name, "math"))
            ++foreign_;
        return kept;
    }

    // Whether the end tag is written out: an end tag of a left-out element
    // is left out too; one that matches nothing stands as the page has it.
    bool End(const Name& name) {
        const std::size_t found = Find(name, {});
        if (found == kNone)
            return true;
        const bool kept = stack_[found].kept;
        PopTo(found);
        return kept;
    }

private:
    static constexpr std::size_t kNone = SIZE_MAX;

    // The index of the nearest open `name` within reach, not looking past
    // an open `boundary`.
    std::size_t Find(const Name& name, std::initializer_list<std::string_view> boundaries) const {
        const std::size_t lowest = stack_.size() > kMatchReach ? stack_.size() - kMatchReach : 0;
        for (std::size_t at = stack_.size(); at-- > lowest;) {
            if (stack_[at].name == name)
                return at;
            for (std::string_view boundary : boundaries)
                if (Is(stack_[at].name, boundary))
                    return kNone;
        }
        return kNone;
    }

    void PopTo(std::size_t at) {
        for (std::size_t i = at; i < stack_.size(); ++i)
            if (Is(stack_[i].name, "svg") || Is(stack_[i].name, "math"))
                --foreign_;
        stack_.resize(at);
    }

    void CloseOpen(std::string_view name, std::initializer_list<std::string_view> boundaries) {
        Name wanted{};
        std::copy(name.begin(), name.end(), wanted.begin());
        const std::size_t found = Find(wanted, boundaries);
        if (found != kNone)
            PopTo(found);
    }

    // The end tags the parser implies for the common omitted ones.
    void ImpliedEnds(const Name& name) {
        if (IsOneOf(name, kClosesParagraph) || Is(name, "li") || Is(name, "dd") || Is(name, "dt"))
            CloseOpen("p", {"button", "table", "td", "th"});
        if (Is(name, "li")) {
            CloseOpen("li", {"ul", "ol", "table"});
        } else if (Is(name, "dd") || Is(name, "dt")) {
            CloseOpen("dd", {"dl", "table"});
            CloseOpen("dt", {"dl", "table"});
        } else if (Is(name, "tr")) {
            CloseOpen("tr", {"table"});
        } else if (Is(name, "td") || Is(name, "th")) {
            CloseOpen("td", {"tr", "table"});
            CloseOpen("th", {"tr", "table"});
        } else if (Is(name, "tbody") || Is(name, "thead") || Is(name, "tfoot")) {
            CloseOpen("tbody", {"table"});
            CloseOpen("thead", {"table"});
            CloseOpen("tfoot", {"table"});
        } else if (Is(name, "option") || Is(name, "optgroup")) {
            CloseOpen("option", {"select"});
            if (Is(name, "optgroup"))
                CloseOpen("optgroup", {"select"});
        }
    }

    std::size_t maxDepth_;
    std::vector<Open> stack_;
    int foreign_ = 0;  // open svg and math elements, where "<x/>" closes itself
};

// How much of `text` holds at most `budget` runs of words and of spaces
// (what litehtml makes elements of), and how many runs that is.
std::pair<std::size_t, std::size_t> TextWithin(std::string_view text, std::size_t budget) {
    std::size_t runs = 0;
    bool space = true;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool now = IsSpace(text[at]);
        if (now != space && ++runs > budget)
            return {at, budget};
        space = now;
    }
    return {text.size(), runs};
}

}  // namespace

std::string TrimForParser(std::string_view html, int maxDepth, std::size_t maxNodes) {
    NestingModel model(maxDepth);
    std::size_t nodes = 0;
    // Comments count at half a node: the parser makes a node of each,
    // litehtml none.
    std::size_t comments = 0;
    const auto left = [&] {
        const std::size_t spent = nodes + comments / 2;
        return spent < maxNodes ? maxNodes - spent : 0;
    };
    std::string out;
    std::size_t copied = 0;  // the text before this is in `out` (once something was left out)
    bool leftOut = false;
    std::size_t textFrom = 0;       // where the text since the last tag starts
    std::size_t end = html.size();  // of what the parser gets
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        if (at + 1 >= html.size())
            break;
        const char next = html[at + 1];
        const bool endTag = next == '/' && at + 2 < html.size() && IsAlpha(html[at + 2]);
        const bool comment = !endTag && (next == '!' || next == '?' || next == '/');
        if (!IsAlpha(next) && !endTag && !comment)
            continue;
        const auto [kept, runs] = TextWithin(html.substr(textFrom, at - textFrom), left());
        nodes += runs;
        (comment ? comments : nodes) += 1;
        if (textFrom + kept < at || nodes + comments / 2 > maxNodes) {
            end = textFrom + kept;
            textFrom = end;
            break;
        }
        const Tag tag = comment ? Tag{} : ReadTag(html, at);
        textFrom = comment ? DeclarationEnd(html, at) : tag.end;
        if (textFrom == std::string_view::npos)
            break;  // the rest is one comment or one unfinished tag
        if (comment) {
            at = textFrom - 1;
            continue;
        }
        if (tag.attributes > kMaxAttributes) {
            end = textFrom = at;
            break;
        }
        if (!tag.closing && IsOneOf(tag.name, kRawText)) {
            // Never left out: its text would show. It holds no elements; its
            // text is cut where it runs long.
            const std::size_t rawEnd = RawTextEnd(html, tag.end, tag.name);
            if (rawEnd == std::string_view::npos || rawEnd - tag.end > kMaxRawText) {
                end = textFrom = std::min(html.size(), tag.end + kMaxRawText);
                break;
            }
            textFrom = rawEnd;
            at = rawEnd - 1;
            continue;
        }
        if (!tag.closing && Is(tag.name, "plaintext")) {
            end = textFrom = std::min(html.size(), tag.end + kMaxRawText);
            break;
        }
        const bool written = tag.closing ? model.End(tag.name) : model.Start(tag);
        if (!written) {
            out.append(html.substr(copied, tag.begin - copied));
            copied = tag.end;
            leftOut = true;
        }
        at = tag.end - 1;
    }
    // The text after the last tag.
    if (textFrom < end && end == html.size())
        end = textFrom + TextWithin(html.substr(textFrom), left()).first;
    html = html.substr(0, end);
    if (!leftOut)
        return std::string(html);
    out.append(html.substr(std::min(copied, html.size())));
    return out;
}

}  // namespace osl::html_detail
