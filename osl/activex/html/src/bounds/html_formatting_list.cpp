// The scan's list of active formatting elements.
#include "bounds/html_formatting_list_internal.h"

namespace osl::html_detail {

namespace {
// More alike entries than this since the last marker and the earliest goes.
constexpr std::size_t kMostAlike = 3;
}  // namespace

// Markers stay out of elements_, so Elements() counts formatting elements only, as the nesting
// model's cap on them expects.
void FormattingList::PushMarker() {
    FormattingEntry marker;
    marker.marker = true;
    entries_.push_back(marker);
}

// With no marker in the list, this empties it.
void FormattingList::ClearToMarker() {
    while (!entries_.empty()) {
        // Read before Erase, which destroys the entry.
        const bool marker = entries_.back().marker;
        Erase(entries_.size() - 1);
        if (marker)
            return;
    }
}

void FormattingList::Add(const tag_names::Name& name, std::string_view attributes, std::size_t at,
                         std::uint64_t serial) {
    std::size_t alike = 0;
    std::size_t earliest = kNone;
    // Walking back from the end leaves `earliest` at the lowest alike index.
    for (std::size_t index = entries_.size(); index-- > 0 && !entries_[index].marker;) {
        if (entries_[index].name == name && entries_[index].attributes == attributes) {
            ++alike;
            earliest = index;
        }
    }
    // For a fourth alike <b> after entries 0, 1 and 2, entry 0 goes and the new one lands at index
    // 2.
    if (alike >= kMostAlike)
        Erase(earliest);
    entries_.push_back({name, attributes, false, at, serial});
    ++elements_;
}

// Equals Size() when the list is empty or ends in a marker.
std::size_t FormattingList::FirstAfterMarker() const {
    std::size_t first = entries_.size();
    while (first > 0 && !entries_[first - 1].marker)
        --first;
    return first;
}

std::size_t FormattingList::Last(const tag_names::Name& name) const {
    for (std::size_t index = entries_.size(); index-- > 0 && !entries_[index].marker;)
        if (entries_[index].name == name)
            return index;
    return kNone;
}

// `index` must be below Size(); later entries move down by one, so indices held past it go stale.
void FormattingList::Erase(std::size_t index) {
    if (!entries_[index].marker)
        --elements_;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace osl::html_detail
