// Dial-up of the program's container over osl/dialup: whether a connection
// can be used, starting a dial-up for a request's worker, hanging up and
// looking up the phone book. CheckConnection and Connect run on workers, so
// their boxes are shown on the user-interface thread.
#include <array>
#include <string>

#include "osl/dialup/ras.h"
#include "osl/kernel/thread.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/msgbox.h"
#include "ze_win32container.h"
#include "ze_win32messages.h"

namespace {
constexpr int kDialupError = static_cast<int>(0x83b04016);
constexpr int kDialStarted = 100;
constexpr std::size_t kRoom = 20;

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

// The open connections; false with error set when they cannot be listed.
bool OpenConnections(std::array<osl::RASCONN, kRoom>& connections, osl::DWORD& count, osl::DWORD& error) {
    connections[0].dwSize = sizeof(osl::RASCONN);
    osl::DWORD size = sizeof(connections);
    count = 0;
    error = osl::RasEnumConnections(connections.data(), &size, &count);
    return error == 0;
}

bool SameEntry(const char16_t* entry, const Ze_WString& name) {
    return name.CompareNoCase(entry) == 0;
}
}  // namespace

Ze_Result Ze_Win32Container::CheckConnection(int anyEntry) {
    if (GetPlatformGlobal() == nullptr)
        return Ze_Result(-1);
    if (GetShell().autoDial == 0)
        return anyEntry != 0 ? Ze_Result() : Ze_Result(-1);
    std::array<osl::RASCONN, kRoom> connections{};
    osl::DWORD count = 0;
    osl::DWORD error = 0;
    if (!OpenConnections(connections, count, error))
        return DialupError(ErrorText(u"RasEnumConnections Error: ", error));
    if (count == 0)
        return DialupError(u"No open RAS connections");
    for (osl::DWORD i = 0; i < count; ++i) {
        if (anyEntry != 1 && !SameEntry(connections[i].szEntryName, GetShell().dialupEntry))
            continue;
        osl::RASCONNSTATUS status{};
        status.dwSize = sizeof(status);
        if (osl::RasGetConnectStatus(connections[i].hrasconn, &status) != 0)
            continue;
        if ((status.rasconnstate & (osl::RASCS_Connected | osl::RASCS_Paused)) != 0)
            continue;
        Ze_ContainerBox box{BoxOwner(), u"Trying Connect...", connections[i].szEntryName, osl::MB_OK};
        osl::LRESULT answer = 0;
        if (osl::GetCurrentThreadId() == m_uiThread || MainWindow() == nullptr)
            (void)Ze_HandleContainerMessage(ZE_WM_PLATFORM_MESSAGEBOX, 0, reinterpret_cast<osl::LPARAM>(&box), answer);
        else
            (void)osl::SendMessage(MainWindow(), ZE_WM_PLATFORM_MESSAGEBOX, 0, reinterpret_cast<osl::LPARAM>(&box));
    }
    return {};
}

Ze_Result Ze_Win32Container::Connect(Ze_Thread* worker) {
    const std::lock_guard<std::mutex> hold(m_dialupLock);
    if (CheckConnection(1).GetLastCode() == 0)
        return {};
    if (GetPlatformGlobal() == nullptr)
        return Ze_Result(-1);
    if (GetShell().autoDial == 0)
        return {};
    if (GetShell().dialupEntry.IsEmpty() || HasPhoneBookEntry(GetShell().dialupEntry) == 0)
        (void)osl::SendMessage(MainWindow(), ZE_WM_PLATFORM_RASDIALOG, 0, 0);
    (void)osl::SendMessage(MainWindow(), ZE_WM_PLATFORM_AUTODIAL, 0, reinterpret_cast<osl::LPARAM>(worker));
    m_dialling = 1;
    return Ze_Result(kDialStarted);
}

Ze_Result Ze_Win32Container::Disconnect() {
    if (GetPlatformGlobal() == nullptr)
        return Ze_Result(-1);
    std::array<osl::RASCONN, kRoom> connections{};
    osl::DWORD count = 0;
    osl::DWORD error = 0;
    if (!OpenConnections(connections, count, error))
        return {};
    for (osl::DWORD i = 0; i < count; ++i) {
        if (!SameEntry(connections[i].szEntryName, GetShell().dialupEntry))
            continue;
        error = osl::RasHangUp(connections[i].hrasconn);
        return error == 0 ? Ze_Result() : DialupError(ErrorText(u"RasHangUp Error: ", error));
    }
    return {};
}

int Ze_Win32Container::HasPhoneBookEntry(const Ze_WString& name) {
    std::array<osl::RASENTRYNAME, kRoom> entries{};
    entries[0].dwSize = sizeof(osl::RASENTRYNAME);
    osl::DWORD size = sizeof(entries);
    osl::DWORD count = 0;
    const osl::DWORD error = osl::RasEnumEntries(nullptr, nullptr, entries.data(), &size, &count);
    if (error == osl::ERROR_BUFFER_TOO_SMALL) {
        (void)osl::MessageBox(BoxOwner(), u"Not enough memory", u"Warning", osl::MB_OK);
        return 0;
    }
    if (error != 0) {
        (void)osl::MessageBox(BoxOwner(), u"Could not obtain RAS entries", u"Error", osl::MB_OK);
        return 0;
    }
    for (osl::DWORD i = 0; i < count; ++i)
        if (SameEntry(entries[i].szEntryName, name))
            return 1;
    return 0;
}
