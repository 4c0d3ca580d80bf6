// Arbitrary bytes read as the IPv4 and IPv6 route tables (split at the
// first zero byte). Every interface named comes once, is no empty word and
// appears in the tables; listing the interfaces as links keeps only those
// that are up, each once.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "osl/dialup/host_network.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = std::min(bytes.find('\0'), bytes.size());
    const std::string_view ipv4 = bytes.substr(0, zero);
    const std::string_view ipv6 = bytes.substr(std::min(zero + 1, bytes.size()));
    const std::vector<std::string> routed = osl::RoutedInterfaces(ipv4, ipv6);
    std::vector<osl::HostInterface> interfaces;
    for (std::size_t i = 0; i < routed.size(); ++i) {
        const std::string& name = routed[i];
        if (name.empty() || name.find_first_of(" \t\r\n") != std::string::npos ||
            bytes.find(name) == std::string_view::npos || std::count(routed.begin(), routed.end(), name) != 1)
            std::abort();
        interfaces.push_back({name, i % 2 == 0, false});
    }
    const std::vector<std::u16string> links = osl::ConnectedHostLinks(interfaces, routed);
    if (links.size() > (routed.size() + 1) / 2)
        std::abort();
    for (const std::u16string& link : links)
        if (link.empty() || std::count(links.begin(), links.end(), link) != 1)
            std::abort();
    return 0;
}
