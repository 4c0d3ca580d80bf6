// Storage, sharing, assignment, appending and conversions of the strings,
// and their list element handlers.
#include <cstring>
#include <new>

#include "string_generic.h"
#include "ze_codepage.h"
#include "ze_plain_ascii.h"
#include "ze_text.h"

using WImpl = Ze_StringImpl<Ze_WString>;
using AImpl = Ze_StringImpl<Ze_AString>;

namespace {

// Bytes of 8-bit text that one UTF-16 unit may need.
constexpr int kBytesPerUnit = 3;

// Texts up to this many bytes are checked for plain ASCII before they are
// converted; longer ones go to the converters, which batch ASCII runs
// themselves.
constexpr int kShortText = 64;

// Null counts as an empty text, so callers need no test of their own before asking for the length.
int TextLength(const char* text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

}  // namespace

// constinit has both null strings set up at compile time, so they exist before any dynamic
// initializer runs.
constinit Ze_WString Ze_WString::_ZeNullString;
constinit Ze_AString Ze_AString::_ZeNullString;
// The handlers are built before, and destroyed after, every static object
// of this library that has no priority of its own, so static strings and
// lists elsewhere in the library may use them.
__attribute__((init_priority(200))) Ze_WStringHandler Ze_WString::_ZeWStringHandler;
__attribute__((init_priority(200))) Ze_AStringHandler Ze_AString::_ZeAStringHandler;

// ---- handlers

Ze_WStringHandler::Ze_WStringHandler() : Ze_ListObjHandler("Ze_WString", sizeof(Ze_WString), 128) {}

// The memory comes from the list and holds no string yet, so one is constructed in place.
// _FreeItem is the counterpart: it ends the string but leaves the memory to the list.
void* Ze_WStringHandler::_InitItem(void* memory) {
    Ze_WString::InitWithMemory(static_cast<Ze_WString*>(memory));
    return memory;
}

void Ze_WStringHandler::_FreeItem(void* element) {
    Ze_WString::FreeWithMemory(static_cast<Ze_WString*>(element));
}

// dst must already hold a constructed string, since Set works on a live object; raw memory goes
// through _InitItem first.
void Ze_WStringHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_WString*>(dst)->Set(*static_cast<const Ze_WString*>(src));
}

int Ze_WStringHandler::_CompareItem(const void* element, const void* key) {
    return ze_strcmpW(*static_cast<const Ze_WString*>(element), *static_cast<const Ze_WString*>(key));
}

Ze_AStringHandler::Ze_AStringHandler() : Ze_ListObjHandler("Ze_AString", sizeof(Ze_AString), 128) {}

void* Ze_AStringHandler::_InitItem(void* memory) {
    Ze_AString::InitWithMemory(static_cast<Ze_AString*>(memory));
    return memory;
}

void Ze_AStringHandler::_FreeItem(void* element) {
    Ze_AString::FreeWithMemory(static_cast<Ze_AString*>(element));
}

void Ze_AStringHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_AString*>(dst)->Set(*static_cast<const Ze_AString*>(src));
}

int Ze_AStringHandler::_CompareItem(const void* element, const void* key) {
    return static_cast<const Ze_AString*>(element)->Compare(*static_cast<const Ze_AString*>(key));
}

// ---- Ze_WString

Ze_WString::Ze_WString(const char16_t* text, int len) : m_pchData(nullptr) {
    // The constructors null m_pchData beforehand, so the shared code they call finds an empty
    // string and not a stray pointer.
    WImpl::SetText(*this, text, len);
}

Ze_WString::Ze_WString(char16_t c, int count) : m_pchData(nullptr) {
    WImpl::Repeat(*this, c, count);
}

Ze_WString::Ze_WString(const char* text, int len, unsigned int codePage) : m_pchData(nullptr) {
    Set(text, len, codePage);
}

int Ze_WString::GetAllocLength() const noexcept {
    return WImpl::Capacity(*this);
}
char16_t Ze_WString::GetAt(int i) const noexcept {
    // Any index outside the text, negative or at the length and beyond, reads as 0.
    return i >= 0 && i < GetLength() ? m_pchData[i] : 0;
}
void Ze_WString::SetAt(int i, char16_t c) {
    WImpl::SetAt(*this, i, c);
}
char16_t* Ze_WString::GetSafeBuffer(int n) {
    return WImpl::SafeBuffer(*this, n);
}
void Ze_WString::FreeExtra(int len) {
    WImpl::FreeExtra(*this, len);
}

Ze_WString& Ze_WString::Set(const char16_t* text, int len) {
    WImpl::SetText(*this, text, len);
    return *this;
}

Ze_WString& Ze_WString::Set(const char* text, int len, unsigned int codePage) {
    // A negative length means that the text runs to its terminator; with a length given, no
    // terminator is needed.
    if (len < 0)
        len = TextLength(text);
    if (!text || len == 0) {
        Release();
        return *this;
    }
    // The length test comes first, so at most 64 bytes are scanned. Both other tests must hold
    // because Widen is given no code page and just widens each byte to one unit.
    if (len <= kShortText && ze_plain_ascii::IsPlain(text, len) && ze_plain_ascii::KeepsAscii(codePage)) {
        WImpl::FillInto(*this, len, [&](char16_t* dst) { ze_plain_ascii::Widen(text, len, dst); });
        return *this;
    }
    // Converts from position 0, replacing the old text. One UTF-16 unit per byte is room enough,
    // as a multi-byte character never yields more units than it has bytes.
    WImpl::ConvertInto(*this, 0, len,
                       [&](char16_t* dst, int room) { return ZeToUnicode(dst, room, text, len, codePage); });
    return *this;
}

Ze_WString& Ze_WString::operator=(char16_t c) {
    // When no buffer can be had, the assignment is skipped.
    if (char16_t* data = GetSafeBuffer(1))
        data[0] = c;
    return *this;
}

Ze_WString& Ze_WString::operator+=(const Ze_WString& s) {
    ConcatInPlace(s.m_pchData, s.GetLength());
    return *this;
}

Ze_WString& Ze_WString::operator+=(const char16_t* text) {
    // -1 stands for a text that ends at its terminator.
    ConcatInPlace(text, -1);
    return *this;
}

Ze_WString& Ze_WString::operator+=(char16_t c) {
    // A single character has no terminator behind it, so its length must be given.
    ConcatInPlace(&c, 1);
    return *this;
}

Ze_WString& Ze_WString::operator+=(const char* text) {
    const int added = TextLength(text);
    if (added == 0)
        return *this;
    // Converts straight behind the present text, with code page 0, which spares a temporary
    // string.
    WImpl::ConvertInto(*this, GetLength(), added,
                       [&](char16_t* dst, int room) { return ZeToUnicode(dst, room, text, added, 0); });
    return *this;
}

Ze_WString& Ze_WString::operator+=(char c) {
    // The byte is sign-extended, not converted through a code page as the text overload does: 0xE9
    // becomes 0xFFE9. Going through signed char gives the same result whether plain char is signed
    // or not.
    const char16_t unit = static_cast<char16_t>(static_cast<short>(static_cast<signed char>(c)));
    ConcatInPlace(&unit, 1);
    return *this;
}

void Ze_WString::InitWithMemory(Ze_WString* p) {
    // The global form is spelled out because the class declares its own operator new, which hides
    // the placement form inside the class.
    if (p)
        ::new (p) Ze_WString();
}

void Ze_WString::FreeWithMemory(Ze_WString* p) {
    // Runs the destructor only; the memory stays with whoever supplied it.
    if (p)
        p->~Ze_WString();
}

// Being noexcept, it may report failure by returning null; the new expression then runs no
// constructor and yields null, so callers of new must test the result.
void* Ze_WString::operator new(std::size_t size) noexcept {
    return WImpl::NewObject(_ZeWStringHandler, size);
}

void Ze_WString::operator delete(void* p) noexcept {
    WImpl::DeleteObject(_ZeWStringHandler, p);
}

Ze_WStringData* Ze_WString::GetData() const noexcept {
    return WImpl::Header(*this);
}
void Ze_WString::AllocBuffer(int n) {
    // Overwrites the pointer without releasing the old block, so a string that holds text must be
    // released before this call.
    m_pchData = WImpl::NewBlock(n);
}
void Ze_WString::Release() {
    WImpl::Release(*this);
}
// Takes the block's header where the other Release takes the string. ReleaseData expects the
// address of the characters, hence the step through data().
void Ze_WString::Release(Ze_WStringData* data) {
    if (data)
        WImpl::ReleaseData(static_cast<char16_t*>(data->data()));
}
void Ze_WString::FreeData(Ze_WStringData* data) {
    // Goes to the pool at once, without ReleaseData. Use it only for a block that no string refers
    // to any more.
    Ze_BufferPool::FreeBuffer(data);
}
void Ze_WString::ConcatInPlace(const char16_t* text, int len) {
    WImpl::Concat(*this, text, len);
}

// ---- Ze_AString

Ze_AString::Ze_AString(const char* text, int len) : m_pchData(nullptr) {
    AImpl::SetText(*this, text, len);
}

Ze_AString::Ze_AString(char c, int count) : m_pchData(nullptr) {
    AImpl::Repeat(*this, c, count);
}

Ze_AString::Ze_AString(const char16_t* text, int len, unsigned int codePage) : m_pchData(nullptr) {
    Set(text, len, codePage);
}

int Ze_AString::GetAllocLength() const noexcept {
    return AImpl::Capacity(*this);
}
char Ze_AString::GetAt(int i) const noexcept {
    return i >= 0 && i < GetLength() ? m_pchData[i] : 0;
}
void Ze_AString::SetAt(int i, char c) {
    AImpl::SetAt(*this, i, c);
}
char* Ze_AString::GetSafeBuffer(int n) {
    return AImpl::SafeBuffer(*this, n);
}
void Ze_AString::FreeExtra(int len) {
    AImpl::FreeExtra(*this, len);
}

Ze_AString& Ze_AString::Set(const char* text, int len) {
    AImpl::SetText(*this, text, len);
    return *this;
}

Ze_AString& Ze_AString::Set(const char16_t* text, int len, unsigned int codePage) {
    if (len < 0)
        len = ze_strlenW(text);
    // The limit is divided by 3 so that the room asked for below, 3 bytes per unit, neither passes
    // kMaxChars nor overflows an int. A text beyond it leaves the string empty.
    if (!text || len == 0 || len > AImpl::kMaxChars / kBytesPerUnit) {
        Release();
        return *this;
    }
    // Sized for the worst case before converting: 10 units ask for room for 30 bytes, though plain
    // ASCII fills only 10.
    AImpl::ConvertInto(*this, 0, kBytesPerUnit * len,
                       [&](char* dst, int room) { return ZeToAscii(dst, room, text, len, codePage); });
    return *this;
}

Ze_AString& Ze_AString::operator=(char c) {
    if (char* data = GetSafeBuffer(1))
        data[0] = c;
    return *this;
}

Ze_AString& Ze_AString::operator+=(const Ze_AString& s) {
    ConcatInPlace(s.m_pchData, s.GetLength());
    return *this;
}

Ze_AString& Ze_AString::operator+=(const char* text) {
    ConcatInPlace(text, -1);
    return *this;
}

Ze_AString& Ze_AString::operator+=(char c) {
    ConcatInPlace(&c, 1);
    return *this;
}

Ze_AString& Ze_AString::operator+=(const char16_t* text) {
    const int units = ze_strlenW(text);
    // The same limit as in Set, but here a text that is too long leaves the string unchanged
    // instead of emptying it.
    if (units == 0 || units > AImpl::kMaxChars / kBytesPerUnit)
        return *this;
    AImpl::ConvertInto(*this, GetLength(), kBytesPerUnit * units,
                       [&](char* dst, int room) { return ZeToAscii(dst, room, text, units, 0); });
    return *this;
}

Ze_AString& Ze_AString::operator+=(char16_t c) {
    // One unit may need up to 3 bytes; the fourth is never offered to the converter and stays 0.
    char bytes[kBytesPerUnit + 1] = {};
    const int made = ZeToAscii(bytes, kBytesPerUnit, &c, 1, 0);
    // A unit that converts to nothing, or fails to convert, adds nothing.
    if (made > 0)
        ConcatInPlace(bytes, made);
    return *this;
}

void Ze_AString::InitWithMemory(Ze_AString* p) {
    if (p)
        ::new (p) Ze_AString();
}

void Ze_AString::FreeWithMemory(Ze_AString* p) {
    if (p)
        p->~Ze_AString();
}

// Null on failure, under the same contract as the 16-bit string's operator new.
void* Ze_AString::operator new(std::size_t size) noexcept {
    return AImpl::NewObject(_ZeAStringHandler, size);
}

void Ze_AString::operator delete(void* p) noexcept {
    AImpl::DeleteObject(_ZeAStringHandler, p);
}

Ze_AStringData* Ze_AString::GetData() const noexcept {
    return AImpl::Header(*this);
}
void Ze_AString::AllocBuffer(int n) {
    // As with the 16-bit string, the old pointer is lost here, so release first.
    m_pchData = AImpl::NewBlock(n);
}
void Ze_AString::Release() {
    AImpl::Release(*this);
}
void Ze_AString::Release(Ze_AStringData* data) {
    if (data)
        AImpl::ReleaseData(static_cast<char*>(data->data()));
}
void Ze_AString::FreeData(Ze_AStringData* data) {
    Ze_BufferPool::FreeBuffer(data);
}
void Ze_AString::ConcatInPlace(const char* text, int len) {
    AImpl::Concat(*this, text, len);
}

// ---- joining

namespace {
// S appears only in the return type and cannot be deduced, so each operator names it. The left
// side is copied into a new string and the right one appended to that, which leaves both operands
// untouched.
template <class S, class L, class R>
S Joined(const L& left, const R& right) {
    S result(left);
    result += right;
    return result;
}
}  // namespace

Ze_WString operator+(const Ze_WString& a, const Ze_WString& b) {
    return Joined<Ze_WString>(a, b);
}
Ze_WString operator+(const Ze_WString& a, const char16_t* b) {
    return Joined<Ze_WString>(a, b);
}
// With a raw pointer on the left, Joined first builds a string from it, so the same two steps
// serve all three operand pairs.
Ze_WString operator+(const char16_t* a, const Ze_WString& b) {
    return Joined<Ze_WString>(a, b);
}
Ze_AString operator+(const Ze_AString& a, const Ze_AString& b) {
    return Joined<Ze_AString>(a, b);
}
Ze_AString operator+(const Ze_AString& a, const char* b) {
    return Joined<Ze_AString>(a, b);
}
Ze_AString operator+(const char* a, const Ze_AString& b) {
    return Joined<Ze_AString>(a, b);
}
