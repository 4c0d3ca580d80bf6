// The dial-up calls over a scripted phone book: listing entries and
// connections with the platform's room rules, dialling each scripted
// outcome, status, and hanging up.
#include "osl/dialup/ras.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "osl/dialup/dialup_script.h"

namespace {

using namespace osl;

// A phone book with one entry of each outcome, forgotten after each test.
class Dialup : public ::testing::Test {
protected:
    // The last field of the final entry makes it start out connected, so every test begins with
    // one open connection, "`Hidden", that it did not dial.
    void SetUp() override {
        SetDialupScript({
            {u"Office", DialOutcome::connect, 0, false},
            {u"Busy", DialOutcome::fail, ERROR_LINE_BUSY, false},
            {u"Mobile", DialOutcome::drop, 0, false},
            {u"Hotel", DialOutcome::pending, 0, false},
            {u"`Hidden", DialOutcome::connect, 0, true},
        });
    }
    void TearDown() override { SetDialupScript({}); }

    // Dials by entry name alone from the default phone book. u16string::copy writes no terminating
    // null, so the zeroed params supply it; a name longer than RAS_MaxEntryName is cut.
    static DWORD Dial(const std::u16string& name, HRASCONN& connection) {
        RASDIALPARAMS params{};
        params.dwSize = sizeof params;
        name.copy(params.szEntryName, RAS_MaxEntryName);
        return RasDial(nullptr, nullptr, &params, 0, nullptr, &connection);
    }
    // Only the first record carries dwSize, and size goes in as the room in bytes. count starts at
    // 0, so a call that fails without setting it gives an empty list instead of reading unset
    // records.
    static std::vector<std::u16string> ConnectionNames() {
        RASCONN connections[20];
        connections[0].dwSize = sizeof(RASCONN);
        DWORD size = sizeof connections;
        DWORD count = 0;
        EXPECT_EQ(RasEnumConnections(connections, &size, &count), ERROR_SUCCESS);
        std::vector<std::u16string> names;
        for (DWORD i = 0; i < count; ++i)
            names.emplace_back(connections[i].szEntryName);
        return names;
    }
    // Each call is a real query and can move the script on: an entry that drops reports connected
    // to the first call and disconnected to the second. On an expected error the caller can ignore
    // the returned record.
    static RASCONNSTATUS Status(HRASCONN connection, DWORD expected = ERROR_SUCCESS) {
        RASCONNSTATUS status{};
        status.dwSize = sizeof status;
        EXPECT_EQ(RasGetConnectStatus(connection, &status), expected);
        return status;
    }
};

TEST_F(Dialup, ListsEveryEntryInScriptOrder) {
    RASENTRYNAME entries[20];
    entries[0].dwSize = sizeof(RASENTRYNAME);
    DWORD size = sizeof entries;
    DWORD count = 0;
    ASSERT_EQ(RasEnumEntries(nullptr, nullptr, entries, &size, &count), ERROR_SUCCESS);
    ASSERT_EQ(count, 5u);
    // size went in as the room for 20 records and comes back as the bytes used by 5.
    EXPECT_EQ(size, 5 * sizeof(RASENTRYNAME));
    EXPECT_EQ(std::u16string(entries[0].szEntryName), u"Office");
    EXPECT_EQ(std::u16string(entries[4].szEntryName), u"`Hidden");
    EXPECT_EQ(entries[4].dwSize, sizeof(RASENTRYNAME));
}

// Five entries do not fit in four records. The failed call still reports the bytes and the count
// needed, so a caller can allocate and ask again.
TEST_F(Dialup, ListingsWithoutRoomOrWithABadRecordFail) {
    RASENTRYNAME entries[4];
    entries[0].dwSize = sizeof(RASENTRYNAME);
    DWORD size = sizeof entries;
    DWORD count = 0;
    EXPECT_EQ(RasEnumEntries(nullptr, nullptr, entries, &size, &count), ERROR_BUFFER_TOO_SMALL);
    EXPECT_EQ(size, 5 * sizeof(RASENTRYNAME));
    EXPECT_EQ(count, 5u);

    // The failed call overwrote size with the room for five, so it is set back to what the array
    // really holds.
    size = sizeof entries;
    // This wrong dwSize stays in place for the next two calls as well, so they also fix the order
    // of the checks: an unknown phone book and a null size pointer are reported ahead of a bad
    // record.
    entries[0].dwSize = 52;
    EXPECT_EQ(RasEnumEntries(nullptr, nullptr, entries, &size, &count), ERROR_INVALID_SIZE);
    EXPECT_EQ(RasEnumEntries(nullptr, u"\\other.pbk", entries, &size, &count), ERROR_CANNOT_OPEN_PHONEBOOK);
    EXPECT_EQ(RasEnumEntries(nullptr, nullptr, entries, nullptr, &count), ERROR_INVALID_PARAMETER);

    // One open connection ("`Hidden") and no room at all.
    RASCONN connection{};
    // dwSize of the record is still 0 here, so the expected code also shows that missing room is
    // reported before a bad record size.
    size = 0;
    EXPECT_EQ(RasEnumConnections(&connection, &size, &count), ERROR_BUFFER_TOO_SMALL);
    EXPECT_EQ(size, sizeof(RASCONN));
    EXPECT_EQ(count, 1u);
}

TEST_F(Dialup, DialConnectsAndHangUpForgets) {
    EXPECT_EQ(ConnectionNames(), std::vector<std::u16string>{u"`Hidden"});
    HRASCONN connection = nullptr;
    // Entry names match without regard to letter case, while the listing below gives the script's
    // spelling.
    ASSERT_EQ(Dial(u"OFFICE", connection), ERROR_SUCCESS);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(Status(connection).rasconnstate, RASCS_Connected);
    // Connections are listed in the order they were opened, not in script order, where "Office"
    // comes first.
    EXPECT_EQ(ConnectionNames(), (std::vector<std::u16string>{u"`Hidden", u"Office"}));

    // An entry holds one connection at a time; the refused second dial leaves the caller's handle
    // null.
    HRASCONN again = nullptr;
    EXPECT_EQ(Dial(u"Office", again), ERROR_PORT_ALREADY_OPEN);
    EXPECT_EQ(again, nullptr);

    EXPECT_EQ(RasHangUp(connection), ERROR_SUCCESS);
    // A handle is dead after its first hang-up, for status as well as for hanging up again, and
    // the entry can then be dialled anew.
    EXPECT_EQ(RasHangUp(connection), ERROR_INVALID_HANDLE);
    Status(connection, ERROR_INVALID_HANDLE);
    EXPECT_EQ(ConnectionNames(), std::vector<std::u16string>{u"`Hidden"});
    EXPECT_EQ(Dial(u"Office", again), ERROR_SUCCESS);
    EXPECT_NE(again, connection);  // handles are never reused
}

TEST_F(Dialup, ScriptedOutcomesShowInDialAndStatus) {
    HRASCONN connection = nullptr;
    // A failing entry returns its scripted code straight from the dial and hands out no
    // connection.
    EXPECT_EQ(Dial(u"Busy", connection), ERROR_LINE_BUSY);
    EXPECT_EQ(connection, nullptr);
    EXPECT_EQ(Dial(u"Nowhere", connection), ERROR_CANNOT_FIND_PHONEBOOK_ENTRY);

    ASSERT_EQ(Dial(u"Hotel", connection), ERROR_SUCCESS);
    const RASCONNSTATE dialling = Status(connection).rasconnstate;
    // RASCS_Connected is 0x2000 and RASCS_Disconnected is 0x2001, so testing that bit rules out a
    // dropped connection as well as an open one.
    EXPECT_EQ(dialling & (RASCS_Connected | RASCS_Paused), 0u);
    // Asking again must not change the state of a pending entry, unlike one scripted to drop.
    EXPECT_EQ(Status(connection).rasconnstate, dialling);

    ASSERT_EQ(Dial(u"Mobile", connection), ERROR_SUCCESS);
    // The order of these two queries matters: the first sees the connection up, the second sees it
    // dropped.
    EXPECT_EQ(Status(connection).rasconnstate, RASCS_Connected);
    const RASCONNSTATUS dropped = Status(connection);
    EXPECT_EQ(dropped.rasconnstate, RASCS_Disconnected);
    EXPECT_EQ(dropped.dwError, ERROR_PORT_DISCONNECTED);
    // A dropped connection leaves the listing, but its handle stays valid until it is hung up.
    // "Hotel" is listed although still dialling.
    EXPECT_EQ(ConnectionNames(), (std::vector<std::u16string>{u"`Hidden", u"Hotel"}));
    EXPECT_EQ(RasHangUp(connection), ERROR_SUCCESS);
}

TEST_F(Dialup, StatusChecksItsRecord) {
    HRASCONN connection = nullptr;
    ASSERT_EQ(Dial(u"Office", connection), ERROR_SUCCESS);
    RASCONNSTATUS status{};
    // Any dwSize other than the exact record size is refused, a larger one included.
    status.dwSize = sizeof status + 4;
    EXPECT_EQ(RasGetConnectStatus(connection, &status), ERROR_INVALID_SIZE);
    EXPECT_EQ(RasGetConnectStatus(connection, nullptr), ERROR_INVALID_PARAMETER);
}

// Runs without the fixture, since the texts do not depend on a script.
TEST(DialupErrorText, GivesTextsOfItsOwnNumbers) {
    char16_t text[128];
    ASSERT_EQ(RasGetErrorString(ERROR_LINE_BUSY, text, 128), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(text), u"The line is busy.");
    // The text has 17 characters and needs 18 with its null, so room for 5 is refused rather than
    // filled with a cut text.
    EXPECT_EQ(RasGetErrorString(ERROR_LINE_BUSY, text, 5), ERROR_BUFFER_TOO_SMALL);
    EXPECT_EQ(RasGetErrorString(12345, text, 128), ERROR_INVALID_PARAMETER);
}

}  // namespace
