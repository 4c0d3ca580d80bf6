// Cache levels of a request and the mapping from their names. Kept apart
// from the cache manager so that request records, groups and forms can name
// a level without pulling in the file operations.
#pragma once

// How a request uses its cache file: whether it is read before a transfer
// and written after a delivery. The values are stored in the cache file
// header, so they never change.
enum ZE_CACHELEVEL {
    ZE_CACHE_NONE = 0,     // never read; not written in real mode
    ZE_CACHE_DEFAULT = 1,  // read for its validators; the server is always asked
    ZE_CACHE_STATIC = 2,   // a cached body is used without asking the server
    ZE_CACHE_SESSION = 3,  // a body fetched during this run is used as it is
    ZE_CACHE_DYNAMIC = 4,  // read for its validators; the server is always asked
};

// The level a name stands for, without regard to letter case: "static",
// "dynamic", "session", "none"; any other text (null and empty too) is
// ZE_CACHE_DEFAULT.
ZE_CACHELEVEL ZeGetCacheLevel(const char16_t* name);

// 1 for a value that names a level (0 to 4), else 0.
int ZeIsCacheLevel(int value);
