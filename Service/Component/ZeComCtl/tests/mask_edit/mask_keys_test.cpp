// The mask edit's keystroke engine over tables of keys: each case starts
// from a text and a selection, types a sequence of keys as the window
// would (the edit's own insertion where the engine leaves the key to it)
// and checks the text and the caret left.
#include <gtest/gtest.h>

#include <string>

#include "mask_edit/mask_keys.h"

namespace {

// Backspace goes through ZeMaskOnChar like a typed character, while Delete has a function of its
// own.
constexpr char16_t kBack = 8;
// Stands for the Delete key in the key sequences below.
constexpr char16_t kDel = 0x7F;

std::u16string Text(const Ze_WString& text) {
    return std::u16string(static_cast<const char16_t*>(text), static_cast<std::size_t>(text.GetLength()));
}

// The third argument is the maximum length here; separators stay at the default of the rules.
Ze_MaskRules NumberRules(int decimalLen, int digitLen = 0, int maxLength = 0) {
    Ze_MaskRules rules;
    rules.decimalLen = decimalLen;
    rules.digitLen = digitLen;
    rules.maxLength = maxLength;
    return rules;
}

Ze_MaskRules StringRules(const char16_t* mask) {
    Ze_MaskRules rules;
    rules.stringMode = true;
    rules.mask = mask;
    rules.maskTemplate = ZeMaskTemplate(rules.mask, u'_');
    return rules;
}

// Types `keys` into an edit showing `text` with [selStart, selEnd) selected.
Ze_MaskEditState Type(const Ze_MaskRules& rules, const char16_t* text, int selStart, int selEnd, std::u16string keys) {
    // The state left by one key is the start for the next, so a case can follow a whole sequence.
    Ze_MaskEditState state{text, selStart, selEnd};
    for (const char16_t key : keys) {
        const Ze_MaskKeyResult result = key == kDel ? ZeMaskOnDelete(rules, state) : ZeMaskOnChar(rules, state, key);
        switch (result.action) {
        case Ze_MaskKeyResult::kSwallow: break;
        // The engine leaves this key to the edit; ZeMaskEditDefault stands in for the insertion
        // the window would do.
        case Ze_MaskKeyResult::kDefault: state = ZeMaskEditDefault(state, key); break;
        // The engine supplies the whole new text. Start and end both become its caret, so no
        // selection is left.
        case Ze_MaskKeyResult::kApply: state = {result.text, result.caret, result.caret}; break;
        }
    }
    return state;
}

// One row of a table: the rules, the text and selection before, the keys, and the text and caret
// expected after them.
struct KeyCase {
    const char* what;
    Ze_MaskRules rules;
    const char16_t* before;
    int selStart;
    int selEnd;
    std::u16string keys;
    const char16_t* after;
    int caret;
};

// Both ends are compared with the caret, so a selection left behind fails. The checks do not stop
// the loop, and the row's description tells which case went wrong.
void Check(const KeyCase& c) {
    const Ze_MaskEditState state = Type(c.rules, c.before, c.selStart, c.selEnd, c.keys);
    EXPECT_EQ(Text(state.text), c.after) << c.what;
    EXPECT_EQ(state.selStart, c.caret) << c.what;
    EXPECT_EQ(state.selEnd, c.caret) << c.what;
}

TEST(MaskKeys, NumberModeTyping) {
    // The caret counts separators, so 1234 ends at 5 in "1,234". The maximum length counts digits:
    // "1,234" has five characters but already reaches a limit of 4. The digit limit covers the
    // whole part alone, so with 123.00 and a limit of 3 a 4 behind the point still gives 123.40. A
    // sign is taken at the start when digits follow, replaces one already there, and is refused in
    // an empty field.
    const KeyCase cases[] = {
        {"fourth digit groups", NumberRules(0), u"", 0, 0, u"1234", u"1,234", 5},
        {"three digits are the edit's own", NumberRules(0), u"", 0, 0, u"123", u"123", 3},
        {"digit then point then digit", NumberRules(2), u"12.00", 2, 2, u"5", u"125.00", 3},
        {"point steps over the point", NumberRules(2), u"125.00", 3, 3, u".", u"125.00", 4},
        {"decimal typed after the point", NumberRules(2), u"12.00", 2, 2, u"5.7", u"125.70", 5},
        {"first digit gets decimals", NumberRules(2), u"", 0, 0, u"7", u"7.00", 1},
        {"point refused without decimals", NumberRules(0), u"12", 2, 2, u".", u"12", 2},
        {"letters are refused", NumberRules(0), u"12", 2, 2, u"a", u"12", 2},
        {"max length stops a fifth digit", NumberRules(0, 0, 4), u"1,234", 5, 5, u"5", u"1,234", 5},
        {"digit over a selection", NumberRules(0), u"1,234", 0, 5, u"9", u"9", 1},
        {"sign in front of digits", NumberRules(0), u"12", 0, 0, u"-", u"-12", 1},
        {"sign replaces a sign", NumberRules(0), u"-12", 0, 0, u"+", u"+12", 1},
        {"sign away from the start", NumberRules(0), u"12", 1, 1, u"-", u"12", 1},
        {"sign into an empty field", NumberRules(0), u"", 0, 0, u"-", u"", 0},
        {"digit limit refuses a fourth digit", NumberRules(0, 3), u"123", 3, 3, u"4", u"123", 3},
        {"digit limit allows decimals", NumberRules(2, 3), u"123.00", 4, 4, u"4", u"123.40", 5},
    };
    for (const KeyCase& c : cases)
        Check(c);
}

TEST(MaskKeys, NumberModeRemoving) {
    // Removing a digit regroups the rest: Backspace at 3 in "1,234" takes the 2 and leaves 134
    // with the caret at 1. Delete on the comma takes the digit behind it and ends in the same
    // text. The point is kept, so Backspace behind it only moves the caret, and a removed decimal
    // becomes 0. Selecting 2 to 5 in "1,234,567" removes 234, and the remaining 1567 is shown as
    // 1,567.
    const KeyCase cases[] = {
        {"backspace after 1,2", NumberRules(0), u"1,234", 3, 3, {kBack}, u"134", 1},
        {"backspace after the point", NumberRules(2), u"12.50", 3, 3, {kBack}, u"12.50", 2},
        {"backspace in the decimals", NumberRules(2), u"12.57", 5, 5, {kBack}, u"12.50", 4},
        {"backspace at the start", NumberRules(0), u"12", 0, 0, {kBack}, u"12", 0},
        {"delete on a separator", NumberRules(0), u"1,234", 1, 1, {kDel}, u"134", 0},
        {"delete on the point", NumberRules(2), u"12.50", 2, 2, {kDel}, u"12.50", 2},
        {"delete at the end", NumberRules(0), u"12", 2, 2, {kDel}, u"12", 2},
        {"delete everything selected", NumberRules(0), u"1,234", 0, 5, {kDel}, u"", 0},
        {"delete a selected middle", NumberRules(0), u"1,234,567", 2, 5, {kDel}, u"1,567", 1},
        {"point over a selection", NumberRules(2), u"1,234.00", 1, 8, u".", u"1.00", 1},
    };
    for (const KeyCase& c : cases)
        Check(c);
}

TEST(MaskKeys, StringModeTyping) {
    const Ze_MaskRules dashed = StringRules(u"##-##");
    // Characters keep their slots, so removing one puts the placeholder back and shifts nothing:
    // deleting 1 to 4 in "12-34" gives "1_-_4", with the dash intact. Typing skips a literal, and
    // typing the literal itself steps over it. Backspace clears the slot in front of the caret,
    // Delete the one at the caret and then moves on. Past the last slot, or with an empty mask,
    // keys change nothing.
    const KeyCase cases[] = {
        {"digits fill and skip the literal", dashed, u"__-__", 0, 0, u"123", u"12-3_", 4},
        {"letter at a digit slot", dashed, u"__-__", 0, 0, u"a", u"__-__", 0},
        {"typing at the literal steps over", dashed, u"12-__", 2, 2, u"-", u"12-__", 3},
        {"backspace clears the previous slot", dashed, u"12-3_", 4, 4, {kBack}, u"12-__", 3},
        {"backspace over a selection", dashed, u"12-34", 3, 5, {kBack}, u"12-__", 2},
        {"delete clears and moves on", dashed, u"12-34", 0, 0, {kDel}, u"_2-34", 1},
        {"delete a selection", dashed, u"12-34", 1, 4, {kDel}, u"1_-_4", 1},
        {"any character at @", StringRules(u"@@"), u"__", 0, 0, u"x!", u"x!", 2},
        {"typing past the end", dashed, u"12-34", 5, 5, u"9", u"12-34", 5},
        {"empty mask only moves", StringRules(u""), u"", 0, 0, u"12", u"", 0},
    };
    for (const KeyCase& c : cases)
        Check(c);
}

}  // namespace
