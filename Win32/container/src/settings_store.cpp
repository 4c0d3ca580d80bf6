// Reading and writing the program's settings through osl/registry, with
// the key handles closed on every path.
#include "settings_store.h"

#include <vector>

#include "osl/registry/registry.h"

namespace ze_win32 {
namespace {

// An open registry key, closed when it goes.
class OpenKey {
public:
    OpenKey(const Ze_WString& path, bool create) {
        const osl::LONG status = create ? osl::RegCreateKeyExW(osl::HKEY_CURRENT_USER, path, 0, nullptr, 0,
                                                               osl::KEY_ALL_ACCESS, nullptr, &m_key, nullptr)
                                        : osl::RegOpenKeyExW(osl::HKEY_CURRENT_USER, path, 0, osl::KEY_READ, &m_key);
        if (status != osl::ERROR_SUCCESS)
            m_key = nullptr;
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() {
        if (m_key != nullptr)
            (void)osl::RegCloseKey(m_key);
    }
    osl::HKEY Get() const noexcept { return m_key; }

private:
    osl::HKEY m_key = nullptr;
};

Ze_WString KeyPath(const Ze_WString& root, const Ze_WString& section) {
    return root + u"\\" + section;
}

}  // namespace

Ze_WString ReadSetting(const Ze_WString& root, const Ze_WString& section, const Ze_WString& name) {
    if (section.IsEmpty())
        return {};
    OpenKey key(KeyPath(root, section), false);
    if (key.Get() == nullptr)
        return {};
    osl::DWORD type = 0;
    osl::DWORD size = 0;
    if (osl::RegQueryValueExW(key.Get(), name, nullptr, &type, nullptr, &size) != osl::ERROR_SUCCESS ||
        type != osl::REG_SZ || size < sizeof(char16_t))
        return {};
    std::vector<char16_t> text(size / sizeof(char16_t) + 1, u'\0');
    if (osl::RegQueryValueExW(key.Get(), name, nullptr, &type, reinterpret_cast<osl::BYTE*>(text.data()), &size) !=
        osl::ERROR_SUCCESS)
        return {};
    return Ze_WString(text.data());
}

bool WriteSetting(const Ze_WString& root, const Ze_WString& section, const Ze_WString& name, const Ze_WString& value) {
    OpenKey key(KeyPath(root, section), true);
    if (key.Get() == nullptr)
        return false;
    const char16_t* text = value;
    const char16_t empty[] = u"";
    const auto bytes = static_cast<osl::DWORD>((value.GetLength() + 1) * sizeof(char16_t));
    return osl::RegSetValueExW(key.Get(), name, 0, osl::REG_SZ,
                               reinterpret_cast<const osl::BYTE*>(text != nullptr ? text : empty),
                               bytes) == osl::ERROR_SUCCESS;
}

bool IsProgramSetting(const Ze_WString& name) {
    for (const char16_t* own : {u"StartXML", u"Resource", u"ComponentPath", u"ScriptPath"})
        if (name.CompareNoCase(own) == 0)
            return true;
    return false;
}

}  // namespace ze_win32
