// Style sheet imports of a page, bounded in depth and count and refused on
// a cycle.
#include "bounds/html_import_guard_internal.h"

#include <algorithm>

namespace osl::html_detail {

void StyleImportGuard::Reset() {
    importerOf_.clear();
    sheets_ = 0;
    bytesLeft_ = bytes_;
    cut_ = false;
}

std::size_t StyleImportGuard::TakeBytes(std::size_t size) {
    const std::size_t taken = std::min(size, bytesLeft_);
    bytesLeft_ -= taken;
    cut_ = cut_ || taken < size;
    return taken;
}

bool StyleImportGuard::Admit(const std::string& url, const std::string& importer) {
    if (sheets_ >= kMaxSheets)
        return false;
    // The chain from the importer up to the page; an admitted sheet is never
    // on its own chain, so the walk ends at the page within kMaxDepth steps.
    int depth = 1;
    for (const std::string* link = &importer;; ++depth) {
        if (*link == url || depth > kMaxDepth)
            return false;
        const auto above = importerOf_.find(*link);
        if (above == importerOf_.end())
            break;
        link = &above->second;
    }
    importerOf_.insert_or_assign(url, importer);
    ++sheets_;
    return true;
}

}  // namespace osl::html_detail
