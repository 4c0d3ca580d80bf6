// Addresses read as web browsers read them: the http and https cases of
// the browsers' public URL test data agree on the host and port, and each
// refusal is one browsers make too or one of the named groups this
// program refuses on purpose.
#include <gtest/gtest.h>

#include <string>

#include "browser_address_cases.h"
#include "osl/net/web_address.h"

namespace osl::net {
namespace {

using browser_cases::Case;

// The case read as a browser reads it: against its base when the base is
// an http or https address, else on its own.
WebAddressReading ReadCase(const Case& c) {
    const WebAddressReading base = ReadWebAddress(c.base);
    if (base.address)
        return ResolveWebAddress(*base.address, c.input);
    // A base of user information is refused on purpose; what is relative
    // to it is refused with it.
    if (c.base.find('@') != std::string_view::npos)
        return base;
    return ReadWebAddress(c.input);
}

TEST(WebAddressAsBrowsersRead, HostsAndPortsAgreeAndRefusalsAreNamed) {
    for (const Case& c : browser_cases::kCases) {
        SCOPED_TRACE(testing::Message() << "input [" << std::string(c.input) << "] base [" << std::string(c.base)
                                        << "]");
        const WebAddressReading read = ReadCase(c);
        if (c.expect != browser_cases::kRead) {
            EXPECT_FALSE(read.address.has_value()) << read.address->Text();
            EXPECT_FALSE(read.refusal.empty());
            continue;
        }
        ASSERT_TRUE(read.address.has_value()) << read.refusal;
        EXPECT_EQ(read.address->host, c.host);
        EXPECT_EQ(read.address->port, c.port.empty() ? read.address->DefaultPort() : std::stoi(std::string(c.port)));
        // What is fetched reads back as itself, on the same host.
        const WebAddressReading again = ReadWebAddress(read.address->Text());
        ASSERT_TRUE(again.address.has_value()) << again.refusal;
        EXPECT_EQ(again.address->Text(), read.address->Text());
    }
}

}  // namespace
}  // namespace osl::net
