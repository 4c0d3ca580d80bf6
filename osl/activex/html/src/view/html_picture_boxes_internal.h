// Which pictures of a parsed page its boxes take their size from. litehtml
// asks for the size of every picture an <img> names while it lays the page
// out, but an <img> whose width and height the page states keeps that box
// whatever the picture turns out to be (missing, broken or of any size):
// only a picture some box is sized by makes a layout when it arrives. An
// <img> without both sizes takes the picture's, one bounded by a
// percentage height may too (litehtml bounds it by the picture's height
// inside a box of no set height), and a list item's marker picture sets the
// item's least height.
#pragma once

#include <litehtml/litehtml.h>

#include <functional>
#include <set>
#include <string>

namespace osl::html_detail {

class PictureBoxes {
public:
    // Gives a picture reference's address: the reference as written and the
    // base address it was given with (null for an <img>).
    using Resolver = std::function<std::string(const char* reference, const char* baseUrl)>;

    // Reads the page anew from its root.
    void Read(const litehtml::element::ptr& root, const Resolver& resolve);
    // Whether every box of the page that names the picture at url keeps its
    // size without it: false for a picture the page does not name by <img>.
    bool SizeStated(const std::string& url) const { return stated_.count(url) != 0 && sized_.count(url) == 0; }

private:
    std::set<std::string> stated_;  // named by an <img> of stated size
    std::set<std::string> sized_;   // sizing some box
};

}  // namespace osl::html_detail
