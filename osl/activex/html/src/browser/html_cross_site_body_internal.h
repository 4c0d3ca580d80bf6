// What a page may receive of another site: a resource whose body is what
// the page asked for, and nothing else. A picture must begin as a picture
// format the view decodes (PNG, JPEG, GIF, BMP); a style sheet must be
// served as text/css, or untyped and not HTML, JSON, XML or PDF by its
// first bytes. Anything else (a page, data, a document of the other site)
// reaches the renderer as an empty resource, so that no page reads
// another site's private bodies through its renderer.
#pragma once

#include <string>
#include <string_view>

namespace osl::html_detail {

enum class AskedAs { kPicture, kStyleSheet };

// Why a body another site served may not reach the page (its type as the
// reply's Content-Type names it, empty when untyped); empty when it may.
std::string CrossSiteRefusal(AskedAs asked, std::string_view contentType, std::string_view body);

}  // namespace osl::html_detail
