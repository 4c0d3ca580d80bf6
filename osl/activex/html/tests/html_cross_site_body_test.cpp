// Another site's bodies reach a page only as what it asked for: pictures
// by their first bytes, style sheets by their type or, untyped, by not
// opening as a document.
#include <gtest/gtest.h>

#include <string>

#include "browser/html_cross_site_body_internal.h"

namespace osl::html_detail {
namespace {

// Rows come in contrasting pairs, so loosening a rule for one kind of request shows up as a
// failure: an empty body is refused as a picture but passes as an untyped style sheet.
TEST(HtmlCrossSiteBody, OnlyWhatWasAskedForPasses) {
    // The explicit length keeps the zero bytes: 8 of signature, 4 of chunk length and 4 of IHDR
    // make 16. Without it the string would end at the first zero, after 8 bytes.
    const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    const struct {
        AskedAs asked;
        // Empty stands for no declared type. For pictures the label does not decide: GIF89a sent
        // as text/html passes, while HTML sent as image/png is refused. For style sheets, letter
        // case and parameters must not matter, as the "Text/CSS; charset=utf-8" row checks.
        const char* type;
        std::string body;
        bool passes;
    } cases[] = {
        {AskedAs::kPicture, "image/png", png, true},
        {AskedAs::kPicture, "", "\xFF\xD8\xFF\xE0 jfif", true},
        {AskedAs::kPicture, "text/html", "GIF89a....", true},
        {AskedAs::kPicture, "", "GIF87a", true},
        {AskedAs::kPicture, "", "BM\x36\0\0\0", true},
        {AskedAs::kPicture, "image/png", "<html><body>secret</body></html>", false},
        {AskedAs::kPicture, "image/svg+xml", "<svg xmlns='http://www.w3.org/2000/svg'/>", false},
        {AskedAs::kPicture, "", "{\"sid\": 1}", false},
        {AskedAs::kPicture, "", "", false},
        {AskedAs::kPicture, "", "\x89PN", false},
        {AskedAs::kStyleSheet, "text/css", "p { color: red }", true},
        {AskedAs::kStyleSheet, "Text/CSS; charset=utf-8", "<!-- p {} -->", true},
        {AskedAs::kStyleSheet, "", "p { color: red }", true},
        {AskedAs::kStyleSheet, "", "[type=x] { color: red }", true},
        {AskedAs::kStyleSheet, "", "", true},
        {AskedAs::kStyleSheet, "text/html", "p { color: red }", false},
        {AskedAs::kStyleSheet, "text/plain", "p { color: red }", false},
        {AskedAs::kStyleSheet, "application/json", "{}", false},
        {AskedAs::kStyleSheet, "", "\xEF\xBB\xBF  <!DOCTYPE html><p>secret", false},
        {AskedAs::kStyleSheet, "", "<?xml version='1.0'?><a/>", false},
        {AskedAs::kStyleSheet, "", "\n{ \"sid\": \"x\" }", false},
        {AskedAs::kStyleSheet, "", "[{\"sid\": 1}]", false},
        {AskedAs::kStyleSheet, "", ")]}'\n{\"a\":1}", false},
        {AskedAs::kStyleSheet, "", "%PDF-1.7", false},
    };
    for (const auto& c : cases) {
        const std::string refusal = CrossSiteRefusal(c.asked, c.type, c.body);
        // An empty refusal means the body passes. EXPECT lets the remaining rows run after a
        // mismatch, and the streamed type, body and refusal tell which row failed.
        EXPECT_EQ(refusal.empty(), c.passes) << c.type << " [" << c.body << "]: " << refusal;
    }
}

}  // namespace
}  // namespace osl::html_detail
