// Ze_ComFileIO: what the file object asks of its native part. Paths are
// a script's paths; the native part confines them to the sandbox folder.
#pragma once

#include "ze_result.h"
#include "ze_string.h"
#include "ze_variant.h"

class Ze_ComFileIO {
public:
    virtual ~Ze_ComFileIO() = default;

    virtual int IsOpen() const = 0;
    // Text in the process code page, or empty.
    virtual Ze_Variant Read(int size) = 0;
    // Bytes written, or -1; data null when it is missing.
    virtual int Write(const Ze_Variant* data, int size) = 0;
    // A binary value, or empty.
    virtual Ze_Variant ReadBinary(int size) = 0;
    virtual int WriteBinary(const Ze_Variant* data, int size) = 0;
    // 1 opened, 0 not.
    virtual int Open(const char* mode) = 0;
    // Always 1.
    virtual int Close() = 0;
    // The size in bytes, 0 when the file cannot be opened.
    virtual long GetLength(const Ze_WString& path) = 0;
    // 1 made (or there), 0 not.
    virtual int MakeDir(const Ze_WString& path) = 0;
    // 1 moved, 0 not.
    virtual int ReName(const Ze_WString& oldPath, const Ze_WString& newPath) = 0;
    virtual int IsExistFile(const Ze_WString& path) = 0;
    // Non-zero when deleted.
    virtual int Delete(const Ze_WString& path) = 0;
    // The new position, or -1.
    virtual long Seek(int offset, const Ze_WString& origin) = 0;
};
