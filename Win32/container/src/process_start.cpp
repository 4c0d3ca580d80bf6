// Starting an allowed host program through osl's process start, and
// closing its handles at once since nobody waits for it.
#include "process_start.h"

#include <algorithm>
#include <string>

#include "osl/kernel/event.h"
#include "osl/kernel/process.h"
#include "osl/kernel/utf8.h"

namespace ze_win32 {

// Compare needs the same spelling, so an entry "/usr/bin/a" does not match "/usr/bin/../bin/a". An
// empty program is refused whatever the list holds.
bool IsAllowedProgram(const std::vector<Ze_WString>& allowed, const Ze_WString& program) {
    return !program.IsEmpty() && std::any_of(allowed.begin(), allowed.end(),
                                             [&](const Ze_WString& entry) { return entry.Compare(program) == 0; });
}

bool StartAllowedProgram(const std::vector<Ze_WString>& allowed, const Ze_WString& program,
                         const std::vector<Ze_WString>& arguments) {
    if (!IsAllowedProgram(allowed, program))
        return false;
    const std::string path = osl::Utf16ToUtf8(program);
    // The path is also the first argument, as programs expect: "/usr/bin/a" with the one argument
    // "x" gives {"/usr/bin/a", "x"}.
    std::vector<std::string> argv{path};
    for (const Ze_WString& argument : arguments)
        argv.push_back(osl::Utf16ToUtf8(argument));
    osl::PROCESS_INFORMATION info{};
    // A nonzero result means nothing was started, so this path returns before the handles in info
    // are used.
    if (osl::StartHostProgram(path, argv, &info) != 0)
        return false;
    (void)osl::CloseHandle(info.hProcess);
    (void)osl::CloseHandle(info.hThread);
    return true;
}

}  // namespace ze_win32
