// The program's settings: the first-run values (written when the shared
// section has no component path, completed when some are missing), and
// what start-up reads from the registry and the command line, resolved in
// one place so that every precedence rule (command line over the
// application's section over the shared section over the read default) is
// written once.
#pragma once

#include "ze_program_profile.h"
#include "ze_start_options.h"
#include "ze_string.h"

// The application key before the command line is read, and the one an
// empty key on the command line becomes.
inline constexpr char16_t kDefaultApplicationKey[] = u"Demo";
inline constexpr char16_t kEmptyApplicationKey[] = u"demo";

// Writes the first-run values in one rewrite of the registry file:
// ExecPath into the program's key, StartXML into the section of
// applicationKey, the rest into the shared section. When the shared
// section's ComponentPath reads empty (a first run) they overwrite what is
// there; otherwise only the missing ones are added, and nothing is written
// when none is missing. Returns whether the registry holds them; failed
// writes are not reported.
bool WriteDefaultSettings(const Ze_ProgramProfile& profile, const Ze_WString& applicationKey);

// What start-up takes from the settings.
struct Ze_StartSettings {
    // The application key ("demo" when the command line emptied it).
    Ze_WString key;
    // The command line's URL, else the key's StartXML.
    Ze_WString startUrl;
    // The command line's -C, else the key's ComponentPath, else the shared
    // one (read default "\windows").
    Ze_WString componentPath;
    // The key's ScriptPath, else the shared one (read default empty).
    Ze_WString scriptPath;
    // The shared CacheDir (read default "\cache") joined with the key.
    Ze_WString cacheDirectory;
    int timeout = 0;      // seconds; read default 10
    int retry = 0;        // read default 2
    int useAutoDial = 0;  // 0 or 1; read default 1
    Ze_WString rasEntryName;
    // The resource module's file name (read default "velmoRes.dll") and
    // the two folders it is looked for in (read defaults empty).
    Ze_WString resourceName;
    Ze_WString keyComponentPath;
    Ze_WString sharedComponentPath;
};

// Reads the settings for the options the command line gave.
Ze_StartSettings ReadStartSettings(const Ze_ProgramProfile& profile, const Ze_StartOptions& options);
