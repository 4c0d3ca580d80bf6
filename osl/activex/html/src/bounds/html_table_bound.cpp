// Tables nested too deep, taken out of the styled tree before layout.
#include <utility>
#include <vector>

#include "bounds/html_table_bound_internal.h"

namespace osl::html_detail {

namespace {

bool IsTable(const litehtml::element& element) {
    const litehtml::style_display display = element.get_display();
    return display == litehtml::display_table || display == litehtml::display_inline_table;
}

}  // namespace

void CutDeepTables(const litehtml::element::ptr& root, int maxNesting) {
    if (!root)
        return;
    // The walk keeps its own stack: the tree may be deep.
    std::vector<std::pair<litehtml::element*, int>> open{{root.get(), IsTable(*root) ? 1 : 0}};
    std::vector<std::pair<litehtml::element*, litehtml::element::ptr>> cut;
    while (!open.empty()) {
        const auto [element, tables] = open.back();
        open.pop_back();
        const int count = static_cast<int>(element->get_children_count());
        for (int index = 0; index < count; ++index) {
            const litehtml::element::ptr child = element->get_child(index);
            const int depth = tables + (IsTable(*child) ? 1 : 0);
            if (depth > maxNesting)
                cut.emplace_back(element, child);
            else
                open.emplace_back(child.get(), depth);
        }
    }
    for (const auto& [parent, child] : cut)
        parent->removeChild(child);
}

}  // namespace osl::html_detail
