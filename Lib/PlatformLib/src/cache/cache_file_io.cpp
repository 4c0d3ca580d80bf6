// Whole-file access of the cache manager: reading a file (a form fragment
// together with its script companion), replacing a file through a
// temporary file and a rename, and making directories.
#include <string_view>

#include "osl/files/file.h"
#include "osl/files/replacing_file.h"
#include "ze_cachemng.h"
#include "ze_file.h"
#include "ze_helper_block.h"

namespace {

// Files larger than this are no cache files the manager wrote.
constexpr long kMaxFileSize = 0x7FFFFFFF;

// A file opened for reading, closed at the end of its scope. Opened through
// the platform layer directly: cache hits are a hot path, and the device
// path is resolved once.
class ReadHandle {
public:
    explicit ReadHandle(const Ze_WString& path)
        : m_handle(osl::CreateFileW(path, osl::GENERIC_READ, osl::FILE_SHARE_READ | osl::FILE_SHARE_WRITE, nullptr,
                                    osl::OPEN_EXISTING, osl::FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~ReadHandle() {
        if (IsOpen())
            osl::CloseHandle(m_handle);
    }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    bool IsOpen() const { return m_handle != osl::INVALID_HANDLE_VALUE && m_handle != nullptr; }
    osl::HANDLE Get() const { return m_handle; }

private:
    osl::HANDLE m_handle;
};

void AppendText(Ze_Buffer& out, const char* text) {
    out.AppendStr(text);
}

void AppendBuffer(Ze_Buffer& out, const Ze_Buffer& data) {
    out.Append(data.GetPtr(0), data.GetLength());
}

// The script companion of a form fragment: the path's last component up to
// and including its first '.', then "js", in the script directory.
Ze_WString CompanionPath(const Ze_WString& fragmentPath, const Ze_WString& scriptPath) {
    Ze_WString name = fragmentPath;
    Ze_WString directory;
    Ze_WString last;
    int kind = 0;
    if (ZeSplitPath(fragmentPath, directory, last, kind) != 0)
        name = last;
    const int dot = name.Find(u'.');
    Ze_WString companion = dot < 0 ? name : name.Left(dot + 1);
    if (dot < 0)
        companion += u'.';
    companion += u"js";
    Ze_WString scheme;
    Ze_WString path;
    ZeSplitURL(scheme, path, scriptPath, companion);
    return path;
}

// A form fragment as a window document in the given character set, with
// the companion's script when it has one.
void WrapFragment(const Ze_Buffer& fragment, const Ze_Buffer& script, const Ze_WString& characterSetName,
                  Ze_Buffer& out) {
    out.Empty();
    AppendText(out, "<?xml version=\"1.0\" encoding=\"");
    out.AppendStr(static_cast<const char16_t*>(characterSetName), characterSetName.GetLength(), 0);
    AppendText(out, "\" ?>\n<window>\n");
    AppendBuffer(out, fragment);
    if (script.GetLength() > 0) {
        AppendText(out, "\n<script>\n<![CDATA[\n");
        AppendBuffer(out, script);
        AppendText(out, "\n]]>\n</script>\n</window>\n");
    } else {
        AppendText(out, "\n</window>\n");
    }
}

}  // namespace

int Ze_CacheMng::GetFileData(const Ze_WString& path, Ze_Buffer& out) {
    if (path.IsEmpty())
        return -1;
    const ReadHandle file(path);
    if (!file.IsOpen())
        return -1;
    osl::DWORD sizeHigh = 0;
    const osl::DWORD size = osl::GetFileSize(file.Get(), &sizeHigh);
    if (size == osl::INVALID_FILE_SIZE || sizeHigh != 0 || size > static_cast<osl::DWORD>(kMaxFileSize))
        return -1;
    if (size == 0) {
        out.Empty();
        return 0;
    }
    Ze_Buffer data;
    unsigned char* bytes = data.GetSafeBuffer(static_cast<long>(size));
    if (bytes == nullptr)
        return -1;
    osl::DWORD total = 0;
    while (total < size) {
        osl::DWORD read = 0;
        if (!osl::ReadFile(file.Get(), bytes + total, size - total, &read, nullptr))
            return -1;
        if (read == 0)
            break;
        total += read;
    }
    data.SetSize(static_cast<long>(total));
    out = data;
    return static_cast<int>(total);
}

int Ze_CacheMng::LoadFile(const Ze_WString& path, const Ze_WString& characterSetName, Ze_Buffer& out) const {
    out.Empty();
    Ze_Buffer data;
    if (GetFileData(path, data) < 0) {
        if (path.Find(u'.') >= 0)
            return -1;
        Ze_WString withExtension = path;
        withExtension += u".xml";
        const int length = GetFileData(withExtension, out);
        return length > 0 ? length : -1;
    }
    if (path.GetLength() > 1 && path.Find(u".sxml", 1) >= 0) {
        Ze_Buffer script;
        if (!m_scriptPath.IsEmpty())
            GetFileData(CompanionPath(path, m_scriptPath), script);
        WrapFragment(data, script, characterSetName, out);
    } else {
        out = data;
    }
    return static_cast<int>(out.GetLength());
}

int Ze_CacheMng::ReplaceFile(const Ze_WString& path, const Ze_Buffer& bytes) {
    if (path.IsEmpty())
        return -1;
    const long length = bytes.GetLength();
    const std::string_view view(length > 0 ? static_cast<const char*>(bytes) : "", static_cast<std::size_t>(length));
    if (!osl::WriteFileReplacing(path, view))
        return -1;
    return static_cast<int>(length);
}

int Ze_CacheMng::SaveFile(const Ze_WString& path, const Ze_Buffer& buffer, long size) {
    // The whole buffer is written; size is kept for the callers' shape.
    static_cast<void>(size);
    Ze_ThreadMutexLock hold(m_fileLock);
    return ReplaceFile(path, buffer);
}

long Ze_CacheMng::MakeDir(const Ze_WString& directory) {
    if (directory.IsEmpty())
        return -1;
    return Ze_File::MakeDir(directory);
}
