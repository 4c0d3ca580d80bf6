// Web addresses: one reading of each address, refusals of what reads two
// ways, the encoding of bytes a URI may not hold, and sites.
#include "osl/net/web_address.h"

#include <gtest/gtest.h>

#include "osl/net/web_site.h"

namespace osl::net {
namespace {

// Each row is read once and compared in its parts, then its text is read again and must not
// change. That second reading catches double encoding, such as %20 turning into %2520. The port of
// a row is the effective one, while the text leaves out a scheme's default port: 443 disappears
// from the https row, 8080 stays.
TEST(WebAddress, EachAddressReadsOneWayOrIsRefused) {
    const struct {
        const char* written;
        const char* text;  // as fetched; null when refused
        const char* host;
        int port;
        const char* target;
    } cases[] = {
        {"http://h/x", "http://h/x", "h", 80, "/x"},
        {"HTTPS://Host.Example:443/a?b=1#frag", "https://host.example/a?b=1", "host.example", 443, "/a?b=1"},
        {"http://h:8080", "http://h:8080/", "h", 8080, "/"},
        {"http://h:/x", "http://h/x", "h", 80, "/x"},
        {"http://h?q", "http://h/?q", "h", 80, "/?q"},
        {" \thttp://h/a\nb \x01", "http://h/ab", "h", 80, "/ab"},
        {"http://h/png/a b?x=1 2", "http://h/png/a%20b?x=1%202", "h", 80, "/png/a%20b?x=1%202"},
        {"http://h/\"<>\\^`{|}\xC3\xA9", "http://h/%22%3C%3E/%5E%60%7B%7C%7D%C3%A9", "h", 80,
         "/%22%3C%3E/%5E%60%7B%7C%7D%C3%A9"},
        {"http://h/a%20b", "http://h/a%20b", "h", 80, "/a%20b"},
        {"http://h/a/./b/../c", "http://h/a/c", "h", 80, "/a/c"},
        {"http://h/../../x", "http://h/x", "h", 80, "/x"},
        {"http://h/x?a=%0D%0A", "http://h/x?a=%0D%0A", "h", 80, "/x?a=%0D%0A"},
        // Backslashes are slashes, the host ends at the first of them, and
        // any number of slashes lead to the host.
        {"http://h\\@evil/x", "http://h/@evil/x", "h", 80, "/@evil/x"},
        {"http:\\\\h\\x", "http://h/x", "h", 80, "/x"},
        {"http:h/x", "http://h/x", "h", 80, "/x"},
        {"http:///x", "http://x/", "x", 80, "/"},
        // "%2e" segments are dots.
        {"http://h/a/%2E/b/%2e%2E/c", "http://h/a/c", "h", 80, "/a/c"},
        // A host that ends in a number is an IPv4 address, kept dotted.
        {"http://0x7f.0.0.1:8080/", "http://127.0.0.1:8080/", "127.0.0.1", 8080, "/"},
        {"http://0x7F.1/", "http://127.0.0.1/", "127.0.0.1", 80, "/"},
        {"http://2130706433./", "http://127.0.0.1/", "127.0.0.1", 80, "/"},
        {"http://0177.0.0.01/", "http://127.0.0.1/", "127.0.0.1", 80, "/"},
        {"http://%31%32%37.0.0.1/", "http://127.0.0.1/", "127.0.0.1", 80, "/"},
        {"http://0x100.2.3.4/", nullptr, "", 0, ""},
        {"http://foo.2.3.4/", nullptr, "", 0, ""},
        {"http://127.0.0.1:1@localhost:2/x", nullptr, "", 0, ""},
        {"http://user@h/x", nullptr, "", 0, ""},
        {"http://h:1:2/x", nullptr, "", 0, ""},
        {"http://[::1]:8080/x", nullptr, "", 0, ""},
        {"http://h:0/x", nullptr, "", 0, ""},
        {"http://h:65536/x", nullptr, "", 0, ""},
        {"http://h:8o/x", nullptr, "", 0, ""},
        {"http://h:+80/x", nullptr, "", 0, ""},
        {"http://", nullptr, "", 0, ""},
        {"http://h%2Fx/", nullptr, "", 0, ""},
        {"http://h x/", nullptr, "", 0, ""},
        {"http://h\r\nHost: evil/", nullptr, "", 0, ""},
        {"ftp://h/x", nullptr, "", 0, ""},
        {"h/x", nullptr, "", 0, ""},
        {"", nullptr, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const WebAddressReading read = ReadWebAddress(c.written);
        // A refusal needs a reason as well as a missing address; the other columns of such a row
        // are not looked at. The text after << is evaluated only when the check fails, that is,
        // when there is an address to print.
        if (c.text == nullptr) {
            EXPECT_FALSE(read.address.has_value()) << read.address->Text();
            EXPECT_FALSE(read.refusal.empty());
            continue;
        }
        // This must be an ASSERT because the lines below dereference the address. It ends the
        // whole test, so later rows do not run after such a failure.
        ASSERT_TRUE(read.address.has_value()) << read.refusal;
        EXPECT_EQ(read.address->Text(), c.text);
        EXPECT_EQ(read.address->host, c.host);
        EXPECT_EQ(read.address->port, c.port);
        EXPECT_EQ(read.address->Target(), c.target);
        // What is fetched reads back as itself.
        const WebAddressReading again = ReadWebAddress(read.address->Text());
        ASSERT_TRUE(again.address.has_value());
        EXPECT_EQ(again.address->Text(), c.text);
    }
}

TEST(WebAddress, NoBytePastTheEncodingIsOneARequestLineCannotCarry) {
    std::string every;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end. Byte 0 is left out.
    for (int c = 1; c < 256; ++c)
        every += static_cast<char>(c);
    const std::string encoded = PercentEncoded(every);
    for (const char c : encoded) {
        // Where char is signed, a byte such as 0xC3 would be negative and be printed as -61. The
        // bounds shut out the control characters, the space (0x20) and DEL (0x7F).
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte > 0x20 && byte < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\') << int(byte);
    }
}

TEST(WebSite, ASiteIsTheSchemeAndTheRegistrableDomain) {
    // The port and the labels below the registrable domain are dropped, but the scheme stays, so
    // http and https of one host are two sites. A host that is itself a public suffix, such as
    // co.uk, is kept whole. All file addresses share one site, and an empty string means that the
    // address has none.
    const struct {
        const char* url;
        const char* site;
    } cases[] = {
        {"http://www.example.com/a", "http://example.com"},
        {"http://a.b.example.com:8080/a", "http://example.com"},
        {"https://example.com/", "https://example.com"},
        {"http://x.a.co.uk/", "http://a.co.uk"},
        {"http://co.uk/", "http://co.uk"},
        {"http://127.0.0.1:9/", "http://127.0.0.1"},
        // One machine in two spellings is one site; a host that ends in a
        // number but is no address is none.
        {"http://0x7f.0.0.1:8080/", "http://127.0.0.1"},
        {"http://0x0a.0.0.1/", "http://10.0.0.1"},
        {"http://2130706433/", "http://127.0.0.1"},
        {"http://127.0.0.1./", "http://127.0.0.1"},
        {"http://0x100.2.3.4/", ""},
        {"http://foo.2.3.4/", ""},
        {"http://localhost/", "http://localhost"},
        {"file:///data/a.html", "file:"},
        {"FILE:///data/b.html", "file:"},
        {"about:blank", ""},
        {"http://u@h/x", ""},
        {"mailto:a@b", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SiteOf(c.url), c.site) << c.url;
    EXPECT_TRUE(IsPublicSuffix("com"));
    EXPECT_TRUE(IsPublicSuffix("co.uk"));
    EXPECT_FALSE(IsPublicSuffix("example.com"));
    // The registrable domain is the public suffix and one label more. The suffix here is co.uk, so
    // example is added and a.b is dropped; taking uk alone as the suffix would give co.uk, one
    // site for unrelated domains.
    EXPECT_EQ(RegistrableDomain("a.b.example.co.uk"), "example.co.uk");
}

}  // namespace
}  // namespace osl::net
