// A page parsed and written out again within its bounds.
#include <gumbo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ascii_case_internal.h"
#include "bounds/html_page_bounds_internal.h"

namespace osl::html_detail {

namespace {

// The parser's memory, given in blocks and returned all at once: its own
// release of a tree walks the tree recursively.
class ParseArena {
public:
    static void* Allocate(void* self, std::size_t size) { return static_cast<ParseArena*>(self)->Take(size); }
    static void Release(void*, void*) {}

private:
    // Blocks grow with the page: a small page takes little.
    static constexpr std::size_t kFirstBlock = 16 * 1024;
    static constexpr std::size_t kLargestBlock = 1024 * 1024;
    static constexpr std::size_t kAlign = alignof(std::max_align_t);

    void* Take(std::size_t size) {
        size = (std::max<std::size_t>(size, 1) + kAlign - 1) / kAlign * kAlign;
        if (size > block_ / 4) {
            blocks_.push_back(std::make_unique_for_overwrite<std::max_align_t[]>(size / kAlign));
            return blocks_.back().get();
        }
        if (!current_ || used_ + size > block_) {
            if (current_)
                block_ = std::min(block_ * 2, kLargestBlock);
            blocks_.push_back(std::make_unique_for_overwrite<std::max_align_t[]>(block_ / kAlign));
            current_ = reinterpret_cast<std::byte*>(blocks_.back().get());
            used_ = 0;
        }
        void* at = current_ + used_;
        used_ += size;
        return at;
    }

    std::vector<std::unique_ptr<std::max_align_t[]>> blocks_;
    std::byte* current_ = nullptr;  // the block small requests are taken from
    std::size_t block_ = kFirstBlock;
    std::size_t used_ = 0;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Elements of HTML whose text the parser reads as it stands, up to their
// end tag: their text is written as it stands too. Any other text (that of
// noscript, of svg's and math's style and script, CDATA) is markup to the
// parser when written out, and is escaped.
bool HoldsRawText(const GumboElement& element) {
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML)
        return false;
    switch (element.tag) {
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES: return true;
    default: return false;
    }
}

bool IsVoid(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BASEFONT:
    case GUMBO_TAG_BGSOUND:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR: return true;
    default: return false;
    }
}

// A name the parser reads back as the same single name.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return IsSpace(c) || c == '"' || c == '\'' || c == '<' || c == '>' || c == '/' || c == '=' || c == '\0';
    });
}

// The element's name in lower case; empty when it has none to write.
std::string NameOf(const GumboElement& element) {
    if (element.tag == GUMBO_TAG_PLAINTEXT)
        return "pre";  // its text is not raw once written out again
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(element.tag);
    GumboStringPiece piece = element.original_tag;
    if (piece.length == 0)
        return {};
    gumbo_tag_from_original_text(&piece);
    const std::string name = AsciiLowered(std::string_view(piece.data, piece.length));
    return IsPlainName(name) ? name : std::string();
}

bool IsSpan(std::string_view name) {
    return name == "colspan" || name == "rowspan";
}

// A cell's span as HTML takes it: the number its text starts with, at least
// 1 and at most 1 000 columns or 65 534 rows (0 rows: to the end of the
// cell's rows).
std::string CellSpan(std::string_view name, std::string_view value) {
    const bool rows = name == "rowspan";
    const std::uint64_t most = rows ? 65534 : 1000;
    std::size_t at = 0;
    while (at < value.size() && IsSpace(value[at]))
        ++at;
    if (at < value.size() && value[at] == '+')
        ++at;
    std::uint64_t span = 0;
    bool digits = false;
    for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at) {
        digits = true;
        span = std::min<std::uint64_t>(span * 10 + static_cast<unsigned>(value[at] - '0'), most);
    }
    if (!digits || (span == 0 && !rows))
        span = 1;
    return std::to_string(span);
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += attribute ? "<" : "&lt;"; break;
        case '>': out += attribute ? ">" : "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        default: out += c;
        }
    }
}

class BoundedWriter {
public:
    BoundedWriter(const PageBounds& bounds, std::size_t sizeHint, PageCut cutBefore)
        : bounds_(bounds), styleLeft_(bounds.maxStyleBytes), cutBefore_(cutBefore) {
        out_.reserve(sizeHint + 256);
    }

    std::size_t StyleBytesLeft() const { return styleLeft_; }
    PageCut Cut() const { return cut_ != PageCut::None ? cut_ : cutBefore_; }
    bool StyleCut() const { return styleCut_; }

    std::string Write(const GumboNode& document) {
        if (document.v.document.has_doctype)
            out_ += "<!DOCTYPE html>";
        stack_.push_back(Frame{&document, &document.v.document.children, {}, false, false});
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            if (cut_ == PageCut::None && frame.next < frame.children->length) {
                const auto* child = static_cast<const GumboNode*>(frame.children->data[frame.next++]);
                Visit(*child, frame);
                continue;
            }
            if (frame.written) {
                // The lines that say what is not shown close the page's body
                // (or the page, when it has no body written).
                const GumboTag tag = frame.node->v.element.tag;
                if (tag == GUMBO_TAG_BODY || (tag == GUMBO_TAG_HTML && !noticesWritten_))
                    Notices();
                out_ += "</" + frame.name + ">";
                --writtenDepth_;
            }
            stack_.pop_back();
        }
        if (!noticesWritten_)
            Notices();
        return std::move(out_);
    }

private:
    struct Frame {
        const GumboNode* node;
        const GumboVector* children;
        std::string name;
        bool written;
        bool rawText;
        unsigned next = 0;
    };

    void Notices() {
        noticesWritten_ = true;
        if (Cut() != PageCut::None)
            AppendNotice(out_, kCutNotice);
        if (styleCut_)
            AppendNotice(out_, kStyleCutNotice);
    }

    void Visit(const GumboNode& node, const Frame& parent) {
        switch (node.type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE: Text(node.v.text.text ? node.v.text.text : "", parent); break;
        case GUMBO_NODE_ELEMENT: Element(node); break;
        default: break;  // comments, templates
        }
    }

    std::size_t Left() const { return cut_ == PageCut::None ? bounds_.maxNodes - nodes_ : 0; }

    // Takes `cost` nodes of the budget; false (and the page ends) when it
    // runs out.
    bool Spend(std::size_t cost) {
        if (cost > Left()) {
            cut_ = PageCut::Nodes;
            return false;
        }
        nodes_ += cost;
        return true;
    }

    // Takes what of `text` the budget leaves; false (and the page ends)
    // when that is not all of it.
    std::string_view Within(std::string_view text) {
        const TextNodes taken = TextWithin(text, Left());
        nodes_ += taken.nodes;
        if (taken.bytes < text.size())
            cut_ = PageCut::Nodes;
        return text.substr(0, taken.bytes);
    }

    void Text(std::string_view all, const Frame& parent) {
        if (parent.rawText) {
            RawText(all, parent);
            return;
        }
        // litehtml makes an element of each word, space and ideograph, and
        // measures and draws a word whole.
        for (std::size_t start = 0; start < all.size() && cut_ == PageCut::None;) {
            std::size_t end = start + 1;
            if (!IsSpace(all[start]))
                while (end < all.size() && !IsSpace(all[end]))
                    ++end;
            const std::string_view run = Utf8Prefix(all.substr(start, end - start), bounds_.maxWordBytes);
            AppendEscaped(out_, Within(run), false);
            start = end;
        }
    }

    // Raw text as it stands: a script's is one node to litehtml, other raw
    // text a node a word; style text is bounded in bytes too.
    void RawText(std::string_view all, const Frame& parent) {
        if (!parent.written)
            return;
        const bool style = parent.node->v.element.tag == GUMBO_TAG_STYLE;
        if (style && all.size() > styleLeft_) {
            all = all.substr(0, styleLeft_);
            styleCut_ = true;
        }
        if (parent.node->v.element.tag == GUMBO_TAG_SCRIPT) {
            if (Spend(1))
                out_.append(all);
            return;
        }
        const std::string_view taken = Within(all);
        out_.append(taken);
        if (style)
            styleLeft_ -= taken.size();
    }

    void Element(const GumboNode& node) {
        const GumboElement& element = node.v.element;
        const bool cell = element.tag == GUMBO_TAG_TD || element.tag == GUMBO_TAG_TH;
        if (!Spend(cell ? bounds_.cellWeight : 1))
            return;
        std::string name = writtenDepth_ < bounds_.maxDepth ? NameOf(element) : std::string();
        const bool written = !name.empty();
        if (written) {
            out_ += '<';
            out_ += name;
            for (unsigned i = 0; i < element.attributes.length; ++i) {
                const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
                if (!IsPlainName(attribute->name))
                    continue;
                out_ += ' ';
                out_ += attribute->name;
                out_ += "=\"";
                if (cell && IsSpan(attribute->name))
                    out_ += CellSpan(attribute->name, attribute->value);
                else
                    AppendEscaped(out_, attribute->value, true);
                out_ += '"';
            }
            out_ += '>';
            if (IsVoid(element.tag))
                return;
            // The parser drops a newline right after these start tags.
            if ((element.tag == GUMBO_TAG_PRE || element.tag == GUMBO_TAG_TEXTAREA ||
                 element.tag == GUMBO_TAG_LISTING) &&
                element.children.length > 0) {
                const auto* first = static_cast<const GumboNode*>(element.children.data[0]);
                if (first->type != GUMBO_NODE_ELEMENT && first->v.text.text && first->v.text.text[0] == '\n')
                    out_ += '\n';
            }
            ++writtenDepth_;
        } else if (IsVoid(element.tag)) {
            return;
        }
        stack_.push_back(Frame{&node, &element.children, std::move(name), written, HoldsRawText(element)});
    }

    const PageBounds& bounds_;
    std::string out_;
    std::vector<Frame> stack_;
    int writtenDepth_ = 0;
    std::size_t nodes_ = 0;
    std::size_t styleLeft_;
    PageCut cut_ = PageCut::None;  // where the budget ran out: nothing more is written
    PageCut cutBefore_;            // the text given was cut before
    bool styleCut_ = false;
    bool noticesWritten_ = false;
};

}  // namespace

void AppendNotice(std::string& html, std::string_view text) {
    html += "<p style=\"display:block;visibility:visible;margin:8px;color:#000000;font-style:italic\">";
    html += text;
    html += "</p>";
}

std::string WithNotice(std::string_view html, std::string_view text) {
    std::size_t at = html.rfind("</body>");
    if (at == std::string_view::npos)
        at = html.rfind("</html>");
    if (at == std::string_view::npos)
        at = html.size();
    std::string out(html.substr(0, at));
    AppendNotice(out, text);
    out.append(html.substr(at));
    return out;
}

BoundedText BoundedPage(std::string_view html, const PageBounds& bounds, PageCut cutBefore) {
    if (html.size() > bounds.maxBytes) {
        html = Utf8Prefix(html, bounds.maxBytes);
        cutBefore = PageCut::Bytes;
    }
    ParseArena arena;
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &ParseArena::Allocate;
    options.deallocator = &ParseArena::Release;
    options.userdata = &arena;
    // Each error keeps a copy of the stack of open elements.
    options.max_errors = 0;
    const GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
    if (!output || !output->document)
        return {};
    BoundedWriter writer(bounds, html.size(), cutBefore);
    BoundedText text;
    text.html = writer.Write(*output->document);
    text.styleBytesLeft = writer.StyleBytesLeft();
    text.cut = writer.Cut();
    text.styleCut = writer.StyleCut();
    return text;
}

}  // namespace osl::html_detail
