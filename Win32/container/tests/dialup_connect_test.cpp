// What Connect sends to start a dial-up, that it follows the dial-up
// settings as they are at each call (the settings dialog changes them while
// the program runs), and that the phone book and the open connections count
// in full however many there are.
#include <functional>
#include <string>
#include <vector>

#include "container_support.h"
#include "osl/dialup/dialup_script.h"
#include "osl/dialup/ras.h"
#include "osl/ui/message_loop.h"
#include "ze_platformglobal.h"
#include "ze_thread.h"
#include "ze_win32messages.h"

namespace {

constexpr char16_t kRecorderClass[] = u"ZeDialupRecorder";
constexpr int kDialupError = static_cast<int>(0x83b04016);

// The main window as Connect sees it: notes the dial-up messages it gets.
class DialupRecorder {
public:
    DialupRecorder() {
        osl::WNDCLASS existing{};
        if (osl::GetClassInfo(nullptr, kRecorderClass, &existing) == 0) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &DialupRecorder::Procedure;
            wc.lpszClassName = kRecorderClass;
            (void)osl::RegisterClass(&wc);
        }
        m_window =
            osl::CreateWindowEx(0, kRecorderClass, u"", osl::WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        (void)osl::SetWindowLongPtr(m_window, osl::GWL_USERDATA, reinterpret_cast<osl::LONG_PTR>(this));
    }
    DialupRecorder(const DialupRecorder&) = delete;
    DialupRecorder& operator=(const DialupRecorder&) = delete;
    ~DialupRecorder() {
        (void)osl::SetWindowLongPtr(m_window, osl::GWL_USERDATA, 0);
        (void)osl::DestroyWindow(m_window);
    }
    osl::HWND Handle() const { return m_window; }
    std::vector<std::string> log;
    osl::LPARAM waiter = 0;
    // What the user does in the settings dialog.
    std::function<void()> settingsDialog;

private:
    static osl::LRESULT Procedure(osl::HWND window, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        auto* self = reinterpret_cast<DialupRecorder*>(osl::GetWindowLongPtr(window, osl::GWL_USERDATA));
        if (self != nullptr && message == ZE_WM_PLATFORM_RASDIALOG) {
            self->log.push_back("settings");
            if (self->settingsDialog)
                self->settingsDialog();
        }
        if (self != nullptr && message == ZE_WM_PLATFORM_AUTODIAL) {
            self->log.push_back("dial");
            self->waiter = lParam;
        }
        return osl::DefWindowProc(window, message, wParam, lParam);
    }

    osl::HWND m_window = nullptr;
};

void SetPhoneBook(const char* script) {
    std::vector<osl::ScriptedEntry> entries;
    (void)osl::ParseDialupScript(script, entries);
    osl::SetDialupScript(entries);
}

class DialupConnectTest : public Win32ContainerTest {
protected:
    void SetUp() override {
        Win32ContainerTest::SetUp();
        shell.mainWindow = main.Handle();
    }
    void TearDown() override {
        GetPlatformGlobalMng()->SetRasEntryName(Ze_WString());
        osl::SetDialupScript({});
        Win32ContainerTest::TearDown();
    }
    DialupRecorder main;
};

TEST_F(DialupConnectTest, StartsTheDiallerOnlyWhenNothingIsConnected) {
    struct Case {
        int autoDial;
        const char* phoneBook;
        const char16_t* entry;
        const char16_t* chosenInDialog;
        int code;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {0, "Office", u"Office", u"", 0, {}},
        {1, "Office=open", u"Office", u"", 0, {}},
        {1, "Office", u"office", u"", 100, {"dial"}},
        {1, "Office", u"", u"Office", 100, {"settings", "dial"}},      // no entry chosen yet
        {1, "Office", u"Gone", u"office", 100, {"settings", "dial"}},  // not in the phone book
        // Nothing to dial once the dialog is closed: the dial-up code at
        // once, not a worker waiting for a report that never comes.
        {1, "", u"", u"", kDialupError, {"settings"}},
        {1, "", u"Office", u"Office", kDialupError, {"settings"}},
        {1, "Office", u"Gone", u"Gone", kDialupError, {"settings"}},
    };
    Ze_Thread worker;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phoneBook) + " " + Utf8(c.entry) + " " + Utf8(c.chosenInDialog));
        SetPhoneBook(c.phoneBook);
        SetDialupSettings(c.autoDial, c.entry);
        main.settingsDialog = [&c] { GetPlatformGlobalMng()->SetRasEntryName(c.chosenInDialog); };
        main.log.clear();
        main.waiter = 0;
        EXPECT_EQ(container.Connect(&worker).GetLastCode(), c.code);
        EXPECT_EQ(main.log, c.sent);
        EXPECT_EQ(main.waiter, c.code == 100 ? reinterpret_cast<osl::LPARAM>(&worker) : 0);
    }
}

// The settings dialog (the one Connect opens for a missing entry, or any
// other time) changes what the following calls do.
TEST_F(DialupConnectTest, SettingsChangedWhileRunningCountFromTheNextCall) {
    SetPhoneBook("Office");
    Ze_Thread worker;

    // Turned off in the dialog Connect opened: nothing is dialled and the
    // request is not left waiting for a report.
    SetDialupSettings(1, u"");
    main.settingsDialog = [] {
        SetDialupSettings(0, u"");
    };
    EXPECT_EQ(container.Connect(&worker).GetLastCode(), 0);
    EXPECT_EQ(main.log, std::vector<std::string>{"settings"});
    EXPECT_EQ(main.waiter, 0);
    main.log.clear();
    EXPECT_EQ(container.Connect(&worker).GetLastCode(), 0);
    EXPECT_EQ(main.log, std::vector<std::string>{});

    // Turned on with an entry: the next request dials it.
    main.settingsDialog = nullptr;
    SetDialupSettings(1, u"Office");
    EXPECT_EQ(container.Connect(&worker).GetLastCode(), 100);
    EXPECT_EQ(main.log, std::vector<std::string>{"dial"});

    // The entry chosen in the dialog is the one checked and hung up.
    main.log.clear();
    SetDialupSettings(1, u"");
    main.settingsDialog = [] {
        SetDialupSettings(1, u"Office");
    };
    EXPECT_EQ(container.Connect(&worker).GetLastCode(), 100);
    EXPECT_EQ((main.log), (std::vector<std::string>{"settings", "dial"}));
    osl::RASDIALPARAMS params{};
    params.dwSize = sizeof params;
    std::u16string(u"Office").copy(params.szEntryName, osl::RAS_MaxEntryName);
    osl::HRASCONN connection = nullptr;
    ASSERT_EQ(osl::RasDial(nullptr, nullptr, &params, 0, nullptr, &connection), 0u);
    EXPECT_EQ(container.CheckConnection(0).GetLastCode(), 0);
    EXPECT_EQ(container.Disconnect().GetLastCode(), 0);
    EXPECT_EQ(container.CheckConnection(0).GetLastCode(), kDialupError);
}

// Twenty-five entries, each dialled: the last one is found, counts as
// connected and is the one hung up.
TEST_F(DialupConnectTest, EveryEntryAndConnectionCountsNotOnlyTheFirstTwenty) {
    std::string phoneBook;
    for (int i = 1; i <= 25; ++i)
        phoneBook += "Line" + std::to_string(i) + ";";
    SetPhoneBook(phoneBook.c_str());
    SetDialupSettings(1, u"line25");
    EXPECT_EQ(container.HasPhoneBookEntry(u"LINE25"), 1);
    EXPECT_EQ(container.CheckConnection(0).GetLastCode(), kDialupError);
    for (int i = 1; i <= 25; ++i) {
        osl::RASDIALPARAMS params{};
        params.dwSize = sizeof params;
        const std::string name = "Line" + std::to_string(i);
        std::u16string(name.begin(), name.end()).copy(params.szEntryName, osl::RAS_MaxEntryName);
        osl::HRASCONN connection = nullptr;
        ASSERT_EQ(osl::RasDial(nullptr, nullptr, &params, 0, nullptr, &connection), 0u);
    }
    EXPECT_EQ(container.CheckConnection(0).GetLastCode(), 0);
    EXPECT_EQ(container.Disconnect().GetLastCode(), 0);
    EXPECT_EQ(container.CheckConnection(0).GetLastCode(), kDialupError);
    EXPECT_EQ(container.CheckConnection(1).GetLastCode(), 0);  // the other 24 are still up
}

}  // namespace
