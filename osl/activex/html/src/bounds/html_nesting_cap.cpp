// A scan of page text that bounds how deep the parser's stack of open
// elements can grow, without building a tree. It reads the text as the
// parser's tokenizer does and keeps a model of the stack; where the model
// cannot tell what the parser does, it keeps elements open (deeper), never
// closes more than the parser would.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "ascii_case_internal.h"
#include "bounds/html_formatting_list_internal.h"
#include "bounds/html_page_bounds_internal.h"
#include "bounds/html_tag_names_internal.h"

namespace osl::html_detail {

namespace {

using namespace tag_names;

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
// What an element the parser re-creates costs in the budget: far more than
// a tag, since a few bytes of page make many of them (and the parser copies
// their attributes too: a node for each so many of their bytes).
constexpr std::size_t kRecreatedCost = 32;
constexpr std::size_t kAttributeBytesPerNode = 16;
// What an end tag costs that closes a formatting element across a block:
// the parser moves elements about, cloning some (at most 32, of which a
// node's worth each at this weight).
constexpr std::size_t kMovedFormattingCost = 4 * kRecreatedCost;
// The formatting elements the list may hold: a formatting start tag past
// them is left out (with its end tag), so that one re-opening makes at most
// this many elements.
constexpr std::size_t kMostFormatting = 64;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

enum class Space : std::uint8_t { Html, Svg, MathMl };

// What an open element is to the parser's scopes, found once when it opens.
enum Kind : std::uint8_t {
    kSpecialKind = 1,     // special (of HTML), or where HTML sits inside svg or math
    kScopeKind = 2,       // ends the default scope (so do foreign points)
    kTableScopeKind = 4,  // html, table, template
    kListKind = 8,        // ol, ul
    kPlainBlockKind = 16  // address, div, p: special, but not ending an item's look-up
};

struct Open {
    Name name;
    Space space = Space::Html;
    bool kept = true;
    bool marker = false;       // put a marker on the list of formatting elements
    std::uint64_t serial = 0;  // told apart from the elements that stood here before
    bool htmlPoint = false;    // svg foreignObject, desc, title; math annotation-xml of HTML
    bool textPoint = false;    // math mi, mo, mn, ms, mtext
    bool annotation = false;   // math annotation-xml
    std::uint8_t kinds = 0;

    bool IsHtml(KnownName known) const { return space == Space::Html && name.Is(known); }
    bool IsHtmlIn(std::uint16_t set) const { return space == Space::Html && name.In(set); }
    bool Has(Kind kind) const { return (kinds & kind) != 0; }
};

// One tag of the text: where it starts and ends, its name and kind.
struct Tag {
    std::size_t begin = 0;
    std::size_t nameEnd = 0;
    std::size_t end = std::string_view::npos;  // one past '>'
    Name name{};
    std::string_view attributeText;  // what follows the name
    bool closing = false;
    bool selfClosing = false;
    std::size_t attributes = 0;
};

// Reads the attributes of a tag whose name ends at `at` as the tokenizer
// does (a quote opens a value only right after an attribute's '='), giving
// each name and value to `visit`. Returns one past the '>' that ends the
// tag (npos when the text ends first) and sets `selfClosing`.
template <typename Visit>
std::size_t ReadAttributes(std::string_view html, std::size_t at, bool& selfClosing, Visit&& visit) {
    enum class State { BeforeName, Name, AfterName, BeforeValue, Unquoted, AfterQuoted };
    State state = State::BeforeName;
    std::size_t nameAt = 0;
    std::size_t nameEnd = 0;
    std::size_t valueAt = 0;
    bool pending = false;  // a name read, its value (if any) not yet
    bool slash = false;    // the byte before was a '/' that may close the tag
    const auto give = [&](std::size_t valueEnd) {
        if (pending)
            visit(html.substr(nameAt, nameEnd - nameAt), html.substr(valueAt, valueEnd - valueAt));
        pending = false;
    };
    const auto giveName = [&] {
        valueAt = nameEnd;
        give(nameEnd);
    };
    while (at < html.size()) {
        const char c = html[at++];
        const bool wasSlash = slash;
        slash = false;
        switch (state) {
        case State::BeforeName:
        case State::AfterName:
            if (IsSpace(c))
                break;
            if (c == '=' && state == State::AfterName) {
                state = State::BeforeValue;
                break;
            }
            giveName();
            if (c == '/') {
                slash = true;
                state = State::BeforeName;
            } else if (c == '>') {
                selfClosing = wasSlash;
                return at;
            } else {
                // A new attribute ('=' too starts a name here).
                nameAt = at - 1;
                pending = true;
                state = State::Name;
            }
            break;
        case State::Name:
            if (!IsSpace(c) && c != '/' && c != '=' && c != '>')
                break;
            nameEnd = at - 1;
            state = c == '=' ? State::BeforeValue : State::AfterName;
            if (c == '/' || c == '>') {
                --at;  // read again after the name
                state = State::BeforeName;
            }
            break;
        case State::BeforeValue:
            if (IsSpace(c))
                break;
            if (c == '"' || c == '\'') {
                const std::size_t close = html.find(c, at);
                if (close == std::string_view::npos)
                    return close;
                valueAt = at;
                give(close);
                at = close + 1;
                state = State::AfterQuoted;
            } else if (c == '>') {
                giveName();
                return at;
            } else {
                valueAt = at - 1;
                state = State::Unquoted;
            }
            break;
        case State::Unquoted:
            if (IsSpace(c) || c == '>') {
                give(at - 1);
                state = State::BeforeName;
                if (c == '>')
                    return at;
            }
            break;
        case State::AfterQuoted:
            if (c == '/')
                slash = true;
            if (c == '>')
                return at;
            if (!IsSpace(c) && c != '/')
                --at;  // read again as the start of a name
            state = State::BeforeName;
            break;
        }
    }
    return std::string_view::npos;
}

Tag ReadTag(std::string_view html, std::size_t at) {
    Tag tag;
    tag.begin = at;
    tag.closing = html[at + 1] == '/';
    const std::size_t nameFrom = at + (tag.closing ? 2 : 1);
    std::size_t nameAt = nameFrom;
    while (nameAt < html.size() && !IsSpace(html[nameAt]) && html[nameAt] != '/' && html[nameAt] != '>')
        ++nameAt;
    tag.name = Name::Of(html.substr(nameFrom, nameAt - nameFrom));
    tag.nameEnd = nameAt;
    tag.end =
        ReadAttributes(html, nameAt, tag.selfClosing, [&](std::string_view, std::string_view) { ++tag.attributes; });
    if (tag.end != std::string_view::npos)
        tag.attributeText = html.substr(nameAt, tag.end - nameAt);
    return tag;
}

// The value of the tag's attribute `lower` (the first of that name).
std::optional<std::string_view> AttributeOf(std::string_view html, const Tag& tag, std::string_view lower) {
    std::optional<std::string_view> found;
    bool selfClosing = false;
    ReadAttributes(html, tag.nameEnd, selfClosing, [&](std::string_view name, std::string_view value) {
        if (!found && EqualsAsciiNoCase(name, lower))
            found = value;
    });
    return found;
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

// Whether `name` follows at `at`, ended as a tag name ends.
bool NameAt(std::string_view html, std::size_t at, std::string_view name) {
    if (html.size() - std::min(at, html.size()) <= name.size())
        return false;
    const char after = html[at + name.size()];
    return EqualsAsciiNoCase(html.substr(at, name.size()), name) && (IsSpace(after) || after == '/' || after == '>');
}

// Where the end tag that ends the raw text of `name` from `at` starts.
std::size_t RawTextEnd(std::string_view html, std::size_t at, const Name& name) {
    const std::string_view wanted(name.text.data());
    for (std::size_t close = html.find("</", at); close != std::string_view::npos; close = html.find("</", close + 2))
        if (NameAt(html, close + 2, wanted))
            return close;
    return std::string_view::npos;
}

// Where the end tag that ends a script's text from `at` starts: "<!--"
// escapes the text, and "<script" within an escape escapes "</script>" once
// more.
std::size_t ScriptEnd(std::string_view html, std::size_t at) {
    enum class State { Data, Escaped, DoubleEscaped } state = State::Data;
    int dashes = 0;
    for (; at < html.size(); ++at) {
        const char c = html[at];
        if (c == '-') {
            ++dashes;
            continue;
        }
        const int before = dashes;
        dashes = 0;
        if (c == '>' && before >= 2 && state != State::Data) {
            state = State::Data;
        } else if (c == '<' && state == State::Data && html.substr(at, 4) == "<!--") {
            state = State::Escaped;
            at += 3;
            dashes = 2;
        } else if (c == '<' && html.substr(at + 1, 1) == "/" && NameAt(html, at + 2, "script")) {
            if (state != State::DoubleEscaped)
                return at;
            state = State::Escaped;
        } else if (c == '<' && state == State::Escaped && NameAt(html, at + 1, "script")) {
            state = State::DoubleEscaped;
        }
    }
    return std::string_view::npos;
}

// What follows a start tag.
enum class Content { Markup, RawText, Script, PlainText };

class NestingModel {
public:
    explicit NestingModel(int maxDepth) : maxDepth_(static_cast<std::size_t>(std::max(1, maxDepth))) {}

    // Whether the current node is of svg or math (where CDATA is text).
    bool Foreign() const { return !stack_.empty() && stack_.back().space != Space::Html; }

    // Text between tags: before it the parser opens again the formatting
    // elements others closed (not before white space among a table's parts).
    void Text(std::string_view text) {
        if (text.empty() || Foreign() || InSelect())
            return;
        const bool blank = std::all_of(text.begin(), text.end(), IsSpace);
        if (blank && !stack_.empty() &&
            (stack_.back().IsHtml("table") || stack_.back().IsHtml("tbody") || stack_.back().IsHtml("thead") ||
             stack_.back().IsHtml("tfoot") || stack_.back().IsHtml("tr")))
            return;
        Reconstruct();
    }

    // What the elements the parser re-creates cost since last asked, in
    // nodes of the budget.
    std::size_t TakeCost() { return std::exchange(cost_, 0); }

    // Whether the start tag is written out, and what follows it.
    std::pair<bool, Content> Start(std::string_view html, const Tag& tag) {
        if (!HtmlRules(tag.name)) {
            if (!Breaks(html, tag))
                return {Push(html, tag, stack_.back().space), Content::Markup};
            while (!stack_.empty() && !HtmlRules(tag.name))
                Truncate(stack_.size() - 1);
        }
        if (InSelect()) {
            const std::optional<bool> handled = InSelectStart(tag);
            if (handled)
                return {*handled, tag.name.Is("script") ? Content::Script : Content::Markup};
        }
        ImpliedEnds(tag.name);
        ImpliedTableParts(tag.name);
        OpenFormattingAgain(tag.name);
        if (tag.name.In(kVoidSet))
            return {true, Content::Markup};
        const Space space = tag.name.Is("svg") ? Space::Svg : tag.name.Is("math") ? Space::MathMl : Space::Html;
        if (tag.name.In(kFormattingSet) && formatting_.Elements() >= kMostFormatting) {
            PushOpen({tag.name, Space::Html, false});
            return {false, Content::Markup};
        }
        const bool kept = Push(html, tag, space);
        if (kept && space == Space::Html) {
            if (tag.name.In(kFormattingSet))
                formatting_.Add(tag.name, tag.attributeText, stack_.size() - 1, stack_.back().serial);
            if (tag.name.In(kFormattingMarkerSet)) {
                stack_.back().marker = true;
                formatting_.PushMarker();
            }
        }
        if (space != Space::Html)
            return {kept, Content::Markup};
        if (tag.name.Is("script"))
            return {kept, Content::Script};
        if (tag.name.Is("plaintext"))
            return {kept, Content::PlainText};
        return {kept, tag.name.In(kRawTextSet) ? Content::RawText : Content::Markup};
    }

    // Whether the end tag is written out: an end tag of a left-out element
    // is left out too; one that closes nothing stands as the page has it.
    bool End(const Name& name) {
        if (Foreign()) {
            // Down to the nearest element of HTML, an element of the name.
            const std::size_t lowest = Lowest();
            std::size_t at = stack_.size();
            while (at-- > lowest && stack_[at].space != Space::Html)
                if (stack_[at].name == name)
                    return PopTo(at);
            if (at + 1 == lowest)
                return true;  // out of reach: left open
        }
        if (InSelect())
            return InSelectEnd(name);
        if (name.Is("br")) {
            OpenFormattingAgain(name);  // taken as a <br>
            return true;
        }
        if (name.Is("body") || name.Is("html") || name.Is("form"))
            return true;  // these end nothing (form: left open, the deeper side)
        if (name.Is("p"))
            return PopTo(Find([&](const Open& o) { return o.IsHtml("p"); }, kButtonScope));
        if (name.Is("li"))
            return PopTo(Find([&](const Open& o) { return o.IsHtml("li"); }, kListScope));
        if (name.In(kScopedEndSet))
            return PopTo(Find([&](const Open& o) { return o.space == Space::Html && o.name == name; }, kScopeOnly));
        if (name.Is("h1") || name.Is("h2") || name.Is("h3") || name.Is("h4") || name.Is("h5") || name.Is("h6"))
            return PopTo(Find([](const Open& o) { return o.IsHtmlIn(kHeadingSet); }, kScopeOnly));
        if (name.Is("table") || name.Is("tbody") || name.Is("thead") || name.Is("tfoot") || name.Is("tr") ||
            name.Is("td") || name.Is("th") || name.Is("caption") || name.Is("colgroup") || name.Is("template"))
            return PopTo(Find([&](const Open& o) { return o.space == Space::Html && o.name == name; },
                              name.Is("table") || name.Is("template") ? kHtmlTemplate : kTableOnly));
        if (name.In(kFormattingSet))
            return FormattingEnd(name);
        // Any other: the nearest element of the name, unless a special
        // element stands above it.
        return PopTo(Find([&](const Open& o) { return o.space == Space::Html && o.name == name; }, kSpecialOnly));
    }

private:
    static constexpr std::size_t kNone = SIZE_MAX;
    // Scopes as kinds of boundary.
    enum Boundary { kScopeOnly, kButtonScope, kListScope, kTableOnly, kHtmlTemplate, kSpecialOnly, kItem };

    static bool IsBoundary(const Open& open, Boundary boundary) {
        switch (boundary) {
        case kScopeOnly: return open.Has(kScopeKind);
        case kButtonScope: return open.Has(kScopeKind) || open.IsHtml("button");
        case kListScope: return open.Has(kScopeKind) || open.Has(kListKind);
        case kTableOnly: return open.Has(kTableScopeKind);
        case kHtmlTemplate: return open.Has(kTableScopeKind) && !open.IsHtml("table");
        case kSpecialOnly: return open.Has(kSpecialKind);
        case kItem: return open.Has(kSpecialKind) && !open.Has(kPlainBlockKind);
        }
        return true;
    }

    // The kinds of an element, for the look-ups down the stack.
    static std::uint8_t KindsOf(const Open& open) {
        if (open.htmlPoint || open.textPoint || open.annotation)
            return kSpecialKind | kScopeKind;
        if (open.space != Space::Html)
            return 0;
        std::uint8_t kinds = 0;
        if (open.name.In(kSpecialSet))
            kinds |= kSpecialKind;
        if (open.name.In(kScopeSet))
            kinds |= kScopeKind;
        if (open.name.In(kTableScopeSet))
            kinds |= kTableScopeKind;
        if (open.name.Is("ol") || open.name.Is("ul"))
            kinds |= kListKind;
        if (open.name.Is("address") || open.name.Is("div") || open.name.Is("p"))
            kinds |= kPlainBlockKind;
        return kinds;
    }

    void PushOpen(Open open) {
        open.kinds = KindsOf(open);
        open.serial = ++serials_;
        stack_.push_back(open);
    }

    // Pops the stack down to `size` elements; an element that put a marker
    // on the list of formatting elements takes the list down to it.
    void Truncate(std::size_t size) {
        while (stack_.size() > size) {
            if (stack_.back().marker)
                formatting_.ClearToMarker();
            stack_.pop_back();
        }
    }

    bool IsOpen(const FormattingEntry& entry) const {
        return entry.at < stack_.size() && stack_[entry.at].serial == entry.serial;
    }

    // The parser opens again the formatting elements that others closed,
    // each where the stack now ends. They stand in the parser whatever their
    // depth: their end tags are always written out.
    void Reconstruct() {
        const std::size_t first = formatting_.FirstToReopen([this](const FormattingEntry& e) { return IsOpen(e); });
        // Where the model may keep open what the parser closed, the parser
        // may re-open the open ones too: they are counted as if.
        for (std::size_t index = uncertain_ ? formatting_.FirstAfterMarker() : first; index < first; ++index)
            cost_ += CostOf(formatting_[index]);
        for (std::size_t index = first; index < formatting_.Size(); ++index) {
            FormattingEntry& entry = formatting_[index];
            PushOpen({entry.name, Space::Html, true});
            entry.at = stack_.size() - 1;
            entry.serial = stack_.back().serial;
            cost_ += CostOf(entry);
        }
    }

    static std::size_t CostOf(const FormattingEntry& entry) {
        return kRecreatedCost + entry.attributes.size() / kAttributeBytesPerNode;
    }

    // What the parser does with the formatting elements before a start tag
    // of `name` (or a </br>): an open link ends before another, and so does
    // a nobr in scope; before most tags the closed ones open again.
    void OpenFormattingAgain(const Name& name) {
        if (name.In(kLeavesFormattingClosedSet))
            return;
        if (name.Is("a") && formatting_.Last(name) != FormattingList::kNone) {
            FormattingEnd(name);
            if (const std::size_t left = formatting_.Last(name); left != FormattingList::kNone)
                formatting_.Erase(left);
        }
        Reconstruct();
        if (name.Is("nobr") && Find([](const Open& o) { return o.IsHtml("nobr"); }, kScopeOnly) != kNone) {
            FormattingEnd(name);
            Reconstruct();
        }
    }

    // How far down the look-ups go: the formatting elements re-opened above
    // a block do not put the block out of reach.
    std::size_t Lowest() const {
        const std::size_t reach = kMatchReach + formatting_.Elements();
        return stack_.size() > reach ? stack_.size() - reach : 0;
    }

    // A look-up ran out of reach: the parser may have closed elements the
    // model keeps open, formatting elements among them, which it then
    // re-opens where the model does not.
    void OutOfReach() {
        if (Lowest() > 0)
            uncertain_ = true;
    }

    // The index of the nearest open element that `match` takes, not looking
    // past a boundary (a matching element is taken before its own boundary
    // is asked); kNone when there is none within reach.
    template <typename Match>
    std::size_t Find(Match&& match, Boundary boundary) {
        for (std::size_t at = stack_.size(); at-- > Lowest();) {
            if (match(stack_[at]))
                return at;
            if (IsBoundary(stack_[at], boundary))
                return kNone;
        }
        OutOfReach();
        return kNone;
    }

    // Pops down to `at` (nothing for kNone); whether the element there was
    // written out (true when nothing was found).
    bool PopTo(std::size_t at) {
        if (at == kNone)
            return true;
        const bool kept = stack_[at].kept;
        Truncate(at);
        return kept;
    }

    // Whether the parser takes a start tag of `name` by the rules of HTML
    // content here (rather than as an element of svg or math).
    bool HtmlRules(const Name& name) const {
        if (stack_.empty())
            return true;
        const Open& top = stack_.back();
        return top.space == Space::Html || top.htmlPoint ||
               (top.textPoint && !name.Is("mglyph") && !name.Is("malignmark")) || (top.annotation && name.Is("svg"));
    }

    static bool Breaks(std::string_view html, const Tag& tag) {
        if (tag.name.In(kBreakoutSet))
            return true;
        return tag.name.Is("font") &&
               (AttributeOf(html, tag, "color") || AttributeOf(html, tag, "face") || AttributeOf(html, tag, "size"));
    }

    // Pushes an element of `space` unless it closes itself there; whether
    // its start tag is written out.
    bool Push(std::string_view html, const Tag& tag, Space space) {
        if (tag.selfClosing && space != Space::Html)
            return true;
        Open open{tag.name, space, stack_.size() < maxDepth_};
        if (space == Space::Svg) {
            open.htmlPoint = tag.name.Is("foreignobject") || tag.name.Is("desc") || tag.name.Is("title");
        } else if (space == Space::MathMl) {
            open.textPoint = tag.name.Is("mi") || tag.name.Is("mo") || tag.name.Is("mn") || tag.name.Is("ms") ||
                             tag.name.Is("mtext");
            open.annotation = tag.name.Is("annotation-xml");
            if (open.annotation)
                if (const std::optional<std::string_view> encoding = AttributeOf(html, tag, "encoding"))
                    open.htmlPoint = EqualsAsciiNoCase(*encoding, "text/html") ||
                                     EqualsAsciiNoCase(*encoding, "application/xhtml+xml");
        }
        PushOpen(open);
        return open.kept;
    }

    // A select list takes only its options; the parser drops other tags.
    bool InSelect() const {
        for (std::size_t at = stack_.size(); at-- > Lowest();) {
            const Open& open = stack_[at];
            if (open.IsHtml("select"))
                return true;
            if (!open.IsHtml("option") && !open.IsHtml("optgroup"))
                return false;
        }
        return false;
    }

    std::size_t SelectAt() {
        return Find([](const Open& o) { return o.IsHtml("select"); }, kSpecialOnly);
    }

    // A start tag in a select list: whether it is written out, or nothing
    // when it ends the list and is taken as outside it.
    std::optional<bool> InSelectStart(const Tag& tag) {
        if (tag.name.Is("option") || tag.name.Is("optgroup")) {
            if (stack_.back().IsHtml("option"))
                Truncate(stack_.size() - 1);
            if (tag.name.Is("optgroup") && stack_.back().IsHtml("optgroup"))
                Truncate(stack_.size() - 1);
            PushOpen({tag.name, Space::Html, stack_.size() < maxDepth_});
            return stack_.back().kept;
        }
        if (tag.name.Is("select")) {
            PopTo(SelectAt());
            return true;
        }
        if (tag.name.In(kSelectEndsSet)) {
            if (!tag.name.Is("template"))
                PopTo(SelectAt());
            return std::nullopt;
        }
        return true;  // dropped; a script's text is still script
    }

    bool InSelectEnd(const Name& name) {
        if (name.Is("option") || name.Is("optgroup")) {
            if (name.Is("optgroup") && stack_.size() >= 2 && stack_.back().IsHtml("option") &&
                stack_[stack_.size() - 2].IsHtml("optgroup"))
                Truncate(stack_.size() - 1);
            if (stack_.back().name == name)
                return PopTo(stack_.size() - 1);
            return true;
        }
        if (name.Is("select") || name.Is("table") || name.Is("tbody") || name.Is("tfoot") || name.Is("thead") ||
            name.Is("tr") || name.Is("td") || name.Is("th") || name.Is("caption")) {
            const bool kept = PopTo(SelectAt());
            return name.Is("select") ? kept : End(name);
        }
        return true;  // dropped
    }

    // The end of a formatting element: one the list holds closed is only
    // dropped from it; an open one is closed when nothing special stands
    // above it; otherwise the parser moves elements about without making
    // the stack deeper (the model leaves it open), cloning some on the way.
    bool FormattingEnd(const Name& name) {
        const std::size_t entry = formatting_.Last(name);
        if (entry != FormattingList::kNone && !IsOpen(formatting_[entry])) {
            formatting_.Erase(entry);
            return true;
        }
        for (std::size_t at = stack_.size(); at-- > Lowest();) {
            const Open& open = stack_[at];
            if (open.space == Space::Html && open.name == name) {
                if (entry != FormattingList::kNone && formatting_[entry].at == at)
                    formatting_.Erase(entry);
                return PopTo(at);
            }
            if (open.Has(kSpecialKind)) {
                // The parser moves it above the block in between, where it
                // closes with the block and is then re-opened: the entry no
                // longer stands for the element the model keeps.
                if (entry != FormattingList::kNone) {
                    cost_ += kMovedFormattingCost;
                    formatting_[entry].serial = 0;
                }
                return true;
            }
        }
        OutOfReach();
        return true;
    }

    // The end tags the parser implies for a start tag of `name`.
    void ImpliedEnds(const Name& name) {
        if (stack_.empty())
            return;
        if (name.In(kClosesParagraphSet))
            PopTo(Find([](const Open& o) { return o.IsHtml("p"); }, kButtonScope));
        if (name.Is("li")) {
            PopTo(Find([](const Open& o) { return o.IsHtml("li"); }, kItem));
        } else if (name.Is("dd") || name.Is("dt")) {
            PopTo(Find([](const Open& o) { return o.IsHtml("dd") || o.IsHtml("dt"); }, kItem));
        } else if (name.In(kHeadingSet)) {
            if (!stack_.empty() && stack_.back().IsHtmlIn(kHeadingSet))
                Truncate(stack_.size() - 1);
        } else if (name.Is("tr")) {
            PopTo(Find([](const Open& o) { return o.IsHtml("tr"); }, kTableOnly));
        } else if (name.Is("td") || name.Is("th")) {
            PopTo(Find([](const Open& o) { return o.IsHtml("td") || o.IsHtml("th"); }, kTableOnly));
        } else if (name.Is("tbody") || name.Is("thead") || name.Is("tfoot")) {
            PopTo(Find([](const Open& o) { return o.IsHtml("tbody") || o.IsHtml("thead") || o.IsHtml("tfoot"); },
                       kTableOnly));
        } else if (name.Is("option") || name.Is("optgroup")) {
            // Only an option that is the current node ends.
            if (!stack_.empty() && stack_.back().IsHtml("option"))
                Truncate(stack_.size() - 1);
        }
    }

    // The parser puts a row in a body of rows, and a cell in a row.
    void ImpliedTableParts(const Name& name) {
        const bool cell = name.Is("td") || name.Is("th");
        if (!cell && !name.Is("tr"))
            return;
        if (!stack_.empty() && stack_.back().IsHtml("table"))
            PushOpen({Name::Of("tbody"), Space::Html, stack_.size() < maxDepth_});
        if (cell && !stack_.empty() &&
            (stack_.back().IsHtml("tbody") || stack_.back().IsHtml("thead") || stack_.back().IsHtml("tfoot")))
            PushOpen({Name::Of("tr"), Space::Html, stack_.size() < maxDepth_});
    }

    std::size_t maxDepth_;
    std::vector<Open> stack_;
    FormattingList formatting_;
    bool uncertain_ = false;  // see OutOfReach
    std::uint64_t serials_ = 0;
    std::size_t cost_ = 0;  // of elements the parser re-creates, not yet taken
};

// The cut at `at` with its reason.
struct Cut {
    std::size_t at;
    PageCut reason;
};

}  // namespace

ScannedText TrimForParser(std::string_view html, int maxDepth, std::size_t maxNodes) {
    NestingModel model(maxDepth);
    std::size_t nodes = 0;
    // Comments count at half a node: the parser makes a node of each,
    // litehtml none.
    std::size_t comments = 0;
    const auto left = [&] {
        const std::size_t spent = nodes + comments / 2;
        return spent < maxNodes ? maxNodes - spent : 0;
    };
    // Counts the text from `from` to `to`; false when it runs past the
    // budget (`cut` then says where).
    std::optional<Cut> cut;
    const auto text = [&](std::size_t from, std::size_t to) {
        const TextNodes taken = TextWithin(html.substr(from, to - from), left());
        nodes += taken.nodes;
        if (from + taken.bytes < to)
            cut = Cut{from + taken.bytes, PageCut::Nodes};
        return !cut;
    };
    // Takes what the elements the parser re-creates cost; false (cut before
    // `at`) when that runs past the budget.
    const auto recreated = [&](std::size_t at) {
        nodes += model.TakeCost();
        if (nodes + comments / 2 > maxNodes)
            cut = Cut{at, PageCut::Nodes};
        return !cut;
    };
    // Text between tags: what the parser re-opens before it, then its words.
    const auto markupText = [&](std::size_t from, std::size_t to) {
        model.Text(html.substr(from, to - from));
        return recreated(from) && text(from, to);
    };
    std::string out;
    std::size_t copied = 0;  // the text before this is in `out` (once something was left out)
    bool leftOut = false;
    std::size_t textFrom = 0;  // where the text since the last tag starts
    for (std::size_t at = html.find('<'); at != std::string_view::npos && !cut; at = html.find('<', at + 1)) {
        if (at + 1 >= html.size())
            break;
        const char next = html[at + 1];
        const bool endTag = next == '/' && at + 2 < html.size() && IsAsciiLetter(html[at + 2]);
        const bool comment = !endTag && (next == '!' || next == '?' || next == '/');
        if (!IsAsciiLetter(next) && !endTag && !comment)
            continue;
        if (!markupText(textFrom, at))
            break;
        (comment ? comments : nodes) += 1;
        if (nodes + comments / 2 > maxNodes) {
            cut = Cut{at, PageCut::Nodes};
            break;
        }
        if (comment && model.Foreign() && html.substr(at, 9) == "<![CDATA[") {
            // Text up to "]]>" in svg and math.
            const std::size_t close = html.find("]]>", at + 9);
            const std::size_t to = close == std::string_view::npos ? html.size() : close;
            if (!text(at + 9, to))
                break;
            textFrom = close == std::string_view::npos ? html.size() : close + 3;
            at = textFrom - 1;
            continue;
        }
        const Tag tag = comment ? Tag{} : ReadTag(html, at);
        textFrom = comment ? DeclarationEnd(html, at) : tag.end;
        if (textFrom == std::string_view::npos) {
            textFrom = html.size();
            break;  // the rest is one comment or one unfinished tag
        }
        if (comment) {
            at = textFrom - 1;
            continue;
        }
        if (tag.attributes > kMaxAttributes) {
            cut = Cut{at, PageCut::Attributes};
            break;
        }
        const auto [written, content] =
            tag.closing ? std::pair{model.End(tag.name), Content::Markup} : model.Start(html, tag);
        if (!recreated(at))
            break;
        if (!written) {
            out.append(html.substr(copied, tag.begin - copied));
            copied = tag.end;
            leftOut = true;
        }
        at = tag.end - 1;
        if (content == Content::Markup)
            continue;
        // Text up to the element's end tag (plain text: to the end).
        const std::size_t rawEnd = content == Content::Script    ? ScriptEnd(html, tag.end)
                                   : content == Content::RawText ? RawTextEnd(html, tag.end, tag.name)
                                                                 : std::string_view::npos;
        const std::size_t to = std::min(rawEnd, html.size());
        if (to - tag.end > kMaxRawText) {
            cut = Cut{tag.end + kMaxRawText, PageCut::RawText};
            break;
        }
        if (!text(tag.end, to))
            break;
        textFrom = to;
        at = to - 1;
    }
    // The text after the last tag.
    if (!cut && textFrom < html.size())
        markupText(textFrom, html.size());
    PageCut reason = PageCut::None;
    if (cut) {
        html = html.substr(0, cut->at);
        reason = cut->reason;
    }
    if (!leftOut)
        return {std::string(html), reason};
    out.append(html.substr(std::min(copied, html.size())));
    return {std::move(out), reason};
}

}  // namespace osl::html_detail
