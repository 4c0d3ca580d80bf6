// The dial-up program as the main window starts it: a stand-in that dials
// the scripted phone book (osl/dialup/ras.h) on a thread of its own and
// posts its report to a window, never touching the network.
//
// Arguments are words as the program gets them; "-e" and the next word
// name the entry (one word, whatever it holds), other words such as "-n"
// and "-m" are accepted and unused. The report is WM_DIALLER_REPORT with
// wParam 1 when connected, else 0, and lParam the DiallerReport the
// Dialler owns: its outcome (0 or the dial's error) at byte 12 and the
// entry name from byte 16. Without "-e" and a name the report carries
// ERROR_INVALID_PARAMETER and an empty name. An entry scripted "pending"
// never finishes dialling: nothing is posted.
//
// The ZE_DIALLER setting may name a script file of the dialler's own, one
// item a line ('#' starts a comment line):
//   delay=<ms>     waits that long before dialling (default 0)
//   entry=<name>   reports under this entry name instead of the dialled one
//   silent         posts no report
// A missing file or a damaged line leaves the defaults of what it names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "osl/dialup/ras.h"
#include "osl/types.h"

namespace osl {

inline constexpr UINT WM_DIALLER_REPORT = 0x3FE;

struct DiallerReport {
    DWORD reserved[3];
    DWORD error;  // 0 when connected
    WCHAR entryName[RAS_MaxEntryName + 1];
};
static_assert(offsetof(DiallerReport, error) == 12 && offsetof(DiallerReport, entryName) == 16);

struct DiallerScript {
    DWORD delayMs = 0;
    std::u16string reportedEntry;  // empty: the dialled entry
    bool silent = false;

    bool operator==(const DiallerScript&) const = default;
};

// The script of a file's text; false when a line was damaged (and skipped).
bool ParseDiallerScript(std::string_view text, DiallerScript& script);

// The script of the file ZE_DIALLER names now; the defaults without one.
DiallerScript DiallerScriptFromSetting();

class Dialler {
public:
    Dialler() = default;
    // Waits for a dial still running.
    ~Dialler();
    Dialler(const Dialler&) = delete;
    Dialler& operator=(const Dialler&) = delete;

    // Waits for the dial before, then dials as the arguments say and
    // reports to reportWindow. 0, or ERROR_INVALID_PARAMETER for a null
    // window. The report of the dial before is reused.
    DWORD Start(HWND reportWindow, const std::vector<std::u16string>& arguments);
    // Waits until the running dial, if any, has ended (and posted).
    void Wait();

private:
    void Dial(HWND reportWindow, std::u16string entry, DiallerScript script);

    std::thread thread_;
    DiallerReport report_{};
};

}  // namespace osl
