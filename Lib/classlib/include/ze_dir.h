// Ze_Dir: static directory operations and listing.
#pragma once

#include "ze_strlist.h"

class Ze_Dir {
public:
    virtual ~Ze_Dir() = default;

    // 1 when the path exists and is a directory, else 0.
    static int IsDir(const char16_t* path);
    static int IsExist(const char16_t* path);
    // 0 when the directory exists afterwards (made now or before), else 1.
    static int MakeDir(const char16_t* path);
    // 0 when removed, else 1.
    static int DelDir(const char16_t* path);
    // Not supported: 1.
    static int MoveDir(const char16_t* from, const char16_t* to);
    // Appends to list the names in dir matching "*." followed by ext ("*"
    // for a null ext), directories included, "." and ".." left out. The
    // list's count, or -1 when the search finds nothing or fails.
    static int GetList(const char16_t* dir, Ze_WStrList& list, const char16_t* ext);
};
