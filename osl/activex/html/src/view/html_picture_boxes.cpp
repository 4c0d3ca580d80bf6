// The pictures a parsed page's boxes are sized by (see
// html_picture_boxes_internal.h).
#include "view/html_picture_boxes_internal.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace osl::html_detail {

namespace {

// Whether an <img> keeps the box the page gives it whatever its picture:
// both sides stated and no percentage bound on its height.
bool SizeStatedByThePage(const litehtml::element& image) {
    // A keyword such as auto is predefined and leaves that side to the picture, while a length or
    // a percentage counts as stated.
    if (image.get_css_width().is_predefined() || image.get_css_height().is_predefined())
        return false;
    const char* maxHeight = image.get_style_property("max-height", false, nullptr);
    return maxHeight == nullptr || std::strchr(maxHeight, '%') == nullptr;
}

bool IsImage(const litehtml::element& element) {
    const char* tag = element.get_tagName();
    return tag != nullptr && std::string_view(tag) == "img";
}

}  // namespace

// Walks the tree with a stack of its own instead of recursion, so a deeply nested page doesn't use
// up the call stack. The pointers on it are borrowed, so resolve must leave the tree as it is.
void PictureBoxes::Read(const litehtml::element::ptr& root, const Resolver& resolve) {
    stated_.clear();
    sized_.clear();
    std::vector<litehtml::element*> pending;
    if (root)
        pending.push_back(root.get());
    while (!pending.empty()) {
        litehtml::element& element = *pending.back();
        pending.pop_back();
        if (IsImage(element)) {
            const char* src = element.get_attr("src");
            const std::string url = src != nullptr ? resolve(src, nullptr) : std::string();
            // One address may land in both sets, from two images; SizeStated then answers false,
            // since one box sized by the picture is enough.
            if (!url.empty())
                (SizeStatedByThePage(element) ? stated_ : sized_).insert(url);
        }
        if (element.get_display() == litehtml::display_list_item) {
            // Asked for with inheritance, so an item finds a marker set on its list, together with
            // the base address its reference is resolved against.
            const char* marker = element.get_style_property("list-style-image", true, nullptr);
            const std::string url =
                marker != nullptr
                    ? resolve(marker, element.get_style_property("list-style-image-baseurl", true, nullptr))
                    : std::string();
            if (!url.empty())
                sized_.insert(url);
        }
        // Pushed last to first, so that elements are popped in page order.
        for (int child = static_cast<int>(element.get_children_count()) - 1; child >= 0; --child)
            pending.push_back(element.get_child(child).get());
    }
}

}  // namespace osl::html_detail
