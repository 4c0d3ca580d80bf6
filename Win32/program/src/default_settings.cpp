// The first-run values of the program's settings, as one table written in
// one rewrite of the registry file, so that a start stopped at any moment
// leaves all of them or none.
#include <vector>

#include "ze_program_settings.h"

namespace {

constexpr char16_t kCacheFolder[] = u"\\Program Files\\Aldervane3\\cache";

// Where a first-run value goes.
enum class Place { sharedSection, applicationSection };

struct FirstRunValue {
    Place place;
    const char16_t* name;
    const char16_t* text;  // null for a number
    int number;
};

// In the order they are written, after ExecPath.
constexpr FirstRunValue kFirstRunValues[] = {
    {Place::sharedSection, u"MaxCommCnt", nullptr, 10},     {Place::sharedSection, u"Timeout", nullptr, 30},
    {Place::sharedSection, u"Retry", nullptr, 2},           {Place::sharedSection, u"PingWaitTime", nullptr, 2},
    {Place::applicationSection, u"StartXML", u"", 0},       {Place::sharedSection, u"ComponentPath", u"\\windows", 0},
    {Place::sharedSection, u"ScriptPath", kCacheFolder, 0}, {Place::sharedSection, u"CacheDir", kCacheFolder, 0},
    {Place::sharedSection, u"RasEntryName", u"", 0},        {Place::sharedSection, u"UseAutoDial", nullptr, 1},
};

}  // namespace

bool WriteDefaultSettings(const Ze_ProgramProfile& profile, const Ze_WString& applicationKey) {
    // A settings section without a component path is a first run: the
    // whole table is written over whatever is there. Any other start only
    // completes the table, so a device set up by hand, or by a version
    // that wrote the table one value at a time and was stopped halfway,
    // keeps every value it has and gains the ones it lacks.
    const bool firstRun = profile.GetProfileString(kSharedSettingsSection, u"ComponentPath", Ze_WString()).IsEmpty();
    std::vector<Ze_ProfileValue> values;
    values.push_back({Ze_WString(), u"ExecPath", u"Windows", 0});
    for (const FirstRunValue& value : kFirstRunValues) {
        const Ze_WString section =
            value.place == Place::sharedSection ? Ze_WString(kSharedSettingsSection) : applicationKey;
        values.push_back({section, value.name, value.text, value.number});
    }
    return profile.WriteValues(values, !firstRun) == osl::ERROR_SUCCESS;
}
