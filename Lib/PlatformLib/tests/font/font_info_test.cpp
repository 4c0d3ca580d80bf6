// The font description's text form: what SetStr keeps, takes and reports.
#include <gtest/gtest.h>

#include "ze_fontinfo.h"

namespace {

std::u16string Str(const Ze_FontInfo& info) {
    return std::u16string(static_cast<const char16_t*>(info.GetStr()));
}

Ze_FontInfo Parsed(const char16_t* text) {
    Ze_FontInfo info;
    int changed = 0;
    info.SetStr(text, changed);
    return info;
}

TEST(FontInfo, NewInfoIsDefaultAndWritesDefaultText) {
    Ze_FontInfo info;
    EXPECT_EQ(Str(info), u"Default,-1");
    EXPECT_EQ(info.IsDefault(), 1);
    EXPECT_EQ(info.IsSetted(), 0);
}

TEST(FontInfo, SetStrStartingFromAnInfo) {
    const struct {
        const char16_t* start;  // null: a new info
        const char16_t* text;
        int answer;
        int changed;
        const char16_t* after;
    } cases[] = {
        {nullptr, u"Tahoma,10", 1, 1, u"Tahoma,10"},
        {u"Tahoma,10", u"Tahoma,10", 1, 0, u"Tahoma,10"},
        // Style words always count as a change, even when they repeat.
        {u"Tahoma,10,Bold", u"Tahoma,10,Bold", 1, 1, u"Tahoma,10,Bold"},
        // Unset parts keep the current ones; styles come only from the text.
        {u"Arial,10,Bold", u"Default,,Italic", 1, 1, u"Arial,10,Italic"},
        {u"Arial,10,Bold", u"arial,10", 1, 1, u"arial,10"},
        {u"Arial,10", u"ARIAL,10", 1, 0, u"Arial,10"},
        {u"Arial,10", u"Courier", 1, 1, u"Courier,-1"},
        {u"Arial,10", u"", 0, 0, u"Arial,10"},
        {u"Arial,10", u" , 12 ", 1, 1, u"Arial,12"},
        // Words match in any case, unknown words are ignored, the order of
        // the text form is fixed.
        {nullptr, u"Tahoma,9,strikeout,UNDERLINE,italic,bold,Heavy", 1, 1, u"Tahoma,9,Bold,Italic,Underline,StrikeOut"},
        // A quoted face may hold commas.
        {nullptr, u"\"Big, Bold\",14", 1, 1, u"Big, Bold,14"},
        {nullptr, u"Tahoma,abc", 1, 1, u"Tahoma,0"},
    };
    for (const auto& c : cases) {
        Ze_FontInfo info = c.start != nullptr ? Parsed(c.start) : Ze_FontInfo();
        int changed = -1;
        EXPECT_EQ(info.SetStr(c.text, changed), c.answer) << (const char*)c.text;
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(Str(info), c.after);
    }
}

TEST(FontInfo, NullTextIsEmpty) {
    Ze_FontInfo info;
    int changed = -1;
    EXPECT_EQ(info.SetStr(nullptr, changed), 0);
    EXPECT_EQ(changed, 0);
}

TEST(FontInfo, CompareIgnoresNameCaseThenOrdersByFields) {
    EXPECT_EQ(Parsed(u"Tahoma,9").Compare(Parsed(u"TAHOMA,9")), 0);
    EXPECT_LT(Parsed(u"Arial,9").Compare(Parsed(u"Tahoma,9")), 0);
    EXPECT_LT(Parsed(u"Tahoma,9").Compare(Parsed(u"Tahoma,10")), 0);
    EXPECT_GT(Parsed(u"Tahoma,9,Bold").Compare(Parsed(u"Tahoma,9")), 0);
    // Extreme sizes order without overflowing.
    EXPECT_LT(Parsed(u"T,-2147483648").Compare(Parsed(u"T,2147483647")), 0);
}

TEST(FontInfo, ChangeSettedValueFillsOnlyUnsetNameAndSize) {
    Ze_FontInfo info = Parsed(u"Default,,Bold");
    const Ze_FontInfo form = Parsed(u"Tahoma,9,Italic");
    info.ChangeSettedValue(&form);
    EXPECT_EQ(Str(info), u"Tahoma,9,Bold");
    EXPECT_EQ(info.IsSetted(), 1);

    Ze_FontInfo own = Parsed(u"Courier,12");
    own.ChangeSettedValue(&form);
    own.ChangeSettedValue(nullptr);
    EXPECT_EQ(Str(own), u"Courier,12");
}

}  // namespace
