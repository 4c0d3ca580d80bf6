// The ZE_DIALUP setting's text: each outcome, damaged items skipped, and
// the setting read when the phone book is reset from it.
#include "osl/dialup/dialup_script.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "osl/dialup/ras.h"

namespace {

using namespace osl;

// Checks the ZE_DIALUP text from parsing to the listing calls. The first two tests compare parsed
// entries directly; the last sets the variable, resets the service and looks at the open
// connections. The service is shared by the whole process, so that test ends by installing an
// empty script.
TEST(DialupScript, ReadsEveryOutcome) {
    std::vector<ScriptedEntry> entries;
    // The double semicolon holds an empty item, which is skipped without making the result false.
    EXPECT_TRUE(ParseDialupScript(
        "Office;Home=fail:678;Mobile=drop;Car=drop:679;Hotel=pending;Desk=open;Plain=connect;;B\xC3\xBCro", entries));
    const std::vector<ScriptedEntry> expected = {
        {u"Office", DialOutcome::connect, 0, false}, {u"Home", DialOutcome::fail, 678, false},
        {u"Mobile", DialOutcome::drop, 0, false},    {u"Car", DialOutcome::drop, 679, false},
        {u"Hotel", DialOutcome::pending, 0, false},  {u"Desk", DialOutcome::connect, 0, true},
        {u"Plain", DialOutcome::connect, 0, false},  {u"B\u00fcro", DialOutcome::connect, 0, false},
    };
    EXPECT_EQ(entries, expected);
}

TEST(DialupScript, SkipsDamagedItems) {
    // Among these are an empty name, missing, zero and overflowing numbers, a number where none is
    // allowed, an unknown word, broken UTF-8 and a name of 21 letters.
    const char* damaged[] = {
        "=connect",           "A=fail",  "A=fail:0", "A=fail:x", "A=drop:",
        "A=open:1",           "A=hangs", "A=",       "\xC3",     "123456789012345678901",
        "A=fail:99999999999",
    };
    for (const char* item : damaged) {
        std::vector<ScriptedEntry> entries;
        // The neighbours on both sides show that reading goes on after the damaged item.
        EXPECT_FALSE(ParseDialupScript(std::string("Good;") + item + ";Last", entries)) << item;
        ASSERT_EQ(entries.size(), 2u) << item;
        EXPECT_EQ(entries[1].name, u"Last") << item;
    }
}

TEST(DialupScript, ResetReadsTheSettingAndOpensOpenEntries) {
    ::setenv("ZE_DIALUP", "Desk=open;Office", 1);
    ResetDialupFromSetting();
    ::unsetenv("ZE_DIALUP");
    RASCONN connections[2];
    connections[0].dwSize = sizeof(RASCONN);
    DWORD size = sizeof connections;
    DWORD count = 0;
    ASSERT_EQ(RasEnumConnections(connections, &size, &count), ERROR_SUCCESS);
    // Only Desk is open from the start; Office is in the phone book but has not been dialled.
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(std::u16string(connections[0].szEntryName), u"Desk");

    // Without the setting the script is gone and the host's own network is
    // listed: its loopback interface at least.
    ResetDialupFromSetting();
    RASCONN hostLinks[32];
    hostLinks[0].dwSize = sizeof(RASCONN);
    // The call before overwrote size with the room it needed, so it must be set again.
    size = sizeof hostLinks;
    ASSERT_EQ(RasEnumConnections(hostLinks, &size, &count), ERROR_SUCCESS);
    std::vector<std::u16string> names;
    for (DWORD i = 0; i < count; ++i)
        names.emplace_back(hostLinks[i].szEntryName);
    EXPECT_NE(std::find(names.begin(), names.end(), u"lo"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), u"Desk"), names.end());
    SetDialupScript({});
}

}  // namespace
