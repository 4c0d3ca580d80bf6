// The addresses a page and its fetched style sheets name.
#include "browser/html_named_addresses_internal.h"

#include <utility>

#include "browser/html_reference_internal.h"
#include "browser/html_reference_scan_internal.h"
#include "osl/activex/html_view.h"

namespace osl::html_detail {

namespace {
// The <base> elements of a page that move its address, each resolved
// against the one before; a page with more is resolved against these only.
constexpr std::size_t kMaxBases = 8;

}  // namespace

void NamedAddresses::Clear() {
    pageBases_.clear();
    named_.clear();
    styleSheets_.clear();
    references_ = 0;
    cut_ = false;
}

bool NamedAddresses::Room() {
    if (references_ < kMaxReferences) {
        ++references_;
        return true;
    }
    cut_ = true;
    return false;
}

void NamedAddresses::StartPage(std::string_view pageUrl, std::string_view html) {
    Clear();
    pageBases_.emplace_back(pageUrl);
    // A <base> moves what every reference of the page resolves against,
    // those before it too: the references are resolved once all are read.
    std::vector<std::pair<std::string, bool>> references;
    ScanPageReferences(html, [&](ReferenceKind kind, std::string_view reference) {
        if (kind != ReferenceKind::kBase && Room())
            references.emplace_back(reference, kind == ReferenceKind::kStyleSheet);
        else if (pageBases_.size() <= kMaxBases && !TrimAsciiWhitespace(reference).empty())
            pageBases_.emplace_back(pageBases_.back().Resolve(reference));
    });
    for (const auto& [reference, styleSheet] : references)
        Add(reference, pageBases_, styleSheet);
}

void NamedAddresses::Fetched(const std::string& url, std::string_view bytes) {
    if (styleSheets_.count(url) == 0)
        return;
    std::vector<UrlBase> bases = pageBases_;
    bases.emplace_back(url);
    ScanStyleReferences(bytes, [&](ReferenceKind kind, std::string_view reference) {
        if (Room())
            Add(reference, bases, kind == ReferenceKind::kStyleSheet);
    });
}

void NamedAddresses::Add(std::string_view reference, const std::vector<UrlBase>& bases, bool styleSheet) {
    // The view reads every reference as a style sheet's token too.
    const std::string token = StyleReference(reference);
    const bool same = token == reference;
    for (const std::string_view written : {reference, std::string_view(token)}) {
        if (TrimAsciiWhitespace(written).empty() || (same && written.data() == token.data()))
            continue;
        for (const UrlBase& base : bases) {
            std::string resolved = base.Resolve(written);
            if (styleSheet)
                styleSheets_.insert(resolved);
            named_.insert(std::move(resolved));
        }
    }
}

}  // namespace osl::html_detail
