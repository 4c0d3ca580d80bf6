// The application's profile: settings by section and entry below
// HKEY_CURRENT_USER\Software\<company>\<application>. Reads create and
// write nothing; a value of the wrong kind reads as the default.
#pragma once

#include <string>

#include "osl/types.h"

namespace osl {

class CProfile {
public:
    CProfile() = default;
    CProfile(const std::u16string& company, const std::u16string& application);

    // The key the sections live under; empty until a company is set.
    const std::u16string& Key() const { return m_key; }

    int GetProfileInt(const std::u16string& section, const std::u16string& entry, int defaultValue) const;
    std::u16string GetProfileString(const std::u16string& section, const std::u16string& entry,
                                    const std::u16string& defaultValue) const;
    // Makes the section when missing; FALSE when nothing was written.
    BOOL WriteProfileInt(const std::u16string& section, const std::u16string& entry, int value) const;
    BOOL WriteProfileString(const std::u16string& section, const std::u16string& entry,
                            const std::u16string& value) const;

private:
    std::u16string SectionKey(const std::u16string& section) const;
    BOOL Write(const std::u16string& section, const std::u16string& entry, DWORD type, const BYTE* data,
               DWORD size) const;

    std::u16string m_key;
};

}  // namespace osl
