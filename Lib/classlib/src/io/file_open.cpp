// Ze_File: construction, the fopen-style modes and opening.
#include <cstring>

#include "osl/files/file.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"
#include "ze_file.h"

namespace {

// The flags of one mode character; 0 for a character that is no mode.
int ModeFlags(char c) {
    switch (c) {
    case 'r': return Ze_File::kRead;
    case 'w': return Ze_File::kWrite | Ze_File::kCreateOrTruncate | Ze_File::kModeMarker;
    case 'a': return Ze_File::kWrite | Ze_File::kOpenOrCreate | Ze_File::kModeMarker;
    case '+': return Ze_File::kRead | Ze_File::kWrite;
    case 't': return Ze_File::kText;
    case 'b': return Ze_File::kBinary;
    default: return 0;
    }
}

// A pair conflicts only when both of its bits are set, so "wa" and "rtb" are refused while "wb"
// passes.
bool Conflicting(int flags) {
    const int creation = Ze_File::kOpenOrCreate | Ze_File::kCreateOrTruncate;
    const int form = Ze_File::kText | Ze_File::kBinary;
    return (flags & creation) == creation || (flags & form) == form;
}

bool IsEmptyText(const char16_t* text) {
    return text == nullptr || text[0] == 0;
}

}  // namespace

Ze_File::Ze_File() : m_handle(osl::INVALID_HANDLE_VALUE) {}

// The copy starts closed. Sharing the handle would have both destructors close it.
Ze_File::Ze_File(const Ze_File&) : Ze_File() {}

Ze_File::Ze_File(int) : Ze_File() {}

// The result of Open is dropped here, so callers have to ask IsOpen or GetError.
Ze_File::Ze_File(const char16_t* path, int flags) : Ze_File() {
    Open(path, flags, 0);
}

Ze_File::~Ze_File() {
    Close();
    m_fullPath.Empty();
    m_workPath.Empty();
}

int Ze_File::IsOpen() const {
    return m_handle != osl::INVALID_HANDLE_VALUE ? 1 : 0;
}

// The handle is forgotten even when closing fails, so a second Close returns 0 and does not close
// the same handle twice.
int Ze_File::Close() {
    if (m_handle == osl::INVALID_HANDLE_VALUE)
        return 0;
    const int result = osl::CloseHandle(m_handle) ? 0 : _file_error();
    m_handle = osl::INVALID_HANDLE_VALUE;
    return result;
}

// Has to run straight after the failed system call, before another call replaces the last error.
// The fixed -1 lets callers return it directly.
int Ze_File::_file_error() {
    m_error = static_cast<int>(osl::GetLastError());
    return -1;
}

int Ze_File::Open(const char16_t* path, const char* mode) {
    if (IsEmptyText(path)) {
        m_error = osl::ERROR_INVALID_NAME;
        return -1;
    }
    const std::size_t length = mode == nullptr ? 0 : std::strlen(mode);
    // The length is tested before strchr, which also finds the terminating zero and would let an
    // empty mode through. "+" is accepted only after another character.
    if (length < 1 || length > 3 || std::strchr("rwatb", mode[0]) == nullptr) {
        m_error = osl::ERROR_INVALID_PARAMETER;
        return -1;
    }
    int flags = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const int more = ModeFlags(mode[i]);
        if (more == 0) {
            m_error = osl::ERROR_INVALID_PARAMETER;
            return -1;
        }
        // "a+b" collects kWrite, kOpenOrCreate and kModeMarker, then adds kRead, then kBinary.
        flags |= more;
    }
    if (Conflicting(flags)) {
        m_error = osl::ERROR_INVALID_PARAMETER;
        return -1;
    }
    return Open(path, flags, 0);
}

// Returns 0 when opened as asked, -1 on failure, and 1 when a nonzero retry led to a read-only
// open after a sharing violation.
int Ze_File::Open(const char16_t* path, int flags, int retry) {
    if (IsEmptyText(path)) {
        m_error = osl::ERROR_INVALID_NAME;
        return -1;
    }
    if (Conflicting(flags)) {
        m_error = osl::ERROR_INVALID_PARAMETER;
        return -1;
    }
    const bool write = (flags & kWrite) != 0;
    // The kind is reset because CheckPath reads it for relative names; a value left from an
    // earlier Open would change the outcome.
    m_pathKind = kPathUnknown;
    Ze_WString full;
    const int found = CheckPath(path, m_pathKind, full);
    if (found >= 0 && (m_pathKind == kPathHttp || m_pathKind == kPathFtp)) {
        m_error = osl::ERROR_NOT_SUPPORTED;
        return -1;
    }
    // A missing name ends a read, but a write goes on, since CreateFileW may create the file.
    if (found < 0 && !write)
        return -1;  // with the error CheckPath kept

    m_access = (flags & kRead) ? osl::GENERIC_READ : 0;
    if (write)
        m_access |= osl::GENERIC_WRITE;
    // A writer lets others only read meanwhile; a reader also tolerates writers.
    m_shareMode = write ? osl::FILE_SHARE_READ : osl::FILE_SHARE_READ | osl::FILE_SHARE_WRITE;
    if (flags & kCreateOrTruncate)
        m_creation = osl::CREATE_ALWAYS;
    else if (flags & kOpenOrCreate)
        m_creation = osl::OPEN_ALWAYS;
    else
        m_creation = write ? osl::OPEN_ALWAYS : osl::OPEN_EXISTING;  // "r+" opens an existing file too

    // The checks above return before this point and leave an earlier file open, whereas a failing
    // CreateFileW leaves the object closed.
    Close();  // a handle held from an earlier Open is not leaked
    void* handle = osl::CreateFileW(full, m_access, m_shareMode, nullptr, m_creation, m_createAttributes, nullptr);
    if (handle == osl::INVALID_HANDLE_VALUE) {
        _file_error();
        // The second attempt passes retry as 0, so the recursion ends after one step.
        if (m_error == static_cast<int>(osl::ERROR_SHARING_VIOLATION) && retry)
            return Open(path, kRead, 0) == 0 ? 1 : -1;
        return -1;
    }
    m_handle = handle;
    m_fullPath = full;
    // Write uses this to move to the end each time. "r+" lacks the flag and writes at the current
    // position.
    m_append = (flags & kOpenOrCreate) != 0;
    return 0;
}
