// Profile reads and writes of the program's settings over osl/registry's
// typed value calls.
#include "ze_program_profile.h"

#include <string>
#include <string_view>

#include "osl/registry/registry_values.h"

namespace {

std::u16string_view View(const Ze_WString& text) {
    return text.IsEmpty() ? std::u16string_view()
                          : std::u16string_view(text, static_cast<std::size_t>(text.GetLength()));
}

Ze_WString ToWString(const std::u16string& text) {
    return Ze_WString(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

Ze_WString Ze_ProgramProfile::SectionPath(const Ze_WString& section) const {
    Ze_WString path = m_programKey;
    path += u"\\";
    path += section;
    return path;
}

Ze_WString Ze_ProgramProfile::GetProfileString(const Ze_WString& section, const Ze_WString& entry,
                                               const Ze_WString& defaultValue) const {
    const osl::ScopedRegKey key(View(SectionPath(section)), osl::ScopedRegKey::Mode::open);
    std::u16string text;
    if (key.Get() == nullptr || osl::QueryTextValue(key.Get(), View(entry), text) != osl::ERROR_SUCCESS)
        return defaultValue;
    return ToWString(text);
}

int Ze_ProgramProfile::GetProfileInt(const Ze_WString& section, const Ze_WString& entry, int defaultValue) const {
    const osl::ScopedRegKey key(View(SectionPath(section)), osl::ScopedRegKey::Mode::open);
    osl::DWORD number = 0;
    if (key.Get() == nullptr || osl::QueryNumberValue(key.Get(), View(entry), number) != osl::ERROR_SUCCESS)
        return defaultValue;
    return static_cast<int>(number);
}

bool Ze_ProgramProfile::WriteProfileString(const Ze_WString& section, const Ze_WString& entry,
                                           const Ze_WString& value) const {
    const osl::ScopedRegKey key(View(SectionPath(section)), osl::ScopedRegKey::Mode::create);
    return key.Get() != nullptr && osl::SetTextValue(key.Get(), View(entry), View(value)) == osl::ERROR_SUCCESS;
}

bool Ze_ProgramProfile::WriteProfileInt(const Ze_WString& section, const Ze_WString& entry, int value) const {
    const osl::ScopedRegKey key(View(SectionPath(section)), osl::ScopedRegKey::Mode::create);
    return key.Get() != nullptr &&
           osl::SetNumberValue(key.Get(), View(entry), static_cast<osl::DWORD>(value)) == osl::ERROR_SUCCESS;
}

osl::LONG Ze_ProgramProfile::ReadRegString(const Ze_WString& name, Ze_WString& text) const {
    const osl::ScopedRegKey key(View(m_programKey), osl::ScopedRegKey::Mode::open);
    if (key.Get() == nullptr)
        return key.Status();
    std::u16string read;
    const osl::LONG status = osl::QueryTextValue(key.Get(), View(name), read, kRegStringBytes);
    if (status == osl::ERROR_SUCCESS)
        text = ToWString(read);
    return status;
}

osl::LONG Ze_ProgramProfile::WriteRegString(const Ze_WString& name, const Ze_WString& text) const {
    const osl::ScopedRegKey key(View(m_programKey), osl::ScopedRegKey::Mode::create);
    if (key.Get() == nullptr)
        return key.Status();
    return osl::SetTextValue(key.Get(), View(name), View(text));
}
