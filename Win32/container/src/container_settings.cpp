// GetReg and SetReg of the program's container: the application's section
// first, then the shared "settings" section. Values that configure the
// program itself are refused from scripts.
#include "settings_store.h"
#include "ze_win32container.h"

namespace {
constexpr char16_t kSharedSection[] = u"settings";
}  // namespace

Ze_WString Ze_Win32Container::GetReg(const Ze_WString& key) {
    const Ze_WString& root = GetShell().settingsRoot;
    Ze_WString value = ze_win32::ReadSetting(root, GetShell().applicationKey, key);
    if (value.IsEmpty())
        value = ze_win32::ReadSetting(root, kSharedSection, key);
    return value;
}

int Ze_Win32Container::SetReg(const Ze_WString& key, const Ze_WString& value) {
    if (key.IsEmpty() || ze_win32::IsProgramSetting(key))
        return 0;
    const Ze_WString& section =
        GetShell().applicationKey.IsEmpty() ? Ze_WString(kSharedSection) : GetShell().applicationKey;
    return ze_win32::WriteSetting(GetShell().settingsRoot, section, key, value) ? 1 : 0;
}
