// The file object's native part: sandboxed paths, capped reads, and text in
// the process code page. See com_file_native.h.
#include "com_file/com_file_native.h"

#include <algorithm>
#include <string>
#include <vector>

#include "com_file/com_file.h"
#include "osl/files/file.h"
#include "osl/files/sandbox_path.h"
#include "osl/kernel/event_errors.h"
#include "shared/file_sandbox.h"

namespace {

// The device path of a script's path inside the sandbox, or false.
bool Confine(const Ze_WString& path, Ze_WString& confined, osl::FinalLink link = osl::FinalLink::follow) {
    const Ze_WString sandbox = ZeFileSandboxFolder();
    std::u16string devicePath;
    if (osl::ConfineToSandbox(std::u16string_view(sandbox, sandbox.GetLength()),
                              std::u16string_view(path, path.GetLength()), devicePath, link) != osl::ERROR_SUCCESS)
        return false;
    confined = Ze_WString(devicePath.c_str());
    return true;
}

Ze_File::Seek_Op SeekOpOf(const Ze_WString& origin) {
    if (origin.CompareNoCase(u"BEGIN") == 0)
        return Ze_File::Seek_Begin;
    if (origin.CompareNoCase(u"END") == 0)
        return Ze_File::Seek_End;
    return Ze_File::Seek_Current;
}

}  // namespace

Ze_ComFileWin32::Ze_ComFileWin32(Ze_ComFile* owner) : m_owner(owner) {
    m_createAttributes |= osl::FILE_FLAG_OPEN_REPARSE_POINT;
}

Ze_ComFileWin32::~Ze_ComFileWin32() = default;

int Ze_ComFileWin32::Open(const char16_t* path, int flags, int retry) {
    Ze_WString confined;
    if (path == nullptr || !Confine(Ze_WString(path), confined)) {
        m_error = static_cast<int>(osl::ERROR_ACCESS_DENIED);
        return -1;
    }
    if ((flags & kWrite) != 0)
        (void)Ze_File::MakeDir(ZeFileSandboxFolder());
    return Ze_File::Open(confined, flags, retry);
}

int Ze_ComFileWin32::Open(const char* mode) {
    Close();
    m_open = Ze_File::Open(m_owner->GetFileName(), mode) == 0 ? 1 : 0;
    return m_open;
}

int Ze_ComFileWin32::Close() {
    if (m_open != 0)
        Ze_File::Close();
    m_open = 0;
    return 1;
}

bool Ze_ComFileWin32::ReadBytes(int size, std::vector<char>& bytes) {
    if (m_open == 0)
        return false;
    long wanted = size;
    if (wanted < 0)
        wanted = GetLength(m_owner->GetFileName());
    if (wanted < 0 || wanted > ZeFileReadLimit())
        return false;
    bytes.resize(static_cast<std::size_t>(wanted) + 1);  // Ze_File::Read writes a terminator behind the bytes
    int count = static_cast<int>(wanted);
    if (Ze_File::Read(bytes.data(), count, 0) < 0 || count <= 0)
        return false;
    bytes.resize(static_cast<std::size_t>(count));
    return true;
}

Ze_Variant Ze_ComFileWin32::Read(int size) {
    std::vector<char> bytes;
    if (!ReadBytes(size, bytes))
        return {};
    // Up to the first zero byte, as text is.
    const auto end = std::find(bytes.begin(), bytes.end(), '\0');
    return Ze_Variant(Ze_WString(bytes.data(), static_cast<int>(end - bytes.begin()), 0));
}

Ze_Variant Ze_ComFileWin32::ReadBinary(int size) {
    std::vector<char> bytes;
    Ze_Variant answer;
    if (ReadBytes(size, bytes))
        answer.SetBinary(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return answer;
}

int Ze_ComFileWin32::Write(const Ze_Variant* data, int size) {
    if (data == nullptr || m_open == 0)
        return -1;
    const Ze_AString text = data->ToAString(0);
    const int length = size < 0 ? text.GetLength() : std::min(size, text.GetLength());
    return Ze_File::Write(text, length, -1);
}

int Ze_ComFileWin32::WriteBinary(const Ze_Variant* data, int size) {
    if (data == nullptr || data->vt != ZE_VT_BINARY || m_open == 0)
        return -1;
    const Ze_Buffer& bytes = *data->GetConstBinary();
    const long all = bytes.GetLength();
    const long length = size < 0 ? all : std::min<long>(size, all);
    return Ze_File::Write(static_cast<const char*>(bytes), static_cast<int>(length), -1);
}

long Ze_ComFileWin32::GetLength(const Ze_WString& path) {
    Ze_WString confined;
    return Confine(path, confined) ? Ze_File::GetFileSize(confined) : 0;
}

int Ze_ComFileWin32::MakeDir(const Ze_WString& path) {
    Ze_WString confined;
    if (!Confine(path, confined))
        return 0;
    return Ze_File::MakeDir(confined) == 0 ? 1 : 0;
}

int Ze_ComFileWin32::ReName(const Ze_WString& oldPath, const Ze_WString& newPath) {
    Ze_WString from;
    Ze_WString to;
    if (!Confine(oldPath, from, osl::FinalLink::keep) || !Confine(newPath, to, osl::FinalLink::keep))
        return 0;
    return osl::MoveFileW(from, to) ? 1 : 0;
}

int Ze_ComFileWin32::IsExistFile(const Ze_WString& path) {
    Ze_WString confined;
    return Confine(path, confined) ? Ze_File::IsExist(confined) : 0;
}

int Ze_ComFileWin32::Delete(const Ze_WString& path) {
    Ze_WString confined;
    return Confine(path, confined, osl::FinalLink::keep) ? Ze_File::Delete(confined) : 0;
}

long Ze_ComFileWin32::Seek(int offset, const Ze_WString& origin) {
    if (m_open == 0)
        return -1;
    return Ze_File::Seek(offset, SeekOpOf(origin));
}
