// The cache file a request reads and writes, by the same rule as the
// reading and writing themselves; a local file is its own copy.
#include "ze_cachemng.h"
#include "ze_commparam.h"

Ze_WString Ze_CacheMng::GetCacheFilePath(Ze_CommParam* request) const {
    if (request == nullptr)
        return {};
    if (request->scheme.CompareNoCase(u"file") == 0)
        return Ze_WString(u"file://") + request->url;
    return MakeCacheFilePath(request->name, request->groupDirectory, request->extension, request->arguments,
                             request->hashName, request->deviceDirectory);
}
