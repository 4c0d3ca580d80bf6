// Start-up's reading of the settings: the command line first, then the
// application's section, then the shared section, then the read defaults.
#include "ze_helper_block.h"
#include "ze_program_settings.h"

namespace {

// The first text that is not empty, else fallback.
Ze_WString FirstGiven(const Ze_WString& first, const Ze_WString& fallback) {
    return first.IsEmpty() ? fallback : first;
}

// The cache root joined with the key ("\cache" and "Demo" give
// "\cache\Demo").
Ze_WString CacheDirectoryFor(const Ze_WString& cacheRoot, const Ze_WString& key) {
    Ze_WString scheme;
    Ze_WString joined;
    ZeSplitURL(scheme, joined, cacheRoot, key);
    return joined;
}

}  // namespace

Ze_StartSettings ReadStartSettings(const Ze_ProgramProfile& profile, const Ze_StartOptions& options) {
    const Ze_WString shared = kSharedSettingsSection;
    Ze_StartSettings settings;
    settings.key = options.key.IsEmpty() ? Ze_WString(kEmptyApplicationKey) : options.key;
    const Ze_WString& key = settings.key;

    settings.startUrl = FirstGiven(options.startUrl, profile.GetProfileString(key, u"StartXML", Ze_WString()));
    settings.keyComponentPath = profile.GetProfileString(key, u"ComponentPath", Ze_WString());
    settings.sharedComponentPath = profile.GetProfileString(shared, u"ComponentPath", Ze_WString());
    settings.componentPath = FirstGiven(
        options.componentPath,
        FirstGiven(settings.keyComponentPath, profile.GetProfileString(shared, u"ComponentPath", u"\\windows")));
    settings.scriptPath = FirstGiven(profile.GetProfileString(key, u"ScriptPath", Ze_WString()),
                                     profile.GetProfileString(shared, u"ScriptPath", Ze_WString()));
    settings.cacheDirectory = CacheDirectoryFor(profile.GetProfileString(shared, u"CacheDir", u"\\cache"), key);
    settings.timeout = profile.GetProfileInt(shared, u"Timeout", 10);
    settings.retry = profile.GetProfileInt(shared, u"Retry", 2);
    settings.useAutoDial = profile.GetProfileInt(shared, u"UseAutoDial", 1) != 0 ? 1 : 0;
    settings.rasEntryName = profile.GetProfileString(shared, u"RasEntryName", Ze_WString());
    settings.resourceName = profile.GetProfileString(key, u"Resource", u"velmoRes.dll");
    return settings;
}
