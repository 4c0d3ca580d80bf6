// The printf-style formatter of the base library.
//
// A formatted text takes its arguments as a list of typed values
// (Ze_FormatArg) instead of a C variable argument list, so an argument that
// does not match its directive is converted instead of misread:
//
//  - Integers keep their own width: a value of up to 32 bits is a 32-bit
//    int for %d and a 32-bit unsigned for %u/%o/%x (so %u of -1 gives
//    4294967295); a 64-bit value (long, long long) prints whole. The h
//    prefix still takes the low 16 bits.
//  - A double given to an integer conversion is truncated toward zero and
//    saturated to the 64-bit range (NaN gives 0); an integer given to
//    %e/%f/%g is converted to double.
//  - A text or pointer given to an integer conversion is its address; given
//    to %e/%f/%g it counts as 0.0. A non-text argument given to %s prints
//    as a null text, "(null)".
//  - %s takes the text as the argument holds it: an 8-bit text is converted
//    with the process code page when the output is UTF-16, and a UTF-16 text
//    when the output is 8-bit, whatever the h prefix says.
//  - %pA and %pI read through a pointer argument (const void*) only; a
//    text or a number there prints as a null pointer, "(null)".
//  - A directive with no argument left reads a "none" argument, which
//    formats as 0 or as a null text; the list is never read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

class Ze_WString;
class Ze_AString;

class Ze_FormatArg {
public:
    enum class Kind : unsigned char {
        None,    // no argument: 0, 0.0 or a null text
        Int32,   // signed value of up to 32 bits
        UInt32,  // unsigned value of 32 bits
        Int64,   // signed 64-bit value
        UInt64,  // unsigned 64-bit value
        Double,
        Text8,    // 8-bit text in the process code page (may be null)
        Text16,   // UTF-16 text (may be null)
        Pointer,  // any other address
    };

    constexpr Ze_FormatArg() noexcept : kind_(Kind::None) { value_.u = 0; }

    constexpr Ze_FormatArg(int v) noexcept : kind_(Kind::Int32) { value_.i = v; }
    constexpr Ze_FormatArg(short v) noexcept : kind_(Kind::Int32) { value_.i = v; }
    constexpr Ze_FormatArg(unsigned short v) noexcept : kind_(Kind::Int32) { value_.i = v; }
    // Plain char is taken as signed on every platform, so bytes above 0x7F
    // give the same numbers everywhere.
    constexpr Ze_FormatArg(char v) noexcept : kind_(Kind::Int32) { value_.i = static_cast<signed char>(v); }
    constexpr Ze_FormatArg(signed char v) noexcept : kind_(Kind::Int32) { value_.i = v; }
    constexpr Ze_FormatArg(unsigned char v) noexcept : kind_(Kind::Int32) { value_.i = v; }
    constexpr Ze_FormatArg(char16_t v) noexcept : kind_(Kind::Int32) { value_.i = v; }
    constexpr Ze_FormatArg(unsigned int v) noexcept : kind_(Kind::UInt32) { value_.u = v; }
    constexpr Ze_FormatArg(long v) noexcept : kind_(sizeof(long) > 4 ? Kind::Int64 : Kind::Int32) { value_.i = v; }
    constexpr Ze_FormatArg(unsigned long v) noexcept : kind_(sizeof(long) > 4 ? Kind::UInt64 : Kind::UInt32) {
        value_.u = v;
    }
    constexpr Ze_FormatArg(long long v) noexcept : kind_(Kind::Int64) { value_.i = v; }
    constexpr Ze_FormatArg(unsigned long long v) noexcept : kind_(Kind::UInt64) { value_.u = v; }

    constexpr Ze_FormatArg(double v) noexcept : kind_(Kind::Double) { value_.d = v; }
    constexpr Ze_FormatArg(float v) noexcept : kind_(Kind::Double) { value_.d = v; }

    constexpr Ze_FormatArg(const char* text) noexcept : kind_(Kind::Text8) { value_.t8 = text; }
    constexpr Ze_FormatArg(const char16_t* text) noexcept : kind_(Kind::Text16) { value_.t16 = text; }
    constexpr Ze_FormatArg(std::nullptr_t) noexcept : kind_(Kind::Pointer) { value_.p = nullptr; }
    constexpr Ze_FormatArg(const void* p) noexcept : kind_(Kind::Pointer) { value_.p = p; }

    // The strings pass their text (a null pointer when empty).
    Ze_FormatArg(const Ze_WString& s) noexcept;
    Ze_FormatArg(const Ze_AString& s) noexcept;

    // Enumerations format as their number.
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    constexpr Ze_FormatArg(E v) noexcept : Ze_FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}

    constexpr Kind GetKind() const noexcept { return kind_; }

    // The argument as a signed integer, by the rules at the top of this file.
    long long AsInt64() const noexcept;
    // The argument as the unsigned number of its own width (32 or 64 bits).
    unsigned long long AsUInt64() const noexcept;
    // 1 when the argument is a 64-bit integer (or a double, which converts to one).
    bool IsWide() const noexcept;
    double AsDouble() const noexcept;
    // The texts; null for any other kind of argument.
    const char* AsText8() const noexcept { return kind_ == Kind::Text8 ? value_.t8 : nullptr; }
    const char16_t* AsText16() const noexcept { return kind_ == Kind::Text16 ? value_.t16 : nullptr; }
    // The address of a text or pointer argument, else the integer value.
    std::uintptr_t AsAddress() const noexcept;

private:
    Kind kind_;
    union {
        long long i;
        unsigned long long u;
        double d;
        const char* t8;
        const char16_t* t16;
        const void* p;
    } value_;
};

// A view of the arguments of one formatted text.
struct Ze_FormatArgs {
    const Ze_FormatArg* args;
    int count;
};

// Arguments held in the caller's frame; one spare element keeps the array
// non-empty when there is no argument at all.
template <std::size_t N>
struct Ze_FormatArgArray {
    Ze_FormatArg items[N + 1];
    Ze_FormatArgs View() const noexcept { return Ze_FormatArgs{items, static_cast<int>(N)}; }
};

template <class... A>
Ze_FormatArgArray<sizeof...(A)> ZeFormatArgList(const A&... args) noexcept {
    return Ze_FormatArgArray<sizeof...(A)>{{Ze_FormatArg(args)..., Ze_FormatArg()}};
}

// Where the formatter writes: a character area that the owner grows on
// request. The formatter appends at Length(); Grow must leave room for at
// least `need` characters or return false, after which further output is
// dropped.
template <class CharT>
class Ze_FormatOutput {
public:
    virtual ~Ze_FormatOutput() = default;

    std::size_t Length() const noexcept { return length_; }
    const CharT* Data() const noexcept { return data_; }

    void Put(CharT c) {
        if (length_ < capacity_ || Reserve(length_ + 1))
            data_[length_++] = c;
    }
    void Put(const CharT* text, std::size_t n) {
        n = Room(n);
        for (std::size_t i = 0; i < n; ++i)
            data_[length_ + i] = text[i];
        length_ += n;
    }
    void Fill(CharT c, std::size_t n) {
        n = Room(n);
        for (std::size_t i = 0; i < n; ++i)
            data_[length_ + i] = c;
        length_ += n;
    }

protected:
    virtual bool Grow(std::size_t need) = 0;

    CharT* data_ = nullptr;
    std::size_t length_ = 0;
    std::size_t capacity_ = 0;

private:
    bool Reserve(std::size_t need) { return need <= capacity_ || Grow(need); }
    // Room for up to n more characters; the number of them that fit.
    std::size_t Room(std::size_t n) {
        if (n <= capacity_ - length_ || Grow(length_ + n))
            return n;
        return capacity_ - length_;
    }
};

// Formats by `format` and the arguments, appending to `out`. The 8-bit form
// writes 8-bit text of the process code page, the wide form UTF-16.
void ZeFormatText(Ze_FormatOutput<char>& out, const char* format, Ze_FormatArgs args);
void ZeFormatText(Ze_FormatOutput<char16_t>& out, const char16_t* format, Ze_FormatArgs args);
