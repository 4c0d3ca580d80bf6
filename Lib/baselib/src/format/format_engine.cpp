// The printf-style formatter: walks the format, reads each directive and
// writes its conversion into the output, in UTF-16 or in 8-bit text.
#include "ze_format.h"

#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>

#include "float_digits.h"
#include "ze_codepage.h"

namespace {

// Expands a printf-style format into an output sink, with one template serving 8-bit and UTF-16
// text. ZeFormatText builds a Formatter for a single pass; Run copies literal text and leaves each
// percent sign to ConvertDirective, which fills a DirectiveSpec and picks the conversion. The
// conversions work out their text and its length first and then hand both to Justify, which pads
// to the width. The format pointer, passed by reference, and the index in ArgReader are the shared
// state, so arguments must be taken in the order width, precision, value.
constexpr Ze_FormatArg kNoArgument{};
constexpr char kNullText[] = "(null)";

// Hands out the arguments in order; past the end every argument is "none".
class ArgReader {
public:
    explicit ArgReader(Ze_FormatArgs args) : args_(args) {}

    // Returns a reference into the caller's array, so that array has to outlive the formatting
    // call.
    const Ze_FormatArg& Next() {
        if (args_.args != nullptr && index_ < args_.count)
            return args_.args[index_++];
        return kNoArgument;
    }

private:
    Ze_FormatArgs args_;
    int index_ = 0;
};

// What stands between the percent sign and the conversion letter. ConvertDirective starts from a
// fresh one each time, so nothing carries over between directives.
struct DirectiveSpec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    // Only h changes a result, in Integer; l and q are merely read past, since the argument itself
    // knows whether it is 64-bit.
    char size = 0;       // h, l or q
};

// The argument as the int of a 32-bit slot (or whole when it is 64-bit).
long long SignedValue(const Ze_FormatArg& arg) {
    const long long v = arg.AsInt64();
    // A 32-bit slot holding 0xFFFFFFFF yields -1: the value is cut to 32 bits, read as signed and
    // widened again.
    return arg.IsWide() ? v : static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// The lower bound is -INT_MAX and not INT_MIN, so that ReadWidth can negate the result without
// overflow.
int ClampToInt(long long v) {
    if (v > INT_MAX)
        return INT_MAX;
    if (v < -INT_MAX)
        return -INT_MAX;
    return static_cast<int>(v);
}

bool IsPointerKind(const Ze_FormatArg& arg) {
    const Ze_FormatArg::Kind k = arg.GetKind();
    return k == Ze_FormatArg::Kind::Text8 || k == Ze_FormatArg::Kind::Text16 || k == Ze_FormatArg::Kind::Pointer;
}

template <class CharT>
bool IsDigit(CharT c) {
    return c >= '0' && c <= '9';
}

// Counts up to the terminator or the precision, whichever comes first. The precision is tested
// before text[n] is read, so a text without a terminator will do if it holds at least that many
// characters.
template <class CharT>
std::size_t LimitedLength(const CharT* text, int precision) {
    std::size_t n = 0;
    while ((precision < 0 || n < static_cast<std::size_t>(precision)) && text[n] != 0)
        ++n;
    return n;
}

// Text of the other width, converted with the process code page.
std::string ConvertText(const char16_t* text) {
    // The first call has no buffer and asks for the size; the second one converts.
    const int size = ZeToAscii(nullptr, 0, text, -1, 0);
    if (size <= 0)
        return {};
    std::string converted(static_cast<std::size_t>(size) + 1, '\0');
    // Text measures the result again up to its first zero, so a terminator counted in this size
    // would not be printed.
    converted.resize(static_cast<std::size_t>(ZeToAscii(converted.data(), size, text, -1, 0)));
    return converted;
}

std::u16string ConvertText(const char* text) {
    const int size = ZeToUnicode(nullptr, 0, text, -1, 0);
    if (size <= 0)
        return {};
    std::u16string converted(static_cast<std::size_t>(size) + 1, u'\0');
    converted.resize(static_cast<std::size_t>(ZeToUnicode(converted.data(), size, text, -1, 0)));
    return converted;
}

// One object serves one pass over a format, because the argument index only moves forward.
template <class CharT>
class Formatter {
public:
    Formatter(Ze_FormatOutput<CharT>& out, Ze_FormatArgs args) : out_(out), args_(args) {}

    void Run(const CharT* format) {
        const CharT* p = format;
        while (*p != 0) {
            if (*p != '%') {
                const CharT* run = p;
                while (*p != 0 && *p != '%')
                    ++p;
                out_.Put(run, static_cast<std::size_t>(p - run));
                continue;
            }
            ++p;
            // Comes back with p behind the directive. Text written before a directive that is cut
            // short stays in the output.
            if (!ConvertDirective(p))
                return;
        }
    }

private:
    // Reads and writes one directive behind its %; false when the format
    // ends inside it, which ends the output.
    bool ConvertDirective(const CharT*& p) {
        DirectiveSpec dir;
        // A lower-case letter can be no flag, digit, star or dot, so plain directives such as %d
        // skip the three readers; the defaults in dir equal what they would have left.
        if (!(*p >= 'a' && *p <= 'z')) {
            ReadFlags(p, dir);
            // Width is read before precision because either may be a star that takes an argument:
            // %*.*f uses three, for width, precision and value.
            ReadWidth(p, dir);
            ReadPrecision(p, dir);
        }
        // At most one size letter is taken; a second one would be read as the conversion.
        if (*p == 'h' || *p == 'l' || *p == 'q')
            dir.size = static_cast<char>(*p++);
        const CharT conversion = *p;
        if (conversion == 0)
            return false;
        ++p;
        switch (conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X': Integer(dir, static_cast<char>(conversion), args_.Next()); break;
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G': Float(dir, static_cast<char>(conversion), args_.Next()); break;
        case 'c': Character(dir, args_.Next()); break;
        case 's': String(dir, args_.Next()); break;
        case 'p': {
            // %p needs one more letter. It is checked before Next, so a format that ends here uses
            // up no value.
            const CharT selector = *p;
            if (selector == 0)
                return false;
            ++p;
            Pointer(dir, selector, args_.Next());
            break;
        }
        case '%': {
            const CharT percent = '%';
            Justify(dir, 0, false, 1, [&] { out_.Put(percent); });
            break;
        }
        default: {
            // An unknown conversion is printed back, padded to the width, and uses no argument:
            // %5k gives three spaces and then %k. Flags, numbers and the size letter are not
            // repeated.
            const CharT text[2] = {'%', conversion};
            Justify(dir, 0, false, 2, [&] { out_.Put(text, 2); });
            break;
        }
        }
        return true;
    }

    // Flags may come in any order and repeat. A leading 0 is consumed here, so in %05d ReadWidth
    // sees only the 5.
    static void ReadFlags(const CharT*& p, DirectiveSpec& dir) {
        for (;; ++p) {
            switch (*p) {
            case '-': dir.left = true; break;
            case '+': dir.plus = true; break;
            case ' ': dir.space = true; break;
            case '#': dir.alternate = true; break;
            case '0': dir.zero = true; break;
            default: return;
            }
        }
    }

    // Without a digit the result is 0 and p stays in place, so a lone dot means precision 0.
    static int ReadNumber(const CharT*& p) {
        long long v = 0;
        while (IsDigit(*p)) {
            v = v * 10 + (*p++ - '0');
            // Clamping after each digit keeps v * 10 + 9 within a long long, however many digits
            // follow.
            if (v > INT_MAX)
                v = INT_MAX;
        }
        return static_cast<int>(v);
    }

    void ReadWidth(const CharT*& p, DirectiveSpec& dir) {
        if (*p == '*') {
            ++p;
            const int w = ClampToInt(SignedValue(args_.Next()));
            // A negative star width asks for left justification: -8 sets left and a width of 8.
            dir.left = dir.left || w < 0;
            dir.width = w < 0 ? -w : w;
        } else {
            dir.width = ReadNumber(p);
        }
    }

    void ReadPrecision(const CharT*& p, DirectiveSpec& dir) {
        if (*p != '.')
            return;
        ++p;
        if (*p == '*') {
            ++p;
            const int v = ClampToInt(SignedValue(args_.Next()));
            dir.precision = v < 0 ? 0 : v;
        } else {
            dir.precision = ReadNumber(p);
        }
    }

    // Writes sign and body, padded to the width. Zeros go between the sign
    // and the body; spaces in front of the sign or behind the body.
    template <class Body>
    void Justify(const DirectiveSpec& dir, char sign, bool numeric, std::size_t bodyLength, Body&& body) {
        // %+05d with 42: the sign and two digits make 3, pad is 2, and the output is +0042.
        const std::size_t length = bodyLength + (sign != 0 ? 1 : 0);
        const std::size_t width = static_cast<std::size_t>(dir.width);
        // These are unsigned, so the comparison has to come first: a body longer than the width
        // would wrap round to a huge pad.
        const std::size_t pad = width > length ? width - length : 0;
        // Zero fill is for numbers; texts, characters and pointers pass numeric as false and get
        // spaces.
        const CharT padChar = numeric && dir.zero ? '0' : ' ';
        if (dir.left) {
            PutSign(sign);
            body();
            out_.Fill(padChar, pad);
        } else if (padChar == '0') {
            PutSign(sign);
            out_.Fill(padChar, pad);
            body();
        } else {
            out_.Fill(padChar, pad);
            PutSign(sign);
            body();
        }
    }

    void PutSign(char sign) {
        if (sign != 0)
            out_.Put(static_cast<CharT>(sign));
    }

    void PutAscii(const char* text, std::size_t n) {
        if constexpr (std::is_same_v<CharT, char>) {
            out_.Put(text, n);
        } else {
            // Each byte becomes one character; the step through unsigned char keeps it from being
            // sign-extended.
            for (std::size_t i = 0; i < n; ++i)
                out_.Put(static_cast<CharT>(static_cast<unsigned char>(text[i])));
        }
    }

    // Minus wins over plus, and plus over space. A result of 0 means no sign, which Justify leaves
    // out of the length.
    static char SignOf(const DirectiveSpec& dir, bool negative) {
        if (negative)
            return '-';
        if (dir.plus)
            return '+';
        return dir.space ? ' ' : 0;
    }

    void Integer(const DirectiveSpec& dir, char conversion, const Ze_FormatArg& arg) {
        unsigned long long magnitude = 0;
        bool negative = false;
        if (conversion == 'd' || conversion == 'i') {
            long long v = SignedValue(arg);
            // %hd keeps the low 16 bits and reads them as signed, so 65535 prints as -1.
            if (dir.size == 'h')
                v = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
            negative = v < 0;
            // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose
            // magnitude does not fit a long long.
            magnitude = negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        } else {
            magnitude = arg.AsUInt64();
            if (dir.size == 'h')
                magnitude &= 0xFFFF;
        }
        const unsigned base = conversion == 'o' ? 8 : (conversion == 'x' || conversion == 'X') ? 16 : 10;
        const char* digitSet = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";

        // Octal needs the most room: 64 bits take 22 digits.
        char digits[24];
        char* end = digits + sizeof(digits);
        char* first = end;
        unsigned long long rest = magnitude;
        // Digits are produced last to first, so the buffer is filled from its end. The do loop
        // gives the value zero its one digit.
        do {
            *--first = digitSet[rest % base];
            rest /= base;
        } while (rest != 0);
        const std::size_t count = static_cast<std::size_t>(end - first);
        const std::size_t precision = dir.precision < 0 ? 0 : static_cast<std::size_t>(dir.precision);
        // %5.3d with 7: count is 1, zeros is 2, the body is 3 long, and Justify puts two spaces in
        // front of 007.
        const std::size_t zeros = precision > count ? precision - count : 0;

        const char* prefix = "";
        std::size_t prefixLength = 0;
        // The octal prefix is left out when the output starts with 0 anyway: %#o with 8 gives 010,
        // while %#.4o gives 0010 from the precision alone.
        if (dir.alternate && conversion == 'o' && zeros == 0 && *first != '0') {
            prefix = "0";
            prefixLength = 1;
        } else if (dir.alternate && (conversion == 'x' || conversion == 'X') && magnitude != 0) {
            prefix = conversion == 'x' ? "0x" : "0X";
            prefixLength = 2;
        }
        // Unsigned conversions carry no sign, even with the plus or space flag.
        const char sign = (conversion == 'd' || conversion == 'i') ? SignOf(dir, negative) : 0;
        Justify(dir, sign, true, prefixLength + zeros + count, [&] {
            PutAscii(prefix, prefixLength);
            out_.Fill('0', zeros);
            PutAscii(first, count);
        });
    }

    // FormatFloat produces the digits; a precision of -1 is passed on as "none given". The sign
    // comes back apart from the text, so zero fill can go behind it, and a run of zeros comes back
    // as a count that is filled in on output.
    void Float(const DirectiveSpec& dir, char conversion, const Ze_FormatArg& arg) {
        ze_format::FloatFormat format;
        format.conversion = conversion;
        format.precision = dir.precision;
        format.alternate = dir.alternate;
        ze_format::FloatText text;
        ze_format::FormatFloat(arg.AsDouble(), format, text);
        Justify(dir, SignOf(dir, text.negative), true, static_cast<std::size_t>(text.Length()), [&] {
            PutAscii(text.head, static_cast<std::size_t>(text.headLength));
            out_.Fill('0', static_cast<std::size_t>(text.padZeros));
            PutAscii(text.tail, static_cast<std::size_t>(text.tailLength));
        });
    }

    // The low byte of the argument; UTF-16 output widens it with sign
    // extension.
    void Character(const DirectiveSpec& dir, const Ze_FormatArg& arg) {
        // In UTF-16 output byte 0xE9 becomes 0xFFE9, while 0x41 stays 0x41. A zero byte is written
        // too, as one character.
        const auto byte = static_cast<unsigned char>(arg.AsInt64() & 0xFF);
        CharT c;
        if constexpr (std::is_same_v<CharT, char>)
            c = static_cast<char>(byte);
        else
            c = static_cast<CharT>(static_cast<std::int16_t>(static_cast<signed char>(byte)));
        Justify(dir, 0, false, 1, [&] { out_.Put(c); });
    }

    // The precision cuts this text as well: %.3s with a null argument gives "(nu".
    void NullText(const DirectiveSpec& dir) {
        const std::size_t n = LimitedLength(kNullText, dir.precision);
        Justify(dir, 0, false, n, [&] { PutAscii(kNullText, n); });
    }

    // The precision counts characters of the output type, after any conversion.
    void Text(const DirectiveSpec& dir, const CharT* text) {
        const std::size_t n = LimitedLength(text, dir.precision);
        Justify(dir, 0, false, n, [&] { out_.Put(text, n); });
    }

    // Text already in the output's width is used as it is; only the other width is converted. An
    // argument that yields neither prints as null.
    void String(const DirectiveSpec& dir, const Ze_FormatArg& arg) {
        const char* narrow = arg.AsText8();
        const char16_t* wide = arg.AsText16();
        if constexpr (std::is_same_v<CharT, char>) {
            if (narrow != nullptr)
                return Text(dir, narrow);
            // The converted string is a temporary that lives until Text has returned, so its c_str
            // stays valid for the whole output.
            if (wide != nullptr)
                return Text(dir, ConvertText(wide).c_str());
        } else {
            if (wide != nullptr)
                return Text(dir, wide);
            if (narrow != nullptr)
                return Text(dir, ConvertText(narrow).c_str());
        }
        NullText(dir);
    }

    // %pA (IPv4 address), %pI (socket address with port), or the value in
    // hexadecimal for any other selector.
    void Pointer(const DirectiveSpec& dir, CharT selector, const Ze_FormatArg& arg) {
        // %pI is the longest case with 21 characters: 15 for four three-digit numbers and their
        // dots, 6 for the colon and a five-digit port. Hexadecimal takes at most 16.
        char text[32];
        std::size_t n = 0;
        auto append = [&](unsigned value) {
            char digits[12];
            int k = 0;
            do {
                digits[k++] = static_cast<char>('0' + value % 10);
                value /= 10;
            } while (value != 0);
            while (k > 0)
                text[n++] = digits[--k];
        };
        if (selector == 'A' || selector == 'I') {
            // Only a pointer argument is read through; texts and numbers
            // count as null.
            const auto* bytes = arg.GetKind() == Ze_FormatArg::Kind::Pointer
                                    ? reinterpret_cast<const unsigned char*>(arg.AsAddress())
                                    : nullptr;
            if (bytes == nullptr)
                return NullText(dir);
            // For %pI the port lies in bytes 2 and 3 and the address starts at byte 4; for %pA the
            // pointer leads straight to the four address bytes.
            const unsigned char* address = selector == 'A' ? bytes : bytes + 4;
            for (int i = 0; i < 4; ++i) {
                if (i > 0)
                    text[n++] = '.';
                append(address[i]);
            }
            if (selector == 'I') {
                text[n++] = ':';
                // The port is stored high byte first: 0x1F and 0x90 give 31 * 256 + 144 = 8080.
                append(static_cast<unsigned>(bytes[2]) << 8 | bytes[3]);
            }
            // A precision shortens the address text; the hexadecimal form below ignores it.
            if (dir.precision >= 0 && n > static_cast<std::size_t>(dir.precision))
                n = static_cast<std::size_t>(dir.precision);
        } else {
            // Text arguments count as pointers here, so they print their address and not their
            // characters.
            unsigned long long value = IsPointerKind(arg) ? arg.AsAddress() : arg.AsUInt64();
            char digits[20];
            int k = 0;
            do {
                digits[k++] = "0123456789abcdef"[value & 0xF];
                value >>= 4;
            } while (value != 0);
            while (k > 0)
                text[n++] = digits[--k];
        }
        Justify(dir, 0, false, n, [&] { PutAscii(text, n); });
    }

    Ze_FormatOutput<CharT>& out_;
    ArgReader args_;
};

}  // namespace

// A null format writes nothing.
void ZeFormatText(Ze_FormatOutput<char>& out, const char* format, Ze_FormatArgs args) {
    if (format != nullptr)
        Formatter<char>(out, args).Run(format);
}

void ZeFormatText(Ze_FormatOutput<char16_t>& out, const char16_t* format, Ze_FormatArgs args) {
    if (format != nullptr)
        Formatter<char16_t>(out, args).Run(format);
}
