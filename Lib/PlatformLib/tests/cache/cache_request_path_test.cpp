// The cache file of a request: the same path its reading and writing use,
// a local file's own location, and nothing for no request.
#include <gtest/gtest.h>

#include "ze_cachemng.h"
#include "ze_commparam.h"

namespace {

// Checks that GetCacheFilePath turns a request's fields into the path MakeCacheFilePath would
// give, a file URL for a local file, and an empty path for a null request or a group that leads
// out of the cache. Each row fills a fresh Ze_CommParam, so no field carries over to the next.
struct RequestCase {
    const char* what;
    const char16_t* scheme;
    const char16_t* url;
    const char16_t* name;
    const char16_t* group;
    const char16_t* arguments;
    int hashName;
    int deviceDirectory;
    Ze_WString path;  // empty: none
};

TEST(CacheRequestPath, FollowsTheRequestsNameGroupAndKind) {
    Ze_CacheMng cache;
    cache.SetBaseDir(Ze_WString(u"\\Cache"));
    EXPECT_TRUE(cache.GetCacheFilePath(nullptr).IsEmpty());
    const RequestCase cases[] = {
        {"a form below its group and device", u"http", u"host/app/forms/start.xml", u"forms/start.xml", u"main", u"",
         0, 1, u"\\Cache\\main\\Palm PC2.240x320\\start.xml"},
        {"a dataset by the hash of name and arguments", u"http", u"host/svc", u"svc/list", u"data", u"a=1", 1, 0,
         cache.MakeCacheFilePath(u"svc/list", u"data", u"log", u"a=1", 1, 0)},
        {"a local file is its own copy", u"FILE", u"/demo/first.xml", u"first.xml", u"main", u"", 0, 1,
         u"file:///demo/first.xml"},
        {"a group leading out of the cache", u"http", u"host/a.xml", u"a.xml", u"..", u"", 0, 1, u""},
    };
    for (const RequestCase& c : cases) {
        Ze_CommParam request;
        request.scheme = c.scheme;
        request.url = c.url;
        request.name = c.name;
        request.groupDirectory = c.group;
        // The same extension serves all rows; start.xml has one already and keeps it.
        request.extension = u"log";
        request.arguments = c.arguments;
        request.hashName = c.hashName;
        request.deviceDirectory = c.deviceDirectory;
        const Ze_WString path = cache.GetCacheFilePath(&request);
        EXPECT_EQ(path.Compare(c.path), 0) << c.what << ": " << Ze_AString(path).operator const char*();
    }
    // Two empty paths would compare equal, so this makes sure that the hashed row, whose expected
    // path is computed, really had one.
    EXPECT_FALSE(cases[1].path.IsEmpty());
}

}  // namespace
