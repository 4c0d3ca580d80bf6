// Case in the view is ASCII case: a page's text transformed to upper or
// lower case changes only the letters A to Z, whatever locale the program
// runs in, so that no letter of a name turns into a byte past ASCII and no
// byte of UTF-8 text changes.
#include <gtest/gtest.h>
#include <litehtml/litehtml.h>
#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "view/html_view_internal.h"

namespace osl {
namespace {

// Turkish in ISO-8859-9 for the C library's character classes: there 'I'
// lowers to a dotless i (0xFD), 'i' uppers to a dotted I (0xDD), and lead
// bytes of UTF-8 are letters too. Made in a temporary folder when the
// system has none installed; the C locale comes back at the end.
class TurkishLocale {
public:
    TurkishLocale() : active_(Use() || (Made() && Use())) {
        if (!folder_.empty())
            unsetenv("LOCPATH");
    }
    ~TurkishLocale() {
        std::setlocale(LC_CTYPE, "C");
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    TurkishLocale(const TurkishLocale&) = delete;
    TurkishLocale& operator=(const TurkishLocale&) = delete;

    bool active() const { return active_; }

private:
    static constexpr const char* kName = "tr_TR.ISO-8859-9";

    static bool Use() { return std::setlocale(LC_CTYPE, kName) != nullptr; }
    // Makes the locale and has the C library look for it there.
    bool Made() {
        char pattern[] = "/tmp/html_ascii_case_XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return false;
        folder_ = pattern;
        const std::string make =
            "localedef -i tr_TR -f ISO-8859-9 '" + folder_.string() + "/" + kName + "' >/dev/null 2>&1";
        return std::system(make.c_str()) == 0 && setenv("LOCPATH", folder_.c_str(), 1) == 0;
    }

    std::filesystem::path folder_;
    bool active_;
};

TEST(HtmlAsciiCase, TextTransformsChangeOnlyAsciiLettersInAnyLocale) {
    const TurkishLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no Turkish single-byte locale can be had here";
    html_detail::Container container(nullptr);
    // A Latin small a with circumflex, a euro sign and a Korean syllable:
    // their UTF-8 bytes include letters of the locale.
    const std::string others = " \xC3\xA2 \xE2\x82\xAC \xED\x95\x9C";
    const struct {
        litehtml::text_transform transform;
        std::string text;
        std::string expected;
    } cases[] = {
        {litehtml::text_transform_uppercase, "Title i I" + others, "TITLE I I" + others},
        {litehtml::text_transform_lowercase, "Title i I" + others, "title i i" + others},
        {litehtml::text_transform_capitalize, "item" + others, "Item" + others},
        {litehtml::text_transform_capitalize, "\xE2\x82\xAC" + others, "\xE2\x82\xAC" + others},
    };
    for (const auto& each : cases) {
        std::string transformed = each.text;
        container.transform_text(transformed, each.transform);
        EXPECT_EQ(transformed, each.expected) << "transform " << each.transform << " of " << each.text;
    }
}

}  // namespace
}  // namespace osl
