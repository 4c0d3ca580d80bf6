// The file fetch and the window document (see file_fetch.h).
#include "file_fetch.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "http_adp_codes.h"
#include "ze_codepage.h"
#include "ze_file.h"

namespace {

// The text must be a null-terminated string and not null, as strlen measures it. The terminator is
// not appended.
void AppendText(Ze_Buffer& out, const char* text) {
    out.Append(reinterpret_cast<const unsigned char*>(text), static_cast<long>(std::strlen(text)));
}

// The script text inside CDATA sections: each "]]>" is cut between "]]"
// and ">" into two sections, which an XML reader joins again.
void AppendCdata(Ze_Buffer& out, const Ze_Buffer& script) {
    AppendText(out, "<![CDATA[\n");
    const long length = script.GetLength();
    long start = 0;
    for (long i = 0; i + 2 < length; ++i) {
        if (script[i] == ']' && script[i + 1] == ']' && script[i + 2] == '>') {
            // With the script a]]>b the match is at i = 1: the three bytes up to the second
            // bracket go out, and start becomes 3, so the next section begins with the ">".
            out.Append(script.GetPtr(start), i + 2 - start);
            AppendText(out, "]]><![CDATA[");
            start = i + 2;
        }
    }
    // Writes what follows the last cut, or the whole script when nothing was cut.
    out.Append(script.GetPtr(start), length - start);
    AppendText(out, "\n]]>");
}

// The script file of a form: scriptPath, a '\' unless it ends in one, and
// name.
Ze_WString ScriptFile(const Ze_WString& scriptPath, const Ze_WString& name) {
    Ze_WString path = scriptPath;
    // The test for empty must come first, as GetAt would otherwise be asked for index -1. An empty
    // scriptPath also gets the backslash.
    if (path.IsEmpty() || path.GetAt(path.GetLength() - 1) != u'\\')
        path += u"\\";
    return path + name;
}

// The file name of a form path (after its last '\', '/', '=', '&' or '?')
// up to and including its first '.', then "js".
Ze_WString ScriptNameOfForm(const Ze_WString& path) {
    int start = 0;
    for (int i = 0; i < path.GetLength(); ++i) {
        const char16_t c = path.GetAt(i);
        if (c == u'\\' || c == u'/' || c == u'=' || c == u'&' || c == u'?')
            start = i + 1;
    }
    // For a path ending in ?id=main.v2.sxml the name is main.v2.sxml and the result main.js.
    const Ze_WString name = path.Mid(start);
    const int dot = name.Find(u'.');
    return (dot < 0 ? name + u"." : name.Mid(0, dot + 1)) + u"js";
}

// The part of a path after its last separator ('\' or '/', all of it
// without one), then ".js".
Ze_WString ScriptNameOfBareForm(const Ze_WString& path) {
    // The larger index is the later separator; the result stays negative when neither is found.
    const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
    return (slash < 0 ? path : path.Mid(slash + 1)) + u".js";
}

void MakeWindowDocument(const Ze_Buffer& form, const Ze_WString& scriptFile, unsigned int codePage, Ze_Buffer& out) {
    // A script that cannot be read is no error: ReadFileData leaves the buffer empty, and the
    // document is then built without a script element.
    Ze_Buffer script;
    (void)ReadFileData(scriptFile, script);
    const char* charset = ze_findcharset(codePage);
    // An unknown code page gives a null charset, which AppendText could not measure, so an empty
    // string takes its place.
    BuildWindowDocument(form, script, charset != nullptr ? charset : "", out);
}

Ze_WString WithExtensionWhenBare(const Ze_WString& path, const char16_t* extension) {
    return path.Find(u'.') < 0 ? path + extension : path;
}

}  // namespace

// Returns the number of bytes read, 0 for an empty file and -1 when opening or reading fails.
// FetchFile relies on the difference between 0 and -1.
long ReadFileData(const Ze_WString& path, Ze_Buffer& out) {
    out.Empty();
    Ze_File file;
    if (file.Open(path, "rb") != 0)
        return -1;
    const long size = file.GetSize();
    if (size <= 0)
        return 0;
    std::vector<char> bytes(static_cast<std::size_t>(size) + 1);
    int length = static_cast<int>(size);
    if (file.Read(bytes.data(), length, 0) < 0 || length < 0)
        return -1;
    out.Append(reinterpret_cast<const unsigned char*>(bytes.data()), length);
    return length;
}

// The form's bytes go in as they are, neither escaped nor converted, so charset has to name their
// encoding. As out is emptied first, it must not be the same buffer as form or script.
void BuildWindowDocument(const Ze_Buffer& form, const Ze_Buffer& script, const char* charset, Ze_Buffer& out) {
    out.Empty();
    AppendText(out, "<?xml version=\"1.0\" encoding=\"");
    AppendText(out, charset);
    AppendText(out, "\" ?>\n<window>\n");
    out.Append(form.GetPtr(0), form.GetLength());
    if (script.GetLength() > 0) {
        AppendText(out, "\n<script>\n");
        AppendCdata(out, script);
        AppendText(out, "\n</script>\n</window>\n");
    } else {
        AppendText(out, "\n</window>\n");
    }
}

Ze_Result FetchFile(const Ze_WString& url, const Ze_WString& scriptPath, unsigned int codePage, Ze_Buffer& out) {
    out.Empty();
    const Ze_WString path = Ze_WString(u"file://") + url;
    Ze_Buffer bytes;
    // An existing but empty file counts as found here, while the two tries with an added extension
    // need at least one byte.
    if (ReadFileData(path, bytes) >= 0) {
        if (path.Find(u".sxml") >= 0)
            MakeWindowDocument(bytes, ScriptFile(scriptPath, ScriptNameOfForm(path)), codePage, out);
        else
            out = bytes;
        return {};
    }
    // For forms/main this tries forms/main.sxml with the script main.js, then forms/main.xml,
    // which is returned without a window document around it. A path containing a dot stays
    // unchanged.
    const Ze_WString form = WithExtensionWhenBare(path, u".sxml");
    if (ReadFileData(form, bytes) > 0) {
        MakeWindowDocument(bytes, ScriptFile(scriptPath, ScriptNameOfBareForm(path)), codePage, out);
        return {};
    }
    const Ze_WString plain = WithExtensionWhenBare(path, u".xml");
    if (ReadFileData(plain, out) > 0)
        return {};
    Ze_Result result;
    result.AddMsg(ze_ErrFileNotFound, plain);
    return result;
}
