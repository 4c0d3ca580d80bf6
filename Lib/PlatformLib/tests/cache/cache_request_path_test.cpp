// The cache file of a request: the same path its reading and writing use,
// a local file's own location, and nothing for no request.
#include <gtest/gtest.h>

#include "ze_cachemng.h"
#include "ze_commparam.h"

namespace {

TEST(CacheRequestPath, FollowsTheRequestsNameGroupAndKind) {
    Ze_CacheMng cache;
    cache.SetBaseDir(Ze_WString(u"\\Cache"));
    EXPECT_TRUE(cache.GetCacheFilePath(nullptr).IsEmpty());

    Ze_CommParam form;
    form.scheme = u"http";
    form.url = u"host/app/forms/start.xml";
    form.name = u"forms/start.xml";
    form.groupDirectory = u"main";
    form.extension = u"xml";
    EXPECT_EQ(cache.GetCacheFilePath(&form).Compare(u"\\Cache\\main\\Palm PC2.240x320\\start.xml"), 0);

    Ze_CommParam dataset;
    dataset.scheme = u"http";
    dataset.name = u"svc/list";
    dataset.arguments = u"a=1";
    dataset.groupDirectory = u"data";
    dataset.extension = u"log";
    dataset.hashName = 1;
    dataset.deviceDirectory = 0;
    EXPECT_EQ(cache.GetCacheFilePath(&dataset).Compare(cache.MakeCacheFilePath(u"svc/list", u"data", u"log", u"a=1", 1, 0)),
              0);
    EXPECT_EQ(cache.GetCacheFilePath(&dataset).Find(u"\\Cache\\data\\", 0), 0);

    Ze_CommParam local;
    local.scheme = u"FILE";
    local.url = u"/demo/first.xml";
    local.name = u"first.xml";
    EXPECT_EQ(cache.GetCacheFilePath(&local).Compare(u"file:///demo/first.xml"), 0);

    // A name that would lead out of the cache directory has no path.
    form.groupDirectory = u"..";
    EXPECT_TRUE(cache.GetCacheFilePath(&form).IsEmpty());
}

}  // namespace
