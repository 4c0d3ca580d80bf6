// Configurations as INI-style text files in the process code page.
#include <cerrno>
#include <cstdio>
#include <memory>

#include "ze_config.h"

namespace {

constexpr int kLineBytes = 1024;  // a longer line is read in pieces

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const char* path, const char* mode) { return File(std::fopen(path, mode)); }

Ze_WString Trimmed(const char* text, int len) {
    Ze_WString s(text, len, 0);
    s.Trim();
    return s;
}

void Write(std::FILE* f, const Ze_WString& text) {
    const Ze_AString bytes(static_cast<const char16_t*>(text), -1, 0);
    if (!bytes.IsEmpty()) std::fputs(bytes, f);
}

}  // namespace

int Ze_ConfigSectionList::Load(const char16_t* path) {
    Clear();
    if (path == nullptr || path[0] == 0) return -1;
    const File file = Open(Ze_AString(path, -1, 0), "r");
    if (!file) {
        lastError = errno;
        return -1;
    }
    char line[kLineBytes];
    Ze_ConfigSection* current = nullptr;
    while (std::fgets(line, kLineBytes, file.get()) != nullptr) {
        Ze_AString text(line);
        text.Trim();
        const int len = text.GetLength();
        if (len == 0 || text[0] == '#' || (text[0] == '/' && text[1] == '/')) continue;
        if (text[0] == '[' && text[len - 1] == ']' && len >= 2) {
            current = SectionFor(Trimmed(static_cast<const char*>(text) + 1, len - 2));
            continue;
        }
        const int eq = text.Find('=');
        if (eq < 0 || current == nullptr) continue;
        current->AddItem(Trimmed(text, eq), Trimmed(static_cast<const char*>(text) + eq + 1, len - eq - 1));
    }
    return Count();
}

int Ze_ConfigSectionList::Save(const char16_t* path) const {
    if (path == nullptr || path[0] == 0) return -1;
    // Written under a temporary name and renamed into place, so that a
    // failed write never leaves half a file where the old one was.
    const Ze_AString target(path, -1, 0);
    const Ze_AString temporary = target + ".tmp";
    {
        const File file = Open(temporary, "w");
        if (!file) return -1;
        for (int s = 0; s < Count(); ++s) {
            const Ze_ConfigSection& section = GetItemNN(s);
            Write(file.get(), u"[" + section.Id() + u"]\n");
            for (int i = 0; i < section.Count(); ++i) Write(file.get(), section.Id(i) + u"=" + section.Str(i) + u"\n");
            std::fputs("\n", file.get());
        }
        if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
            std::remove(temporary);
            return -1;
        }
    }
    if (std::rename(temporary, target) != 0) {
        std::remove(temporary);
        return -1;
    }
    return Count();
}
