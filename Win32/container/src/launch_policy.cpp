// Reading the launch policy from the program's settings key. Entries are
// taken as written: only full paths can ever match a program a script
// names, so a relative or empty entry allows nothing.
#include "settings_store.h"
#include "ze_win32launchpolicy.h"

namespace {
constexpr char16_t kAllowedPrograms[] = u"AllowedPrograms";
constexpr char16_t kShellOpen[] = u"ShellOpen";
constexpr char16_t kSeparator = u';';
}  // namespace

void Ze_ReadLaunchPolicy(Ze_Win32Shell& shell) {
    shell.allowedPrograms.clear();
    const Ze_WString list = ze_win32::ReadProgramValue(shell.settingsRoot, kAllowedPrograms);
    int start = 0;
    while (start < list.GetLength()) {
        int end = list.Find(kSeparator, start);
        if (end < 0)
            end = list.GetLength();
        Ze_WString entry = list.Mid(start, end - start);
        entry.TrimLeft();
        entry.TrimRight();
        if (entry.GetLength() > 0 && entry[0] == u'/')
            shell.allowedPrograms.push_back(entry);
        start = end + 1;
    }
    const bool shellOpen = ze_win32::ReadProgramValue(shell.settingsRoot, kShellOpen).Compare(u"1") == 0;
    shell.urlOpener = shellOpen ? Ze_WString(ZE_SHELL_OPENER) : Ze_WString();
}
