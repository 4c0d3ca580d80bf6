// The addresses a page's renderer may have fetched: those the page's text
// names and those the style sheets it names (fetched so far) name in turn,
// each as resolved against the page's address (and each <base> the page
// gives) or against the sheet's own: never as written, so that an address
// is compared in the one form it is fetched in (bytes a URI may not hold,
// a space among them, percent-encoded). The renderer's wishes
// are checked against them, so that it cannot choose an address of its
// own, nor carry data out in one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "browser/html_url_internal.h"

namespace osl::html_detail {

class NamedAddresses {
public:
    // A new page at pageUrl: what its text names; what was named before is
    // forgotten.
    void StartPage(std::string_view pageUrl, std::string_view html);
    // A resource's bytes: when the page or a sheet of it names it as a
    // style sheet, what it names joins.
    void Fetched(const std::string& url, std::string_view bytes);
    // Whether the page or one of its fetched sheets names the address.
    bool Names(const std::string& url) const { return named_.count(url) != 0; }
    // Whether url is a style sheet the page or a sheet of it names.
    bool IsStyleSheet(const std::string& url) const { return styleSheets_.count(url) != 0; }
    // Whether every reference was kept: a page and its sheets that name
    // more than kMaxReferences addresses keep the first ones only (what
    // they cost the program stays bounded), and an address past them is
    // not named, though the page may have named it.
    bool Complete() const { return !cut_; }
    void Clear();

    static constexpr std::size_t kMaxReferences = 32768;

private:
    // Whether another reference may be kept; the first refused marks the
    // set cut.
    bool Room();
    // The reference as written and resolved against each base; a style
    // sheet's is remembered as one.
    void Add(std::string_view reference, const std::vector<UrlBase>& bases, bool styleSheet);

    // The page's address and its <base> addresses, each read once.
    std::vector<UrlBase> pageBases_;
    std::unordered_set<std::string> named_;
    std::unordered_set<std::string> styleSheets_;
    std::size_t references_ = 0;
    bool cut_ = false;
};

}  // namespace osl::html_detail
