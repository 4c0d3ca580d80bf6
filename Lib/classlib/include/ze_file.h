// Ze_File: a file handle with fopen-style modes, the classification and
// resolution of the names it is given (device paths, slash paths, URLs and
// names relative to a work path), whole-file read and write, and a
// directory maker that makes missing parents too.
#pragma once

#include "osl/files/file_time.h"
#include "ze_buffer.h"
#include "ze_string.h"

class Ze_File {
public:
    // Open flags.
    static constexpr int kRead = 0x1;
    static constexpr int kWrite = 0x2;
    static constexpr int kOpenOrCreate = 0x10;  // append mode
    static constexpr int kCreateOrTruncate = 0x20;
    static constexpr int kText = 0x100;
    static constexpr int kBinary = 0x200;
    static constexpr int kModeMarker = 0x1000;  // set by "w" and "a", not examined

    // Path kinds (the kind argument and result of CheckPath).
    static constexpr int kPathUnknown = -1;
    static constexpr int kPathLocal = 0;
    static constexpr int kPathSlash = 1;
    static constexpr int kPathHttp = 2;
    static constexpr int kPathFtp = 3;

    enum Seek_Op { Seek_Begin = 0, Seek_Current = 1, Seek_End = 2 };

    Ze_File();
    // A closed file: nothing of other is copied.
    Ze_File(const Ze_File& other);
    explicit Ze_File(int unused);
    // Closed, then Open(path, flags, 0).
    Ze_File(const char16_t* path, int flags);
    Ze_File& operator=(const Ze_File&) = delete;
    virtual ~Ze_File();

    // Flags of an fopen-style mode: 1 to 3 of "rwatb+", the first one of
    // "rwatb"; "wa" and "tb" together are refused (error 87). Then Open
    // with the flags. "a" writes at the end of the file, "r+" opens an
    // existing file for reading and writing.
    virtual int Open(const char16_t* path, const char* mode);
    // 0 opened as asked; 1 opened for reading only after a sharing
    // violation when retry is set; -1 failed (the error kept). URLs are
    // refused with error 50.
    virtual int Open(const char16_t* path, int flags, int retry);
    virtual int Close();
    // Writes len bytes and flushes; the count written, 0 for len 0, -1 on
    // failure (error 87 for null data or a negative len).
    virtual int Write(const char* data, int len, int unused);
    // Reads up to len bytes and writes a 0 byte behind them (buf holds
    // len + 1 bytes); len and the result become the count read.
    virtual int Read(char* buf, int& len, int unused);
    // The new position, or -1 on failure or without a handle.
    virtual long Seek(int offset, Seek_Op origin);
    // Keeps the system's last error; -1.
    virtual int _file_error();
    // Size of the open file, 0 when closed.
    virtual long GetSize();
    // Last write time of handle (null: this file's) in local time; 1 or 0.
    virtual int GetFileDate(osl::FILETIME& out, void* handle) const;

    int GetError() const { return m_error; }
    int IsOpen() const;
    const Ze_WString& GetFullPath() const { return m_fullPath; }

    // 1 when the file can be opened for reading.
    static int IsExist(const char16_t* path);
    // Its size, 0 when it cannot be opened.
    static long GetFileSize(const char16_t* path);
    // The size behind a handle, -1 for a null handle.
    static long GetFileSize(void* handle);
    static int GetFileLinkCnt(void* handle);
    // Non-zero when deleted.
    static int Delete(const char16_t* path);
    // Makes the directory and any missing parents: 0 when the directory
    // exists afterwards (made now or before), else 0x80004005.
    static int MakeDir(const char16_t* path);

    // Whole-file reading: the length read; 1 (out unchanged) for an empty
    // file; -1 with a readable message in out when the file is missing or
    // cannot be read. The wide form converts from the process code page.
    static long ReadFile(const char16_t* path, Ze_Buffer& out);
    static long ReadFile(const char16_t* path, Ze_AString& out);
    static long ReadFile(const char16_t* path, Ze_WString& out);
    // Creates or truncates the file and writes len bytes: the count written
    // or -1. The wide form writes len units (len < 0: up to the terminator)
    // converted into the process code page.
    static int WriteFile(const char16_t* path, const char* data, int len);
    static int WriteFile(const char16_t* path, const char16_t* text, int len);

protected:
    // Fills the work path against which relative names are resolved and
    // returns it (null when empty); this class has none.
    virtual const char16_t* GetWorkPath();
    // Classifies path and builds the name to open in out; kind is a hint on
    // entry and the kind found on return. The kind when the path is found
    // (or a URL), else -1.
    virtual int CheckPath(const char16_t* path, int& kind, Ze_WString& out);

    void* m_handle;
    int m_error = 0;
    Ze_WString m_fullPath;
    Ze_WString m_workPath;
    unsigned int m_access = 0;
    unsigned int m_shareMode = 0;
    unsigned int m_creation = 0;
    int m_pathKind = 0;
    bool m_append = false;  // every write goes to the end of the file
    // The flags and attributes Open hands to CreateFileW (a subclass may add
    // FILE_FLAG_OPEN_REPARSE_POINT so that a link is never followed).
    unsigned int m_createAttributes = 0x80;  // FILE_ATTRIBUTE_NORMAL

private:
    int ResolveRelative(const char16_t* path, int& kind, Ze_WString& out);
    int TestExists(int kind, const Ze_WString& out);
};
