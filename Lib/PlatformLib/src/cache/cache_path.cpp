// Where a request's cache file lies: the cache directory, the group
// directory, the device sub-directory and the file name, joined with the
// helper block's URL joiner. Group prefixes, request names and extensions
// come from outside (definitions, URLs), so each component must be a plain
// name: no separator, not "." or "..", no control character. A path with
// any other component is refused, so nothing is ever read, written or
// deleted outside the cache directory.
#include "cache/cache_key.h"
#include "request/text_join.h"
#include "ze_cachemng.h"
#include "ze_helper_block.h"

namespace {

bool IsPlainName(const Ze_WString& component) {
    const int length = component.GetLength();
    if (length == 0 || component.Compare(u".") == 0 || component.Compare(u"..") == 0)
        return false;
    for (int i = 0; i < length; ++i) {
        const char16_t unit = component.GetAt(i);
        if (unit < 0x20 || unit == u'\\' || unit == u'/')
            return false;
    }
    return true;
}

bool EndsWithSeparator(const Ze_WString& path) {
    const int length = path.GetLength();
    return length > 0 && (path.GetAt(length - 1) == u'\\' || path.GetAt(length - 1) == u'/');
}

// directory + '\' + name. The joiner adds a separator only after a letter
// or digit, so one is put in front of every component here: a directory
// ending in '_' or '.' would otherwise run into the name.
Ze_WString Join(const Ze_WString& directory, const Ze_WString& name) {
    Ze_WString base = directory;
    if (!base.IsEmpty() && !EndsWithSeparator(base))
        base += u'\\';
    Ze_WString scheme;
    Ze_WString path;
    ZeSplitURL(scheme, path, base, name);
    return path;
}

// The file name within a request name: after its last '\', '/', '=', '&' or '?'
// when it holds a path separator, else the whole name.
Ze_WString PlainFileName(const Ze_WString& name) {
    if (name.Find(u'/') < 0 && name.Find(u'\\') < 0)
        return name;
    Ze_WString directory;
    Ze_WString fileName;
    int kind = 0;
    if (ZeSplitPath(name, directory, fileName, kind) == 0)
        return name;
    return fileName;
}

}  // namespace

void Ze_CacheMng::SetDeviceInfo(const Ze_WString& device, const Ze_WString& resolution) {
    m_device = device;
    m_resolution = resolution;
    m_agent = ZeJoinText(u"Aldervane 1.0;", device, u";", resolution);
}

Ze_WString Ze_CacheMng::MakeCacheDirectory(const Ze_WString& groupDirectory, int deviceDirectory) const {
    if (groupDirectory.IsEmpty())
        return m_cacheDir;
    if (!IsPlainName(groupDirectory))
        return Ze_WString();
    Ze_WString directory = Join(m_cacheDir, groupDirectory);
    if (deviceDirectory && !m_device.IsEmpty() && !m_resolution.IsEmpty()) {
        Ze_WString device = m_device;
        device += u'.';
        device += m_resolution;
        if (!IsPlainName(device))
            return Ze_WString();
        directory = Join(directory, device);
    }
    return directory;
}

Ze_WString Ze_CacheMng::MakeCacheFilePath(const Ze_WString& name, const Ze_WString& groupDirectory,
                                          const Ze_WString& extension, const Ze_WString& arguments, int hashName,
                                          int deviceDirectory) const {
    if (m_cacheDir.IsEmpty())
        return Ze_WString();
    const Ze_WString directory = MakeCacheDirectory(groupDirectory, deviceDirectory);
    if (directory.IsEmpty())
        return Ze_WString();
    Ze_WString fileName;
    if (hashName) {
        fileName = MakeHashString(ze_cache::RequestKey(name, arguments));
        fileName += u'.';
        fileName += extension;
    } else {
        fileName = PlainFileName(name);
        if (fileName.Find(u'.') < 0) {
            fileName += u'.';
            fileName += extension;
        }
    }
    if (!IsPlainName(fileName))
        return Ze_WString();
    return Join(directory, fileName);
}
