// The text each style sheet gave the page when it was last parsed, to tell
// whether a sheet that arrives since would give it any other: a sheet that
// failed, or came back as it was, leaves the page's style as it is.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "osl/activex/html_view.h"

namespace osl::html_detail {

class SheetTexts {
public:
    // The page is parsed anew: what its sheets gave goes.
    void Reset() { imports_.clear(); }
    // The page took the sheet at url, with `room` bytes of sheet text left
    // for it, and got `text` (empty while its bytes were missing).
    void Took(const std::string& url, std::size_t room, std::string_view text);
    // Whether the page took the sheet at url.
    bool Took(const std::string& url) const { return imports_.count(url) != 0; }
    // Whether the sheet's bytes now (none: still missing) would give the
    // page other text than they did; false for a sheet the page did not
    // take.
    bool Changes(const std::string& url, const HtmlResourceBytes& bytes) const;

private:
    struct Import {
        std::size_t room = 0;
        std::string text;  // as it counts: empty when it holds no rule
    };
    // A sheet imported twice has an import each time.
    std::multimap<std::string, Import> imports_;
};

}  // namespace osl::html_detail
