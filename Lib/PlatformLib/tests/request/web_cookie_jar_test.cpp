// A browser view's cookie jar, case by case as web browsers keep cookies:
// what a reply sets (its domain, path, security, expiry and syntax) and
// which later requests carry it; dates as browsers read them; and what a
// hostile site can put in the jar stays bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "request/cookie_date.h"
#include "ze_web_cookie_jar.h"

namespace {

using std::chrono::seconds;
using Time = Ze_WebCookieJar::Time;

// Passes the byte length along with code page 65001, UTF-8, so the text does not depend on a
// terminating zero.
Ze_WString Text(const std::string& utf8) {
    return Ze_WString(utf8.c_str(), static_cast<int>(utf8.size()), 65001);
}
// The way back from Text, so expected values can be written as plain UTF-8 strings.
std::string Utf8(const Ze_WString& text) {
    const Ze_AString bytes(text, text.GetLength(), 65001);
    return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(bytes.GetLength()));
}

// "https://host/path" as a destination.
Ze_WebCookieJar::Destination At(const std::string& url) {
    const bool secure = url.starts_with("https://");
    const std::string rest = url.substr(secure ? 8 : 7);
    const std::size_t slash = rest.find('/');
    return {Text(rest.substr(0, slash)), secure, Text(slash == std::string::npos ? "" : rest.substr(slash))};
}

// The Cookie header a request to url carries.
std::string Sent(const Ze_WebCookieJar& jar, const std::string& url, Time now) {
    // Keeps the order in which the jar returns the cookies, so the expected strings also check
    // which cookie goes first.
    std::string header;
    for (const Ze_WebCookieJar::Cookie& cookie : jar.CookiesFor(At(url), now))
        header += (header.empty() ? "" : "; ") + Utf8(cookie.first) + "=" + Utf8(cookie.second);
    return header;
}

// A fixed moment passed to each call in place of the clock, so the results do not depend on the
// day the tests run.
const Time kNow = Time(seconds(1'800'000'000));  // 2027-01-15

// Each row is a small story: the replies set by one address, and then what a request to a second
// address carries.
TEST(WebCookieJar, EachCookieGoesWhereItsAttributesSay) {
    const struct {
        const char* what;
        const char* from;
        // Cookie texts kept one after the other from the same address; later ones may replace or
        // delete earlier ones.
        std::vector<const char*> set;
        const char* to;
        // The whole expected header; an empty string means that no cookie goes along.
        const char* sent;
    } cases[] = {
        {"host-only, any letter case of the host", "http://Site.Example/a", {"SID=1"}, "http://site.EXAMPLE/", "SID=1"},
        {"host-only is not sent to a sub-domain", "http://site.example/", {"SID=1"}, "http://www.site.example/", ""},
        {"nor to another host", "http://site.example/", {"SID=1"}, "http://other.example/", ""},
        {"a Domain of the host's own goes to its sub-domains",
         "http://site.example/",
         {"SID=1; Domain=site.example"},
         "http://www.site.example/",
         "SID=1"},
        {"a leading dot of Domain is dropped",
         "http://www.site.example/",
         {"SID=1; domain=.SITE.example"},
         "http://site.example/",
         "SID=1"},
        {"a foreign Domain is refused",
         "http://site.example/",
         {"SID=1; Domain=other.example"},
         "http://other.example/",
         ""},
        {"nothing is kept under it either",
         "http://site.example/",
         {"SID=1; Domain=other.example"},
         "http://site.example/",
         ""},
        {"a sub-domain is no domain of its parent",
         "http://site.example/",
         {"SID=1; Domain=www.site.example"},
         "http://www.site.example/",
         ""},
        {"a public suffix is refused", "http://a.co.uk/", {"SID=1; Domain=co.uk"}, "http://b.co.uk/", ""},
        {"an unlisted top-level name is a public suffix",
         "http://site.example/",
         {"SID=1; Domain=example"},
         "http://other.example/",
         ""},
        {"a public suffix that is the host keeps it host-only",
         "http://co.uk/",
         {"SID=1; Domain=co.uk"},
         "http://co.uk/",
         "SID=1"},
        {"an IP address takes no domain below it", "http://10.0.0.1/", {"SID=1; Domain=0.0.1"}, "http://10.0.0.1/", ""},
        {"Secure over http is refused", "http://site.example/", {"SID=1; Secure"}, "https://site.example/", ""},
        {"Secure over https goes over https",
         "https://site.example/",
         {"SID=1; Secure"},
         "https://site.example/",
         "SID=1"},
        {"but never over http", "https://site.example/", {"SID=1; secure"}, "http://site.example/", ""},
        {"the default path is the directory",
         "http://h.example/dir/page.html",
         {"SID=1"},
         "http://h.example/dir/x",
         "SID=1"},
        {"and nothing above it", "http://h.example/dir/page.html", {"SID=1"}, "http://h.example/other", ""},
        {"a Path matches at a slash", "http://h.example/", {"SID=1; Path=/docs"}, "http://h.example/docs/a", "SID=1"},
        {"and not inside a segment", "http://h.example/", {"SID=1; Path=/docs"}, "http://h.example/docsecret", ""},
        {"a Path not starting with / is the default",
         "http://h.example/d/p",
         {"SID=1; Path=x"},
         "http://h.example/d",
         "SID=1"},
        {"longer paths go first, then the first set",
         "http://h.example/a/b",
         {"first=1; Path=/", "deep=2; Path=/a/b", "second=3; Path=/"},
         "http://h.example/a/b/c",
         "deep=2; first=1; second=3"},
        {"the same name, domain and path replaces",
         "http://h.example/",
         {"SID=1", "other=2", "SID=3"},
         "http://h.example/",
         "SID=3; other=2"},
        {"a name without value and white space around",
         "http://h.example/",
         {"  a = b c ;", "e="},
         "http://h.example/",
         "a=b c; e="},
        {"no '=' or no name is no cookie",
         "http://h.example/",
         {"novalue", "=novalue", " =x"},
         "http://h.example/",
         ""},
        {"control bytes are no cookie", "http://h.example/", {"a=b\x01", "c\x7F=d"}, "http://h.example/", ""},
        {"Max-Age=0 deletes", "http://h.example/", {"SID=1", "SID=gone; Max-Age=0"}, "http://h.example/", ""},
        {"a negative Max-Age deletes", "http://h.example/", {"SID=1", "SID=x; Max-Age=-5"}, "http://h.example/", ""},
        {"a past Expires deletes",
         "http://h.example/",
         {"SID=1", "SID=x; Expires=Thu, 01 Jan 1970 00:00:00 GMT"},
         "http://h.example/",
         ""},
        {"a future Expires keeps",
         "http://h.example/",
         {"SID=1; Expires=Fri, 01 Jan 2100 00:00:00 GMT"},
         "http://h.example/",
         "SID=1"},
        {"Max-Age wins over Expires",
         "http://h.example/",
         {"SID=1; Max-Age=60; Expires=Thu, 01 Jan 1970 00:00:00 GMT"},
         "http://h.example/",
         "SID=1"},
        {"an unreadable Max-Age or Expires is left out",
         "http://h.example/",
         {"SID=1; Max-Age=soon; Expires=never"},
         "http://h.example/",
         "SID=1"},
        {"a deletion of another path deletes nothing",
         "http://h.example/",
         {"SID=1", "SID=x; Path=/o; Max-Age=0"},
         "http://h.example/",
         "SID=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new jar for each row, so no cookie from an earlier row can reach a later one.
        Ze_WebCookieJar jar;
        for (const char* header : c.set)
            jar.Keep(At(c.from), Text(header), kNow);
        EXPECT_EQ(Sent(jar, c.to, kNow), c.sent);
    }
}

// Checks both sides of the limit: with Max-Age=60 the cookie is still sent after 59 seconds and
// gone at exactly 60.
TEST(WebCookieJar, ACookieExpiresWithTime) {
    Ze_WebCookieJar jar;
    jar.Keep(At("http://h.example/"), u"short=1; Max-Age=60", kNow);
    // This number does not fit in 64 bits, yet it must count as a very long life and not as an
    // unreadable or negative one.
    jar.Keep(At("http://h.example/"), u"long=2; Max-Age=99999999999999999999", kNow);
    EXPECT_EQ(Sent(jar, "http://h.example/", kNow + seconds(59)), "short=1; long=2");
    EXPECT_EQ(Sent(jar, "http://h.example/", kNow + seconds(60)), "long=2");
    // The huge Max-Age is cut to kLongestLife, so this cookie too is gone once exactly that time
    // has passed.
    EXPECT_EQ(Sent(jar, "http://h.example/", kNow + Ze_WebCookieJar::kLongestLife), "");
}

TEST(WebCookieJar, DatesReadAsBrowsersReadThem) {
    const struct {
        const char* text;
        // None of the valid dates lies before 1970, so -1 is free to mean that no date can be
        // read.
        long long seconds;  // since 1970, or -1 for no date
    } cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
        {"Sunday, 06-Nov-94 08:49:37 GMT", 784111777},
        {"Sun Nov  6 08:49:37 1994", 784111777},
        {"6 nov 1994 8:49:37", 784111777},
        {"Thu, 01 Jan 2070 00:00:00 GMT", 3155760000},
        {"01 Jan 69 00:00:00", 3124224000},
        {"Sun, 06 Nov 1994", -1},
        {"Sun, 32 Nov 1994 08:49:37", -1},
        {"Sun, 06 Nov 1994 24:00:00", -1},
        {"Sun, 06 Nov 1600 08:49:37", -1},
        {"06 Foo 1994 08:49:37", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        const auto date = ZeReadCookieDate(c.text);
        if (c.seconds < 0)
            EXPECT_FALSE(date.has_value()) << c.text;
        else
            EXPECT_EQ(date ? date->time_since_epoch().count() : -1, c.seconds) << c.text;
    }
}

TEST(WebCookieJar, WhatASiteKeepsIsBounded) {
    Ze_WebCookieJar jar;
    // The value alone fills kCookieChars, so name and value together go over the limit and the
    // whole cookie is refused.
    std::string big = "big=";
    big.append(Ze_WebCookieJar::kCookieChars, 'x');
    jar.Keep(At("http://h.example/"), Text(big), kNow);
    // This url has an empty host, and a cookie that belongs to no host is not kept.
    jar.Keep(At("http:///"), u"n=no host", kNow);
    // The slash and kAttributeChars letters make the path one character too long. Only the
    // attribute is dropped, so the cookie stays with the default path and is sent for "/".
    std::string longPath = "a=1; Path=/";
    longPath.append(Ze_WebCookieJar::kAttributeChars, 'p');
    jar.Keep(At("http://h.example/"), Text(longPath), kNow);
    EXPECT_EQ(Sent(jar, "http://h.example/", kNow), "a=1") << "an over-long attribute is left out";

    // The loop runs one past the limit, and "a" is already there. With a limit of 3 the jar would
    // be given a, c0, c1, c2 and c3 and would keep the last three, so "c1" comes first.
    for (std::size_t i = 0; i <= Ze_WebCookieJar::kCookiesPerDomain; ++i)
        jar.Keep(At("http://h.example/"), Text("c" + std::to_string(i) + "=v"), kNow);
    const auto kept = jar.CookiesFor(At("http://h.example/"), kNow);
    ASSERT_EQ(kept.size(), Ze_WebCookieJar::kCookiesPerDomain);
    EXPECT_EQ(Utf8(kept.front().first), "c1") << "the first set made room";

    // One cookie from each of kCookies different hosts fills the jar's total limit by itself, so
    // the older cookies of h.example have to go, although no single host is over its own limit.
    for (std::size_t i = 0; i < Ze_WebCookieJar::kCookies; ++i)
        jar.Keep(At("http://host" + std::to_string(i) + ".example/"), u"n=v", kNow);
    EXPECT_TRUE(jar.CookiesFor(At("http://h.example/"), kNow).empty()) << "the first set made room";
    // The first of the new hosts is still there, so no more than the older cookies were removed.
    EXPECT_EQ(jar.CookiesFor(At("http://host0.example/"), kNow).size(), 1u);
}

}  // namespace
