// Configurations as INI-style text files in the process code page. The
// path is a device path like every other file name of the system: reading
// and writing go through the platform layer's files area, and Save replaces
// the file whole through its replacing writer.
#include <string>
#include <string_view>

#include "osl/files/file.h"
#include "osl/files/replacing_file.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"
#include "ze_config.h"

namespace {

constexpr int kLineBytes = 1024;  // a longer line is read in pieces

// The whole device file; ERROR_SUCCESS or the platform's error.
osl::DWORD ReadDeviceFile(const char16_t* path, std::string& out) {
    const osl::HANDLE file = osl::CreateFileW(path, osl::GENERIC_READ, osl::FILE_SHARE_READ | osl::FILE_SHARE_WRITE,
                                              nullptr, osl::OPEN_EXISTING, osl::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == osl::INVALID_HANDLE_VALUE)
        return osl::GetLastError();
    char chunk[4096];
    osl::DWORD got = 0;
    osl::DWORD error = osl::ERROR_SUCCESS;
    for (;;) {
        if (!osl::ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
            error = osl::GetLastError();
            break;
        }
        if (got == 0)
            break;
        out.append(chunk, got);
    }
    osl::CloseHandle(file);
    return error;
}

// The next line of text from pos as fgets gives it: through the newline,
// at most kLineBytes - 1 bytes; false at the end.
bool NextLine(std::string_view text, std::size_t& pos, char (&line)[kLineBytes]) {
    if (pos >= text.size())
        return false;
    std::size_t length = 0;
    while (length < kLineBytes - 1 && pos < text.size()) {
        const char c = text[pos++];
        line[length++] = c;
        if (c == '\n')
            break;
    }
    line[length] = '\0';
    return true;
}

Ze_WString Trimmed(const char* text, int len) {
    Ze_WString s(text, len, 0);
    s.Trim();
    return s;
}

void Write(std::string& out, const Ze_WString& text) {
    const Ze_AString bytes(static_cast<const char16_t*>(text), -1, 0);
    if (!bytes.IsEmpty())
        out += static_cast<const char*>(bytes);
}

}  // namespace

int Ze_ConfigSectionList::Load(const char16_t* path) {
    Clear();
    if (path == nullptr || path[0] == 0)
        return -1;
    std::string content;
    if (const osl::DWORD error = ReadDeviceFile(path, content); error != osl::ERROR_SUCCESS) {
        lastError = static_cast<int>(error);
        return -1;
    }
    char line[kLineBytes];
    std::size_t pos = 0;
    Ze_ConfigSection* current = nullptr;
    while (NextLine(content, pos, line)) {
        Ze_AString text(line);
        text.Trim();
        const int len = text.GetLength();
        if (len == 0 || text[0] == '#' || (text[0] == '/' && text[1] == '/'))
            continue;
        if (text[0] == '[' && text[len - 1] == ']' && len >= 2) {
            current = SectionFor(Trimmed(static_cast<const char*>(text) + 1, len - 2));
            continue;
        }
        const int eq = text.Find('=');
        if (eq < 0 || current == nullptr)
            continue;
        current->AddItem(Trimmed(text, eq), Trimmed(static_cast<const char*>(text) + eq + 1, len - eq - 1));
    }
    return Count();
}

int Ze_ConfigSectionList::Save(const char16_t* path) const {
    if (path == nullptr || path[0] == 0)
        return -1;
    std::string text;
    for (int s = 0; s < Count(); ++s) {
        const Ze_ConfigSection& section = GetItemNN(s);
        Write(text, u"[" + section.Id() + u"]\n");
        for (int i = 0; i < section.Count(); ++i)
            Write(text, section.Id(i) + u"=" + section.Str(i) + u"\n");
        text += '\n';
    }
    // A failed write leaves the old file whole; the platform's last error
    // says why.
    if (!osl::WriteFileReplacing(path, text))
        return -1;
    return Count();
}
