// Ze_File: reading, writing, seeking, size and time of an open file, and
// the static tests on names and handles.
#include "osl/files/file.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"
#include "ze_file.h"

namespace {

// The size behind a handle, or -1 when it cannot be read.
long SizeOf(void* handle) {
    osl::DWORD high = 0;
    // The error is cleared first because INVALID_FILE_SIZE can also be the true low half of a
    // large size. Only a nonzero error afterwards marks a failure.
    osl::SetLastError(0);
    const osl::DWORD low = osl::GetFileSize(handle, &high);
    if (low == osl::INVALID_FILE_SIZE && osl::GetLastError() != 0)
        return -1;
    // high is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    return static_cast<long>((static_cast<unsigned long long>(high) << 32) | low);
}

}  // namespace

// len is the wanted count on entry and the count read on return. buf needs room for len + 1 bytes
// because a zero is stored behind the data; at the end of the file the result is 0.
int Ze_File::Read(char* buf, int& len, int) {
    if (buf == nullptr || len < 0) {
        m_error = osl::ERROR_INVALID_PARAMETER;
        return -1;
    }
    if (len == 0)
        return 0;
    osl::DWORD count = 0;
    if (!osl::ReadFile(m_handle, buf, static_cast<osl::DWORD>(len), &count, nullptr))
        return _file_error();
    buf[count] = 0;
    len = static_cast<int>(count);
    return len;
}

int Ze_File::Write(const char* data, int len, int) {
    if (data == nullptr || len < 0) {
        m_error = osl::ERROR_INVALID_PARAMETER;
        return -1;
    }
    if (len == 0)
        return 0;
    // In append mode the position moves to the end before each write, so an earlier Seek does not
    // change where the data lands.
    if (m_append && osl::SetFilePointer(m_handle, 0, nullptr, osl::FILE_END) == osl::INVALID_SET_FILE_POINTER)
        return _file_error();
    osl::DWORD written = 0;
    if (!osl::WriteFile(m_handle, data, static_cast<osl::DWORD>(len), &written, nullptr))
        return _file_error();
    // Flushing on every call makes many small writes slow; gathering data first is cheaper.
    osl::FlushFileBuffers(m_handle);
    return static_cast<int>(written);
}

long Ze_File::Seek(int offset, Seek_Op origin) {
    if (m_handle == osl::INVALID_HANDLE_VALUE)
        return -1;
    // high extends the sign of offset to 64 bits. For -10 the low half is 0xFFFFFFF6, which with a
    // high half of 0 would mean a move forward by 4294967286.
    osl::LONG high = offset < 0 ? -1 : 0;
    osl::SetLastError(0);
    const osl::DWORD low = osl::SetFilePointer(m_handle, offset, &high, static_cast<osl::DWORD>(origin));
    if (low == osl::INVALID_SET_FILE_POINTER && osl::GetLastError() != 0) {
        _file_error();
        return -1;
    }
    return static_cast<long>((static_cast<unsigned long long>(static_cast<osl::DWORD>(high)) << 32) | low);
}

// 0 stands for an empty file, a closed one and a failed query alike; the handle overload of
// GetFileSize reports failure as -1.
long Ze_File::GetSize() {
    if (m_handle == osl::INVALID_HANDLE_VALUE)
        return 0;
    const long size = SizeOf(m_handle);
    return size < 0 ? 0 : size;
}

// Yields the time of the last write in local time; a null handle selects the file's own.
int Ze_File::GetFileDate(osl::FILETIME& out, void* handle) const {
    osl::FILETIME written;
    if (!osl::GetFileTime(handle != nullptr ? handle : m_handle, nullptr, nullptr, &written))
        return 0;
    return osl::FileTimeToLocalFileTime(&written, &out) ? 1 : 0;
}

// Existence is tested by opening for reading, so a file that is there but cannot be opened gives
// 0. The destructor of the local object closes it again.
int Ze_File::IsExist(const char16_t* path) {
    Ze_File file;
    return file.Open(path, kRead, 0) == 0 ? 1 : 0;
}

long Ze_File::GetFileSize(const char16_t* path) {
    Ze_File file;
    return file.Open(path, kRead, 0) == 0 ? file.GetSize() : 0;
}

long Ze_File::GetFileSize(void* handle) {
    if (handle == nullptr)
        return -1;
    return SizeOf(handle);
}

int Ze_File::GetFileLinkCnt(void*) {
    return 0;
}

int Ze_File::Delete(const char16_t* path) {
    return osl::DeleteFileW(path) ? 1 : 0;
}
