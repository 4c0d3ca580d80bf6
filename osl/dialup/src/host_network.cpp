// The host's interfaces and routes, read and never changed.
#include "osl/dialup/host_network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/route.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>

#include "osl/dialup/ras.h"
#include "osl/kernel/utf8.h"

namespace osl {
namespace {

// A route table larger than this is read only this far.
constexpr std::size_t kMaxTableBytes = 1 << 20;

// The whitespace-separated words of one line.
std::vector<std::string_view> Words(std::string_view line) {
    // The words are views into line, valid only as long as its text is.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
            ++at;
        if (at > start)
            words.push_back(line.substr(start, at - start));
    }
    return words;
}

bool HexNumber(std::string_view text, std::uint32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The whole word must be hexadecimal: "zz01" fails at once, and "01zz" fails because digits
    // end before the word does.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool Usable(std::uint32_t flags) {
    // Flags 0003 pass. 0201 has the up bit but also the reject bit 0200, and 0000 is not up, so
    // both are refused.
    return (flags & RTF_UP) != 0 && (flags & RTF_REJECT) == 0;
}

// fe80::/10 (link-local) and ff00::/8 (multicast), as the table writes
// destinations: 32 hexadecimal digits.
bool EveryInterfaceHasIt(std::string_view destination) {
    // A destination that cannot be read is treated like link-local, so its row makes no interface
    // usable.
    if (destination.size() != 32)
        return true;
    std::uint32_t head = 0;
    if (!HexNumber(destination.substr(0, 4), head))
        return true;
    // The mask FFC0 keeps the ten prefix bits: febf gives fe80 and matches, while fec0 stays fec0
    // and does not.
    return (head & 0xFFC0) == 0xFE80 || (head & 0xFF00) == 0xFF00;
}

void AddOnce(std::vector<std::string>& names, std::string_view name) {
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.emplace_back(name);
}

// Calls take(words) for each line of text.
template <class Take>
void ForEachLine(std::string_view text, Take take) {
    while (!text.empty()) {
        // A last line without a newline ends at the end of the text; the clamp below then removes
        // just what is left.
        const std::size_t end = std::min(text.find('\n'), text.size());
        take(Words(text.substr(0, end)));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

std::string ReadTable(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char piece[4096];
    // A file that cannot be opened skips the loop and gives an empty text, which reads as a table
    // without routes.
    while (in && text.size() < kMaxTableBytes) {
        in.read(piece, sizeof piece);
        // The last read usually comes up short and sets the stream's fail state, but gcount still
        // tells how many bytes arrived, so the tail is kept.
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    return text;
}

}  // namespace

std::vector<std::string> RoutedInterfaces(std::string_view ipv4Table, std::string_view ipv6Table) {
    std::vector<std::string> names;
    // Iface Destination Gateway Flags ...; the first line names the columns.
    ForEachLine(ipv4Table, [&](const std::vector<std::string_view>& words) {
        std::uint32_t flags = 0;
        // The word count is checked first because the later tests index into words; a short row is
        // passed over.
        if (words.size() >= 4 && words[0] != "Iface" && HexNumber(words[3], flags) && Usable(flags))
            AddOnce(names, words[0]);
    });
    // Destination, its prefix, source, its prefix, next hop, metric,
    // references, use, flags, device.
    ForEachLine(ipv6Table, [&](const std::vector<std::string_view>& words) {
        std::uint32_t flags = 0;
        // Without the destination test, an interface with nothing but its automatic fe80 and ff00
        // routes would count as routed.
        if (words.size() >= 10 && HexNumber(words[8], flags) && Usable(flags) && !EveryInterfaceHasIt(words[0]))
            AddOnce(names, words[9]);
    });
    return names;
}

std::vector<std::u16string> ConnectedHostLinks(const std::vector<HostInterface>& interfaces,
                                               const std::vector<std::string>& routed) {
    std::vector<std::u16string> links;
    for (const HostInterface& candidate : interfaces) {
        // Loopback needs no route in the tables; any other interface must be named by a usable
        // one.
        const bool carries =
            candidate.loopback || std::find(routed.begin(), routed.end(), candidate.name) != routed.end();
        std::u16string name;
        // The name is converted only for an interface that is up and carries traffic. One that is
        // not valid UTF-8, is empty or is too long for a RAS record is left out, not shortened.
        if (!candidate.up || !carries || !Utf8ToUtf16(candidate.name, name) || name.empty() ||
            name.size() > RAS_MaxEntryName)
            continue;
        // getifaddrs reports an interface once for each address, so the same name can come several
        // times.
        if (std::find(links.begin(), links.end(), name) == links.end())
            links.push_back(std::move(name));
    }
    return links;
}

std::vector<std::u16string> ReadConnectedHostLinks() {
    std::vector<HostInterface> interfaces;
    ifaddrs* list = nullptr;
    // If the call fails, interfaces stays empty and no link is listed.
    if (::getifaddrs(&list) == 0) {
        for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
            if (entry->ifa_name == nullptr)
                continue;
            const unsigned flags = entry->ifa_flags;
            // Up means both enabled and running: an interface that is switched on but has no
            // carrier does not count.
            interfaces.push_back(
                {entry->ifa_name, (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0, (flags & IFF_LOOPBACK) != 0});
        }
        ::freeifaddrs(list);
    }
    return ConnectedHostLinks(interfaces,
                              RoutedInterfaces(ReadTable("/proc/net/route"), ReadTable("/proc/net/ipv6_route")));
}

}  // namespace osl
