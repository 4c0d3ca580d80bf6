// Ze_Dir: directory tests, making, removing and listing.
#include "osl/files/directory.h"
#include "osl/files/file.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"
#include "ze_dir.h"

int Ze_Dir::IsDir(const char16_t* path) {
    const osl::DWORD attributes = osl::GetFileAttributesW(path);
    // The failure value has to be ruled out first: in Win32 it has all bits set, so the directory
    // bit alone would report a missing path as a directory.
    return (attributes != osl::INVALID_FILE_ATTRIBUTES && (attributes & osl::FILE_ATTRIBUTE_DIRECTORY) != 0) ? 1 : 0;
}

// Only directories count; an ordinary file at the path gives 0.
int Ze_Dir::IsExist(const char16_t* path) {
    return IsDir(path);
}

int Ze_Dir::MakeDir(const char16_t* path) {
    // Creation also fails when the directory is already there, and the second test turns that into
    // success. Here 0 is success and 1 failure, the reverse of IsDir.
    return osl::CreateDirectoryW(path, nullptr) || IsDir(path) ? 0 : 1;
}

int Ze_Dir::DelDir(const char16_t* path) {
    return osl::RemoveDirectoryW(path) ? 0 : 1;
}

int Ze_Dir::MoveDir(const char16_t*, const char16_t*) {
    return 1;
}

int Ze_Dir::GetList(const char16_t* dir, Ze_WStrList& list, const char16_t* ext) {
    Ze_WString pattern(dir);
    if (pattern.GetAt(pattern.GetLength() - 1) != u'/')
        pattern += u'/';
    pattern += u"*.";
    pattern += ext != nullptr ? ext : u"*";

    osl::WIN32_FIND_DATAW entry;
    void* search = osl::FindFirstFileW(pattern, &entry);
    if (search == osl::INVALID_HANDLE_VALUE)
        return -1;
    bool failed = false;
    for (;;) {
        const Ze_WString name(entry.cFileName);
        if (name.Compare(u".") != 0 && name.Compare(u"..") != 0)
            list.Add(name);
        if (!osl::FindNextFileW(search, &entry)) {
            // FindNextFileW returns false both at the end and on an error; only the last error
            // tells them apart, and it must be read before FindClose can change it. After an error
            // the names found so far stay in the list.
            failed = osl::GetLastError() != osl::ERROR_NO_MORE_FILES;
            break;
        }
    }
    osl::FindClose(search);
    return failed ? -1 : list.Count();
}
