// The program's container beyond the form: settings read with the shared
// section as fallback and the program's own values refused, dial-up over
// the scripted phone book, and host programs started only when allowed.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "container_support.h"
#include "osl/dialup/dialup_script.h"
#include "osl/dialup/ras.h"
#include "osl/ui/message_loop.h"

namespace {

class ContainerSettingsTest : public Win32ContainerTest {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp puts the name it chose in place of the X's.
        char pattern[] = "/tmp/ze_container_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // Must come before the base's SetUp, so that the container starts with this test's own
        // root.
        ASSERT_EQ(setenv("ZE_DEVICE_ROOT", root.c_str(), 1), 0);
        Win32ContainerTest::SetUp();
    }
    void TearDown() override {
        Win32ContainerTest::TearDown();
        std::filesystem::remove_all(root);
    }
    std::string root;
};

TEST_F(ContainerSettingsTest, ReadsTheApplicationSectionThenSettings) {
    // With an empty application key the writes go to the shared section. The key set further down
    // sends the later ones to the Orders section.
    shell.applicationKey = Ze_WString();
    ASSERT_EQ(container.SetReg(u"Shared", u"s"), 1);
    ASSERT_EQ(container.SetReg(u"Both", u"from settings"), 1);
    ASSERT_EQ(container.SetReg(u"Blank", u"from settings"), 1);
    shell.applicationKey = u"Orders";
    ASSERT_EQ(container.SetReg(u"Both", u"from orders"), 1);
    ASSERT_EQ(container.SetReg(u"Blank", u""), 1);
    ASSERT_EQ(container.SetReg(u"Own", u"o"), 1);
    struct Case {
        const char16_t* key;
        const char* value;
    };
    // "Both" shows that the application's section wins, and "Shared" that the shared one is the
    // fallback. "Blank" is stored empty under Orders and still reads "from settings", so an empty
    // value counts as absent. A key found in neither section reads as empty.
    for (const Case& c : {Case{u"Shared", "s"}, Case{u"Both", "from orders"}, Case{u"Blank", "from settings"},
                          Case{u"Own", "o"}, Case{u"Nothing", ""}})
        EXPECT_EQ(Utf8(container.GetReg(c.key)), c.value) << Utf8(c.key);
}

TEST_F(ContainerSettingsTest, ScriptsCannotRewriteTheProgramsOwnSettings) {
    for (const char16_t* key : {u"StartXML", u"resource", u"COMPONENTPATH", u"ScriptPath"}) {
        EXPECT_EQ(container.SetReg(key, u"file:///elsewhere"), 0) << Utf8(key);
        EXPECT_EQ(Utf8(container.GetReg(key)), "") << Utf8(key);
    }
    // Shares its first five letters with StartXML but is accepted: names are compared whole.
    EXPECT_EQ(container.SetReg(u"StartPage", u"x"), 1);
}

TEST_F(Win32ContainerTest, CheckConnectionFollowsAutoDialAndTheOpenConnections) {
    constexpr int kDialupError = static_cast<int>(0x83b04016);
    struct Case {
        int autoDial;
        const char* phoneBook;
        int anyEntry;
        int code;
    };
    // Without auto-dial the phone book is empty and anyEntry alone decides: 1 gives 0, and 0 gives
    // -1. With auto-dial the open connection decides, and with "Office=open" both values of
    // anyEntry give 0.
    const Case cases[] = {
        {0, "", 1, 0},
        {0, "", 0, -1},
        {1, "Office", 1, kDialupError},  // nothing open
        {1, "Office=open", 1, 0},
        {1, "Office=open", 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<osl::ScriptedEntry> entries;
        (void)osl::ParseDialupScript(c.phoneBook, entries);
        osl::SetDialupScript(entries);
        // Written in small letters while the phone book says "Office", so the match has to ignore
        // case.
        SetDialupSettings(c.autoDial, u"office");
        EXPECT_EQ(container.CheckConnection(c.anyEntry).GetLastCode(), c.code) << c.phoneBook << " " << c.anyEntry;
    }
    // This container was given the shell alone and no dial-up settings. It answers -1 although the
    // last phone book still has an open entry.
    Ze_Win32Container alone(shell);
    EXPECT_EQ(alone.CheckConnection(1).GetLastCode(), -1);
    // The scripted phone book is shared by the whole process, so it is emptied for the tests that
    // follow.
    osl::SetDialupScript({});
}

TEST_F(Win32ContainerTest, ConnectStartsADialUpOnlyWhenNothingIsOpen) {
    std::vector<osl::ScriptedEntry> entries;
    (void)osl::ParseDialupScript("Office", entries);
    osl::SetDialupScript(entries);
    SetDialupSettings(1, u"Office");
    EXPECT_EQ(container.HasPhoneBookEntry(u"OFFICE"), 1);
    EXPECT_EQ(container.HasPhoneBookEntry(u"Home"), 0);
    // 100 means that a dial-up was started and not that the connection is up, which is why
    // IsDialling answers 1 next.
    EXPECT_EQ(container.Connect(nullptr).GetLastCode(), 100);
    EXPECT_EQ(container.IsDialling(), 1);
    (void)osl::ParseDialupScript("Office=open", entries);
    osl::SetDialupScript(entries);
    // Office is open now, so Connect answers 0 at once instead of the 100 of a new dial-up.
    EXPECT_EQ(container.Connect(nullptr).GetLastCode(), 0);
    EXPECT_EQ(container.Disconnect().GetLastCode(), 0);
    // Checks that Disconnect really closed the scripted connection: with auto-dial on and nothing
    // open, the dial-up error comes back.
    EXPECT_EQ(container.CheckConnection(0).GetLastCode(), static_cast<int>(0x83b04016));
    osl::SetDialupScript({});
}

// A connection still being set up is announced in a box; asked on a
// worker, the box waits for the user-interface thread to show it.
TEST_F(Win32ContainerTest, TryingConnectBoxOfAWorkerShowsOnTheInterfaceThread) {
    osl::SetDialupScript({{u"Desk", osl::DialOutcome::pending, 0, false}});
    osl::RASDIALPARAMS params{};
    // RasDial requires the structure's size to be filled in beforehand.
    params.dwSize = sizeof params;
    // copy writes no terminator; the zeroes from the initialisation of params end the name.
    std::u16string(u"Desk").copy(params.szEntryName, osl::RAS_MaxEntryName);
    osl::HRASCONN connection = nullptr;
    ASSERT_EQ(osl::RasDial(nullptr, nullptr, &params, 0, nullptr, &connection), 0u);
    SetDialupSettings(1, u"Desk");

    std::atomic<bool> done{false};
    // A plain int is enough: the worker writes it before it sets done, and this thread reads it
    // only after the join. The -2 is none of the codes expected in these tests.
    int code = -2;
    std::thread worker([&] {
        code = container.CheckConnection(1).GetLastCode();
        done = true;
    });
    // Without the interface thread's loop the worker cannot get past the box.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done.load());
    osl::MSG message{};
    // Dispatching here is what lets the box be shown and answered, and so lets the worker finish.
    while (!done.load()) {
        while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0)
            (void)osl::DispatchMessage(&message);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    // A link still being set up cannot carry a request: not connected.
    EXPECT_EQ(code, static_cast<int>(0x83b04016));
    osl::SetDialupScript({});
}

TEST_F(Win32ContainerTest, HostProgramsStartOnlyWhenAllowed) {
    constexpr int kProcessFailed = static_cast<int>(0x83b01201);
    // The list of allowed programs is still empty, so even a program that exists is refused.
    const Ze_Result refused = container.ExecProc(u"/bin/true", u"a \"b\" c");
    EXPECT_EQ(MessageCodes(refused), std::vector<int>{kProcessFailed});
    shell.allowedPrograms = {u"/bin/true"};
    // The start alone is checked, as /bin/true ignores its arguments, quotes included.
    EXPECT_EQ(container.ExecProc(u"/bin/true", u"a \"b\" c").GetLastCode(), 0);
    // The whole text is compared with the list, so an allowed path with something added is another
    // program, and is refused.
    EXPECT_EQ(container.ExecProc(u"/bin/true ; rm", u"").GetLastCode(), kProcessFailed);
    EXPECT_EQ(container.ExecProc(u"/no/such/program", u"").GetLastCode(), kProcessFailed);
}

}  // namespace
