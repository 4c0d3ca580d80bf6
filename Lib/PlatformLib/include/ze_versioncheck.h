// Ze_VersionCheckPlatformGlobal: the definition the device ran last, read
// from the cache far enough to know its versions, and the cache control
// that compares it with the running application and deletes the cache
// files of every application, group or sub-group whose version went up.
// Versions are texts compared without regard to case, so "1.0" is older
// than "1.1" but "9" counts as newer than "10".
#pragma once

#include "ze_platformglobal.h"

class Ze_VersionCheckPlatformGlobal : public Ze_PlatformGlobal {
public:
    Ze_VersionCheckPlatformGlobal() = default;
    ~Ze_VersionCheckPlatformGlobal() override = default;

    // Reads a stored definition: its Version, application and data groups
    // and resource group; nothing else of the process changes. The codes
    // are those of the application's SetStream.
    Ze_Result SetStream(const Ze_WString& url, const Ze_Buffer& data, int length);
    // Deletes the outdated cache files of running's cache manager; this
    // object holds the old definition. -1 without a cache directory.
    Ze_Result ExecCacheControl(Ze_PlatformGlobal& running);

    // -1, 0 or 1 as old sorts before, equals or after new (any case).
    static int CompareVersion(const Ze_WString& oldVersion, const Ze_WString& newVersion);
};
