// Profile values through the registry, each call opening and closing its
// section's key.
#include "osl/appfw/profile.h"

#include <cstring>
#include <vector>

#include "osl/registry/registry.h"

namespace osl {
namespace {

// Closes a key when the scope ends.
class OpenKey {
public:
    OpenKey() = default;
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() {
        // m_key stays null until a registry call fills it, so a scope that returned early because
        // of an empty CProfile key has nothing to close.
        if (m_key)
            RegCloseKey(m_key);
    }
    // Hands the registry call the place to store the handle. A second open through the same object
    // would overwrite the first handle without closing it, so use one OpenKey for one open.
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

}  // namespace

// An empty company leaves m_key empty, which turns the profile off: reads then give their default
// and writes give FALSE. Otherwise company "OrvaWare" and application "Aldervane3" make
// Software\OrvaWare\Aldervane3.
CProfile::CProfile(const std::u16string& company, const std::u16string& application)
    : m_key(company.empty() ? std::u16string() : u"Software\\" + company + u"\\" + application) {}

std::u16string CProfile::SectionKey(const std::u16string& section) const {
    return m_key + u"\\" + section;
}

int CProfile::GetProfileInt(const std::u16string& section, const std::u16string& entry, int defaultValue) const {
    OpenKey key;
    // The test for an empty m_key must come first, because SectionKey would otherwise build a path
    // that starts at the section.
    if (m_key.empty() ||
        RegOpenKeyExW(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS)
        return defaultValue;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    // The value must be a DWORD of full size. A string stored under the same entry counts as
    // missing and gives the default.
    if (RegQueryValueExW(key.Get(), entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return defaultValue;
    // WriteProfileInt stores the int's bits as a DWORD, so -1 is kept as 0xFFFFFFFF and this cast
    // brings back -1.
    return static_cast<int>(value);
}

std::u16string CProfile::GetProfileString(const std::u16string& section, const std::u16string& entry,
                                          const std::u16string& defaultValue) const {
    OpenKey key;
    if (m_key.empty() ||
        RegOpenKeyExW(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS)
        return defaultValue;
    DWORD type = 0;
    DWORD size = 0;
    // With no buffer the query reports just the type and the size in bytes, which sizes the buffer
    // below.
    if (RegQueryValueExW(key.Get(), entry.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return defaultValue;
    // One element more than the stored size keeps the text terminated even if the value was
    // written without a null. "abc" with its null is 8 bytes, which gives 5 elements.
    std::vector<char16_t> text(size / sizeof(char16_t) + 1, u'\0');
    if (RegQueryValueExW(key.Get(), entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
        ERROR_SUCCESS)
        return defaultValue;
    return std::u16string(text.data());
}

BOOL CProfile::WriteProfileInt(const std::u16string& section, const std::u16string& entry, int value) const {
    auto number = static_cast<DWORD>(value);
    return Write(section, entry, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
}

BOOL CProfile::WriteProfileString(const std::u16string& section, const std::u16string& entry,
                                  const std::u16string& value) const {
    // The size is in bytes and includes the terminating null, as REG_SZ data expects: "abc" is
    // written as 8 bytes.
    return Write(section, entry, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
}

BOOL CProfile::Write(const std::u16string& section, const std::u16string& entry, DWORD type, const BYTE* data,
                     DWORD size) const {
    OpenKey key;
    // Creating opens the key if it is already there, so the first write makes the section and
    // later ones reuse it.
    if (m_key.empty() || RegCreateKeyExW(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr, 0, KEY_WRITE,
                                         nullptr, key.Out(), nullptr) != ERROR_SUCCESS)
        return FALSE;
    return RegSetValueExW(key.Get(), entry.c_str(), 0, type, data, size) == ERROR_SUCCESS ? TRUE : FALSE;
}

}  // namespace osl
