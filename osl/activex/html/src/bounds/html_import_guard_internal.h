// The style sheets one page may pull in. A sheet may import others, which
// may import more: an import is refused when the sheet is already on the
// chain of sheets that leads to it (a sheet importing itself, or two
// importing each other), when the chain would be deeper than a few levels,
// and once the page has asked for as many sheets as a page may have. The
// sheets' text is bounded in bytes too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace osl::html_detail {

class StyleImportGuard {
public:
    // Sheets linked or imported by the page itself are at depth 1.
    static constexpr int kMaxDepth = 5;
    static constexpr std::size_t kMaxSheets = 64;

    // Forgets the sheets of the previous page (or of the previous parse of
    // the same page).
    void Reset();
    // Whether the sheet at `url` (resolved) may be imported by `importer`:
    // the address of the importing sheet, or the page's own for a sheet the
    // page links or imports in its text. An admitted sheet is counted.
    bool Admit(const std::string& url, const std::string& importer);
    // The bytes of sheet text each page (or parse of it) may take.
    void SetBytes(std::size_t bytes) { bytes_ = bytes; }
    // How much of a sheet of `size` bytes is taken, from what is left.
    std::size_t TakeBytes(std::size_t size);
    // The bytes of sheet text still left.
    std::size_t BytesLeft() const { return bytesLeft_; }
    // Whether a sheet was cut since the last Reset (the page's sheets took
    // more bytes than they may).
    bool Cut() const { return cut_; }
    // Whether the page asked for the sheet at `url`.
    bool Asked(const std::string& url) const { return importerOf_.count(url) != 0; }

private:
    std::map<std::string, std::string> importerOf_;
    std::size_t sheets_ = 0;
    std::size_t bytes_ = SIZE_MAX;
    std::size_t bytesLeft_ = SIZE_MAX;
    bool cut_ = false;
};

}  // namespace osl::html_detail
