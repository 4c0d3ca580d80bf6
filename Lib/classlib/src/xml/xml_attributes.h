// Splitting the attribute text of a tag into id and value pairs, shared by
// the XML and HTML documents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ze_namedstr.h"

namespace ze_xml {

// Shares one string per distinct name during a load: documents repeat the
// same tag names and attribute ids many times. Names are looked up by
// pointer and length and copied when first seen, so the text they come from
// may move on between calls.
class NameCache {
public:
    NameCache();
    const Ze_WString& Get(const char16_t* name, int len);

private:
    struct Entry {
        const char16_t* key = nullptr;  // the kept name's units
        int len = -1;                   // -1: a free slot
        std::uint32_t hash = 0;
        Ze_WString name;
    };
    // The slot that holds the key, or the free slot where it belongs.
    Entry& Find(const char16_t* key, int len, std::uint32_t hash);
    void Grow();

    // Open addressing over a power-of-two table, kept at most half full.
    std::vector<Entry> m_slots;
    std::size_t m_used = 0;
};

// Takes long attribute values to set them later without a copy.
class ValueKeeper {
public:
    ValueKeeper() = default;
    ValueKeeper(const ValueKeeper&) = default;
    ValueKeeper& operator=(const ValueKeeper&) = default;
    virtual ~ValueKeeper() = default;
    // The undecoded value (len characters at value) of the pair at index of
    // attrs: true when it will set the decoded value itself; false leaves
    // the value to be stored now.
    virtual bool Keep(const char16_t* value, int len, Ze_NamedStrList& attrs, int index) = 0;
};

// Appends to attrs the attributes of the len characters at text (stopping
// early at a 0): tokens are cut at white space outside quotes; "id=value",
// "id = value", "id= value" and "id =value" each give one pair, a lone id an
// empty value. Ids and values are XML-decoded.
// With a cache, ids without references are shared through it; with a
// keeper, values of at least kKeptValueUnits characters that need no brace
// trimming are offered to it.
void ParseAttributes(const char16_t* text, int len, Ze_NamedStrList& attrs, NameCache* names = nullptr,
                     ValueKeeper* keeper = nullptr);
inline constexpr int kKeptValueUnits = 32 * 1024;

}  // namespace ze_xml
