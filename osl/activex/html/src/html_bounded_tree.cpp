// A page parsed and written out again within its bounds.
#include <gumbo.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "html_page_bounds_internal.h"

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

// Elements whose text is written as it stands.
bool HoldsRawText(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_NOSCRIPT: return true;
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
    std::string name(piece.data, piece.length);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return IsPlainName(name) ? name : std::string();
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

// The elements of the tree, counted up to `most`.
std::size_t CountElements(const GumboNode& document, std::size_t most) {
    std::size_t count = 0;
    std::vector<const GumboVector*> open{&document.v.document.children};
    while (!open.empty() && count < most) {
        const GumboVector* children = open.back();
        open.pop_back();
        for (unsigned i = 0; i < children->length; ++i) {
            const auto* child = static_cast<const GumboNode*>(children->data[i]);
            if (child->type == GUMBO_NODE_ELEMENT) {
                ++count;
                open.push_back(&child->v.element.children);
            }
        }
    }
    return std::min(count, most);
}

class BoundedWriter {
public:
    BoundedWriter(const PageBounds& bounds, std::size_t sizeHint, std::size_t styleBytes)
        : bounds_(bounds), styleLeft_(styleBytes) {
        out_.reserve(sizeHint + 256);
    }

    std::size_t StyleBytesLeft() const { return styleLeft_; }

    std::string Write(const GumboNode& document) {
        if (document.v.document.has_doctype)
            out_ += "<!DOCTYPE html>";
        stack_.push_back(Frame{&document, &document.v.document.children, {}, false, false});
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            if (full_ || frame.next >= frame.children->length) {
                if (frame.written)
                    out_ += "</" + frame.name + ">";
                if (frame.written)
                    --writtenDepth_;
                stack_.pop_back();
                continue;
            }
            const auto* child = static_cast<const GumboNode*>(frame.children->data[frame.next++]);
            Visit(*child, frame);
        }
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

    void Visit(const GumboNode& node, const Frame& parent) {
        switch (node.type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE: Text(node.v.text.text, parent); break;
        case GUMBO_NODE_ELEMENT: Element(node); break;
        default: break;  // comments, templates
        }
    }

    // Takes `cost` nodes of the budget; false (and the page ends) when it
    // runs out.
    bool Spend(std::size_t cost) {
        if (full_ || nodes_ + cost > bounds_.maxNodes) {
            full_ = true;
            return false;
        }
        nodes_ += cost;
        return true;
    }

    void Text(const char* text, const Frame& parent) {
        const std::string_view all(text ? text : "");
        if (parent.rawText) {
            if (!parent.written)
                return;
            if (parent.node->v.element.tag != GUMBO_TAG_STYLE) {
                out_.append(all);
                return;
            }
            const std::size_t taken = std::min(all.size(), styleLeft_);
            out_.append(all.substr(0, taken));
            styleLeft_ -= taken;
            return;
        }
        // litehtml makes an element of each word and each run of spaces, and
        // measures and draws a word whole.
        for (std::size_t start = 0; start < all.size() && Spend(1);) {
            const bool space = IsSpace(all[start]);
            std::size_t end = start;
            while (end < all.size() && IsSpace(all[end]) == space)
                ++end;
            std::string_view run = all.substr(start, end - start);
            if (!space && run.size() > bounds_.maxWordBytes) {
                std::size_t cut = bounds_.maxWordBytes;
                while (cut > 0 && (static_cast<unsigned char>(run[cut]) & 0xC0) == 0x80)
                    --cut;  // not inside a character
                run = run.substr(0, cut);
            }
            AppendEscaped(out_, run, false);
            start = end;
        }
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
        stack_.push_back(Frame{&node, &element.children, std::move(name), written, HoldsRawText(element.tag)});
    }

    const PageBounds& bounds_;
    std::string out_;
    std::vector<Frame> stack_;
    int writtenDepth_ = 0;
    std::size_t nodes_ = 0;
    bool full_ = false;
    std::size_t styleLeft_;
};

}  // namespace

BoundedText BoundedPage(std::string_view html, const PageBounds& bounds) {
    html = html.substr(0, bounds.maxBytes);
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
    const std::size_t elements = std::max<std::size_t>(1, CountElements(*output->document, bounds.maxNodes));
    const std::size_t styleBytes =
        std::clamp(bounds.styleByteElements / elements, bounds.minStyleBytes, bounds.maxStyleBytes);
    BoundedWriter writer(bounds, html.size(), styleBytes);
    BoundedText text;
    text.html = writer.Write(*output->document);
    text.styleBytesLeft = writer.StyleBytesLeft();
    return text;
}

}  // namespace osl::html_detail
