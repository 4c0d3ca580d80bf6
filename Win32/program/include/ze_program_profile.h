// Ze_ProgramProfile: the program's settings in the current user's
// registry, addressed as the application framework's profile calls
// address them: a section (a subkey of the program's key, names compared
// without case) and an entry, read and written through the framework's
// profile. Reads never create or write anything, so a start that only
// reads leaves the registry file as it was; a value of the wrong kind
// reads as the default. The program's key itself holds values too, read
// with a length limit.
#pragma once

#include <vector>

#include "osl/appfw/profile.h"
#include "osl/registry/registry.h"
#include "ze_string.h"

// Where the program's settings live below HKEY_CURRENT_USER: the company's
// and the program's keys below Software.
inline constexpr char16_t kProgramCompany[] = u"OrvaWare";
inline constexpr char16_t kProgramName[] = u"Aldervane3";
inline constexpr char16_t kProgramRegistryKey[] = u"Software\\OrvaWare\\Aldervane3";
// The section of the values every application key shares.
inline constexpr char16_t kSharedSettingsSection[] = u"settings";
// ReadRegString takes at most this many bytes of text, terminator included.
inline constexpr int kRegStringBytes = 127;

// One value of a batch: its section (empty: the program's key itself),
// its name, and its text, or its number when text is null.
struct Ze_ProfileValue {
    Ze_WString section;
    const char16_t* name = nullptr;
    const char16_t* text = nullptr;
    int number = 0;
};

class Ze_ProgramProfile {
public:
    Ze_ProgramProfile() = default;

    // The text value entry of section; defaultValue when missing or not text.
    Ze_WString GetProfileString(const Ze_WString& section, const Ze_WString& entry,
                                const Ze_WString& defaultValue) const;
    // The 32-bit number entry of section; defaultValue when missing or not
    // a number.
    int GetProfileInt(const Ze_WString& section, const Ze_WString& entry, int defaultValue) const;
    // Store a value, making the section when missing; true when stored.
    bool WriteProfileString(const Ze_WString& section, const Ze_WString& entry, const Ze_WString& value) const;
    bool WriteProfileInt(const Ze_WString& section, const Ze_WString& entry, int value) const;

    // A text value of the program's key itself: the registry status;
    // text is set only on success. A value that is not text fails with
    // ERROR_BAD_FORMAT (11), one over kRegStringBytes with ERROR_MORE_DATA.
    osl::LONG ReadRegString(const Ze_WString& name, Ze_WString& text) const;
    // Writes a text value into the program's key itself (made when missing).
    osl::LONG WriteRegString(const Ze_WString& name, const Ze_WString& text) const;

    // Writes the values in one rewrite of the registry file, all or none;
    // with keepExisting, only the missing ones (a value there of any kind
    // stays), and nothing at all when none is missing. The registry status.
    osl::LONG WriteValues(const std::vector<Ze_ProfileValue>& values, bool keepExisting) const;

private:
    osl::CProfile m_profile{kProgramCompany, kProgramName};
    Ze_WString m_programKey = kProgramRegistryKey;
};
