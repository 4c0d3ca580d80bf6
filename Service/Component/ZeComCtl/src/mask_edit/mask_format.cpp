// The mask edit's formatting engine. Number mode cuts, never rounds: the
// decimals beyond DecimalLen are dropped and the leading digits beyond
// DigitLen too, as the shown text is only a view of what was stored.
#include "mask_edit/mask_rules.h"

namespace {
bool IsMaskSlot(char16_t c) {
    return c == u'#' || c == u'@';
}

Ze_WString WithoutCommas(Ze_WString text) {
    text.Remove(u',');
    return text;
}

// "1234567" becomes "1,234,567".
Ze_WString GroupThousands(const Ze_WString& digits) {
    Ze_WString grouped;
    const int length = digits.GetLength();
    for (int i = 0; i < length; ++i) {
        // A separator goes in wherever the digits still to come are a multiple of three. With 7
        // digits that is before index 1 (6 left) and index 4 (3 left); i > 0 keeps "123" from
        // starting with one.
        if (i > 0 && (length - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return grouped;
}

// The result includes the point. With no fixed decimals, "5.25" gives ".25", "5." gives ".0" and
// "5" gives nothing. With decimalLen 2, "5.256" gives ".25" and "5" gives ".00".
Ze_WString Fraction(const Ze_WString& text, int dot, int decimalLen) {
    if (decimalLen <= 0) {
        if (dot < 0)
            return {};
        const Ze_WString typed = text.Mid(dot + 1);
        return typed.IsEmpty() ? Ze_WString(u".0") : Ze_WString(u".") + typed;
    }
    Ze_WString fraction(u".");
    const Ze_WString typed = dot < 0 ? Ze_WString() : text.Mid(dot + 1);
    for (int i = 0; i < decimalLen; ++i)
        fraction += i < typed.GetLength() ? typed[i] : u'0';
    return fraction;
}

// The rightmost digits are kept: with digitLen 3, "12345" becomes "345".
Ze_WString IntegerPart(const Ze_WString& text, int dot, int digitLen) {
    const Ze_WString whole = dot < 0 ? text : text.Left(dot);
    if (digitLen > 0 && whole.GetLength() > digitLen)
        return whole.Right(digitLen);
    return whole;
}
}  // namespace

Ze_WString ZeMaskTemplate(const Ze_WString& mask, char16_t maskChar) {
    Ze_WString shown = mask;
    for (int i = 0; i < shown.GetLength(); ++i)
        if (IsMaskSlot(shown[i]))
            shown.SetAt(i, maskChar);
    return shown;
}

Ze_WString ZeMaskFormatNumber(const Ze_MaskRules& rules, const Ze_WString& text) {
    Ze_WString number = WithoutCommas(text);
    if (number.IsEmpty() || number.IsNumber() == 0)
        return {};
    Ze_WString sign;
    // The sign is set aside so that it counts neither against DigitLen nor in the groups of three.
    // Left in place, "-123456" would be grouped as "-,123,456".
    if (number[0] == u'+' || number[0] == u'-') {
        sign = number.Left(1);
        number = number.Mid(1);
    }
    const int dot = number.Find(u'.');
    const Ze_WString fraction = Fraction(number, dot, rules.decimalLen);
    Ze_WString integer = IntegerPart(number, dot, rules.digitLen);
    // Zeros are trimmed after the DigitLen cut, which can itself expose some: with digitLen 3,
    // "1000" is cut to "000", trimmed to nothing and shown as "0".
    integer.TrimLeft(u'0');
    if (integer.IsEmpty())
        integer = u"0";
    if (rules.displayComma)
        integer = GroupThousands(integer);
    return sign + integer + fraction;
}

Ze_WString ZeMaskFormatString(const Ze_MaskRules& rules, const Ze_WString& text) {
    const Ze_WString& shape = rules.maskTemplate;
    Ze_WString shown = shape;
    int next = 0;
    // `i` walks the template and `next` walks the text. A literal uses up a character of the text
    // only when the two match, so over "__-__" both "1234" and "12-34" give "12-34". Formatting a
    // shown text again therefore leaves it as it is. Slots left over keep the mask character, and
    // surplus text is dropped.
    for (int i = 0; i < shape.GetLength(); ++i) {
        const char16_t slot = shape[i];
        const bool more = next < text.GetLength();
        const char16_t typed = more ? text[next] : slot;
        const bool editable = slot == rules.maskChar;
        if (editable) {
            shown.SetAt(i, typed);
            next += more ? 1 : 0;
        } else if (more && typed == slot) {
            ++next;
        }
    }
    return shown;
}

Ze_WString ZeMaskFormat(const Ze_MaskRules& rules, const Ze_WString& text) {
    return rules.stringMode ? ZeMaskFormatString(rules, text) : ZeMaskFormatNumber(rules, text);
}

Ze_WString ZeMaskValue(const Ze_MaskRules& rules, const Ze_WString& text) {
    if (!rules.stringMode)
        return WithoutCommas(text);
    Ze_WString value;
    const Ze_WString& shape = rules.maskTemplate;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        const bool onTemplate = i < shape.GetLength();
        // Characters are compared with the template position by position, so "12-3_" over "__-__"
        // gives "123". What lies beyond the template's end is kept.
        if (!onTemplate || c != shape[i] || IsMaskSlot(c))
            value += c;
    }
    return value;
}

int ZeMaskNumberLimit(int digits) {
    // There is one separator per full group of three after the first digit: 3 digits need 3
    // characters, 4 need 5, and 7 need 9. A sign, a point or decimals get no extra room.
    return digits + (digits - 1) / 3;
}
