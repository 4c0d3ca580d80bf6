// The first start-up steps in their order; see ze_program_start.h.
#include "ze_program_start.h"

#include "osl/registry/registry.h"
#include "ze_pending_updates.h"

namespace {

// parse fills the options from the command line.
template <class Parse>
Ze_StartSettings RunStartSteps(const Ze_ProgramProfile& profile, osl::HWND owner, Parse parse) {
    (void)osl::RemoveLeftRegistryTemporaries();
    (void)InstallPendingUpdates(profile, owner);
    Ze_StartOptions options;
    // Set before the parse, so the default settings are written under the default key even when
    // the command line names another one.
    options.key = kDefaultApplicationKey;
    (void)WriteDefaultSettings(profile, options.key);
    parse(options);
    // Read last, so that the defaults just written and the options just parsed both count.
    return ReadStartSettings(profile, options);
}

}  // namespace

Ze_StartSettings ReadProgramStart(const Ze_ProgramProfile& profile, const std::vector<std::u16string>& arguments,
                                  osl::HWND owner) {
    return RunStartSteps(profile, owner, [&](Ze_StartOptions& options) { options.ParseArguments(arguments); });
}

Ze_StartSettings ReadProgramStart(const Ze_ProgramProfile& profile, const char16_t* commandLine, osl::HWND owner) {
    // Same steps as above with the unsplit command line; the parser's result is dropped because it
    // is 1 for every line.
    return RunStartSteps(profile, owner,
                         [&](Ze_StartOptions& options) { (void)options.ParseCommandLineOptions(commandLine); });
}
