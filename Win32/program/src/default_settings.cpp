// The first-run values of the program's settings, as one table written in
// order.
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
    if (!profile.GetProfileString(kSharedSettingsSection, u"ComponentPath", Ze_WString()).IsEmpty())
        return false;
    (void)profile.WriteRegString(u"ExecPath", u"Windows");
    for (const FirstRunValue& value : kFirstRunValues) {
        const Ze_WString section =
            value.place == Place::sharedSection ? Ze_WString(kSharedSettingsSection) : applicationKey;
        if (value.text != nullptr)
            (void)profile.WriteProfileString(section, value.name, value.text);
        else
            (void)profile.WriteProfileInt(section, value.name, value.number);
    }
    return true;
}
