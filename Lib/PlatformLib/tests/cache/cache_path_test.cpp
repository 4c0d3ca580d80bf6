// Where cache files lie: plain and hashed names, the group and device
// directories, and names from outside that would lead out of the cache
// directory.
#include <gtest/gtest.h>

#include "cache/cache_fixture.h"
#include "ze_cachemng.h"

namespace {

// Checks how MakeCacheFilePath and MakeCacheDirectory join the base directory, group, device
// directory and file name, and that they answer an empty path when a piece would lead out of the
// cache directory. Most of the tests use a bare manager and compare strings. The last one goes
// through the fixture's device root instead: it hands such names to writing, reading and deleting,
// then looks at a file outside the cache to see that it was left alone.
struct PathCase {
    const char* what;
    const char16_t* name;
    const char16_t* group;
    const char16_t* extension;
    const char16_t* arguments;
    int hashName;
    int deviceDirectory;
    const char16_t* path;  // empty: refused
};

// Builds the expected path with the manager's own MakeHashString, so a test using it checks the
// directory, the hashed key and the extension, not the digest itself. The directory must end with
// its backslash, as none is added here.
Ze_WString HashedPath(const char16_t* directory, const char16_t* key, const char16_t* extension) {
    Ze_WString path(directory);
    path += Ze_CacheMng::MakeHashString(Ze_WString(key));
    path += u'.';
    path += extension;
    return path;
}

TEST(CachePath, PlainNamesBelowGroupAndDevice) {
    Ze_CacheMng cache;
    cache.SetBaseDir(Ze_WString(u"\\Cache"));
    // The device directory in these paths is what a manager gives before any SetDeviceInfo. In the
    // query case the last value, 7, becomes the name and, having no dot, takes the extension:
    // 7.xml. An extension is checked even for a hashed name, since it is joined to the path
    // unhashed.
    const PathCase cases[] = {
        {"a path keeps its last name", u"forms/start.xml", u"main", u"xml", u"", 0, 1,
         u"\\Cache\\main\\Palm PC2.240x320\\start.xml"},
        {"a name without a dot takes the extension", u"form1", u"main", u"log", u"", 0, 1,
         u"\\Cache\\main\\Palm PC2.240x320\\form1.log"},
        {"a query's last value is the name", u"http://host/app/get.jsp?a=1&b=7", u"main", u"xml", u"", 0, 0,
         u"\\Cache\\main\\7.xml"},
        {"no group: the cache directory itself", u"start.xml", u"", u"xml", u"", 0, 1, u"\\Cache\\start.xml"},
        {"a group ending in a non-letter stays a directory", u"a.xml", u"grp_", u"xml", u"", 0, 0,
         u"\\Cache\\grp_\\a.xml"},
        {"a group of '..'", u"a.xml", u"..", u"xml", u"", 0, 0, u""},
        {"a group with a separator", u"a.xml", u"a\\..\\..", u"xml", u"", 0, 0, u""},
        {"a group with a slash", u"a.xml", u"/etc", u"xml", u"", 0, 0, u""},
        {"a name of '..'", u"..", u"main", u"xml", u"", 0, 0, u""},
        {"a path ending in '..'", u"x/..", u"main", u"xml", u"", 0, 0, u""},
        {"an extension with separators", u"f", u"main", u"/../../etc", u"", 0, 0, u""},
        {"a hashed name with an extension with separators", u"f", u"main", u"x\\..", u"", 1, 0, u""},
        {"a control character", u"a\nb.xml", u"main", u"xml", u"", 0, 0, u""},
    };
    for (const PathCase& c : cases) {
        const Ze_WString path =
            cache.MakeCacheFilePath(Ze_WString(c.name), Ze_WString(c.group), Ze_WString(c.extension),
                                    Ze_WString(c.arguments), c.hashName, c.deviceDirectory);
        // An empty expected path stands for a refusal, so the same comparison serves both kinds of
        // row.
        EXPECT_EQ(path.Compare(c.path), 0) << c.what << ": " << Ze_AString(path).operator const char*();
    }
}

TEST(CachePath, HashedNamesOfNameAndArguments) {
    Ze_CacheMng cache;
    cache.SetBaseDir(Ze_WString(u"\\Cache"));
    const Ze_WString path = cache.MakeCacheFilePath(Ze_WString(u"svc/list"), Ze_WString(u"data"), Ze_WString(u"dat"),
                                                    Ze_WString(u"a=1"), 1, 0);
    // The key is the whole name, with its directory part, followed directly by the arguments:
    // "svc/list" and "a=1" make "svc/lista=1".
    EXPECT_EQ(path.Compare(HashedPath(u"\\Cache\\data\\", u"svc/lista=1", u"dat")), 0);
}

TEST(CachePath, DeviceDirectoryNeedsBothDeviceAndSize) {
    Ze_CacheMng cache;
    cache.SetBaseDir(Ze_WString(u"\\Cache"));
    cache.SetDeviceInfo(Ze_WString(u"Phone"), Ze_WString(u"480x800"));
    EXPECT_EQ(cache.MakeCacheDirectory(Ze_WString(u"main"), 1).Compare(u"\\Cache\\main\\Phone.480x800"), 0);
    cache.SetDeviceInfo(Ze_WString(), Ze_WString(u"480x800"));
    EXPECT_EQ(cache.MakeCacheDirectory(Ze_WString(u"main"), 1).Compare(u"\\Cache\\main"), 0);
    // With an empty size no device directory is added, so the ".." does not get into the path and
    // the group's directory is still the answer.
    cache.SetDeviceInfo(Ze_WString(u".."), Ze_WString(u""));
    EXPECT_EQ(cache.MakeCacheDirectory(Ze_WString(u"main"), 1).Compare(u"\\Cache\\main"), 0);
    cache.SetDeviceInfo(Ze_WString(u"a/"), Ze_WString(u"b"));
    // Here both parts are set and the separator would enter the path, so the answer is empty
    // rather than the group's directory.
    EXPECT_TRUE(cache.MakeCacheDirectory(Ze_WString(u"main"), 1).IsEmpty());
}

TEST(CachePath, NoCacheDirectoryNoPath) {
    Ze_CacheMng cache;
    EXPECT_TRUE(
        cache.MakeCacheFilePath(Ze_WString(u"a.xml"), Ze_WString(u"main"), Ze_WString(u"xml"), Ze_WString(), 0, 1)
            .IsEmpty());
}

class CachePathFiles : public CacheFixture {};

TEST_F(CachePathFiles, RefusedPathsWriteReadAndDeleteNothing) {
    // The file lies in the device root, beside the cache directory, which is where a group of ".."
    // would lead.
    Put("secret.xml", "outside the cache");
    const Ze_Buffer body = Bytes(std::string(100, 'r'));
    EXPECT_EQ(cache_.WriteCacheFile(Ze_WString(u"x/../../secret.xml"), Ze_WString(u".."), Ze_WString(u"xml"),
                                    Ze_WString(), body, 0, 0, ZE_CACHE_STATIC, Ze_WString(), 0, Ze_WString(), 1),
              -1);
    EXPECT_EQ(cache_.WriteCacheFile(Ze_WString(u"secret.xml"), Ze_WString(u".."), Ze_WString(u"xml"), Ze_WString(),
                                    body, 0, 0, ZE_CACHE_STATIC, Ze_WString(), 0, Ze_WString(), 1),
              -1);
    Ze_Buffer read;
    Ze_WString eTag, date;
    ZE_CACHELEVEL level = ZE_CACHE_STATIC;
    int session = 0;
    // The extra arguments are outputs; a refused read answers a negative value and leaves the
    // buffer empty.
    EXPECT_LT(cache_.ReadCacheFile(Ze_WString(u"secret.xml"), Ze_WString(u"utf-8"), Ze_WString(u".."),
                                   Ze_WString(u"xml"), Ze_WString(), read, date, 0, 0, level, eTag, session),
              0);
    EXPECT_EQ(read.GetLength(), 0);
    EXPECT_EQ(
        cache_.DeleteCacheFile(Ze_WString(u"secret.xml"), Ze_WString(u".."), Ze_WString(u"xml"), Ze_WString(), 0, 0),
        0);
    // Unchanged content shows at once that neither write replaced the file and that the delete did
    // not remove it.
    EXPECT_EQ(Get("secret.xml"), "outside the cache");
}

}  // namespace
