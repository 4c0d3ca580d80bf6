// The charset-name table behind ze_findcodepageA, visible to the tests.
#pragma once

struct Ze_CharsetRow {
    const char* name;  // lower case
    unsigned int codePage;
};

// Sorted by the case-insensitive byte order of ze_stricmpA.
extern const Ze_CharsetRow g_zeCharsetRows[];
extern const int g_zeCharsetRowCount;
