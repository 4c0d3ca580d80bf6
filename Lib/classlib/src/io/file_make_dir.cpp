// Ze_File::MakeDir: a directory and any missing parents.
#include "osl/files/directory.h"
#include "osl/files/file.h"
#include "ze_file.h"

namespace {

constexpr int kNotMade = static_cast<int>(0x80004005u);

bool IsDirectory(const char16_t* path) {
    const osl::DWORD attributes = osl::GetFileAttributesW(path);
    return attributes != osl::INVALID_FILE_ATTRIBUTES && (attributes & osl::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// Tries the whole path first and turns to the parent only on failure, one level per call. For
// "c:\a\b" it makes "c:\a" and then tries "c:\a\b" again.
int Ze_File::MakeDir(const char16_t* path) {
    if (path == nullptr || path[0] == 0)
        return kNotMade;
    if (osl::CreateDirectoryW(path, nullptr) || IsDirectory(path))
        return 0;

    const Ze_WString text(path);
    // The scan stops at a colon, so a bare drive is not treated as a directory to make, and it
    // stops before index 0, so a leading backslash does not lead to a call with an empty parent.
    for (int i = text.GetLength() - 1; i >= 1; --i) {
        if (text[i] == u':')
            break;
        if (text[i] != u'\\')
            continue;
        if (MakeDir(text.Left(i)) != 0)
            return kNotMade;
        // A second try covers a directory made by someone else meanwhile.
        if (osl::CreateDirectoryW(path, nullptr) || osl::CreateDirectoryW(path, nullptr) || IsDirectory(path))
            return 0;
        return kNotMade;
    }
    return IsDirectory(path) ? 0 : kNotMade;
}
