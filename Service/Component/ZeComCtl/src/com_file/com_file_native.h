// Ze_ComFileWin32: the file object's native part, a Ze_File whose every path
// is taken inside the sandbox folder (file_sandbox.h). A path that is
// refused there (".." , drive or network forms, a link leading out) is
// answered as a file that cannot be opened; the last component is opened
// without following a link. Reads stop at the read limit: a larger read
// answers empty and leaves the position where it was.
#pragma once

#include <memory>

#include "com_file/com_file_io.h"
#include "ze_file.h"

class Ze_ComFile;

class Ze_ComFileWin32 : public Ze_File, public Ze_ComFileIO {
public:
    explicit Ze_ComFileWin32(Ze_ComFile* owner);
    ~Ze_ComFileWin32() override;

    using Ze_File::Open;
    using Ze_File::Read;
    using Ze_File::Seek;
    using Ze_File::Write;
    // Opens path inside the sandbox folder.
    int Open(const char16_t* path, int flags, int retry) override;

    int IsOpen() const override { return m_open; }
    Ze_Variant Read(int size) override;
    int Write(const Ze_Variant* data, int size) override;
    Ze_Variant ReadBinary(int size) override;
    int WriteBinary(const Ze_Variant* data, int size) override;
    int Open(const char* mode) override;
    int Close() override;
    long GetLength(const Ze_WString& path) override;
    int MakeDir(const Ze_WString& path) override;
    int ReName(const Ze_WString& oldPath, const Ze_WString& newPath) override;
    int IsExistFile(const Ze_WString& path) override;
    int Delete(const Ze_WString& path) override;
    long Seek(int offset, const Ze_WString& origin) override;

private:
    // The bytes a read of size may take (size < 0: the file's length), or
    // -1 when nothing may be read (closed, or above the read limit).
    long ReadableSize(int size);
    // Read for the code pages that decode in place (ZeDecodesInPlace);
    // false, with nothing read, when the answer's block cannot be had.
    bool ReadDecodingInPlace(int size, unsigned int codePage, Ze_Variant& answer);
    // Reads up to size bytes (size < 0: the file's length) within the read
    // limit into bytes, a buffer sized once and not cleared first, and sets
    // count to the bytes read; false when nothing may be read.
    bool ReadBytes(int size, std::unique_ptr<char[]>& bytes, int& count);

    Ze_ComFile* m_owner;
    int m_open = 0;
};
