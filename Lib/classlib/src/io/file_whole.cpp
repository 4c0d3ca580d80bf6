// Ze_File: whole files read into and written from buffers and strings.
#include "ze_codepage.h"
#include "ze_file.h"
#include "ze_msgview.h"

namespace {

Ze_Buffer TextBytes(const Ze_AString& text) {
    return Ze_Buffer(reinterpret_cast<const unsigned char*>(static_cast<const char*>(text)), text.GetLength());
}

}  // namespace

// On -1, out holds a readable error message instead of file content, so the result has to be
// checked before out is used. A size of 0 or less returns 1 and leaves out untouched.
long Ze_File::ReadFile(const char16_t* path, Ze_Buffer& out) {
    Ze_AString message;
    if (!IsExist(path)) {
        message.Format("File Not Exist: %ls", path);
        out = TextBytes(message);
        return -1;
    }
    const long size = GetFileSize(path);
    if (size <= 0)
        return 1;

    Ze_File file;
    Ze_Buffer data;
    int length = static_cast<int>(size);
    // The extra byte takes the zero that Read stores behind the data, and the upper limit keeps
    // size + 1 within int. The buffer must exist before Read runs, which the order of the
    // conditions ensures.
    if (size <= 0x7FFFFFFE && data.GetSafeBuffer(size + 1) != nullptr && file.Open(path, "r") >= 0 &&
        file.Read(reinterpret_cast<char*>(data.GetSafePtr(0)), length, 0) >= 0) {
        // Cuts the buffer to the bytes really read, which drops the extra byte.
        data.SetSize(length);
        out = data;
        return out.GetLength();
    }
    message.Format("File: %ls, %ls", path, static_cast<const char16_t*>(ZeSysErrorStr(file.GetError())));
    out = TextBytes(message);
    return -1;
}

long Ze_File::ReadFile(const char16_t* path, Ze_AString& out) {
    Ze_Buffer bytes;
    const long result = ReadFile(path, bytes);
    // On -1 the message text is passed on in out as well.
    if (result != 1)
        out.Set(static_cast<const char*>(bytes), static_cast<int>(bytes.GetLength()));
    return result;
}

long Ze_File::ReadFile(const char16_t* path, Ze_WString& out) {
    Ze_Buffer bytes;
    const long result = ReadFile(path, bytes);
    if (result != 1)
        out.Set(static_cast<const char*>(bytes), static_cast<int>(bytes.GetLength()), 0);
    return result;
}

// Opening with "w" empties an existing file before Write is called, so len 0 leaves an empty file
// and returns 0.
int Ze_File::WriteFile(const char16_t* path, const char* data, int len) {
    Ze_File file;
    const int opened = file.Open(path, "w");
    if (opened < 0)
        return opened;
    return file.Write(data, len, 0);
}

int Ze_File::WriteFile(const char16_t* path, const char16_t* text, int len) {
    const Ze_AString bytes(text, len, ZeGetLocaleCP());
    const char* data = bytes;
    // Write refuses a null pointer, so a conversion that yields none is passed as a valid pointer.
    return WriteFile(path, data != nullptr ? data : "", bytes.GetLength());
}
