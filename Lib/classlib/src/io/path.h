// Ze_Path: a path split into drive, directory path, file name and
// extension, and joined again ("c:/a/b.c": drive "c", directory "/a", name
// "b", extension "c"). The full path is kept equal to the joined parts.
#pragma once

#include "ze_string.h"

class Ze_Path {
public:
    Ze_Path() = default;
    explicit Ze_Path(const char16_t* text) { Set(text); }
    Ze_Path(const Ze_Path&) = default;
    Ze_Path& operator=(const Ze_Path&) = default;
    ~Ze_Path() = default;

    void Clear();
    // Splits text: the drive before the first ":", the directory before the
    // last "/" (a leading "/" kept), the name before the last "." and the
    // extension after it. Text without "/" is all directory path.
    void Set(const char16_t* text);
    // Replace one part (a null or empty text changes nothing).
    void SetDrive(const char16_t* text);
    void SetFileExt(const char16_t* text);
    // The text before the first ":" becomes the drive (empty without one)
    // and the rest the directory path.
    void SetPath(const char16_t* text);
    // The text before its last "." becomes the name and the rest the
    // extension; without "." it is all name and the extension stays.
    void SetFileName(const char16_t* text);

    // Drive and directory path joined, without name and extension.
    Ze_WString GetPurePath() const;

    const Ze_WString& GetDrive() const { return m_drive; }
    const Ze_WString& GetDirPath() const { return m_dirPath; }
    const Ze_WString& GetFileName() const { return m_fileName; }
    const Ze_WString& GetFileExt() const { return m_fileExt; }
    const Ze_WString& GetFullPath() const { return m_fullPath; }

protected:
    // Rebuilds the full path from the parts.
    void SetFullPath();

private:
    Ze_WString JoinDriveAndDir() const;
    void SplitNameAndExt(const Ze_WString& text, bool keepExtWithoutDot);

    Ze_WString m_drive;
    Ze_WString m_dirPath;
    Ze_WString m_fileName;
    Ze_WString m_fileExt;
    Ze_WString m_fullPath;
};
