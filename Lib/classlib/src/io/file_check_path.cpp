// Ze_File: classifying a name and building the name to open.
#include "osl/files/directory.h"
#include "osl/kernel/last_error.h"
#include "ze_file.h"

namespace {

bool StartsWithNoCase(const Ze_WString& text, const char16_t* prefix) {
    int i = 0;
    for (; prefix[i] != 0; ++i) {
        char16_t c = text.GetAt(i);  // 0 past the end
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// text is a copy, so the caller's string keeps its own separators while the result has just one
// kind.
Ze_WString WithSeparator(Ze_WString text, char16_t separator) {
    text.Replace(separator == u'\\' ? u'/' : u'\\', separator);
    return text;
}

}  // namespace

const char16_t* Ze_File::GetWorkPath() {
    m_workPath.Empty();
    return nullptr;
}

// The first matching test decides the kind. For a non-null path, out is filled even when the
// existence test ends in -1, and Open relies on that to create a missing file under this name.
int Ze_File::CheckPath(const char16_t* path, int& kind, Ze_WString& out) {
    if (path == nullptr) {
        kind = kPathUnknown;
        return -1;
    }
    const Ze_WString text(path);
    out = text;
    if (StartsWithNoCase(text, u"http://"))
        return kind = kPathHttp;
    if (StartsWithNoCase(text, u"ftp://"))
        return kind = kPathFtp;

    if (StartsWithNoCase(text, u"file://")) {
        // A device path behind the scheme; a drive ("c:\...") or a host
        // name ("c/...") in front of it is dropped, as the device has none.
        const Ze_WString rest = text.Mid(7);
        if (rest.GetAt(1) == u':' && rest.GetAt(2) == u'\\')
            out = rest.Mid(2);
        else if (rest.GetAt(1) == u'/')
            out = WithSeparator(rest.Mid(1), u'\\');
        else
            out = rest;
        kind = kPathLocal;
        return TestExists(kind, out);
    }
    if (text.GetAt(1) == u':' || text.GetAt(0) == u'\\') {
        out = WithSeparator(text, u'\\');
        kind = kPathLocal;
        return TestExists(kind, out);
    }
    if (text.GetAt(0) == u'/') {
        kind = kPathSlash;
        return TestExists(kind, out);
    }
    // This is the one case that reads the kind passed in. Open passes kPathUnknown, so the call
    // returns -1 at once and out keeps the text as it was given.
    return ResolveRelative(path, kind, out);
}

int Ze_File::ResolveRelative(const char16_t* path, int& kind, Ze_WString& out) {
    if (kind == kPathUnknown)
        return -1;
    Ze_WString copy;
    if (kind == kPathSlash || kind == kPathHttp) {
        copy = WithSeparator(Ze_WString(path), u'/');
    } else {
        copy = WithSeparator(Ze_WString(path), u'\\');
        kind = kPathLocal;
    }
    const Ze_WString work(GetWorkPath());
    if (work.IsEmpty())
        return -1;

    // The work path has to end with a separator, since the name is appended to it directly.
    out = work;
    const char16_t separator = copy.GetAt(2);
    if (copy.GetAt(0) == u'.' && (copy.GetAt(1) == u'/' || copy.GetAt(1) == u'\\')) {
        out += copy.Mid(2);
    } else if (copy.GetAt(0) == u'.' && copy.GetAt(1) == u'.' && (separator == u'/' || separator == u'\\')) {
        // One level up: the work path without its last character, cut after
        // its last remaining separator.
        out = out.Left(out.GetLength() - 1);
        // With work path "\a\b\" and name "..\c.txt", the cut gives "\a\b", then "\a\", and the
        // result is "\a\c.txt".
        out = out.Left(out.ReverseFind(separator) + 1);
        out += copy.Mid(3);
    } else {
        out += copy;
    }
    // A remote name cannot be looked up on disk, so its kind is returned untested.
    if (kind != kPathLocal && kind != kPathSlash)
        return kind;
    return TestExists(kind, out);
}

int Ze_File::TestExists(int kind, const Ze_WString& out) {
    osl::WIN32_FIND_DATAW data;
    // The name counts as found when the search yields an entry, and a directory is such an entry
    // too. The search handle needs FindClose, not CloseHandle.
    void* search = osl::FindFirstFileW(out, &data);
    if (search == osl::INVALID_HANDLE_VALUE)
        return _file_error();
    osl::FindClose(search);
    return kind;
}
