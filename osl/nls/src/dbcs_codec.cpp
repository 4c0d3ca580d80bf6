// Code pages 932, 936, 949 and 950 from our own tables instead of iconv,
// whose converters for them can fault on outside bytes. Each page's compact
// table is expanded once, at first use, into a decode table indexed by
// lead and trail byte and an encode table indexed by UTF-16 unit.
//
// Bad bytes: a byte that is neither ASCII, a character of its own nor the
// lead byte of a mapped pair becomes U+FFFD. A lead byte whose next byte does
// not complete a mapped pair becomes one U+FFFD; the next byte is taken with
// it when it is 80..FF (a trail byte of the page), and decoded on its own
// when it is ASCII, so text such as 41 A2 E8 42 keeps its 42. A lead byte at
// the end of the input becomes U+FFFD.
//
// Characters the page lacks (and surrogates, a pair counting as one) become
// the default character, "?" unless the caller gives one.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "codecs_internal.h"
#include "dbcs_table_internal.h"

namespace osl::nls_detail {
namespace {

class DbcsMap {
public:
    explicit DbcsMap(const DbcsTableData& data) {
        for (unsigned int b = 0; b < 0x80; ++b)
            codes_[b] = static_cast<std::uint16_t>(b);
        for (unsigned int b = 0x80; b < 0x100; ++b) {
            const char16_t unit = data.singles[b - 0x80];
            singles_[b - 0x80] = unit;
            if (unit != kDbcsLeadByte && unit != kReplacementChar)
                codes_[unit] = static_cast<std::uint16_t>(b);
        }
        for (const DbcsSpan& span : data.spans) {
            for (unsigned int i = 0; i < span.count; ++i) {
                const unsigned int code = span.first + i;
                const char16_t unit = data.values[span.offset + i];
                pairs_[PairIndex(code >> 8, code & 0xFF)] = unit;
                if (!std::binary_search(data.decodeOnly.begin(), data.decodeOnly.end(), code))
                    codes_[unit] = static_cast<std::uint16_t>(code);
            }
        }
    }

    bool IsLead(unsigned char b) const { return b >= 0x80 && singles_[b - 0x80] == kDbcsLeadByte; }
    // The character of byte b >= 0x80 alone (U+FFFD when none).
    char16_t Single(unsigned char b) const { return singles_[b - 0x80]; }
    // The character of a pair; 0 when the pair maps to none.
    char16_t Pair(unsigned char lead, unsigned char trail) const { return pairs_[PairIndex(lead, trail)]; }
    // The code of a unit: below 0x100 one byte, else two; 0 when none.
    std::uint16_t Code(char16_t unit) const { return codes_[unit]; }
    // A code the unit is written as, for a unit the page lacks.
    void AddOneWay(char16_t unit, std::uint16_t code) {
        if (codes_[unit] == 0)
            codes_[unit] = code;
    }

private:
    static std::size_t PairIndex(unsigned int lead, unsigned int trail) { return (lead - 0x80) << 8 | trail; }

    std::array<char16_t, 0x80> singles_{};
    std::array<char16_t, 0x80 * 0x100> pairs_{};
    std::array<std::uint16_t, 0x10000> codes_{};
};

// Characters that 932 writes one way only (the page has no character of
// their own, and a near one is written instead), as text has always been
// encoded; the bytes decode to the page's own characters.
struct OneWayCode {
    char16_t unit;
    std::uint16_t code;
};
constexpr OneWayCode kCp932OneWay[] = {
    {u'\u00A2', 0x8191}, {u'\u00A3', 0x8192}, {u'\u00A5', 0x5C},   {u'\u00AC', 0x81CA}, {u'\u2014', 0x815C},
    {u'\u2016', 0x8161}, {u'\u203E', 0x7E},   {u'\u2212', 0x817C}, {u'\u301C', 0x8160},
};

// The expanded table of a page; null for other pages. Built once, then only read.
const DbcsMap* MapFor(UINT codePage) {
    auto expand = [](const DbcsTableData& data) {
        return std::make_unique<const DbcsMap>(data);
    };
    switch (codePage) {
    case 932: {
        static const std::unique_ptr<const DbcsMap> map = [&] {
            auto m = std::make_unique<DbcsMap>(kCp932Table);
            for (const OneWayCode& oneWay : kCp932OneWay)
                m->AddOneWay(oneWay.unit, oneWay.code);
            return std::unique_ptr<const DbcsMap>(std::move(m));
        }();
        return map.get();
    }
    case 936: {
        static const std::unique_ptr<const DbcsMap> map = expand(kCp936Table);
        return map.get();
    }
    case 949: {
        static const std::unique_ptr<const DbcsMap> map = expand(kCp949Table);
        return map.get();
    }
    case 950: {
        static const std::unique_ptr<const DbcsMap> map = expand(kCp950Table);
        return map.get();
    }
    default: return nullptr;
    }
}

}  // namespace

bool DbcsDecode(UINT codePage, const char* src, std::size_t len, Utf16Sink& out) {
    const DbcsMap* map = MapFor(codePage);
    if (map == nullptr)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(src);
    std::size_t i = 0;
    while (i < len && !out.Overflow()) {
        const unsigned char b = bytes[i++];
        if (b < 0x80) {
            out.Put(static_cast<char16_t>(b));
        } else if (!map->IsLead(b)) {
            out.Put(map->Single(b));
        } else if (i == len) {
            out.Put(kReplacementChar);
        } else if (const char16_t unit = map->Pair(b, bytes[i]); unit != 0) {
            out.Put(unit);
            ++i;
        } else {
            out.Put(kReplacementChar);
            if (bytes[i] >= 0x80)
                ++i;
        }
    }
    return true;
}

bool DbcsEncode(UINT codePage, const char16_t* src, std::size_t len, ByteSink& out, EncodeOptions& options) {
    const DbcsMap* map = MapFor(codePage);
    if (map == nullptr)
        return false;
    for (std::size_t i = 0; i < len && !out.Overflow(); ++i) {
        const std::uint16_t code = map->Code(src[i]);
        if (code != 0 || src[i] == 0) {
            if (code > 0xFF)
                out.Put(static_cast<char>(code >> 8));
            out.Put(static_cast<char>(code & 0xFF));
            continue;
        }
        PutReplacement(src, len, i, out, options);
    }
    return true;
}

}  // namespace osl::nls_detail
