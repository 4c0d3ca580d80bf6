// Reading and writing the program's settings through osl/registry's
// typed value calls, which close the key handles on every path.
#include "settings_store.h"

#include <string>
#include <string_view>

#include "osl/registry/registry_values.h"

namespace ze_win32 {
namespace {

// The view borrows the string's buffer, so the text must outlive it. Empty text gets a default
// view and its buffer is not touched.
std::u16string_view View(const Ze_WString& text) {
    return text.IsEmpty() ? std::u16string_view()
                          : std::u16string_view(text, static_cast<std::size_t>(text.GetLength()));
}

std::u16string KeyPath(const Ze_WString& root, const Ze_WString& section) {
    std::u16string path(View(root));
    path += u'\\';
    path += View(section);
    return path;
}

// A key that does not open, a missing value and a failed query all give an empty string, so
// callers cannot tell these from a value stored empty.
Ze_WString ReadValue(std::u16string_view path, const Ze_WString& name) {
    const osl::ScopedRegKey key(path, osl::ScopedRegKey::Mode::open);
    std::u16string text;
    if (key.Get() == nullptr || osl::QueryTextValue(key.Get(), View(name), text) != osl::ERROR_SUCCESS)
        return {};
    return Ze_WString(text.c_str());
}

}  // namespace

Ze_WString ReadSetting(const Ze_WString& root, const Ze_WString& section, const Ze_WString& name) {
    // Without a section the path would be the root followed by a bare backslash, so nothing is
    // looked up.
    return section.IsEmpty() ? Ze_WString() : ReadValue(KeyPath(root, section), name);
}

Ze_WString ReadProgramValue(const Ze_WString& root, const Ze_WString& name) {
    return ReadValue(View(root), name);
}

bool WriteSetting(const Ze_WString& root, const Ze_WString& section, const Ze_WString& name, const Ze_WString& value) {
    const osl::ScopedRegKey key(KeyPath(root, section), osl::ScopedRegKey::Mode::create);
    return key.Get() != nullptr && osl::SetTextValue(key.Get(), View(name), View(value)) == osl::ERROR_SUCCESS;
}

// Case is ignored because Windows registry value names ignore it too: "startxml" would reach the
// same value as "StartXML" and has to be recognised as well.
bool IsProgramSetting(const Ze_WString& name) {
    for (const char16_t* own : {u"StartXML", u"Resource", u"ComponentPath", u"ScriptPath"})
        if (name.CompareNoCase(own) == 0)
            return true;
    return false;
}

}  // namespace ze_win32
