// A browser view's cookie jar: a cookie goes back to the host that set it
// alone, in any letter case of its name, and what a hostile site can put
// in the jar stays bounded.
#include <gtest/gtest.h>

#include <string>

#include "ze_web_cookie_jar.h"

namespace {

Ze_WString Text(const std::string& ascii) {
    return Ze_WString(ascii.c_str(), static_cast<int>(ascii.size()), 65001);
}

TEST(WebCookieJar, ACookieGoesBackToItsOwnHostAlone) {
    Ze_WebCookieJar jar;
    jar.Keep(u"Site.Example", u"SESSION", u"one");
    jar.Keep(u"site.example", u"lang", u"ko");
    jar.Keep(u"site.example", u"SESSION", u"two");
    const auto cookies = jar.CookiesFor(u"SITE.example");
    ASSERT_EQ(cookies.size(), 2u);
    EXPECT_TRUE(cookies[0].first == Ze_WString(u"SESSION") && cookies[0].second == Ze_WString(u"two"));
    EXPECT_TRUE(cookies[1].first == Ze_WString(u"lang") && cookies[1].second == Ze_WString(u"ko"));
    for (const char16_t* other : {u"other.example", u"www.site.example", u"example", u""})
        EXPECT_TRUE(jar.CookiesFor(other).empty());
}

TEST(WebCookieJar, WhatASiteKeepsIsBounded) {
    Ze_WebCookieJar jar;
    jar.Keep(u"h", u"", u"no name");
    jar.Keep(u"", u"n", u"no host");
    jar.Keep(u"h", u"big", Text(std::string(Ze_WebCookieJar::kCookieChars, 'x')));
    EXPECT_TRUE(jar.CookiesFor(u"h").empty());
    EXPECT_TRUE(jar.CookiesFor(u"").empty());

    for (std::size_t i = 0; i <= Ze_WebCookieJar::kCookiesPerHost; ++i)
        jar.Keep(u"h", Text("c" + std::to_string(i)), u"v");
    const auto kept = jar.CookiesFor(u"h");
    ASSERT_EQ(kept.size(), Ze_WebCookieJar::kCookiesPerHost);
    EXPECT_TRUE(kept.front().first == Ze_WString(u"c1")) << "the oldest made room";

    for (std::size_t i = 0; i < Ze_WebCookieJar::kHosts; ++i)
        jar.Keep(Text("host" + std::to_string(i)), u"n", u"v");
    EXPECT_TRUE(jar.CookiesFor(u"h").empty()) << "the host least recently set made room";
    EXPECT_EQ(jar.CookiesFor(u"host0").size(), 1u);
}

}  // namespace
