// Ze_WString (UTF-16) and Ze_AString (8-bit text of a code page): the
// system's copy-on-write strings.
//
// A string is one pointer: null for the empty string, otherwise the first
// character of a pooled block whose Ze_BufferData header holds the reference
// count, the capacity in bytes and the length in bytes (wide strings count
// two bytes per unit). Copies share the block; every write first makes the
// string private through GetSafeBuffer, so a block whose count is above 1 is
// never written. Lengths and indexes are in characters (UTF-16 units or
// bytes); a negative length argument means up to the terminator; a null
// text argument counts as empty. A code page of 0 means the process code page.
#pragma once

#include <compare>
#include <cstddef>
#include <utility>

#include "osl/kernel/interlocked.h"
#include "ze_format.h"
#include "ze_objlist.h"
#include "ze_pool.h"
#include "ze_text.h"

class Ze_Buffer;
class Ze_WString;
class Ze_AString;

using Ze_WStringData = Ze_BufferData;
using Ze_AStringData = Ze_BufferData;

// Element handlers of lists of strings; the element is the string object.
class Ze_WStringHandler : public Ze_ListObjHandler {
public:
    Ze_WStringHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Case-sensitive order of the texts (ze_strcmpW); the key is a Ze_WString.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_AStringHandler : public Ze_ListObjHandler {
public:
    Ze_AStringHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Compare of the element with the key's text; the key is a Ze_AString.
    int _CompareItem(const void* element, const void* key) override;
};

template <class S>
struct Ze_StringImpl;

// Sharing and dropping string blocks, inline because every copy of a
// string takes one of each. The holder that sees a count of 1 is the only
// one left, so nobody can raise the count meanwhile: it returns the block
// without the atomic step.
namespace ze_string_block {
inline void AddRef(void* data) noexcept {
    if (data)
        Ze_BufferData::FromData(data)->AddRef();
}
inline void Release(void* data) noexcept {
    if (!data)
        return;
    Ze_BufferData* header = Ze_BufferData::FromData(data);
    if (osl::InterlockedRead(&header->refCount) == 1 || header->Release() < 1)
        Ze_BufferPool::FreeBuffer(header);
}
}  // namespace ze_string_block

class Ze_WString {
public:
    constexpr Ze_WString() noexcept : m_pchData(nullptr) {}
    Ze_WString(const Ze_WString& s) noexcept : m_pchData(s.m_pchData) { ze_string_block::AddRef(m_pchData); }
    Ze_WString(Ze_WString&& s) noexcept : m_pchData(s.m_pchData) { s.m_pchData = nullptr; }
    Ze_WString(const char16_t* text, int len = -1);
    // count copies of c; empty when c is 0 or count < 1.
    Ze_WString(char16_t c, int count);
    Ze_WString(const char* text, int len = -1, unsigned int codePage = 0);
    ~Ze_WString() { ze_string_block::Release(m_pchData); }

    // ---- storage and raw access
    void Empty() noexcept { ze_string_block::Release(std::exchange(m_pchData, nullptr)); }
    int GetLength() const noexcept {
        return m_pchData ? Ze_BufferData::FromData(m_pchData)->length / static_cast<int>(sizeof(*m_pchData)) : 0;
    }
    // Capacity in characters.
    int GetAllocLength() const noexcept;
    // 1 when null or the first character is 0.
    int IsEmpty() const noexcept { return !m_pchData || !m_pchData[0] ? 1 : 0; }
    // The data itself: null for an empty string.
    operator const char16_t*() const noexcept { return m_pchData; }
    // 0 outside 0..length-1.
    char16_t GetAt(int i) const noexcept;
    char16_t operator[](int i) const noexcept { return GetAt(i); }
    // Writes inside the length only; the length stays.
    void SetAt(int i, char16_t c);
    // Makes the string private and exactly n characters long (n < 0: its
    // length) and returns the writable data; null when the string ends up
    // null or no memory is left (the string then stays as it was).
    char16_t* GetSafeBuffer(int n);
    // After writing through GetSafeBuffer: the length becomes len, or for
    // len < 0 the characters before the first 0. A len above the length
    // does nothing.
    void FreeExtra(int len);
    // Takes over a pooled block of one owner whose data hold the text, its
    // length set and a 0 written behind it; the old block is released.
    void Adopt(Ze_BufferData* block) noexcept {
        ze_string_block::Release(std::exchange(m_pchData, static_cast<char16_t*>(block->data())));
    }

    // ---- assignment
    // Shares s's block (nothing to do when both hold the same one).
    Ze_WString& Set(const Ze_WString& s) noexcept {
        if (m_pchData != s.m_pchData) {
            ze_string_block::AddRef(s.m_pchData);
            ze_string_block::Release(std::exchange(m_pchData, s.m_pchData));
        }
        return *this;
    }
    Ze_WString& Set(const char16_t* text, int len = -1);
    Ze_WString& Set(const char* text, int len = -1, unsigned int codePage = 0);
    Ze_WString& operator=(const Ze_WString& s) { return Set(s); }
    Ze_WString& operator=(Ze_WString&& s) noexcept {
        if (this != &s)
            ze_string_block::Release(std::exchange(m_pchData, std::exchange(s.m_pchData, nullptr)));
        return *this;
    }
    Ze_WString& operator=(const char16_t* text) { return Set(text, -1); }
    Ze_WString& operator=(const char* text) { return Set(text, -1, 0); }
    // A one-character string, also for 0 (length 1, IsEmpty 1).
    Ze_WString& operator=(char16_t c);

    // ---- appending
    Ze_WString& operator+=(const Ze_WString& s);
    Ze_WString& operator+=(const char16_t* text);
    // 0 appends nothing.
    Ze_WString& operator+=(char16_t c);
    // Converted with the process code page.
    Ze_WString& operator+=(const char* text);
    // One unit: the byte sign-extended to 16 bits, no code page.
    Ze_WString& operator+=(char c);

    // ---- comparison and search
    int Compare(const char16_t* text) const;
    int CompareNoCase(const char16_t* text) const;
    int Find(char16_t c, int start = 0) const;
    int Find(const char16_t* text, int start = 0) const;
    int Findi(const char16_t* text, int start = 0) const;
    int ReverseFind(char16_t c) const;
    int FindOneOf(const char16_t* set) const;

    // ---- substrings (the whole string comes back shared)
    Ze_WString Mid(int start, int count) const;
    Ze_WString Mid(int start) const;
    Ze_WString Left(int n) const;
    Ze_WString Right(int n) const;

    // ---- trimming and editing
    void TrimLeft();
    void TrimRight();
    void Trim();
    void TrimLeft(char16_t c);
    void TrimRight(char16_t c);
    void TrimLeft(const char16_t* set);
    void TrimRight(const char16_t* set);
    // Trims, then strips one enclosing pair of quotes or brackets; esc is
    // ZE_TRIM_KEEP_ESCAPES or ZE_TRIM_DECODE_ESCAPES (ze_text.h).
    void TrimBrace(int esc);
    void MakeUpper();
    void MakeLower();
    // Toggles the case of ASCII letters.
    void MakeReverse();
    int Replace(char16_t from, char16_t to);
    int Replace(const char16_t* oldText, const char16_t* newText);
    int Remove(char16_t c);
    int Insert(int index, char16_t c);
    int Insert(int index, const char16_t* text);
    int Delete(int index, int count = 1);

    // ---- numbers
    // 1 for "true" in any case, else the C library's atol of the text.
    int ToInteger() const;
    double ToDouble() const;

    // --- escapes and number text (string_escapes.cpp)
    Ze_WString QuoteStr(char16_t q) const;
    Ze_WString UnQuoteStr() const;
    Ze_WString EncodeXml() const;
    Ze_WString DecodeXml() const;
    void DecodeXml(const char16_t* text, int len);
    // s.DecodeXml(s) decodes in the string's own block when it holds it alone.
    void DecodeXml(const Ze_WString& s);
    Ze_WString EncodeUrl() const;
    Ze_WString DecodeUrl() const;
    void DecodeUrl(const char16_t* text, int len);
    void DecodeUrl(const Ze_WString& s);
    Ze_Buffer DecodeBase64(unsigned int cp = 0) const;
    int IsNumber() const;
    int IsString() const;
    int IsName() const;
    int NumFormat(double value, int flag, int decimals);
    int MaskStr(Ze_WString value, Ze_WString mask);
    Ze_WString& Set(int value);
    Ze_WString& Set(double value);
    Ze_WString& operator=(int value) { return Set(value); }
    Ze_WString& operator=(double value) { return Set(value); }
    static Ze_WString FromInteger(int value);
    static Ze_WString FromDouble(double value);
    Ze_WString& operator+=(int value) { return *this += FromInteger(value); }
    // Appends the 8-bit number text (Ze_AString::Set(double)).
    Ze_WString& operator+=(double value);
    // --- end escapes

    // --- formatting (string_format.cpp)
    const char16_t* Formatv(const char16_t* format, Ze_FormatArgs args);
    const char16_t* FormatvA(const char* format, Ze_FormatArgs args);
    template <class... A>
    const char16_t* Format(const char16_t* format, const A&... a) {
        const Ze_FormatArg list[] = {Ze_FormatArg(a)..., Ze_FormatArg()};
        return Formatv(format, Ze_FormatArgs{list, int(sizeof...(A))});
    }
    template <class... A>
    const char16_t* FormatA(const char* format, const A&... a) {
        const Ze_FormatArg list[] = {Ze_FormatArg(a)..., Ze_FormatArg()};
        return FormatvA(format, Ze_FormatArgs{list, int(sizeof...(A))});
    }
    // --- end formatting

    // ---- pooled objects and list elements
    static void InitWithMemory(Ze_WString* p);
    static void FreeWithMemory(Ze_WString* p);
    // A string object on the heap takes an element of its handler's pool;
    // null when the pool has no memory left.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* p) noexcept;

    // Always empty: accessors without an element return a reference to it.
    static Ze_WString _ZeNullString;
    static Ze_WStringHandler _ZeWStringHandler;

protected:
    Ze_WStringData* GetData() const noexcept;
    // A fresh private block for n characters, terminated at n (n = 0: null);
    // the old pointer is overwritten, not released.
    void AllocBuffer(int n);
    void Release();
    static void Release(Ze_WStringData* data);
    static void FreeData(Ze_WStringData* data);
    void ConcatInPlace(const char16_t* text, int len);

private:
    friend struct Ze_StringImpl<Ze_WString>;
    using CharType = char16_t;

    char16_t* m_pchData;
};

class Ze_AString {
public:
    constexpr Ze_AString() noexcept : m_pchData(nullptr) {}
    Ze_AString(const Ze_AString& s) noexcept : m_pchData(s.m_pchData) { ze_string_block::AddRef(m_pchData); }
    Ze_AString(Ze_AString&& s) noexcept : m_pchData(s.m_pchData) { s.m_pchData = nullptr; }
    Ze_AString(const char* text, int len = -1);
    Ze_AString(char c, int count);
    Ze_AString(const char16_t* text, int len = -1, unsigned int codePage = 0);
    ~Ze_AString() { ze_string_block::Release(m_pchData); }

    // ---- storage and raw access
    void Empty() noexcept { ze_string_block::Release(std::exchange(m_pchData, nullptr)); }
    int GetLength() const noexcept {
        return m_pchData ? Ze_BufferData::FromData(m_pchData)->length / static_cast<int>(sizeof(*m_pchData)) : 0;
    }
    int GetAllocLength() const noexcept;
    int IsEmpty() const noexcept { return !m_pchData || !m_pchData[0] ? 1 : 0; }
    operator const char*() const noexcept { return m_pchData; }
    char GetAt(int i) const noexcept;
    char operator[](int i) const noexcept { return GetAt(i); }
    void SetAt(int i, char c);
    char* GetSafeBuffer(int n);
    void FreeExtra(int len);

    // ---- assignment
    // Shares s's block (nothing to do when both hold the same one).
    Ze_AString& Set(const Ze_AString& s) noexcept {
        if (m_pchData != s.m_pchData) {
            ze_string_block::AddRef(s.m_pchData);
            ze_string_block::Release(std::exchange(m_pchData, s.m_pchData));
        }
        return *this;
    }
    Ze_AString& Set(const char* text, int len = -1);
    Ze_AString& Set(const char16_t* text, int len = -1, unsigned int codePage = 0);
    Ze_AString& operator=(const Ze_AString& s) { return Set(s); }
    Ze_AString& operator=(Ze_AString&& s) noexcept {
        if (this != &s)
            ze_string_block::Release(std::exchange(m_pchData, std::exchange(s.m_pchData, nullptr)));
        return *this;
    }
    Ze_AString& operator=(const char* text) { return Set(text, -1); }
    Ze_AString& operator=(const char16_t* text) { return Set(text, -1, 0); }
    Ze_AString& operator=(char c);

    // ---- appending
    Ze_AString& operator+=(const Ze_AString& s);
    Ze_AString& operator+=(const char* text);
    Ze_AString& operator+=(char c);
    // Converted with the process code page.
    Ze_AString& operator+=(const char16_t* text);
    Ze_AString& operator+=(char16_t c);

    // ---- comparison and search
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;
    // Seeking 0 finds the terminator (the length) within reach of start.
    int Find(char c, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int Findi(const char* text, int start = 0) const;
    int ReverseFind(char c) const;
    int FindOneOf(const char* set) const;

    // ---- substrings
    Ze_AString Mid(int start, int count) const;
    Ze_AString Mid(int start) const;
    Ze_AString Left(int n) const;
    Ze_AString Right(int n) const;

    // ---- trimming and editing
    void TrimLeft();
    void TrimRight();
    void Trim();
    void TrimLeft(char c);
    void TrimRight(char c);
    void TrimLeft(const char* set);
    void TrimRight(const char* set);
    void TrimBrace(int esc);
    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    int Replace(char from, char to);
    int Replace(const char* oldText, const char* newText);
    int Remove(char c);
    int Insert(int index, char c);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    // ---- numbers and code pages
    int ToInteger() const;
    double ToDouble() const;
    // text of sourceCodePage converted to targetCodePage (copied unchanged
    // when the two arguments are equal); returns the length in bytes.
    int ConvertCodePageFrom(unsigned int targetCodePage, const char* text, int len, unsigned int sourceCodePage);

    // --- escapes and number text (string_escapes.cpp)
    Ze_AString QuoteStr(char q) const;
    Ze_AString UnQuoteStr() const;
    Ze_AString EncodeXml() const;
    Ze_AString DecodeXml() const;
    void DecodeXml(const char* text, int len);
    void DecodeXml(const Ze_AString& s);
    Ze_AString EncodeUrl() const;
    Ze_AString DecodeUrl() const;
    void DecodeUrl(const char* text, int len);
    void DecodeUrl(const Ze_AString& s);
    Ze_Buffer DecodeBase64() const;
    int IsNumber() const;
    int IsString() const;
    int IsName() const;
    int NumFormat(double value, int flag, int decimals);
    int MaskStr(Ze_AString value, Ze_AString mask);
    Ze_AString& Set(int value);
    Ze_AString& Set(double value);
    Ze_AString& operator=(int value) { return Set(value); }
    Ze_AString& operator=(double value) { return Set(value); }
    static Ze_AString FromInteger(int value);
    static Ze_AString FromDouble(double value);
    Ze_AString& operator+=(int value) { return *this += FromInteger(value); }
    Ze_AString& operator+=(double value) { return *this += FromDouble(value); }
    // --- end escapes

    // --- formatting (string_format.cpp)
    const char* Formatv(const char* format, Ze_FormatArgs args);
    template <class... A>
    const char* Format(const char* format, const A&... a) {
        const Ze_FormatArg list[] = {Ze_FormatArg(a)..., Ze_FormatArg()};
        return Formatv(format, Ze_FormatArgs{list, int(sizeof...(A))});
    }
    // --- end formatting

    // ---- pooled objects and list elements
    static void InitWithMemory(Ze_AString* p);
    static void FreeWithMemory(Ze_AString* p);
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* p) noexcept;

    static Ze_AString _ZeNullString;
    static Ze_AStringHandler _ZeAStringHandler;

protected:
    Ze_AStringData* GetData() const noexcept;
    void AllocBuffer(int n);
    void Release();
    static void Release(Ze_AStringData* data);
    static void FreeData(Ze_AStringData* data);
    void ConcatInPlace(const char* text, int len);

private:
    friend struct Ze_StringImpl<Ze_AString>;
    using CharType = char;

    char* m_pchData;
};

static_assert(sizeof(Ze_WString) == sizeof(void*) && sizeof(Ze_AString) == sizeof(void*), "a string is one pointer");

// A copy of the left side, then the right side appended.
Ze_WString operator+(const Ze_WString& a, const Ze_WString& b);
Ze_WString operator+(const Ze_WString& a, const char16_t* b);
Ze_WString operator+(const char16_t* a, const Ze_WString& b);
// Wide strings compared by their contents, unit by unit and by their
// recorded lengths (case-sensitive; an embedded 0 counts); a null text is
// the empty text. Without these, a comparison would go through the
// conversion to const char16_t* and compare addresses. != and the reversed
// forms follow from these.
bool operator==(const Ze_WString& a, const Ze_WString& b) noexcept;
bool operator==(const Ze_WString& a, const char16_t* b) noexcept;
std::strong_ordering operator<=>(const Ze_WString& a, const Ze_WString& b) noexcept;
std::strong_ordering operator<=>(const Ze_WString& a, const char16_t* b) noexcept;
Ze_AString operator+(const Ze_AString& a, const Ze_AString& b);
Ze_AString operator+(const Ze_AString& a, const char* b);
Ze_AString operator+(const char* a, const Ze_AString& b);

// --- escapes and number text (string_escapes.cpp), inline part
inline Ze_WString& Ze_WString::operator+=(double value) {
    return *this += static_cast<const char*>(Ze_AString::FromDouble(value));
}
// --- end escapes
