// Where a form or script URL leads: the mapping GetScript and GetSyncScript
// share, through the current application group when one is used.
#pragma once

#include "ze_cachelevel.h"
#include "ze_string.h"

class Ze_AppGroup;

struct Ze_ScriptTarget {
    Ze_WString scheme;
    Ze_WString url;
    Ze_WString extension;
    Ze_WString groupDirectory;
    Ze_WString name;
    unsigned int codePage = 0;
    // The script sub-group that serves the URL's prefix, or null.
    Ze_AppGroup* subGroup = nullptr;
};

// Maps url against base, through group when it is not null.
Ze_ScriptTarget ZeMapScriptURL(const Ze_AppGroup* group, const Ze_WString& base, const Ze_WString& url);

// The level of a script request: session when forced; else, when the
// adapter uses the cache, the sub-group's level (session without one);
// else none.
ZE_CACHELEVEL ZeScriptCacheLevel(const Ze_ScriptTarget& target, int useCache, int forceSession);
