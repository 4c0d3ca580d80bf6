// The first start-up steps in their order; see ze_program_start.h.
#include "ze_program_start.h"

#include "ze_pending_updates.h"

Ze_StartSettings ReadProgramStart(const Ze_ProgramProfile& profile, const char16_t* commandLine, osl::HWND owner) {
    (void)InstallPendingUpdates(profile, owner);
    Ze_StartOptions options;
    options.key = kDefaultApplicationKey;
    (void)WriteDefaultSettings(profile, options.key);
    options.ParseCommandLineOptions(commandLine);
    return ReadStartSettings(profile, options);
}
