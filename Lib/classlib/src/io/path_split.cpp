// Ze_Path: splitting a path into its parts and joining them again.
#include "io/path.h"

namespace {

bool IsEmptyText(const char16_t* text) {
    return text == nullptr || text[0] == 0;
}

}  // namespace

void Ze_Path::Clear() {
    m_drive.Empty();
    m_dirPath.Empty();
    m_fileName.Empty();
    m_fileExt.Empty();
    m_fullPath.Empty();
}

// text must not point into this object's own strings, because Clear runs before it is copied.
void Ze_Path::Set(const char16_t* text) {
    Clear();
    if (IsEmptyText(text))
        return;
    const Ze_WString whole(text);
    const int colon = whole.Find(u':');
    if (colon >= 0)
        m_drive = whole.Left(colon);
    // Without a colon the index is -1, so Mid(0) takes the whole text.
    const Ze_WString rest = whole.Mid(colon + 1);
    // Only "/" separates here; a path written with backslashes alone ends up whole in the
    // directory part.
    const int slash = rest.ReverseFind(u'/');
    if (slash < 0) {
        m_dirPath = rest;
    } else {
        // For "/b.c" the slash is at 0 and Left(0) would lose the root, so "/" is set explicitly.
        m_dirPath = slash == 0 ? Ze_WString(u"/") : rest.Left(slash);
        SplitNameAndExt(rest.Mid(slash + 1), false);
    }
    SetFullPath();
}

// The last dot decides: "a.tar.gz" gives "a.tar" and "gz", and ".x" gives an empty name with
// extension "x". Set drops the extension when there is no dot, while SetFileName keeps it.
void Ze_Path::SplitNameAndExt(const Ze_WString& text, bool keepExtWithoutDot) {
    const int dot = text.ReverseFind(u'.');
    if (dot < 0) {
        m_fileName = text;
        if (!keepExtWithoutDot)
            m_fileExt.Empty();
        return;
    }
    m_fileName = text.Left(dot);
    m_fileExt = text.Mid(dot + 1);
}

void Ze_Path::SetDrive(const char16_t* text) {
    if (IsEmptyText(text))
        return;
    m_drive = text;
    SetFullPath();
}

void Ze_Path::SetFileExt(const char16_t* text) {
    if (IsEmptyText(text))
        return;
    m_fileExt = text;
    SetFullPath();
}

// Name and extension stay. Unlike SetDrive, this can remove the drive, as a text without a colon
// empties it.
void Ze_Path::SetPath(const char16_t* text) {
    const Ze_WString whole(text);
    const int colon = whole.Find(u':');
    m_drive = colon >= 0 ? whole.Left(colon) : Ze_WString();
    m_dirPath = whole.Mid(colon + 1);
    SetFullPath();
}

void Ze_Path::SetFileName(const char16_t* text) {
    SplitNameAndExt(Ze_WString(text), true);
    SetFullPath();
}

// Drive "c" with directory "a" gives "c:/a". Without a drive no slash is added, so a relative
// directory stays relative.
Ze_WString Ze_Path::JoinDriveAndDir() const {
    Ze_WString joined;
    if (!m_drive.IsEmpty()) {
        joined = m_drive;
        joined += u':';
        if (m_dirPath.GetAt(0) != u'/')
            joined += u'/';
    }
    joined += m_dirPath;
    return joined;
}

Ze_WString Ze_Path::GetPurePath() const {
    return JoinDriveAndDir();
}

// Has to run after each change of a part, or GetFullPath returns the old text.
void Ze_Path::SetFullPath() {
    m_fullPath = JoinDriveAndDir();
    if (!m_fileName.IsEmpty()) {
        // Directory "/" and name "b" join as "/b" without a doubled slash.
        if (m_fullPath.GetAt(m_fullPath.GetLength() - 1) != u'/')
            m_fullPath += u'/';
        m_fullPath += m_fileName;
    }
    if (!m_fileExt.IsEmpty()) {
        m_fullPath += u'.';
        m_fullPath += m_fileExt;
    }
}
