// The editors' typing rules: characters per kind, the "-" and "." rules,
// limits and decimals, case folding and the number editor's separators.
#include <gtest/gtest.h>

#include <string>

#include "editors/grid_edit_rules.h"
#include "grid_test_support.h"

namespace {

std::string Narrow(const std::u16string& text) {
    return grid_testing::Text8(Ze_WString(text.c_str()));
}

TEST(GridEditRules, KindsAdmitTheirCharacters) {
    struct Case {
        int kind;
        const char16_t* admitted;
        const char16_t* refused;
    };
    const Case cases[] = {
        {ze_GridEditNormal, u"a1-. \u00e9", u""}, {ze_GridEditInteger, u"09-", u".aZ "},
        {ze_GridEditNumber, u"09-.", u"a,"},      {ze_GridEditNumChar, u"09", u"-.a"},
        {ze_GridEditDate, u"09", u"-/a"},         {ze_GridEditAlpha, u"azAZ", u"0-\u00e9"},
        {ze_GridEditUpper, u"aZ", u"1"},          {ze_GridEditAlnum, u"a9Z", u"-_ "},
        {ze_GridEditLowerNum, u"a9Z", u"."},      {ze_GridEditMaskInteger, u"5-", u"."},
        {ze_GridEditMaskNumber, u"5-.", u","},
    };
    for (const Case& c : cases) {
        for (const char16_t* p = c.admitted; *p != 0; ++p)
            EXPECT_TRUE(ZeGridEditAdmits(c.kind, *p, -1)) << c.kind << " " << static_cast<int>(*p);
        for (const char16_t* p = c.refused; *p != 0; ++p)
            EXPECT_FALSE(ZeGridEditAdmits(c.kind, *p, -1)) << c.kind << " " << static_cast<int>(*p);
    }
    // A number without decimals takes no point.
    EXPECT_FALSE(ZeGridEditAdmits(ze_GridEditNumber, u'.', 0));
    EXPECT_TRUE(ZeGridEditAdmits(ze_GridEditNumber, u'.', 2));
    EXPECT_EQ(ZeGridEditFoldCase(ze_GridEditUpper, u'q'), u'Q');
    EXPECT_EQ(ZeGridEditFoldCase(ze_GridEditUpperNum, u'Q'), u'Q');
    EXPECT_EQ(ZeGridEditFoldCase(ze_GridEditLowerNum, u'Q'), u'q');
    EXPECT_EQ(ZeGridEditFoldCase(ze_GridEditNormal, u'Q'), u'Q');
}

TEST(GridEditRules, TextEditorSignPointLimitAndDecimals) {
    struct Case {
        int kind;
        const char16_t* text;
        int selStart, selEnd, limit, decimals;
        char16_t ch;
        bool accepted;
    };
    const Case cases[] = {
        {ze_GridEditInteger, u"12", 0, 0, 0, -1, u'-', true},
        {ze_GridEditInteger, u"12", 1, 1, 0, -1, u'-', false},   // only at the start
        {ze_GridEditInteger, u"-12", 0, 0, 0, -1, u'-', false},  // no second sign
        {ze_GridEditInteger, u"-12", 0, 1, 0, -1, u'-', true},   // replacing the sign
        {ze_GridEditNumber, u"1.5", 3, 3, 0, -1, u'.', false},   // a second point
        {ze_GridEditNumber, u"1.5", 1, 2, 0, -1, u'.', true},    // replacing the point
        {ze_GridEditNumber, u"12345", 5, 5, 5, 2, u'6', false},  // a sixth integer digit
        {ze_GridEditNumber, u"12345.", 6, 6, 5, 2, u'6', true},  // decimals govern past the point
        {ze_GridEditNumber, u"12345.6", 7, 7, 5, 2, u'7', true},
        {ze_GridEditNumber, u"12345.67", 8, 8, 5, 2, u'8', false},
        {ze_GridEditNumber, u"-1234", 5, 5, 4, -1, u'5', false},  // the sign is no digit
        {ze_GridEditInteger, u"-123", 4, 4, 4, -1, u'4', true},
        {ze_GridEditNormal, u"abcde", 5, 5, 5, -1, u'f', false},  // length limit
        {ze_GridEditNormal, u"abcde", 0, 2, 5, -1, u'f', true},   // the selection is replaced
        {ze_GridEditDate, u"20240101", 8, 8, 8, -1, u'1', false},
    };
    for (const Case& c : cases) {
        const Ze_GridTyping typing{c.text, c.selStart, c.selEnd, c.kind, c.limit, c.decimals};
        EXPECT_EQ(ZeGridTextEditAccepts(typing, c.ch), c.accepted)
            << grid_testing::Text8(Ze_WString(c.text)) << " + " << static_cast<char>(c.ch);
    }
}

TEST(GridEditRules, NumberEditorKeepsSeparatorsWhileTyping) {
    std::u16string text;
    int caret = 0;
    for (char16_t digit : std::u16string(u"1234567")) {
        const Ze_GridTyping typing{text, caret, caret, ze_GridEditMaskNumber, 0, 2};
        const auto next = ZeGridNumEditType(typing, digit, caret);
        ASSERT_TRUE(next.has_value());
        text = *next;
    }
    EXPECT_EQ(Narrow(text), "1,234,567");
    EXPECT_EQ(caret, 9);
    int plainCaret = caret;
    EXPECT_EQ(Narrow(ZeGridStripSeparators(text, plainCaret)), "1234567");
    EXPECT_EQ(plainCaret, 7);

    struct Case {
        const char16_t* text;
        int selStart, selEnd, limit;
        char16_t ch;
        const char* result;  // null: refused
        int caret;
    };
    const Case cases[] = {
        {u"-123", 4, 4, 0, u'4', "-1,234", 6},
        {u"1,234", 5, 5, 4, u'5', nullptr, 0},    // a fifth integer digit over limit 4
        {u"1,234", 5, 5, 0, u'\b', "123", 3},     // Backspace
        {u"1,234", 2, 2, 0, u'\b', "234", 0},     // over a separator: the digit before it goes
        {u"1,234.5", 7, 7, 0, u'.', nullptr, 0},  // a second point
        {u"1,234", 0, 5, 0, u'7', "7", 1},        // the selection is replaced
        {u"1,234", 3, 3, 0, u'-', nullptr, 0},    // a sign only at the start
    };
    for (const Case& c : cases) {
        int at = 0;
        const Ze_GridTyping typing{c.text, c.selStart, c.selEnd, ze_GridEditMaskNumber, c.limit, 2};
        const auto next = ZeGridNumEditType(typing, c.ch, at);
        ASSERT_EQ(next.has_value(), c.result != nullptr) << grid_testing::Text8(Ze_WString(c.text));
        if (next) {
            EXPECT_EQ(Narrow(*next), c.result);
            EXPECT_EQ(at, c.caret) << c.result;
        }
    }
}

TEST(GridEditRules, NumberEditorDelete) {
    struct Case {
        const char16_t* text;
        int selStart, selEnd;
        const char* result;
    };
    const Case cases[] = {
        {u"1,234", 5, 5, "123"},  // at the end the last character goes
        {u"1,234", 0, 0, "234"},  // else the one after the caret
        {u"1,234", 1, 1, "134"},  // a separator goes with the digit after it
        {u"1,234", 0, 3, "34"},   // the selection
        {u"12,345,678", 0, 4, "45,678"},
    };
    for (const Case& c : cases) {
        int caret = 0;
        const Ze_GridTyping typing{c.text, c.selStart, c.selEnd, ze_GridEditMaskInteger, 0, -1};
        const auto next = ZeGridNumEditDelete(typing, caret);
        ASSERT_TRUE(next.has_value()) << c.result;
        EXPECT_EQ(Narrow(*next), c.result);
    }
    int caret = 0;
    EXPECT_FALSE(ZeGridNumEditDelete(Ze_GridTyping{u"", 0, 0, ze_GridEditMaskInteger, 0, -1}, caret).has_value());
}

}  // namespace
