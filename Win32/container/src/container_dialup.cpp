// Dial-up of the program's container over osl/dialup: whether a connection
// can be used, starting a dial-up for a request's worker, hanging up and
// looking up the phone book. CheckConnection and Connect run on workers, so
// their boxes are shown on the user-interface thread. Listings take every
// record there is, however many. The settings are read from the platform
// manager at each call: the settings dialog changes them while the program
// runs.
#include <string>
#include <vector>

#include "osl/dialup/ras.h"
#include "osl/kernel/thread.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/msgbox.h"
#include "ze_platformglobal.h"
#include "ze_win32container.h"
#include "ze_win32messages.h"

namespace {
constexpr int kDialupError = static_cast<int>(0x83b04016);
constexpr int kDialStarted = 100;

Ze_Result DialupError(const Ze_WString& text) {
    Ze_Result result;
    result.AddMsg(kDialupError, text);
    return result;
}

// The text with the system's error number in place of its %ld.
Ze_WString ErrorText(const char16_t* prefix, osl::DWORD error) {
    Ze_WString text(prefix);
    for (const char digit : std::to_string(error))
        text += Ze_WString(std::u16string(1, static_cast<char16_t>(digit)).c_str());
    return text;
}

// Every record a listing call has, however many: asked with room for a few
// first, then again with the room it says it needs (the list may grow in
// between, hence the loop). 0 or the listing's error.
template <class Record, class ListCall>
osl::DWORD ListAll(std::vector<Record>& records, ListCall list) {
    records.assign(8, Record{});
    for (;;) {
        records[0].dwSize = sizeof(Record);
        osl::DWORD size = static_cast<osl::DWORD>(records.size() * sizeof(Record));
        osl::DWORD count = 0;
        const osl::DWORD error = list(records.data(), &size, &count);
        if (error == osl::ERROR_BUFFER_TOO_SMALL && size > records.size() * sizeof(Record)) {
            records.assign(size / sizeof(Record), Record{});
            continue;
        }
        records.resize(error == 0 ? count : 0);
        return error;
    }
}

osl::DWORD OpenConnections(std::vector<osl::RASCONN>& connections) {
    return ListAll(connections, [](osl::RASCONN* records, osl::DWORD* size, osl::DWORD* count) {
        return osl::RasEnumConnections(records, size, count);
    });
}

bool SameEntry(const char16_t* entry, const Ze_WString& name) {
    return name.CompareNoCase(entry) == 0;
}

int AutoDialFlag() {
    return GetPlatformGlobalMng()->GetUseAutoDialFlag();
}

Ze_WString ConfiguredEntry() {
    return GetPlatformGlobalMng()->GetRasEntryName();
}
}  // namespace

Ze_Result Ze_Win32Container::CheckConnection(int anyEntry) {
    if (GetPlatformGlobal() == nullptr)
        return Ze_Result(-1);
    if (AutoDialFlag() == 0)
        return anyEntry != 0 ? Ze_Result() : Ze_Result(-1);
    std::vector<osl::RASCONN> connections;
    const osl::DWORD error = OpenConnections(connections);
    if (error != 0)
        return DialupError(ErrorText(u"RasEnumConnections Error: ", error));
    if (connections.empty())
        return DialupError(u"No open RAS connections");
    const Ze_WString configured = ConfiguredEntry();
    bool connected = false;
    for (const osl::RASCONN& connection : connections) {
        if (anyEntry != 1 && !SameEntry(connection.szEntryName, configured))
            continue;
        osl::RASCONNSTATUS status{};
        status.dwSize = sizeof(status);
        if (osl::RasGetConnectStatus(connection.hrasconn, &status) != 0)
            continue;
        connected = connected || status.rasconnstate == osl::RASCS_Connected;
        if ((status.rasconnstate & (osl::RASCS_Connected | osl::RASCS_Paused)) != 0)
            continue;
        Ze_ContainerBox box{BoxOwner(), u"Trying Connect...", connection.szEntryName, osl::MB_OK};
        osl::LRESULT answer = 0;
        if (osl::GetCurrentThreadId() == m_uiThread || MainWindow() == nullptr)
            (void)Ze_HandleContainerMessage(ZE_WM_PLATFORM_MESSAGEBOX, 0, reinterpret_cast<osl::LPARAM>(&box), answer);
        else
            (void)osl::SendMessage(MainWindow(), ZE_WM_PLATFORM_MESSAGEBOX, 0, reinterpret_cast<osl::LPARAM>(&box));
    }
    // Links that are open but not (yet) connected cannot carry a request.
    return connected ? Ze_Result() : DialupError(u"No connected RAS connections");
}

Ze_Result Ze_Win32Container::Connect(Ze_Thread* worker) {
    const std::lock_guard<std::mutex> hold(m_dialupLock);
    if (CheckConnection(1).GetLastCode() == 0)
        return {};
    if (GetPlatformGlobal() == nullptr)
        return Ze_Result(-1);
    if (AutoDialFlag() == 0)
        return {};
    // Without a window nothing can start the dial-up: the worker is not
    // left waiting for one.
    const osl::HWND target = DialupWindow();
    if (target == nullptr)
        return Ze_Result(-1);
    const Ze_WString entry = ConfiguredEntry();
    if (entry.IsEmpty() || HasPhoneBookEntry(entry) == 0) {
        (void)osl::SendMessage(target, ZE_WM_PLATFORM_RASDIALOG, 0, 0);
        // Automatic dial-up turned off there: nothing will be dialled, so
        // the request goes on at once instead of waiting for a report.
        if (AutoDialFlag() == 0)
            return {};
        // A dial-up of no entry, or of one the phone book does not hold,
        // never reports: the request fails now instead of waiting for it.
        const Ze_WString chosen = ConfiguredEntry();
        if (chosen.IsEmpty() || HasPhoneBookEntry(chosen) == 0)
            return DialupError(u"No phone-book entry to dial");
    }
    (void)osl::SendMessage(target, ZE_WM_PLATFORM_AUTODIAL, 0, reinterpret_cast<osl::LPARAM>(worker));
    m_dialling = 1;
    return Ze_Result(kDialStarted);
}

// The window that was told to resume worker forgets it; the answer waits
// for that, so no report can reach the worker after this returns.
void Ze_Win32Container::ForgetDialupWaiter(Ze_Thread& worker) {
    const osl::HWND target = DialupWindow();
    if (target != nullptr)
        (void)osl::SendMessage(target, ZE_WM_PLATFORM_DIALUPTIMEOUT, 0, reinterpret_cast<osl::LPARAM>(&worker));
}

std::uint32_t Ze_Win32Container::DialupWaitMs() {
    return GetShell().dialupWaitMs != 0 ? GetShell().dialupWaitMs : Ze_Container::DialupWaitMs();
}

Ze_Result Ze_Win32Container::Disconnect() {
    if (GetPlatformGlobal() == nullptr)
        return Ze_Result(-1);
    std::vector<osl::RASCONN> connections;
    if (OpenConnections(connections) != 0)
        return {};
    const Ze_WString configured = ConfiguredEntry();
    for (const osl::RASCONN& connection : connections) {
        if (!SameEntry(connection.szEntryName, configured))
            continue;
        const osl::DWORD error = osl::RasHangUp(connection.hrasconn);
        return error == 0 ? Ze_Result() : DialupError(ErrorText(u"RasHangUp Error: ", error));
    }
    return {};
}

int Ze_Win32Container::HasPhoneBookEntry(const Ze_WString& name) {
    std::vector<osl::RASENTRYNAME> entries;
    const osl::DWORD error = ListAll(entries, [](osl::RASENTRYNAME* records, osl::DWORD* size, osl::DWORD* count) {
        return osl::RasEnumEntries(nullptr, nullptr, records, size, count);
    });
    if (error != 0) {
        (void)osl::MessageBox(DialupWindow(), u"Could not obtain RAS entries", u"Error", osl::MB_OK);
        return 0;
    }
    for (const osl::RASENTRYNAME& entry : entries)
        if (SameEntry(entry.szEntryName, name))
            return 1;
    return 0;
}

osl::HWND Ze_Win32Container::DialupWindow() const {
    if (m_popup == 1 || GetShell().mainWindow == nullptr)
        return m_window;
    return GetShell().mainWindow;
}
