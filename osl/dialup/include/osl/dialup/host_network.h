// The host's own network as the dial-up layer lists it. On this system the
// network is reached without dialling: every interface that is up and can
// carry traffic (a route leads through it, or it is the loopback interface)
// counts as an open, connected connection named after the interface.
//
// Only read: the interfaces come from getifaddrs and the routes from the
// kernel's route tables (/proc/net/route, /proc/net/ipv6_route); nothing
// here changes the host's network.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace osl {

struct HostInterface {
    std::string name;
    bool up = false;  // administratively up and running
    bool loopback = false;

    bool operator==(const HostInterface&) const = default;
};

// The names of the interfaces that usable routes lead through, each once,
// from the texts of the IPv4 and IPv6 route tables in the kernel's format.
// A route counts when it is up and rejects nothing; IPv6 routes to
// link-local or multicast destinations, which every interface has, do not
// count. Damaged lines are skipped.
std::vector<std::string> RoutedInterfaces(std::string_view ipv4Table, std::string_view ipv6Table);

// The interfaces listed as connections, in the order given, each once: up,
// and routed or the loopback interface. Names that are no UTF-8 or longer
// than an entry name are left out.
std::vector<std::u16string> ConnectedHostLinks(const std::vector<HostInterface>& interfaces,
                                               const std::vector<std::string>& routed);

// The same as the host has them now.
std::vector<std::u16string> ReadConnectedHostLinks();

}  // namespace osl
