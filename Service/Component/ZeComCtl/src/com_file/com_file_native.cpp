// The file object's native part: sandboxed paths, capped reads, and text in
// the process code page. See com_file_native.h.
#include "com_file/com_file_native.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "com_file/com_file.h"
#include "com_file/com_file_text_read.h"
#include "osl/files/file.h"
#include "osl/files/sandbox_path.h"
#include "osl/kernel/event_errors.h"
#include "shared/file_sandbox.h"
#include "ze_codepage.h"

namespace {

// The device path of a script's path inside the sandbox, or false.
bool Confine(const Ze_WString& path, Ze_WString& confined, osl::FinalLink link = osl::FinalLink::follow) {
    // The folder is asked for on each call. The output is written only on success, so callers must
    // test the result before using it.
    const Ze_WString sandbox = ZeFileSandboxFolder();
    std::u16string devicePath;
    if (osl::ConfineToSandbox(std::u16string_view(sandbox, sandbox.GetLength()),
                              std::u16string_view(path, path.GetLength()), devicePath, link) != osl::ERROR_SUCCESS)
        return false;
    confined = Ze_WString(devicePath.c_str());
    return true;
}

// The bytes before the first zero byte among the first count.
int LengthUpToZero(const char* bytes, int count) {
    // This also covers a null pointer: Write passes one with a count of 0 when there was nothing
    // to convert, and memchr must not be given it.
    if (count <= 0)
        return 0;
    const void* zero = std::memchr(bytes, 0, static_cast<std::size_t>(count));
    // For the four bytes 'a', 'b', 0, 'c' the answer is 2; with no zero byte among them it would
    // be 4.
    return zero != nullptr ? static_cast<int>(static_cast<const char*>(zero) - bytes) : count;
}

// Case does not matter, and a word other than BEGIN or END, even an empty one, means the current
// position.
Ze_File::Seek_Op SeekOpOf(const Ze_WString& origin) {
    if (origin.CompareNoCase(u"BEGIN") == 0)
        return Ze_File::Seek_Begin;
    if (origin.CompareNoCase(u"END") == 0)
        return Ze_File::Seek_End;
    return Ze_File::Seek_Current;
}

}  // namespace

Ze_ComFileWin32::Ze_ComFileWin32(Ze_ComFile* owner) : m_owner(owner) {
    // Added to the attributes the base class already holds. With this flag Windows opens a link
    // itself rather than the file it points to.
    m_createAttributes |= osl::FILE_FLAG_OPEN_REPARSE_POINT;
}

Ze_ComFileWin32::~Ze_ComFileWin32() = default;

int Ze_ComFileWin32::Open(const char16_t* path, int flags, int retry) {
    Ze_WString confined;
    // A refused path sets m_error and returns -1, so the caller sees an ordinary failed open.
    if (path == nullptr || !Confine(Ze_WString(path), confined)) {
        m_error = static_cast<int>(osl::ERROR_ACCESS_DENIED);
        return -1;
    }
    // The sandbox folder may not exist before the first write. The result is dropped because the
    // open that follows reports the failure. The call names Ze_File so that it skips this class's
    // own MakeDir, which would confine the path again.
    if ((flags & kWrite) != 0)
        (void)Ze_File::MakeDir(ZeFileSandboxFolder());
    return Ze_File::Open(confined, flags, retry);
}

int Ze_ComFileWin32::Open(const char* mode) {
    // Closing first keeps an earlier file from staying open behind the new one. If the open then
    // fails, no file is open.
    Close();
    m_open = Ze_File::Open(m_owner->GetFileName(), mode) == 0 ? 1 : 0;
    return m_open;
}

int Ze_ComFileWin32::Close() {
    // m_open guards the base call, so closing twice, or before any open, does nothing and still
    // answers 1.
    if (m_open != 0)
        Ze_File::Close();
    m_open = 0;
    return 1;
}

long Ze_ComFileWin32::ReadableSize(int size) {
    if (m_open == 0)
        return -1;
    long wanted = size;
    // This is the full length, not what remains behind the current position, so it is an upper
    // bound. In a 100-byte file positioned at 60, up to 100 bytes are asked for and at most 40
    // arrive.
    if (wanted < 0)
        wanted = GetLength(m_owner->GetFileName());
    return wanted > ZeFileReadLimit() ? -1 : wanted;
}

bool Ze_ComFileWin32::ReadBytes(int size, std::unique_ptr<char[]>& bytes, int& count) {
    const long wanted = ReadableSize(size);
    if (wanted < 0)
        return false;
    // Ze_File::Read writes a terminator behind the bytes.
    bytes = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(wanted) + 1);
    count = static_cast<int>(wanted);
    // count goes in as the bytes wanted and comes back as the bytes read. Zero bytes, as at the
    // end of the file, also gives false, so callers answer empty.
    return Ze_File::Read(bytes.get(), count, 0) >= 0 && count > 0;
}

Ze_Variant Ze_ComFileWin32::Read(int size) {
    const unsigned int codePage = ZeGetLocaleCP();
    Ze_Variant answer;
    // False from the in-place read means that nothing was consumed, so the buffered read below
    // starts at the same position. True is final even if the answer is empty.
    if (ZeDecodesInPlace(codePage) != 0 && ReadDecodingInPlace(size, codePage, answer))
        return answer;
    std::unique_ptr<char[]> bytes;
    int count = 0;
    if (!ReadBytes(size, bytes, count))
        return answer;
    // Up to the first zero byte, as text is; decoded once, straight into
    // the answer's string.
    return Ze_Variant(Ze_WString(bytes.get(), LengthUpToZero(bytes.get(), count), codePage));
}

bool Ze_ComFileWin32::ReadDecodingInPlace(int size, unsigned int codePage, Ze_Variant& answer) {
    const long wanted = ReadableSize(size);
    // Closed, above the limit or zero bytes: true with an empty answer stops Read from trying
    // again, and ZeReadTextInPlace requires a size above 0.
    if (wanted <= 0)
        return true;
    // Turns the in-and-out count of Ze_File::Read into the single result the reader type asks for:
    // bytes read, 0 at the end, -1 on failure.
    const Ze_ByteReader read = [this](char* to, int room) {
        int count = room;
        return Ze_File::Read(to, count, 0) < 0 ? -1 : count;
    };
    return ZeReadTextInPlace(static_cast<int>(wanted), codePage, read, answer);
}

Ze_Variant Ze_ComFileWin32::ReadBinary(int size) {
    std::unique_ptr<char[]> bytes;
    int count = 0;
    Ze_Variant answer;
    // Zero bytes are kept here, where Read stops at the first one.
    if (ReadBytes(size, bytes, count))
        answer.SetBinary(reinterpret_cast<const unsigned char*>(bytes.get()), count);
    return answer;
}

int Ze_ComFileWin32::Write(const Ze_Variant* data, int size) {
    if (data == nullptr || m_open == 0)
        return -1;
    // The text in the process code page, converted once into a buffer of
    // just its size (a buffer sized for the most a unit can give and cut
    // afterwards costs a fresh mapping of three times the text per write).
    const Ze_WString text = data->ToString();
    const int units = text.GetLength();
    // The call without a buffer only measures; the second one below converts into a buffer of that
    // size.
    const int needed = units > 0 ? ZeToAscii(nullptr, 0, text, units, 0) : 0;
    std::unique_ptr<char[]> bytes;
    int converted = 0;
    if (needed > 0) {
        bytes = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(needed) + 1);
        converted = ZeToAscii(bytes.get(), needed, text, units, 0);
    }
    // Up to the first zero byte, as text is; no text at all is refused.
    const int textLength = LengthUpToZero(bytes.get(), converted);
    // The size counts bytes after conversion and can only shorten. For a text of 3 bytes, size 10
    // or -1 writes 3 and size 2 writes 2.
    const int length = size < 0 ? textLength : std::min(size, textLength);
    return Ze_File::Write(textLength > 0 ? bytes.get() : nullptr, length, -1);
}

int Ze_ComFileWin32::WriteBinary(const Ze_Variant* data, int size) {
    // The type is tested before GetConstBinary is dereferenced below. A text value is refused with
    // -1, not converted.
    if (data == nullptr || data->vt != ZE_VT_BINARY || m_open == 0)
        return -1;
    const Ze_Buffer& bytes = *data->GetConstBinary();
    const long all = bytes.GetLength();
    const long length = size < 0 ? all : std::min<long>(size, all);
    return Ze_File::Write(static_cast<const char*>(bytes), static_cast<int>(length), -1);
}

long Ze_ComFileWin32::GetLength(const Ze_WString& path) {
    Ze_WString confined;
    // Works by path whether or not a file is open. A refused path gives 0, the same answer as a
    // file that cannot be opened.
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
    // Both paths must be accepted before anything moves. Links at the end of either path are kept,
    // so renaming a link moves the link and not its target.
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
    // The final link is kept, so deleting a link removes the link and leaves its target.
    return Confine(path, confined, osl::FinalLink::keep) ? Ze_File::Delete(confined) : 0;
}

long Ze_ComFileWin32::Seek(int offset, const Ze_WString& origin) {
    if (m_open == 0)
        return -1;
    return Ze_File::Seek(offset, SeekOpOf(origin));
}
