// The dial-up program's stand-in: its script file, and one dial on a
// thread of its own that reports to the window that started it.
#include "osl/dialup/dialler.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "osl/kernel/utf8.h"
#include "osl/ui/message_loop.h"

namespace osl {
namespace {

// Reads a small line-based script, dials one entry on a separate thread and posts the outcome to a
// window. Start collects the entry name and script on the caller's thread and hands copies to
// Dial, which waits out the delay, dials through DialEntry and fills report_. That report is
// shared with the window through the posted pointer, so a new dial begins only after Wait has
// joined the previous thread.
bool ParseLine(std::string_view line, DiallerScript& script) {
    if (line == "silent") {
        script.silent = true;
        return true;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (key == "delay") {
        DWORD delay = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), delay);
        // The end check refuses trailing characters, as in "50ms"; from_chars itself refuses a
        // sign or a number too large for a DWORD. The script is changed only after all checks.
        if (value.empty() || error != std::errc() || end != value.data() + value.size())
            return false;
        script.delayMs = delay;
        return true;
    }
    if (key == "entry") {
        std::u16string name;
        // An empty name is damaged because an empty reportedEntry already means the dialled entry.
        if (!Utf8ToUtf16(value, name) || name.empty() || name.size() > RAS_MaxEntryName)
            return false;
        script.reportedEntry = std::move(name);
        return true;
    }
    return false;
}

// The word after "-e"; empty without one.
std::u16string EntryArgument(const std::vector<std::u16string>& arguments) {
    // The first "-e" counts and the next word is taken as it is, so "-e -n" names the entry "-n".
    const auto flag = std::find(arguments.begin(), arguments.end(), u"-e");
    return flag == arguments.end() || flag + 1 == arguments.end() ? std::u16string() : *(flag + 1);
}

// Dials the entry: 0 when its connection is up, PENDING when it stays in
// the middle of dialling, else the error.
constexpr DWORD kPending = 0xFFFFFFFF;

DWORD DialEntry(const std::u16string& entry) {
    // Must come before the copy, which would otherwise run past szEntryName. The copy writes no
    // terminator; the zeroed params supply it.
    if (entry.empty() || entry.size() > RAS_MaxEntryName)
        return entry.empty() ? ERROR_INVALID_PARAMETER : ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
    RASDIALPARAMS params{};
    params.dwSize = sizeof(params);
    entry.copy(params.szEntryName, entry.size());
    HRASCONN connection = nullptr;
    const DWORD error = RasDial(nullptr, nullptr, &params, 0, nullptr, &connection);
    if (error != ERROR_SUCCESS)
        return error;
    RASCONNSTATUS status{};
    status.dwSize = sizeof(status);
    if (RasGetConnectStatus(connection, &status) != ERROR_SUCCESS)
        return ERROR_PORT_DISCONNECTED;
    if (status.rasconnstate == RASCS_Connected)
        return 0;
    return status.rasconnstate == RASCS_Disconnected ? status.dwError : kPending;
}

}  // namespace

bool ParseDiallerScript(std::string_view text, DiallerScript& script) {
    script = DiallerScript{};
    bool whole = true;
    while (!text.empty()) {
        // Without a newline find gives npos, which min turns into the rest of the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        // ParseLine stands first so that lines after a damaged one are still applied; the other
        // way round, && would skip them.
        whole = ParseLine(line, script) && whole;
    }
    return whole;
}

DiallerScript DiallerScriptFromSetting() {
    DiallerScript script;
    const char* path = std::getenv("ZE_DIALLER");
    if (path == nullptr)
        return script;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A file that didn't open yields no text, which parses to the defaults.
    text << file.rdbuf();
    (void)ParseDiallerScript(text.str(), script);
    return script;
}

Dialler::~Dialler() {
    // Destroying a std::thread that is still joinable would end the program.
    Wait();
}

DWORD Dialler::Start(HWND reportWindow, const std::vector<std::u16string>& arguments) {
    if (reportWindow == nullptr)
        return ERROR_INVALID_PARAMETER;
    // The old thread may still be writing report_, and assigning over a joinable thread would end
    // the program.
    Wait();
    thread_ = std::thread(&Dialler::Dial, this, reportWindow, EntryArgument(arguments), DiallerScriptFromSetting());
    return ERROR_SUCCESS;
}

void Dialler::Wait() {
    // False before the first Start and after a join, so repeated calls do nothing.
    if (thread_.joinable())
        thread_.join();
}

void Dialler::Dial(HWND reportWindow, std::u16string entry, DiallerScript script) {
    std::this_thread::sleep_for(std::chrono::milliseconds(script.delayMs));
    const DWORD outcome = DialEntry(entry);
    if (outcome == kPending || script.silent)
        return;
    // Changes only the name in the report; the dial above used the entry from the arguments.
    const std::u16string& reported = script.reportedEntry.empty() ? entry : script.reportedEntry;
    // Filled completely before posting, since the window may read it at once. Zeroing also ends a
    // name cut to 20 characters.
    report_ = DiallerReport{};
    report_.error = outcome;
    reported.copy(report_.entryName, std::min(reported.size(), RAS_MaxEntryName));
    (void)PostMessage(reportWindow, WM_DIALLER_REPORT, outcome == 0 ? 1 : 0, reinterpret_cast<LPARAM>(&report_));
}

}  // namespace osl
