// The names of the cache levels, as groups, forms and replies give them.
#include "ze_cachelevel.h"

#include "ze_string.h"

ZE_CACHELEVEL ZeGetCacheLevel(const char16_t* name) {
    if (name == nullptr)
        return ZE_CACHE_DEFAULT;
    const Ze_WString text(name);
    if (text.CompareNoCase(u"static") == 0)
        return ZE_CACHE_STATIC;
    if (text.CompareNoCase(u"dynamic") == 0)
        return ZE_CACHE_DYNAMIC;
    if (text.CompareNoCase(u"session") == 0)
        return ZE_CACHE_SESSION;
    if (text.CompareNoCase(u"none") == 0)
        return ZE_CACHE_NONE;
    return ZE_CACHE_DEFAULT;
}

int ZeIsCacheLevel(int value) {
    return value >= ZE_CACHE_NONE && value <= ZE_CACHE_DYNAMIC ? 1 : 0;
}
