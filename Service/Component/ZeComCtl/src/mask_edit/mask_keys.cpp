// The mask edit's keystroke engine. Number mode edits the text and then
// formats it again, moving the caret by the number of separators and
// padding decimals the formatting added or took away, so that it stays
// beside the digit just typed or removed. String mode never changes the
// text's length: a key writes or clears one position of the template.
#include "mask_edit/mask_keys.h"

#include <algorithm>

namespace {
constexpr char16_t kBackspace = 8;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

struct Selection {
    int start;
    int end;
    bool Empty() const { return start == end; }
};

// The result holds 0 <= start <= end <= length, whatever order or range the caller gave. The
// functions below index and cut the text on the strength of that.
Selection ClampedSelection(const Ze_MaskEditState& state) {
    const int length = state.text.GetLength();
    int start = std::clamp(state.selStart, 0, length);
    int end = std::clamp(state.selEnd, 0, length);
    if (end < start)
        std::swap(start, end);
    return {start, end};
}

Ze_MaskKeyResult Apply(Ze_WString text, int caret) {
    // The length is read before the text is moved into the result, because the clamp is evaluated
    // after that move. Thanks to the clamp, callers may pass a caret below 0 or past the end.
    const int length = text.GetLength();
    return {Ze_MaskKeyResult::kApply, std::move(text), std::clamp(caret, 0, length)};
}

Ze_MaskKeyResult Swallow() {
    // An empty result means kSwallow, the default of `action`.
    return {};
}

Ze_MaskKeyResult Default() {
    return {Ze_MaskKeyResult::kDefault, {}, 0};
}

Ze_WString WithoutCommas(Ze_WString text) {
    text.Remove(u',');
    return text;
}

// ---- String mode

char16_t MaskAt(const Ze_MaskRules& rules, int position) {
    // Outside the mask the answer is a null character, which is neither "#" nor "@", so StringChar
    // treats such a position like a literal.
    return position >= 0 && position < rules.mask.GetLength() ? rules.mask[position] : u'\0';
}

// Puts the template's character back at each position of [start, end).
Ze_WString ResetPositions(const Ze_MaskRules& rules, Ze_WString text, int start, int end) {
    for (int i = start; i < end && i < text.GetLength() && i < rules.maskTemplate.GetLength(); ++i)
        text.SetAt(i, rules.maskTemplate[i]);
    return text;
}

Ze_MaskKeyResult PutAt(const Ze_MaskRules& rules, Ze_WString text, int position, char16_t c) {
    if (position < text.GetLength())
        text.SetAt(position, c);
    int caret = position + 1;
    // The caret skips literals to reach the next position that takes input. With the mask "##-##",
    // a digit typed at 1 moves it over the "-" at 2 to position 3.
    while (caret < rules.mask.GetLength() && MaskAt(rules, caret) != u'#' && MaskAt(rules, caret) != u'@')
        ++caret;
    return Apply(ZeMaskFormatString(rules, text), std::min(caret, rules.mask.GetLength()));
}

Ze_MaskKeyResult StringChar(const Ze_MaskRules& rules, const Ze_MaskEditState& state, char16_t c) {
    const Selection selection = ClampedSelection(state);
    Ze_WString text = state.text;
    const int p = selection.start;
    // A selection is reset to the template, not cut out, so the characters behind it keep their
    // positions. This happens even when the typed character is then refused.
    if (!selection.Empty())
        text = ResetPositions(rules, text, selection.start, selection.end);
    if (c == kBackspace) {
        if (p > 0)
            return Apply(ZeMaskFormatString(rules, ResetPositions(rules, text, p - 1, p)), p - 1);
        return Apply(text, p);
    }
    // The mask decides here, not the template, because the template no longer tells "#" from "@".
    // A refused character leaves the caret where it is, while any key typed on a literal only
    // steps past it.
    switch (MaskAt(rules, p)) {
    case u'#': return IsDigit(c) ? PutAt(rules, text, p, c) : Apply(text, p);
    case u'@': return PutAt(rules, text, p, c);
    default: return Apply(text, p + 1);
    }
}

Ze_MaskKeyResult StringDelete(const Ze_MaskRules& rules, const Ze_MaskEditState& state) {
    const Selection selection = ClampedSelection(state);
    if (!selection.Empty())
        return Apply(ZeMaskFormatString(rules, ResetPositions(rules, state.text, selection.start, selection.end)),
                     selection.start);
    const int p = selection.start;
    // Nothing moves up to fill the cleared position, so the caret goes forward instead and
    // repeated Delete keys clear one position after another. "12-34" with the caret at 0 becomes
    // "_2-34" with the caret at 1. A literal is reset to itself and so merely stepped over.
    if (p < rules.maskTemplate.GetLength())
        return Apply(ZeMaskFormatString(rules, ResetPositions(rules, state.text, p, p + 1)), p + 1);
    return Apply(state.text, p + 1);
}

// ---- Number mode

// An edited text formatted again; `edited` still has its separators.
struct Reformatted {
    Ze_WString shown;
    // Length after formatting less length before.
    int grown;
};

Reformatted Reformat(const Ze_MaskRules& rules, const Ze_WString& edited) {
    Ze_WString shown = ZeMaskFormatNumber(rules, WithoutCommas(edited));
    // The growth is measured against the text with its separators, since the callers' caret
    // positions count them too. "1234" shown as "1,234" has grown by 1.
    const int grown = shown.GetLength() - edited.GetLength();
    return {std::move(shown), grown};
}

// The caret after a selection was removed and the rest formatted again.
Ze_MaskKeyResult RemoveSelection(const Ze_MaskRules& rules, const Ze_WString& post, int start) {
    if (post.IsEmpty())
        return Apply({}, 0);
    const Reformatted after = Reformat(rules, post);
    const int dot = post.Find(u'.');
    int caret = start + after.grown;
    // Without a point left, the formatting appended one plus decimalLen digits behind the caret,
    // and these must not move it. Cutting ".56" from "1,234.56" with decimalLen 2 shows
    // "1,234.00", so the caret is 5 + 3 - 2 - 1 = 5. Behind the point only the digits to the right
    // change, so the caret stays at the start of the cut.
    if (rules.decimalLen > 0) {
        if (dot < 0)
            caret = start + after.grown - rules.decimalLen - 1;
        else if (start > dot)
            caret = start;
    }
    return Apply(after.shown, caret);
}

Ze_WString Removed(const Ze_WString& text, int start, int end) {
    Ze_WString rest = text;
    rest.Delete(start, end - start);
    return rest;
}

// Digits of the integer part that count against DigitLen.
int SignificantIntegerDigits(const Ze_WString& text) {
    const Ze_WString number = WithoutCommas(text);
    int count = 0;
    bool leading = true;
    for (int i = 0; i < number.GetLength() && number[i] != u'.'; ++i) {
        const char16_t c = number[i];
        // Leading zeros are not counted because formatting trims them. A 5 typed behind the zero
        // of "0.00" makes "05.00", which counts as one digit and still fits a DigitLen of 1. Signs
        // and other non-digits are skipped as well.
        if (!IsDigit(c) || (leading && c == u'0'))
            continue;
        leading = false;
        ++count;
    }
    return count;
}

Ze_MaskKeyResult NumberDelete(const Ze_MaskRules& rules, const Ze_MaskEditState& state) {
    const Selection selection = ClampedSelection(state);
    const Ze_WString& text = state.text;
    if (!selection.Empty())
        return RemoveSelection(rules, Removed(text, selection.start, selection.end), selection.start);
    const int p = selection.start;
    // Delete in front of the point changes nothing. Removing it would join the two parts, turning
    // "12.50" into "1250".
    if (p < text.GetLength() && text[p] == u'.')
        return Apply(text, p);
    Ze_WString edited = text;
    // In front of a separator the digit behind it goes, as formatting would only put the separator
    // back. "1,234" with the caret at 1 loses the 2 and becomes "134".
    if (p < text.GetLength())
        edited.Delete(text[p] == u',' ? p + 1 : p, 1);
    const bool postHasDot = Removed(text, p, std::min(p + 1, text.GetLength())).Find(u'.') >= 0;
    const Reformatted after = Reformat(rules, edited);
    int caret = p + after.grown;
    // With fixed decimals and the point still there, the caret keeps its index: "12,345.00" with
    // the caret at 3 becomes "1,245.00", still at 3. Without a point, the appended decimals are
    // taken off as in RemoveSelection.
    if (rules.decimalLen > 0)
        caret = postHasDot ? p : p + after.grown - rules.decimalLen - 1;
    return Apply(after.shown, caret);
}

Ze_MaskKeyResult NumberBackspace(const Ze_MaskRules& rules, const Ze_MaskEditState& state) {
    const Selection selection = ClampedSelection(state);
    const Ze_WString& text = state.text;
    if (!selection.Empty())
        return RemoveSelection(rules, Removed(text, selection.start, selection.end), selection.start);
    const int p = selection.start;
    if (p == 0)
        return Apply(ZeMaskFormatNumber(rules, text), 0);
    // Fixed decimals keep their point, so Backspace steps over it: in "12.50" the caret goes from
    // 3 to 2.
    if (rules.decimalLen > 0 && text[p - 1] == u'.')
        return Apply(ZeMaskFormatNumber(rules, text), p - 1);
    Ze_WString edited = text;
    // Behind a separator, the digit before it is removed: "1,234" with the caret at 2 becomes
    // "234".
    const int gone = text[p - 1] == u',' && p >= 2 ? p - 2 : p - 1;
    edited.Delete(gone, 1);
    const int q = p - 1;
    const Ze_WString post = Removed(text, p - 1, p);
    const int dot = post.Find(u'.');
    const Reformatted after = Reformat(rules, edited);
    int caret = q + after.grown;
    if (rules.decimalLen > 0) {
        if (dot < 0)
            caret = q + after.grown - rules.decimalLen - 1;
        else if (q > dot)
            caret = q + after.grown - 1;
    }
    return Apply(after.shown, caret);
}

Ze_MaskKeyResult NumberDigit(const Ze_MaskRules& rules, const Ze_MaskEditState& state, char16_t c) {
    const Selection selection = ClampedSelection(state);
    Ze_WString post = Removed(state.text, selection.start, selection.end);
    post.Insert(selection.start, c);
    // Digits DigitLen would cut from the shown text are refused here, so
    // that the value never holds more than the field shows.
    if (rules.digitLen > 0 && SignificantIntegerDigits(post) > rules.digitLen)
        return Swallow();
    // Up to three characters without fixed decimals need no separator or padding, so the edit
    // inserts the digit itself. A fourth digit, as in "1234", takes the path below and shows
    // "1,234".
    if (post.GetLength() <= 3 && rules.decimalLen <= 0)
        return Default();
    const Reformatted after = Reformat(rules, post);
    const int q = selection.start;
    const int dot = post.Find(u'.');
    int caret = q + after.grown;
    // `caret` is where the digit landed, and the return adds 1 to stand behind it. Among the
    // decimals, the digit pushed off the far end must not pull the caret back. A 7 typed at 3 in
    // "12.00" gives "12.700", shown as "12.70", so the caret is 3 - 1 + 1, then 4.
    if (rules.decimalLen > 0) {
        if (dot < 0)
            caret = q + after.grown - rules.decimalLen - 1;
        else if (!selection.Empty())
            caret = q;
        else if (q > dot)
            caret = q + after.grown + 1;
    }
    return Apply(after.shown, caret + 1);
}

Ze_MaskKeyResult NumberPoint(const Ze_MaskRules& rules, const Ze_MaskEditState& state) {
    // Only 0 refuses the point. A negative decimalLen lets it through, and the fraction stays as
    // typed.
    if (rules.decimalLen == 0)
        return Swallow();
    const Selection selection = ClampedSelection(state);
    if (!selection.Empty()) {
        Ze_WString edited = Removed(state.text, selection.start, selection.end);
        // The point replaces the selection only when none remains in the rest, so the text never
        // gets a second one from this key.
        if (edited.Find(u'.') < 0)
            edited.Insert(selection.start, u'.');
        return Apply(ZeMaskFormatNumber(rules, WithoutCommas(edited)), selection.start);
    }
    // If there is a point already, the key only moves the caret behind it. In "12.00" this leads
    // from the integer part straight to the decimals.
    const int dot = state.text.Find(u'.');
    if (dot >= 0)
        return Apply(state.text, dot + 1);
    return Default();
}

// A sign goes in front of a number only; it replaces a sign already there.
Ze_MaskKeyResult NumberSign(const Ze_MaskEditState& state, char16_t c) {
    const Selection selection = ClampedSelection(state);
    if (selection.start != 0)
        return Swallow();
    const Ze_WString& text = state.text;
    if (selection.Empty() && !text.IsEmpty() && IsDigit(text[0]))
        return Default();
    // Without a selection, one leading character that is not a digit is replaced, so "+" typed in
    // front of "-5" gives "+5". If no text remains behind the sign, the field is left empty rather
    // than holding a sign alone.
    const int replaced = selection.Empty() ? std::min(1, text.GetLength()) : selection.end;
    const Ze_WString rest = text.Mid(replaced);
    if (rest.IsEmpty())
        return Apply(rest, 0);
    Ze_WString withSign;
    withSign += c;
    withSign += rest;
    return Apply(withSign, 1);
}

Ze_MaskKeyResult NumberChar(const Ze_MaskRules& rules, const Ze_MaskEditState& state, char16_t c) {
    if (ZeMaskOverLimit(rules, state, c))
        return Swallow();
    if (c == kBackspace)
        return NumberBackspace(rules, state);
    if (IsDigit(c))
        return NumberDigit(rules, state, c);
    if (c == u'.')
        return NumberPoint(rules, state);
    if (c == u'-' || c == u'+')
        return NumberSign(state, c);
    // Anything else is refused, typed commas included, as separators come from the formatting
    // alone.
    return Swallow();
}
}  // namespace

bool ZeMaskOverLimit(const Ze_MaskRules& rules, const Ze_MaskEditState& state, char16_t c) {
    if (rules.stringMode || rules.maxLength <= 0)
        return false;
    const int length = state.text.GetLength();
    // The field counts as full at the length with separators, 9 for a maxLength of 7. Trying the
    // key on a copy lets Backspace through, and also a character typed over a selection, since
    // neither makes the text longer.
    return length == ZeMaskNumberLimit(rules.maxLength) && ZeMaskEditDefault(state, c).text.GetLength() > length;
}

Ze_MaskKeyResult ZeMaskOnChar(const Ze_MaskRules& rules, const Ze_MaskEditState& state, char16_t c) {
    return rules.stringMode ? StringChar(rules, state, c) : NumberChar(rules, state, c);
}

Ze_MaskKeyResult ZeMaskOnDelete(const Ze_MaskRules& rules, const Ze_MaskEditState& state) {
    return rules.stringMode ? StringDelete(rules, state) : NumberDelete(rules, state);
}

Ze_MaskEditState ZeMaskEditDefault(const Ze_MaskEditState& state, char16_t c) {
    const Selection selection = ClampedSelection(state);
    Ze_MaskEditState after{Removed(state.text, selection.start, selection.end), selection.start, selection.start};
    if (c == kBackspace) {
        // Backspace removes the character before the caret only when nothing was selected;
        // otherwise removing the selection was all it had to do. At position 0 it changes nothing.
        if (selection.Empty() && selection.start > 0) {
            after.text.Delete(selection.start - 1, 1);
            after.selStart = after.selEnd = selection.start - 1;
        }
        return after;
    }
    after.text.Insert(selection.start, c);
    after.selStart = after.selEnd = selection.start + 1;
    return after;
}
