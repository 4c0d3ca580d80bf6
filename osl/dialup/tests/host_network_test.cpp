// The host's own network as open connections: which interfaces the route
// tables make usable, which interfaces are listed, and the dial-up calls
// over them while no script stands for the device's lines.
#include "osl/dialup/host_network.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialup_service_internal.h"
#include "osl/dialup/dialup_script.h"
#include "osl/dialup/ras.h"

namespace {

using namespace osl;

// Tests the host's network at three levels: route-table text to interface names, interface records
// to listed links, and the dial-up calls over those links. The first levels use made-up tables and
// records, so results do not depend on the machine. The HostDialup fixture replaces the service's
// link source with a list that a test can change while it runs, and puts the real source back
// afterwards.
TEST(HostNetwork, RoutesThatAreUpAndRejectNothingMakeTheirInterfacesUsable) {
    // Only the eth0 rows count. The others carry the reject bit, lack the up bit, are too short,
    // or have flags that are not hexadecimal.
    const std::string ipv4 =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
        "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
        "blackhole0\t0000A8C0\t00000000\t0201\t0\t0\t0\t0000FFFF\t0\t0\t0\n"
        "idle0\t0000A8C0\t00000000\t0000\t0\t0\t0\t0000FFFF\t0\t0\t0\n"
        "short0\t0000A8C0\n"
        "hex0\t0000A8C0\t00000000\tzz01\t0\n";
    // lo has flags 00200200, without the up bit. The wlan1 rows are link-local and multicast, and
    // odd0's destination is not 32 digits long. That leaves wlan0 and eth0.
    const std::string ipv6 =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n"
        "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 00000100 00000002 00000000 00000001     wlan1\n"
        "ff000000000000000000000000000000 08 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 00000100 00000003 00000000 00000001     wlan1\n"
        "20010db8000000000000000000000000 40 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 00000100 00000001 00000000 00000001     wlan0\n"
        "2001 40 00 00 00 00000100 00000001 00000000 00000001 odd0\n"
        "20010db8000000000000000000000000 40 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n";
    // eth0 comes first because the IPv4 table is read first; its IPv6 row does not add it again.
    EXPECT_EQ(RoutedInterfaces(ipv4, ipv6), (std::vector<std::string>{"eth0", "wlan0"}));
    EXPECT_TRUE(RoutedInterfaces("", "").empty());
    // The explicit length of 5 keeps the text from ending at its leading null character.
    EXPECT_TRUE(RoutedInterfaces(std::string("\0\n\t\t\n", 5), "\n\n").empty());
}

TEST(HostNetwork, UpInterfacesThatCarryTrafficAreListedOnce) {
    const std::vector<HostInterface> interfaces = {
        {"lo", true, true},        // loopback: listed without a route
        {"eth0", true, false},     // up and routed
        {"eth0", true, false},     // a second address of the same one
        {"eth1", false, false},    // routed but down
        {"docker0", true, false},  // up without a route
        {"lo2", false, true},      // a loopback that is down
        {"averyveryverylongname0", true, false},
        {std::string("b\xff\xfe", 3), true, false},
    };
    // The long name and the broken UTF-8 name are routed too, so only their names can be what
    // keeps them out.
    const std::vector<std::string> routed = {"eth0", "eth1", "averyveryverylongname0", std::string("b\xff\xfe", 3)};
    EXPECT_EQ(ConnectedHostLinks(interfaces, routed), (std::vector<std::u16string>{u"lo", u"eth0"}));
}

// The host's loopback interface is always there to be listed.
TEST(HostNetwork, TheHostsLoopbackIsListed) {
    const std::vector<std::u16string> links = ReadConnectedHostLinks();
    EXPECT_NE(std::find(links.begin(), links.end(), u"lo"), links.end());
}

// Without the ZE_DIALUP setting the service lists the links a source
// gives; a script replaces them.
class HostDialup : public ::testing::Test {
protected:
    void SetUp() override {
        const char* setting = std::getenv("ZE_DIALUP");
        // The variable's presence is kept apart from its text, since an empty setting differs from
        // none.
        hadSetting_ = setting != nullptr;
        if (hadSetting_)
            savedSetting_ = setting;
        ::unsetenv("ZE_DIALUP");
        // The lambda reads links_ at each call, so a test changes the host's network by assigning
        // to it. It holds this, so TearDown must replace it before the fixture is destroyed.
        DialupService::Instance().SetHostLinkSource([this] { return links_; });
        ResetDialupFromSetting();
    }
    void TearDown() override {
        if (hadSetting_)
            ::setenv("ZE_DIALUP", savedSetting_.c_str(), 1);
        DialupService::Instance().SetHostLinkSource(ReadConnectedHostLinks);
        // An empty script hides the host's links, so later tests do not start out with them.
        SetDialupScript({});
    }

    static std::vector<RASCONN> Connections() {
        std::vector<RASCONN> connections(20);
        // Only the first record's size is checked by the listing call; it fills in the others.
        connections[0].dwSize = sizeof(RASCONN);
        DWORD size = static_cast<DWORD>(connections.size() * sizeof(RASCONN));
        DWORD count = 0;
        EXPECT_EQ(RasEnumConnections(connections.data(), &size, &count), ERROR_SUCCESS);
        connections.resize(count);
        return connections;
    }
    static std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        for (const RASCONN& connection : Connections())
            names.emplace_back(connection.szEntryName);
        return names;
    }
    static DWORD Status(HRASCONN connection, RASCONNSTATE& state) {
        RASCONNSTATUS status{};
        status.dwSize = sizeof status;
        const DWORD answer = RasGetConnectStatus(connection, &status);
        // After a failed call this is the zero from the initializer, as the call leaves the field
        // alone.
        state = status.rasconnstate;
        return answer;
    }

    std::vector<std::u16string> links_ = {u"lo", u"eth0"};
    bool hadSetting_ = false;
    std::string savedSetting_;
};

TEST_F(HostDialup, TheHostsLinksAreOpenConnectedConnections) {
    const std::vector<RASCONN> connections = Connections();
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(std::u16string(connections[0].szEntryName), u"lo");
    EXPECT_EQ(std::u16string(connections[1].szEntryName), u"eth0");
    for (const RASCONN& connection : connections) {
        RASCONNSTATE state = 0;
        EXPECT_EQ(Status(connection.hrasconn, state), ERROR_SUCCESS);
        EXPECT_EQ(state, RASCS_Connected);
        // The host's network is only read, never hung up.
        EXPECT_EQ(RasHangUp(connection.hrasconn), ERROR_NOT_SUPPORTED);
    }
    // The refused hang-ups must leave both links listed.
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"lo", u"eth0"}));
    // They are no phone-book entries: nothing to dial.
    DWORD size = 0;
    DWORD count = 0;
    RASENTRYNAME entry{};
    // A size of 0 succeeds here because no entries need no room; with one entry it would answer
    // ERROR_BUFFER_TOO_SMALL.
    EXPECT_EQ(RasEnumEntries(nullptr, nullptr, &entry, &size, &count), ERROR_SUCCESS);
    EXPECT_EQ(count, 0u);
}

TEST_F(HostDialup, ALinkKeepsItsHandleAndIsGoneOnceDown) {
    const HRASCONN eth0 = Connections()[1].hrasconn;
    // eth0 moves from second to third place and a new link comes first, so a handle made from the
    // position would change.
    links_ = {u"wlan0", u"lo", u"eth0"};
    const std::vector<RASCONN> later = Connections();
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[2].hrasconn, eth0);
    EXPECT_NE(later[0].hrasconn, later[1].hrasconn);
    links_ = {u"lo"};
    RASCONNSTATE state = 0;
    // Status asks the source again, so the link is found gone although no listing came in between.
    EXPECT_EQ(Status(eth0, state), ERROR_INVALID_HANDLE);
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"lo"});
}

TEST_F(HostDialup, AScriptStandsAloneForTheDevicesLines) {
    std::vector<ScriptedEntry> entries;
    ASSERT_TRUE(ParseDialupScript("Office=open;Home", entries));
    SetDialupScript(entries);
    // Office is open from the start, Home is not, and the fixture's lo and eth0 are hidden by the
    // script.
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Office"});
    SetDialupScript({});
    // Even a phone book without entries keeps the host's links out when it is set through
    // SetDialupScript.
    EXPECT_TRUE(Names().empty());
    // The setting given, even empty, is a script too.
    ::setenv("ZE_DIALUP", "", 1);
    ResetDialupFromSetting();
    EXPECT_TRUE(Names().empty());
    ::unsetenv("ZE_DIALUP");
    ResetDialupFromSetting();
    // Only with the variable unset does the reset bring the host's links back.
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"lo", u"eth0"}));
}

}  // namespace
