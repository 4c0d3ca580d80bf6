// Charset names and the code pages they stand for, the reverse table, the
// reduction to supported code pages and the lead bytes of double-byte pages.
#include "charset_table.h"

#include <iterator>

#include "ze_codepage.h"
#include "ze_text.h"

// Translates charset names to code page numbers, numbers back to one name, and numbers to a
// reduced set of pages, and tells which bytes start a double-byte character. A name is found by
// halving over a sorted table, a UTF-16 name being narrowed to bytes first; the tables keyed by
// number are short and scanned from the front. A miss gives a default that differs by lookup: 0
// for a name, "ASCII" for a number, 1252 for a reduction, null for lead bytes. The tables are
// constant; only the lead-byte test reads changing state, the process code page.
const Ze_CharsetRow g_zeCharsetRows[] = {
    {"ansi_x3.4-1986", 1252},
    {"arabic", 28596},
    {"ascii", 1252},
    {"asmo-708", 28596},
    {"big5", 950},
    {"chiness", 936},
    {"cn-gb", 936},
    {"cp1250", 1250},
    {"cp1251", 1251},
    {"cp1252", 1252},
    {"cp1253", 1253},
    {"cp1254", 1254},
    {"cp1255", 1255},
    {"cp1256", 1256},
    {"cp1257", 1257},
    {"cp1258", 1258},
    {"cp367", 1252},
    {"cp720", 720},
    {"cp819", 1252},
    {"cp850", 850},
    {"cp852", 852},
    {"cp862", 862},
    {"cp866", 866},
    {"cp874", 874},
    {"cp932", 932},
    {"cp949", 949},
    {"cyrillic", 28595},
    {"dos-720", 720},
    {"dos-862", 862},
    {"dos-874", 874},
    {"ecma-114", 28596},
    {"ecma-118", 28597},
    {"elot_928", 28597},
    {"euc-jp", 51932},
    {"euc-kr", 949},
    {"euc_jp", 932},
    {"euc_kr", 949},
    {"eucjp", 51932},
    {"euckr", 949},
    {"euctw", 874},
    {"gb2312", 936},
    {"gb_2312-80", 936},
    {"gbk", 936},
    {"greek", 28597},
    {"greek8", 28597},
    {"hebrew", 28598},
    {"hz-gb-2312", 52936},
    {"ibm367", 1252},
    {"ibm819", 1252},
    {"ibm850", 850},
    {"ibm852", 852},
    {"ibm866", 866},
    {"iso-2022-cn", 936},
    {"iso-2022-jp", 50220},
    {"iso-2022-kr", 50225},
    {"iso-8859-1", 1252},
    {"iso-8859-11", 874},
    {"iso-8859-2", 28592},
    {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},
    {"iso-8859-5", 28595},
    {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},
    {"iso-8859-8", 28598},
    {"iso-8859-8-i", 38598},
    {"iso-8859-9", 1254},
    {"iso-ir-100", 1252},
    {"iso-ir-101", 28592},
    {"iso-ir-109", 28593},
    {"iso-ir-110", 28594},
    {"iso-ir-111", 28594},
    {"iso-ir-126", 28597},
    {"iso-ir-127", 28596},
    {"iso-ir-138", 28598},
    {"iso-ir-144", 28595},
    {"iso-ir-148", 1254},
    {"iso-ir-149", 949},
    {"iso-ir-159", 932},
    {"iso-ir-58", 936},
    {"iso-ir-6", 1252},
    {"iso2022jp", 932},
    {"iso2022kr", 949},
    {"iso646-us", 1252},
    {"iso8859-1", 1252},
    {"iso8859-2", 28592},
    {"iso8859-3", 28593},
    {"iso8859-4", 28594},
    {"iso8859-5", 28595},
    {"iso8859-6", 28596},
    {"iso8859-7", 28597},
    {"iso8859-8", 28598},
    {"iso8859-9", 1254},
    {"iso8859_1", 1252},
    {"iso8859_2", 28592},
    {"iso8859_3", 28593},
    {"iso8859_4", 28594},
    {"iso8859_5", 28595},
    {"iso8859_6", 28596},
    {"iso8859_7", 28597},
    {"iso8859_8", 28598},
    {"iso8859_9", 1254},
    {"iso_646.irv:1991", 1252},
    {"iso_8859-1", 1252},
    {"iso_8859-2", 28592},
    {"iso_8859-3", 28593},
    {"iso_8859-4", 28594},
    {"iso_8859-5", 28595},
    {"iso_8859-6", 28596},
    {"iso_8859-7", 28597},
    {"iso_8859-8", 28598},
    {"iso_8859-9", 1254},
    {"koi", 20866},
    {"koi8-r", 20866},
    {"koi8-ru", 21866},
    {"koi8-u", 21866},
    {"koi8r", 20866},
    {"koi8u", 21866},
    {"korean", 949},
    {"ks_c_5601", 949},
    {"ks_c_5601-1987", 949},
    {"ks_c_5601-1989", 949},
    {"ksc5601", 949},
    {"ksc_5601", 949},
    {"l1", 1252},
    {"l2", 28592},
    {"l3", 28593},
    {"l4", 28594},
    {"l5", 1254},
    {"latin1", 1252},
    {"latin2", 28592},
    {"latin3", 28593},
    {"latin4", 28594},
    {"latin5", 1254},
    {"logical", 1255},
    {"ms932", 932},
    {"ms_kanji", 932},
    {"shift-jis", 932},
    {"shift_jis", 932},
    {"sjis", 932},
    {"tis-620", 874},
    {"tis620", 874},
    {"unicode", 1200},
    {"us", 1252},
    {"us-ascii", 1252},
    {"utf-16", 1200},
    {"utf-8", 65001},
    {"utf16", 1200},
    {"utf8", 65001},
    {"utf_16", 1200},
    {"utf_8", 65001},
    {"visual", 28598},
    {"windows-1250", 1250},
    {"windows-1251", 1251},
    {"windows-1252", 1252},
    {"windows-1253", 1253},
    {"windows-1254", 1254},
    {"windows-1255", 1255},
    {"windows-1256", 1256},
    {"windows-1257", 1257},
    {"windows-1258", 1258},
    {"windows-31j", 932},
    {"windows-874", 874},
    {"x0201", 932},
    {"x0208", 932},
    {"x0212", 932},
};
// Taken from the array, so a new row needs no change here. It must go in at its sorted place,
// though, or the halving search can miss it and its neighbours: '-' sorts before digits, digits
// before '_', '_' before letters, as in gb2312, gb_2312-80, gbk.
const int g_zeCharsetRowCount = static_cast<int>(std::size(g_zeCharsetRows));

namespace {

struct ReverseRow {
    unsigned int codePage;
    const char* name;
};

// One name for each page, while the forward table may have several: sjis, ms932 and shift-jis all
// give 932.
constexpr ReverseRow kReverseRows[] = {
    {51932, "euc-jp"},    {949, "euc-kr"},    {50220, "iso-2022-jp-2"}, {50225, "iso-2022-kr"},
    {1252, "iso-8859-1"}, {932, "shift-jis"}, {65001, "utf-8"},
};

struct Reduction {
    unsigned int codePage;
    unsigned int active;
};

// Pages that map to themselves need their row too, since a page without one becomes 1252. Each
// result maps to itself again, so reducing twice changes nothing: 28592 gives 1250, and 1250 stays
// 1250.
constexpr Reduction kReductions[] = {
    {708, 1256},   {720, 1256},   {862, 1256},   {1256, 1256},   {28596, 1256}, {852, 852},    {866, 866},
    {874, 874},    {932, 932},    {50220, 932},  {51932, 932},   {936, 936},    {52936, 936},  {949, 949},
    {50225, 949},  {950, 950},    {1200, 65001}, {65001, 65001}, {1250, 1250},  {28592, 1250}, {1251, 1251},
    {20866, 1251}, {21866, 1251}, {28595, 1251}, {1253, 1253},   {28597, 1253}, {1254, 1254},  {28593, 1254},
    {1255, 1255},  {28598, 1255}, {38598, 1255}, {1257, 1257},   {28594, 1257}, {1258, 1258},
};

// Both ends of a range belong to it. The count keeps the {0, 0} filler from being read, which
// would otherwise make byte 0 a lead byte. In 932 the gap 0xA0 to 0xDF holds single-byte
// characters.
constexpr Ze_LeadByteRanges kLeadBytes[] = {
    {932, 2, {{0x81, 0x9F}, {0xE0, 0xFC}}},
    {936, 1, {{0x81, 0xFE}, {0, 0}}},
    {949, 1, {{0x81, 0xFE}, {0, 0}}},
    {950, 1, {{0x81, 0xFE}, {0, 0}}},
};

}  // namespace

// Returns 0 for an unknown, null or empty name. Hyphen and underscore spellings are different
// names and need rows of their own.
unsigned int ze_findcodepageA(const char* name) {
    if (name == nullptr || *name == '\0')
        return 0;
    // Halving over the sorted rows; when lo and hi are neighbours both are tried.
    int lo = 0;
    int hi = g_zeCharsetRowCount - 1;
    // A matching row, if there is one, stays within lo..hi with both ends included.
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        // With neighbours, mid falls back to lo and the range could not shrink any more, so this
        // step has to end the loop: for lo 4 and hi 5, mid is 4.
        if (mid == lo) {
            if (ze_stricmpA(g_zeCharsetRows[lo].name, name) == 0)
                return g_zeCharsetRows[lo].codePage;
            if (ze_stricmpA(g_zeCharsetRows[hi].name, name) == 0)
                return g_zeCharsetRows[hi].codePage;
            return 0;
        }
        // Negative when the row sorts before the name, so the match can only lie further up.
        int order = ze_stricmpA(g_zeCharsetRows[mid].name, name);
        if (order == 0)
            return g_zeCharsetRows[mid].codePage;
        if (order < 0) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return 0;
}

// A null name counts as empty and gives 0. Cutting at 32 cannot create a false match, because the
// longest name in the table has 16 characters.
unsigned int ze_findcodepageW(const char16_t* name) {
    // Only the first 32 units count; each keeps its low byte.
    constexpr int kMaxUnits = 32;
    // One byte more than the limit, for the terminator.
    char narrow[kMaxUnits + 1];
    ze_wide2ascii(narrow, name, kMaxUnits);
    return ze_findcodepageA(narrow);
}

// The result is a string constant that the caller must not free. Code page 0 is not replaced by
// the process code page here and gives "ASCII".
const char* ze_findcharset(unsigned int cp) {
    for (const ReverseRow& row : kReverseRows) {
        if (row.codePage == cp)
            return row.name;
    }
    return "ASCII";
}

// Code page 0 is not resolved here either and gives 1252, as does 1252 itself, which has no row.
unsigned int ze_activecodepage(unsigned int cp) {
    for (const Reduction& r : kReductions) {
        if (r.codePage == cp)
            return r.active;
    }
    return 1252;
}

// Null means the page has no entry, as for 65001. The row lives as long as the program.
const Ze_LeadByteRanges* ze_leadbyteranges(unsigned int cp) {
    for (const Ze_LeadByteRanges& row : kLeadBytes) {
        if (row.codePage == cp)
            return &row;
    }
    return nullptr;
}

// Looks at the byte alone, so the answer holds only for a byte at the start of a character; a
// trail byte can have a lead byte's value. A caller has to walk the text from its start. In 932,
// 0x83 gives 1 and 0xB1 gives 0.
int ze_isleadbyte(unsigned int cp, unsigned char b) {
    const Ze_LeadByteRanges* row = ze_leadbyteranges(cp == 0 ? ZeGetLocaleCP() : cp);
    if (row == nullptr)
        return 0;
    for (int i = 0; i < row->count; ++i) {
        if (b >= row->ranges[i][0] && b <= row->ranges[i][1])
            return 1;
    }
    return 0;
}
