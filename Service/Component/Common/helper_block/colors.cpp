// Colour names and "#rrggbb" texts to COLORREF values and back. The name
// table keeps its historical order and spellings ("fuchia"): a value is
// written with the first name that has it, and row 0 ("default") is only
// ever read.
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "ze_helper_block.h"
#include "ze_text.h"

namespace {

// Turns colour texts into COLORREF values and back, with one constant table serving both
// directions. ZeStringToColor picks a route from the first one or two units: '#' goes to the hex
// reader, a digit to the decimal reader, "-1" to a fixed value, and the rest to the name search.
// ZeColorToString scans the same table by value and falls back to hex text that the '#' route can
// read. Hex and named colours are given red first, whereas a decimal text is the COLORREF itself,
// with red in the low byte.
struct NamedColor {
    const char16_t* name;
    osl::COLORREF value;
};

// 0xRRGGBB as written in the table to 0x00BBGGRR.
constexpr osl::COLORREF Rgb(unsigned int rrggbb) {
    // Each cast keeps only the low 8 bits, so the shifts need no masks: 0xFF7F50 gives 0xFF, 0x7F
    // and 0x50, stored as 0x00507FFF.
    return osl::RGB(static_cast<osl::BYTE>(rrggbb >> 16), static_cast<osl::BYTE>(rrggbb >> 8),
                    static_cast<osl::BYTE>(rrggbb));
}

// Row order decides how shared values are written: 0x0000FF comes out as "none" rather than
// "blue", 0x00FFFF as "aqua" rather than "cyan", and 0xFF00FF as "fuchia" rather than "magenta".
// Sorting the rows or moving one of these pairs changes the text that ZeColorToString returns.
constexpr NamedColor kColors[] = {
    {u"default", Rgb(0xFFFFFF)},
    {u"none", Rgb(0x0000FF)},
    {u"aliceblue", Rgb(0xF0F8FF)},
    {u"antiquewhite", Rgb(0xFAEBD7)},
    {u"aqua", Rgb(0x00FFFF)},
    {u"aquamarine", Rgb(0x7FFFD4)},
    {u"azure", Rgb(0xF0FFFF)},
    {u"beige", Rgb(0xF5F5DC)},
    {u"bisque", Rgb(0xFFE4C4)},
    {u"black", Rgb(0x000000)},
    {u"blanchedalmond", Rgb(0xFFEBCD)},
    {u"blue", Rgb(0x0000FF)},
    {u"blueviolet", Rgb(0x8A2BE2)},
    {u"brown", Rgb(0xA52A2A)},
    {u"burlywood", Rgb(0xDEB887)},
    {u"cadetblue", Rgb(0x5F9EA0)},
    {u"chartreuse", Rgb(0x7FFF00)},
    {u"chocolate", Rgb(0xD2691E)},
    {u"coral", Rgb(0xFF7F50)},
    {u"cornflower", Rgb(0x6495ED)},
    {u"cornsilk", Rgb(0xFFF8DC)},
    {u"crimson", Rgb(0xDC143C)},
    {u"cyan", Rgb(0x00FFFF)},
    {u"darkblue", Rgb(0x00008B)},
    {u"darkcyan", Rgb(0x008B8B)},
    {u"darkgoldenrod", Rgb(0xB8860B)},
    {u"darkgray", Rgb(0xA9A9A9)},
    {u"darkgreen", Rgb(0x006400)},
    {u"darkkhaki", Rgb(0xBDB76B)},
    {u"darkmagenta", Rgb(0x8B008B)},
    {u"darkolivegreen", Rgb(0x556B2F)},
    {u"darkorange", Rgb(0xFF8C00)},
    {u"darkorchid", Rgb(0x9932CC)},
    {u"darkred", Rgb(0x8B0000)},
    {u"darksalmon", Rgb(0xE9967A)},
    {u"darkseagreen", Rgb(0x8FBC8B)},
    {u"darkslateblue", Rgb(0x483D8B)},
    {u"darkslategray", Rgb(0x2F4F4F)},
    {u"darkturquoise", Rgb(0x00CED1)},
    {u"darkviolet", Rgb(0x9400D3)},
    {u"deeppink", Rgb(0xFF1493)},
    {u"deepskyblue", Rgb(0x00BFFF)},
    {u"dimgray", Rgb(0x696969)},
    {u"dodgerblue", Rgb(0x1E90FF)},
    {u"firebrick", Rgb(0xB22222)},
    {u"floralwhite", Rgb(0xFFFAF0)},
    {u"forestgreen", Rgb(0x228B22)},
    {u"fuchia", Rgb(0xFF00FF)},
    {u"gainsboro", Rgb(0xDCDCDC)},
    {u"ghostwhite", Rgb(0xF8F8FF)},
    {u"gold", Rgb(0xFFD700)},
    {u"goldenrod", Rgb(0xDAA520)},
    {u"gray", Rgb(0x808080)},
    {u"green", Rgb(0x008000)},
    {u"greenyellow", Rgb(0xADFF2F)},
    {u"honeydew", Rgb(0xF0FFF0)},
    {u"hotpink", Rgb(0xFF69B4)},
    {u"indianred", Rgb(0xCD5C5C)},
    {u"indigo", Rgb(0x4B0082)},
    {u"ivory", Rgb(0xFFFFF0)},
    {u"khaki", Rgb(0xF0E68C)},
    {u"lavender", Rgb(0xE6E6FA)},
    {u"lavenderblush", Rgb(0xFFF0F5)},
    {u"lawngreen", Rgb(0x7CFC00)},
    {u"lemonchiffon", Rgb(0xFFFACD)},
    {u"lightblue", Rgb(0xADD8E6)},
    {u"lightcoral", Rgb(0xF08080)},
    {u"lightcyan", Rgb(0xE0FFFF)},
    {u"lightgoldenrodyellow", Rgb(0xFAFAD2)},
    {u"lightgreen", Rgb(0x90EE90)},
    {u"lightgrey", Rgb(0xD3D3D3)},
    {u"lightpink", Rgb(0xFFB6C1)},
    {u"lightsalmon", Rgb(0xFFA07A)},
    {u"lightseagreen", Rgb(0x20B2AA)},
    {u"lightskyblue", Rgb(0x87CEFA)},
    {u"lightslategray", Rgb(0x778899)},
    {u"lightsteelblue", Rgb(0xB0C4DE)},
    {u"lightyellow", Rgb(0xFFFFE0)},
    {u"lime", Rgb(0x00FF00)},
    {u"limegreen", Rgb(0x32CD32)},
    {u"linen", Rgb(0xFAF0E6)},
    {u"magenta", Rgb(0xFF00FF)},
    {u"maroon", Rgb(0x800000)},
    {u"mediumaquamarine", Rgb(0x66CDAA)},
    {u"mediumblue", Rgb(0x0000CD)},
    {u"mediumorchid", Rgb(0xBA55D3)},
    {u"mediumpurple", Rgb(0x9370DB)},
    {u"mediumseagreen", Rgb(0x3CB371)},
    {u"mediumslateblue", Rgb(0x7B68EE)},
    {u"mediumspringgreen", Rgb(0x00FA9A)},
    {u"mediumturquoise", Rgb(0x48D1CC)},
    {u"mediumvioletred", Rgb(0xC71585)},
    {u"midnightblue", Rgb(0x191970)},
    {u"mintcream", Rgb(0xF5FFFA)},
    {u"mistyrose", Rgb(0xFFE4E1)},
    {u"moccasin", Rgb(0xFFE4B5)},
    {u"navajowhite", Rgb(0xFFDEAD)},
    {u"navy", Rgb(0x000080)},
    {u"oldlace", Rgb(0xFDF5E6)},
    {u"olive", Rgb(0x808000)},
    {u"olivedrab", Rgb(0x6B8E23)},
    {u"orange", Rgb(0xFFA500)},
    {u"orangered", Rgb(0xFF4500)},
    {u"orchid", Rgb(0xDA70D6)},
    {u"palegoldenrod", Rgb(0xEEE8AA)},
    {u"palegreen", Rgb(0x98FB98)},
    {u"paleturquoise", Rgb(0xAFEEEE)},
    {u"palevioletred", Rgb(0xDB7093)},
    {u"papayawhip", Rgb(0xFFEFD5)},
    {u"peachpuff", Rgb(0xFFDAB9)},
    {u"peru", Rgb(0xCD853F)},
    {u"pink", Rgb(0xFFC0CB)},
    {u"plum", Rgb(0xDDA0DD)},
    {u"powderblue", Rgb(0xB0E0E6)},
    {u"purple", Rgb(0x800080)},
    {u"red", Rgb(0xFF0000)},
    {u"rosybrown", Rgb(0xBC8F8F)},
    {u"royalblue", Rgb(0x4169E1)},
    {u"saddlebrown", Rgb(0x8B4513)},
    {u"salmon", Rgb(0xFA8072)},
    {u"sandybrown", Rgb(0xF4A460)},
    {u"seagreen", Rgb(0x2E8B57)},
    {u"seashell", Rgb(0xFFF5EE)},
    {u"sienna", Rgb(0xA0522D)},
    {u"silver", Rgb(0xC0C0C0)},
    {u"skyblue", Rgb(0x87CEEB)},
    {u"slateblue", Rgb(0x6A5ACD)},
    {u"slategray", Rgb(0x708090)},
    {u"snow", Rgb(0xFFFAFA)},
    {u"springgreen", Rgb(0x00FF7F)},
    {u"steelblue", Rgb(0x4682B4)},
    {u"tan", Rgb(0xD2B48C)},
    {u"teal", Rgb(0x008080)},
    {u"thistle", Rgb(0xD8BFD8)},
    {u"tomato", Rgb(0xFF6347)},
    {u"turquoise", Rgb(0x40E0D0)},
    {u"violet", Rgb(0xEE82EE)},
    {u"wheat", Rgb(0xF5DEB3)},
    {u"white", Rgb(0xFFFFFF)},
    {u"whitesmoke", Rgb(0xF5F5F5)},
    {u"yellow", Rgb(0xFFFF00)},
    {u"yellowgreen", Rgb(0x9ACD32)},
};
// Stops the build when a row is added or dropped without this count being changed too.
static_assert(std::size(kColors) == 142);

// White with a zero top byte, so a "-1" text stays distinct from kZeNoColor, which has all 32 bits
// set.
constexpr osl::COLORREF kMinusOneColor = 0x00FFFFFF;

// Gives 0 to 15, or -1 for any other unit. The terminating zero also gives -1, and ParseHash
// relies on that to stop at the end of the text.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Up to six hex digits after '#': red, green, blue, high nibble first.
osl::COLORREF ParseHash(const char16_t* digits) {
    // Digits that are missing count as zero, and short forms are not widened: "#F" gives red 0xF0,
    // and "#FFF" gives red 0xFF, green 0xF0 and blue 0.
    osl::BYTE bytes[3] = {0, 0, 0};
    // Units after the sixth digit are ignored, so "#12345678" reads as "#123456".
    for (int i = 0; i < 6; ++i) {
        const int d = HexDigit(digits[i]);
        // Leaving the loop here, rather than skipping the unit, keeps the read inside the text. It
        // also means that "#12G456" yields only red 0x12 and the later digits are not used.
        if (d < 0)
            break;
        // i / 2 selects the byte, and an even i fills its high nibble: 'A' then 'B' gives 0xA0,
        // then 0xA0 | 0x0B = 0xAB.
        bytes[i / 2] = static_cast<osl::BYTE>(bytes[i / 2] | (i % 2 ? d : d << 4));
    }
    return osl::RGB(bytes[0], bytes[1], bytes[2]);
}

// Letters are let through so that an exponent such as "1e3" survives. All accepted units are
// ASCII, which makes the narrowing cast in ParseDecimal lossless.
bool IsNumberUnit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.' || c == u'+' ||
           c == u'-';
}

// The text read as a decimal floating-point number, held to 0..0xFFFFFFFF
// (NaN gives 0) before it becomes a 32-bit value. Only the units a number
// can hold are copied, so the parser never sees past the text's end.
osl::COLORREF ParseDecimal(const char16_t* text) {
    std::string narrow;
    // The terminating zero is not a number unit, so the loop needs no separate end test.
    for (const char16_t* p = text; IsNumberUnit(*p); ++p)
        narrow.push_back(static_cast<char>(*p));
    // strtod converts the longest numeric prefix and ignores the rest: "12abc" gives 12. A number
    // too large for a double, such as "9e999", comes back as infinity and is caught by the upper
    // limit below.
    const double value = std::strtod(narrow.c_str(), nullptr);
    // The range tests have to come before the cast, because converting a double that does not fit
    // the integer type is undefined. NaN needs its own test since every ordered comparison with it
    // is false.
    if (std::isnan(value) || value <= 0)
        return 0;
    if (value >= 4294967295.0)
        return 0xFFFFFFFF;
    // The cast drops the fraction, so "255.9" gives 255.
    return static_cast<osl::COLORREF>(value);
}

// The whole text has to match a row, ignoring case: "RED" finds "red", but "re" and "reds" find
// nothing. The scan starts at row 0, so "default" is a valid name here although it is not written
// back.
osl::COLORREF FindName(const char16_t* text) {
    for (const NamedColor& row : kColors)
        if (ze_stricmpW(text, row.name) == 0)
            return row.value;
    return kZeNoColor;
}

}  // namespace

// The same digits mean different colours on different routes: "255" is 0x000000FF, which is red,
// while "#0000FF" is blue. A number of 4294967295 or more gives 0xFFFFFFFF, the same value as
// kZeNoColor.
osl::COLORREF ZeStringToColor(const char16_t* text) {
    if (!text)
        return kZeNoColor;
    // With "#" alone the reader starts on the terminating zero and returns 0, which is black and
    // not kZeNoColor.
    if (text[0] == u'#')
        return ParseHash(text + 1);
    if (text[0] >= u'0' && text[0] <= u'9')
        return ParseDecimal(text);
    // Only two units are compared, so "-1abc" counts as "-1", while "-2" and "-" go on to the name
    // search. Reading text[1] stays in bounds because text[0] is not the terminator.
    if (text[0] == u'-' && text[1] == u'1')
        return kMinusOneColor;
    return FindName(text);
}

Ze_WString ZeColorToString(osl::COLORREF color) {
    // Starting at 1 makes white come out as "white" and not as "default". All 32 bits are
    // compared, so 0x01FFFFFF matches no row and is written as "#ffffff", without its top byte.
    for (std::size_t i = 1; i < std::size(kColors); ++i)
        if (kColors[i].value == color)
            return Ze_WString(kColors[i].name);
    Ze_WString text;
    // Red is the low byte of the value but is written first: 0x00123456 becomes "#563412".
    text.Format(u"#%02x%02x%02x", osl::GetRValue(color), osl::GetGValue(color), osl::GetBValue(color));
    return text;
}
