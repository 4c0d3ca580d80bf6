// The spin's text rules; see spin_text.h.
#include "spin/spin_text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace {

std::u16string TextOf(const Ze_WString& text) {
    return std::u16string(std::u16string_view(text, static_cast<std::size_t>(text.GetLength())));
}

Ze_WString FromText(const std::u16string& text) {
    return Ze_WString(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

Ze_WString ZeSpinNumberFormat(const Ze_WString& increment) {
    const int point = increment.Find(u'.');
    if (point < 1)
        return Ze_WString(u"%d");
    Ze_WString format;
    // "%%" leaves a plain percent sign in the result. For "0.25" the count is 4 - 1 - 1 = 2,
    // giving "%.2f"; "5." gives "%.0f".
    format.Format(u"%%.%df", increment.GetLength() - point - 1);
    return format;
}

Ze_WString ZeSpinFormatValue(double value, const Ze_WString& format) {
    Ze_WString text;
    // The argument passed must match the format: "%d" needs an int and "%.Nf" a double, and a
    // mismatch would be undefined behaviour.
    if (format.Find(u'f') < 0) {
        // Values are clamped into an int range before they are shown; the
        // guard keeps a stray one from overflowing the conversion.
        const double whole = std::isnan(value) ? 0.0 : std::trunc(std::clamp(value, double(INT_MIN), double(INT_MAX)));
        text.Format(format, static_cast<int>(whole));
    } else {
        text.Format(format, value);
    }
    return text;
}

// Expects text without separators, since any already present would be counted as digits.
Ze_WString ZeSpinAddComma(const Ze_WString& text) {
    const std::u16string whole = TextOf(text);
    const std::size_t point = whole.find(u'.');
    const std::u16string fraction = point == std::u16string::npos ? u"" : whole.substr(point);
    std::u16string digits = whole.substr(0, point);
    std::u16string out;
    if (!digits.empty() && (digits[0] == u'-' || digits[0] == u'+')) {
        out += digits[0];
        digits.erase(0, 1);
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        const std::size_t left = digits.size() - 1 - i;
        // A separator follows a digit when a multiple of three digits is still to come: in
        // "1234567" after "1" (6 left) and "4" (3 left), but not after the last.
        if (left > 0 && left % 3 == 0)
            out += u',';
    }
    return FromText(out + fraction);
}

Ze_WString ZeSpinRemoveCommas(const Ze_WString& text) {
    Ze_WString out = text;
    out.Remove(u',');
    return out;
}

// Works on a copy and clamps both positions into the text. Replacing [1, 3) of "1234" with "9"
// gives "194".
Ze_WString ZeSpinTextAfterKey(const Ze_WString& text, unsigned key, int isChar, int start, int end) {
    std::u16string r = TextOf(text);
    const auto length = static_cast<int>(r.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (end < start)
        std::swap(start, end);
    // Noted before the erase, so that backspace and Delete on a selection remove just the
    // selection and not one more character.
    const bool selection = start != end;
    if (selection)
        r.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    if (key == 8) {
        if (!selection && start > 0)
            r.erase(static_cast<std::size_t>(start - 1), 1);
    } else if (key == 0x2E && isChar == 0) {
        if (!selection && start < static_cast<int>(r.size()))
            r.erase(static_cast<std::size_t>(start), 1);
    } else {
        // After the erase, start is still a valid place, at most the end of the text.
        r.insert(r.begin() + start, static_cast<char16_t>(key));
    }
    return FromText(r);
}
