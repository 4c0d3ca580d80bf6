// The parser's list of active formatting elements, as the scan before it
// keeps it. The parser opens again, inside the element it is in, each
// formatting element (b, i, a, font, ...) of the list that another element
// closed, before text and before most start tags; a page can make it do
// so over and over (<div><b id=1></div><div><b id=2></div>... re-creates
// every b of the list in every div). The scan counts what that makes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "bounds/html_tag_names_internal.h"

namespace osl::html_detail {

// An entry: a marker, or a formatting element and the element of the
// scan's stack that stands for it while it is open.
struct FormattingEntry {
    tag_names::Name name{};
    // The attributes as the page writes them: the same text, the same
    // attributes (different texts may still be the same attributes: the
    // scan then keeps more entries than the parser, the safe side).
    std::string_view attributes;
    bool marker = false;
    std::size_t at = 0;        // where its element stands on the stack
    std::uint64_t serial = 0;  // and which element that is
};

class FormattingList {
public:
    static constexpr std::size_t kNone = SIZE_MAX;

    void PushMarker();
    // Drops the entries down to the last marker, and that marker.
    void ClearToMarker();
    // Adds an element just opened; where three alike (name and attributes)
    // stand since the last marker already, the earliest of them goes, as
    // the parser does.
    void Add(const tag_names::Name& name, std::string_view attributes, std::size_t at, std::uint64_t serial);
    // The last entry of the name since the last marker, or kNone.
    std::size_t Last(const tag_names::Name& name) const;
    void Erase(std::size_t index);

    std::size_t Size() const { return entries_.size(); }
    // The formatting elements the list holds (markers aside).
    std::size_t Elements() const { return elements_; }
    // The first entry after the last marker.
    std::size_t FirstAfterMarker() const;
    FormattingEntry& operator[](std::size_t index) { return entries_[index]; }
    const FormattingEntry& operator[](std::size_t index) const { return entries_[index]; }

    // The first of the entries the parser opens again: those after the
    // last marker or open element (`isOpen` tells); Size() when none.
    template <typename IsOpen>
    std::size_t FirstToReopen(IsOpen&& isOpen) const {
        std::size_t first = entries_.size();
        while (first > 0 && !entries_[first - 1].marker && !isOpen(entries_[first - 1]))
            --first;
        return first;
    }

private:
    std::vector<FormattingEntry> entries_;
    std::size_t elements_ = 0;
};

}  // namespace osl::html_detail
