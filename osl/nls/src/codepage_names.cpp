// Code page numbers and the iconv names that serve them.
#include <algorithm>
#include <iterator>

#include "codecs_internal.h"

namespace osl::nls_detail {
namespace {

struct IconvRow {
    UINT codePage;
    const char* name;
};

// Sorted by code page. 720, 932, 936, 949, 950 and 52936 (HZ) are served by
// our own code; 20936 (GB2312 in EUC form) carries the double-byte part of HZ.
constexpr IconvRow kIconvRows[] = {
    {708, "ASMO-708"},     {850, "CP850"},        {852, "CP852"},        {862, "CP862"},         {866, "CP866"},
    {874, "CP874"},        {1200, "UTF-16LE"},    {1250, "CP1250"},      {1251, "CP1251"},       {1252, "CP1252"},
    {1253, "CP1253"},      {1254, "CP1254"},      {1255, "CP1255"},      {1256, "CP1256"},       {1257, "CP1257"},
    {1258, "CP1258"},      {20866, "KOI8-R"},     {20936, "EUC-CN"},     {21866, "KOI8-U"},      {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"}, {28593, "ISO-8859-3"}, {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"},  {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"}, {28598, "ISO-8859-8"}, {38598, "ISO-8859-8"}, {50220, "ISO-2022-JP"}, {50225, "ISO-2022-KR"},
    {51932, "EUC-JP"},     {65001, "UTF-8"},
};

static_assert(std::is_sorted(std::begin(kIconvRows), std::end(kIconvRows),
                             [](const IconvRow& a, const IconvRow& b) { return a.codePage < b.codePage; }));

}  // namespace

const char* IconvName(UINT codePage) {
    auto row = std::lower_bound(std::begin(kIconvRows), std::end(kIconvRows), codePage,
                                [](const IconvRow& r, UINT cp) { return r.codePage < cp; });
    if (row == std::end(kIconvRows) || row->codePage != codePage)
        return nullptr;
    return row->name;
}

}  // namespace osl::nls_detail
