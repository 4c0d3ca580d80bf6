// Profile reads and writes of the program's settings through the
// framework's profile, and the program key's own values over osl/registry's
// typed value calls.
#include "ze_program_profile.h"

#include <string>
#include <string_view>

#include "osl/registry/registry_batch.h"
#include "osl/registry/registry_values.h"

namespace {

// Keeps the program's settings along two paths: by section and entry through the profile object,
// and as values of the program key through the registry calls. The helpers here carry text between
// Ze_WString and the standard strings those calls take. Profile writes answer with a bool, while
// the registry methods hand back the status code, also when the key itself cannot be opened.
std::u16string_view View(const Ze_WString& text) {
    return text.IsEmpty() ? std::u16string_view()
                          : std::u16string_view(text, static_cast<std::size_t>(text.GetLength()));
}

std::u16string Text(const Ze_WString& text) {
    return std::u16string(View(text));
}

Ze_WString ToWString(const std::u16string& text) {
    return Ze_WString(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

Ze_WString Ze_ProgramProfile::GetProfileString(const Ze_WString& section, const Ze_WString& entry,
                                               const Ze_WString& defaultValue) const {
    return ToWString(m_profile.GetProfileString(Text(section), Text(entry), Text(defaultValue)));
}

int Ze_ProgramProfile::GetProfileInt(const Ze_WString& section, const Ze_WString& entry, int defaultValue) const {
    return m_profile.GetProfileInt(Text(section), Text(entry), defaultValue);
}

bool Ze_ProgramProfile::WriteProfileString(const Ze_WString& section, const Ze_WString& entry,
                                           const Ze_WString& value) const {
    return m_profile.WriteProfileString(Text(section), Text(entry), Text(value)) != osl::FALSE;
}

bool Ze_ProgramProfile::WriteProfileInt(const Ze_WString& section, const Ze_WString& entry, int value) const {
    return m_profile.WriteProfileInt(Text(section), Text(entry), value) != osl::FALSE;
}

osl::LONG Ze_ProgramProfile::ReadRegString(const Ze_WString& name, Ze_WString& text) const {
    // Opened, not created, so a read leaves no new key behind; a key that cannot be opened ends
    // the read with its own status.
    const osl::ScopedRegKey key(View(m_programKey), osl::ScopedRegKey::Mode::open);
    if (key.Get() == nullptr)
        return key.Status();
    std::u16string read;
    const osl::LONG status = osl::QueryTextValue(key.Get(), View(name), read, kRegStringBytes);
    // The caller's text changes only on success, so a value set before the call survives a failed
    // read.
    if (status == osl::ERROR_SUCCESS)
        text = ToWString(read);
    return status;
}

osl::LONG Ze_ProgramProfile::WriteRegString(const Ze_WString& name, const Ze_WString& text) const {
    // Create mode lets the first write succeed when the program key does not exist yet.
    const osl::ScopedRegKey key(View(m_programKey), osl::ScopedRegKey::Mode::create);
    if (key.Get() == nullptr)
        return key.Status();
    return osl::SetTextValue(key.Get(), View(name), View(text));
}

osl::LONG Ze_ProgramProfile::WriteValues(const std::vector<Ze_ProfileValue>& values, bool keepExisting) const {
    std::vector<osl::RegistryValueWrite> writes;
    writes.reserve(values.size());
    for (const Ze_ProfileValue& value : values) {
        osl::RegistryValueWrite write;
        write.keyPath = Text(m_programKey);
        // An empty section writes to the program key itself; the section "Demo" adds "\Demo" to
        // the path.
        if (!value.section.IsEmpty())
            write.keyPath += u'\\' + Text(value.section);
        write.value.name = value.name;
        // A null text marks a number. An empty text that is not null is still written as a string.
        if (value.text != nullptr) {
            write.value.type = osl::REG_SZ;
            write.value.text = value.text;
        } else {
            write.value.type = osl::REG_DWORD;
            // The cast keeps the bits, so -1 is stored as 0xFFFFFFFF.
            write.value.number = static_cast<osl::DWORD>(value.number);
        }
        writes.push_back(std::move(write));
    }
    // The whole list goes over in one call, and keepExisting decides for all of it whether values
    // already there stay or are replaced.
    return osl::RegSetValues(writes,
                             keepExisting ? osl::ExistingRegistryValue::keep : osl::ExistingRegistryValue::replace);
}
