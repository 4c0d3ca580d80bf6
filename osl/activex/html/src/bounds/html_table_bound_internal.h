// litehtml lays each table cell out several times (for its narrowest and
// widest width, then for its own), so the cost of tables nested in tables
// grows threefold with each level: a page nesting them fourteen deep takes
// half a second, one a little deeper minutes. Tables come from HTML and
// from style (display: table), so the bound is taken on the styled tree.
#pragma once

#include <litehtml/litehtml.h>

namespace osl::html_detail {

// Tables nested deeper than this are not laid out.
inline constexpr int kMaxTableNesting = 10;

// Removes from the styled tree below `root` every table nested more than
// maxNesting tables deep, with what it holds.
void CutDeepTables(const litehtml::element::ptr& root, int maxNesting);

}  // namespace osl::html_detail
