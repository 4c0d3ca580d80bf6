// Feeds arbitrary text through the text helpers and the string operations
// that read it: the input is taken as 8-bit text and as UTF-16 units; its
// first byte picks the escape flag, and a split byte divides it into a text
// and a needle.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ze_pool.h"
#include "ze_string.h"
#include "ze_text.h"

namespace {

// Longer inputs are skipped at entry, before any helper runs.
constexpr std::size_t kMaxInput = 4096;
// Caps the searches per text: without it, 4096 openers in a row would start 4096 searches.
constexpr int kMaxBracePositions = 64;

template <class C>
bool IsOpener(C c) {
    return c == C('(') || c == C('[') || c == C('{') || c == C('"') || c == C('\'');
}

// Runs the search from each opener, up to the cap. The answer must be -1 or the index of a nonzero
// character after the opener and within the text; the range tests come first so that text[close]
// is read only in bounds.
template <class C, class FindBrace>
void MatchBrackets(const C* text, int len, FindBrace findBrace) {
    int tried = 0;
    for (int pos = 0; pos < len && tried < kMaxBracePositions; ++pos) {
        if (!IsOpener(text[pos]))
            continue;
        ++tried;
        const int close = findBrace(text, pos);
        if (close != -1 && (close <= pos || close >= len || !text[close]))
            std::abort();
    }
}

void Narrow(const std::string& text, const std::string& needle, int esc) {
    const char* t = text.c_str();
    const int len = static_cast<int>(text.size());
    MatchBrackets(t, len, ze_findbraceA);

    // The helpers edit the buffer in place, so each one starts from a fresh copy of the text.
    std::string work = text;
    ze_trimbraceA(work.data(), esc);
    work = text;
    ze_packstrA(work.data(), needle.c_str());
    ze_countstrA(t, needle.c_str());
    ze_stristrA(t, needle.c_str());
    ze_strspnA(t, needle.c_str());
    ze_findskipA(t, len);
    ze_findrskipA(t, len);

    // Exactly one pointer is freed: the result of the replacement, or the pooled copy when that
    // result is null.
    if (char* pooled = _ze_strdupA(t)) {
        char* replaced = ze_replaceA(pooled, needle.c_str(), "<>");
        ze_free(replaced ? replaced : pooled);
    }

    Ze_AString s(t);
    Ze_AString copy(s);
    copy.TrimBrace(esc);
    copy = s;
    copy.Replace(needle.c_str(), "xy");
    copy.Findi(needle.c_str(), esc);
    copy.ToInteger();
    copy.ToDouble();
    copy.TrimRight(needle.c_str());
    // Only the copy was edited, so s must still equal the text it was built from.
    if (s.Compare(text.c_str()) != 0)
        std::abort();
}

void Wide(const std::u16string& text, const std::u16string& needle, int esc) {
    const char16_t* t = text.c_str();
    const int len = static_cast<int>(text.size());
    MatchBrackets(t, len, ze_findbraceW);

    std::u16string work = text;
    ze_trimbraceW(work.data(), esc);
    work = text;
    ze_packstrW(work.data(), needle.c_str());
    ze_countstrW(t, needle.c_str());
    ze_stristrW(t, needle.c_str());
    ze_strstrW(t, needle.c_str());
    ze_strpbrkW(t, needle.c_str());

    if (char16_t* pooled = _ze_strdupW(t)) {
        char16_t* replaced = ze_replaceW(pooled, needle.c_str(), u"[]");
        ze_free(replaced ? replaced : pooled);
    }

    Ze_WString s(t);
    Ze_WString copy(s);
    copy.TrimBrace(esc);
    copy = s;
    const int before = copy.GetLength();
    // A null replacement counts as removal: taking "bc" out of "abcabc" gives count 2 and length 6
    // - 2 * 2 = 2.
    const int count = copy.Replace(needle.c_str(), nullptr);
    if (count > 0 && copy.GetLength() != before - count * static_cast<int>(needle.size()))
        std::abort();
    s.Find(needle.c_str(), esc);
    // With esc 1 this asks for one unit more than remains after the start.
    s.Mid(esc, len);
    s.ToInteger();
    s.ToDouble();
    copy = s;
    copy.Insert(len / 2, needle.c_str());
    copy.Delete(esc, len / 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > kMaxInput)
        return 0;
    const int esc = data[0] & 1;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The text ends at its first 0 byte, the needle follows a 0x01 byte.
    const std::string all(bytes.c_str());
    // "ab\x01c" gives text "ab" and needle "c". Without a 0x01 the whole input is text and the
    // needle is empty; later 0x01 bytes stay in the needle.
    const std::size_t split = all.find('\x01');
    const std::string text = all.substr(0, split);
    const std::string needle = split == std::string::npos ? std::string() : all.substr(split + 1);
    Narrow(text, needle, esc);

    std::u16string wide;
    // Units are low byte first, so 0x41 0x00 is u'A'; an odd last byte is dropped.
    for (std::size_t i = 1; i + 1 < size; i += 2) {
        const char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        // Stopping at a zero unit keeps size() equal to the length a zero-terminated reader sees,
        // which the length check in Wide relies on.
        if (!unit)
            break;
        wide.push_back(unit);
    }
    const std::size_t wideSplit = wide.find(u'\x01');
    Wide(wide.substr(0, wideSplit), wideSplit == std::u16string::npos ? std::u16string() : wide.substr(wideSplit + 1),
         esc);
    return 0;
}
