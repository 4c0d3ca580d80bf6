// The editors' typing rules: admitted characters per edit kind, digit
// limits and decimals, and the number editor's separators.
#include "editors/grid_edit_rules.h"

#include <algorithm>

namespace {

// Works out what a key does to an editor's text without touching a window. The text editor only
// asks for a yes or no through ZeGridTextEditAccepts. The number editor gets a whole new text from
// ZeGridNumEditType or ZeGridNumEditDelete, which cut the edit into the grouped text, strip the
// commas, check the limits on the plain digits and group again. The caret travels through these
// steps by reference, and each step expects it as a position in the text it is handed.
bool IsDigit(char16_t ch) {
    return ch >= u'0' && ch <= u'9';
}

bool IsLetter(char16_t ch) {
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

bool IsNumberKind(int kind) {
    return kind == ze_GridEditNumber || kind == ze_GridEditMaskNumber;
}

bool IsIntegerKind(int kind) {
    return kind == ze_GridEditInteger || kind == ze_GridEditMaskInteger;
}

int Clamp(int value, int size) {
    return std::clamp(value, 0, size);
}

// The selection held to the text, start before end.
void Order(const Ze_GridTyping& t, int& start, int& end) {
    const int size = static_cast<int>(t.text.size());
    // A selection dragged backwards from 7 to 2 over a text of five characters comes out as 2 to
    // 5.
    start = Clamp(std::min(t.selStart, t.selEnd), size);
    end = Clamp(std::max(t.selStart, t.selEnd), size);
}

// The "-" and "." rules the integer and number kinds share.
bool SignAndPointAllowed(const Ze_GridTyping& t, char16_t ch, int start, int end) {
    // A "-" goes only to the front, and not before another one. With "-5" it is refused at caret 0
    // but accepted when the old sign is selected, since it then replaces it.
    if (ch == u'-')
        return start == 0 && !(t.text.starts_with(u'-') && end == 0);
    if (ch == u'.') {
        // The selected part is left out of the search, so in "1.5" a "." may be typed over the
        // selected ".".
        const std::u16string_view before = t.text.substr(0, static_cast<std::size_t>(start));
        const std::u16string_view after = t.text.substr(static_cast<std::size_t>(end));
        return before.find(u'.') == std::u16string_view::npos && after.find(u'.') == std::u16string_view::npos;
    }
    return true;
}

// Needs 0 <= start <= end <= size, as Order delivers; substr throws on a start past the end of the
// text.
std::u16string Replace(const Ze_GridTyping& t, int start, int end, std::u16string_view with) {
    std::u16string next(t.text.substr(0, static_cast<std::size_t>(start)));
    next += with;
    next += t.text.substr(static_cast<std::size_t>(end));
    return next;
}

}  // namespace

bool ZeGridEditAdmits(int kind, char16_t ch, int decimals) {
    switch (kind) {
    case ze_GridEditInteger:
    case ze_GridEditMaskInteger: return IsDigit(ch) || ch == u'-';
    case ze_GridEditNumber:
    // This looks at the character alone, so decimals of -1 admit the "." and 0 shuts it out.
    // Whether a sign or point fits at its place is decided in SignAndPointAllowed.
    case ze_GridEditMaskNumber: return IsDigit(ch) || ch == u'-' || (ch == u'.' && decimals != 0);
    case ze_GridEditNumChar:
    case ze_GridEditDate: return IsDigit(ch);
    case ze_GridEditAlpha:
    case ze_GridEditUpper:
    case ze_GridEditLower: return IsLetter(ch);
    case ze_GridEditAlnum:
    case ze_GridEditUpperNum:
    case ze_GridEditLowerNum: return IsLetter(ch) || IsDigit(ch);
    // Kinds without a filter, such as the normal one, take any character.
    default: return true;
    }
}

char16_t ZeGridEditFoldCase(int kind, char16_t ch) {
    // Only ASCII letters are folded; an accented letter comes back unchanged.
    if ((kind == ze_GridEditUpper || kind == ze_GridEditUpperNum) && ch >= u'a' && ch <= u'z')
        return static_cast<char16_t>(ch - u'a' + u'A');
    if ((kind == ze_GridEditLower || kind == ze_GridEditLowerNum) && ch >= u'A' && ch <= u'Z')
        return static_cast<char16_t>(ch - u'A' + u'a');
    return ch;
}

int ZeGridIntegerDigits(int kind, std::u16string_view text) {
    const int sign = text.starts_with(u'-') ? 1 : 0;
    if (IsIntegerKind(kind))
        return static_cast<int>(text.size()) - sign;
    if (IsNumberKind(kind)) {
        // In "-1234.5" the point is at index 5, and less the sign that makes four digits. Commas
        // would be counted as digits, so grouped texts have to be stripped before they come here.
        const std::size_t point = text.find(u'.');
        return static_cast<int>(point != std::u16string_view::npos ? point : text.size()) - sign;
    }
    return static_cast<int>(text.size());
}

bool ZeGridNumberFits(int kind, std::u16string_view text, int limit, int decimals) {
    if (limit > 0 && ZeGridIntegerDigits(kind, text) > limit)
        return false;
    // Negative decimals skip the check, which also keeps the cast to an unsigned size valid. With
    // decimals of 2, "12.345" has 6 - 2 - 1 = 3 digits after the point and does not fit.
    if (decimals >= 0 && text.size() > 1) {
        // The digits after the point count against the decimals.
        const std::size_t point = text.find(u'.', 1);
        if (point != std::u16string_view::npos && text.size() - point - 1 > static_cast<std::size_t>(decimals))
            return false;
    }
    return true;
}

bool ZeGridTextEditAccepts(const Ze_GridTyping& t, char16_t ch) {
    if (!ZeGridEditAdmits(t.kind, ch, t.decimals))
        return false;
    int start = 0;
    int end = 0;
    Order(t, start, end);
    // For these kinds the limit counts the whole text less the selection the character will
    // replace. At a limit of 5, a text of five is full, but with two of its characters selected it
    // takes one more.
    if (t.kind != ze_GridEditInteger && t.kind != ze_GridEditNumber)
        return t.limit <= 0 || static_cast<int>(t.text.size()) - (end - start) < t.limit;
    if (!SignAndPointAllowed(t, ch, start, end))
        return false;
    // Only digits are measured against the limits. A digit with neither limit nor decimals set is
    // accepted without building the next text.
    if (!IsDigit(ch) || (t.limit <= 0 && t.decimals < 0))
        return true;
    // The closing 0 ends the string view made from this array, so exactly one character is
    // inserted.
    const char16_t typed[] = {ch, 0};
    // The test is made on the text as it would become. With "123" and a limit of 3, a "4" typed
    // over the selected "2" gives "143" and fits, while at a bare caret it would make four digits.
    return ZeGridNumberFits(t.kind, Replace(t, start, end, typed), t.limit, t.decimals);
}

std::u16string ZeGridStripSeparators(std::u16string_view text, int& caret) {
    std::u16string plain;
    plain.reserve(text.size());
    int before = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only commas left of the caret move it. In "1,234,567" with the caret at 6 there are two,
        // so it lands at 4 in "1234567", still in front of the 5.
        if (text[i] == u',') {
            if (static_cast<int>(i) < caret)
                ++before;
            continue;
        }
        plain += text[i];
    }
    caret = Clamp(caret - before, static_cast<int>(plain.size()));
    return plain;
}

std::u16string ZeGridGroupThousands(std::u16string_view plain, int& caret) {
    const std::size_t point = plain.find(u'.');
    const std::size_t integerEnd = point != std::u16string_view::npos ? point : plain.size();
    // The sign is kept out of the groups: "-123" stays as it is instead of turning into "-,123".
    const std::size_t first = plain.starts_with(u'-') ? 1 : 0;
    std::u16string grouped(plain);
    // Insert positions refer to the plain text, so they are compared with the caret as it was, not
    // with the one being moved. For "-1234567.8" and caret 5, commas go in at 5 and 2; only the
    // second lies before the caret, which ends at 6 in "-1,234,567.8".
    const int oldCaret = caret;
    // Separators go in from the right so that earlier positions stay put.
    for (std::size_t at = integerEnd; at > first + 3; at -= 3) {
        grouped.insert(at - 3, 1, u',');
        if (static_cast<int>(at - 3) < oldCaret)
            ++caret;
    }
    caret = Clamp(caret, static_cast<int>(grouped.size()));
    return grouped;
}

std::optional<std::u16string> ZeGridNumEditType(const Ze_GridTyping& t, char16_t ch, int& caret) {
    const bool backspace = ch == u'\b';
    if (!backspace && !ZeGridEditAdmits(t.kind, ch, t.decimals))
        return std::nullopt;
    int start = 0;
    int end = 0;
    Order(t, start, end);
    if (!backspace && !SignAndPointAllowed(t, ch, start, end))
        return std::nullopt;
    // With no selection Backspace widens the range to the left. In "1,234" with the caret at 2
    // both the comma and the "1" go, leaving "234" with the caret at 0.
    if (backspace && start == end) {
        if (start == 0)
            return std::nullopt;
        --start;
        // A separator goes with the digit before it, or the key would do
        // nothing once the separators are put back.
        if (t.text[static_cast<std::size_t>(start)] == u',' && start > 0)
            --start;
    }
    const char16_t typed[] = {backspace ? char16_t{0} : ch, 0};
    const std::u16string next = Replace(t, start, end, backspace ? std::u16string_view() : typed);
    // Counted in the text that still has its commas; stripping and grouping then carry it along. A
    // "5" typed at the end of "1,234" puts the caret at 6 in "1,2345", 5 in "12345" and 6 again in
    // "12,345".
    caret = start + (backspace ? 0 : 1);
    std::u16string plain = ZeGridStripSeparators(next, caret);
    // Backspace is checked too, because removing a point joins the digits around it: at a limit of
    // 3, "123.45" would become five integer digits, so the key is refused.
    if (t.limit >= 1 && ZeGridIntegerDigits(t.kind, plain) > t.limit)
        return std::nullopt;
    return ZeGridGroupThousands(plain, caret);
}

std::optional<std::u16string> ZeGridNumEditDelete(const Ze_GridTyping& t, int& caret) {
    int start = 0;
    int end = 0;
    Order(t, start, end);
    const int size = static_cast<int>(t.text.size());
    if (start == end) {
        if (size == 0)
            return std::nullopt;
        // At the end there is nothing after the caret, so the last character goes: "123" becomes
        // "12" with the caret at 2.
        if (start >= size) {
            start = size - 1;
            end = size;
        } else {
            // In "1,234" with the caret at 1 the range grows from the comma to include the "2",
            // which leaves "134" with the caret still at 1.
            end = start + 1;
            // A separator goes with the digit after it.
            if (t.text[static_cast<std::size_t>(start)] == u',' && end < size)
                ++end;
        }
    }
    const std::u16string next = Replace(t, start, end, std::u16string_view());
    caret = start;
    std::u16string plain = ZeGridStripSeparators(next, caret);
    // A removed point can push the joined digits over the limit, and then the text stays as it
    // was.
    if (!ZeGridNumberFits(t.kind, plain, t.limit, t.decimals))
        return std::nullopt;
    return ZeGridGroupThousands(plain, caret);
}
