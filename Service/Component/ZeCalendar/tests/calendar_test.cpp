// The calendar component on a form: the value text shown by the picker,
// property reads and writes with the date formats it refuses, texts that
// are no date refused, the bound text path (asked, written and fired once;
// missing dataset or column), and the common methods' argument check.
#include <gtest/gtest.h>

#include "calendar_test_support.h"
#include "osl/controls/controls.h"
#include "osl/kernel/clock.h"
#include "osl/ui/styles.h"

namespace {

using calendar_testing::Attrs;
using calendar_testing::CalendarTest;
using calendar_testing::kRefused;

// Drives a calendar on the test form through its properties and methods, then compares result
// codes, texts read back, the date the window holds, and the events and write-backs the form
// recorded. Make clears the recorded events, so Fired and context.events show just the steps after
// it. A bound test that wants its edits accepted adds a row before Make, because an empty dataset
// refuses them. Today packs the local date as Shown does: 29 February 2004 becomes 20040229, so
// the two compare as plain numbers.
int Today() {
    osl::SYSTEMTIME now;
    osl::GetLocalTime(&now);
    return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

TEST_F(CalendarTest, TheValueTextIsTheDateThePickerShows) {
    ASSERT_EQ(Make({{u"Value", u"20040229"}}).GetLastCode(), 0);
    EXPECT_EQ(Shown(), 20040229);
    EXPECT_EQ(Read(u"Text"), "20040229");
    calendar.reset();
    ASSERT_EQ(Make({}).GetLastCode(), 0);
    EXPECT_EQ(Shown(), Today()) << "an empty value shows today";
    EXPECT_EQ(Read(u"Value"), std::to_string(Today()));
}

TEST_F(CalendarTest, ValueTextsThatAreNoDateAreRefusedAndLeaveTheDate) {
    ASSERT_EQ(Make({{u"Value", u"20040229"}}).GetLastCode(), 0);
    // Each text breaks a different part of a date: 20040230 has the right shape but February 2004
    // ends on the 29th, 200413 and 20041301 name month 13, 2004 has no month, and 16000101 lies
    // before 1601, the first year the control can show.
    const char16_t* texts[] = {u"abc",  u"20040230", u"2004",    u"200413", u"-2004-1-1", u"99999999999999999",
                               u"0000", u"16000101", u"20041301"};
    for (const char16_t* text : texts) {
        for (const char16_t* property : {u"Text", u"Value"}) {
            // The first code names the cause and the last closes the list. Comparing just the two
            // ends leaves room for codes between them, as a bound write adds one.
            const std::vector<int> codes = Codes(Write(property, text));
            ASSERT_FALSE(codes.empty()) << "refused: " << Utf8(Ze_WString(text));
            EXPECT_EQ(codes.front(), static_cast<int>(0x83b01029)) << Utf8(Ze_WString(text));
            EXPECT_EQ(codes.back(), static_cast<int>(0x83b01030)) << Utf8(Ze_WString(text));
            EXPECT_EQ(Shown(), 20040229) << Utf8(Ze_WString(text));
            EXPECT_EQ(Read(property), "20040229");
        }
    }
    // A good text after all the refusals shows that none of them left the component stuck on the
    // old date.
    EXPECT_EQ(Write(u"Text", u"20041231").GetLastCode(), 0);
    EXPECT_EQ(Shown(), 20041231);
    EXPECT_EQ(Write(u"Text", u"").GetLastCode(), 0);
    EXPECT_EQ(Read(u"Text"), "") << "an empty text is stored";
    EXPECT_EQ(Shown(), 20041231) << "and leaves the window alone";
    // Unbound writes made by code stay silent, both the accepted and the refused ones; the bound
    // write further down does fire ZE_EVENT_ONCHANGED.
    EXPECT_TRUE(context.events.empty());
}

TEST_F(CalendarTest, DateFormatsWithTimeLettersAreRefused) {
    ASSERT_EQ(Make({}).GetLastCode(), 0);
    struct Case {
        const char16_t* format;
        bool taken;
    };
    // The letters h, H, m, t and T stand for time, while capital M is the month, so "MMM m" fails
    // and "dddd, MMMM" passes. "longdate" and "ShortDate" contain such letters too but pass as
    // format names, in whatever case they are written.
    const Case cases[] = {
        {u"yyyy-MM-dd", true}, {u"longdate", true},   {u"ShortDate", true}, {u"d/M/yy", true},
        {u"TIME", false},      {u"HH:mm", false},     {u"yyyy t", false},   {u"hh", false},
        {u"MMM m", false},     {u"dddd, MMMM", true}, {u"", true},
    };
    for (const Case& c : cases) {
        // Read afresh each round because accepted formats replace it: when "TIME" is refused, the
        // format must still be "d/M/yy" from the case before.
        const std::string before = Read(u"Dateformat");
        const Ze_Result result = Write(u"Dateformat", c.format);
        const std::string format = Utf8(Ze_WString(c.format));
        if (c.taken) {
            EXPECT_EQ(result.GetLastCode(), 0) << format;
            EXPECT_EQ(Read(u"Dateformat"), format);
        } else {
            const std::vector<int> codes = Codes(result);
            // Here the whole list is fixed, order included: the cause first, then the general
            // code.
            EXPECT_EQ(codes, (std::vector<int>{static_cast<int>(0x83b01044), static_cast<int>(0x83b01030)})) << format;
            EXPECT_EQ(Read(u"Dateformat"), before) << format;
        }
    }
}

TEST_F(CalendarTest, OwnPropertiesReadBackAsStored) {
    // The quoted and the unquoted entry in SelDateList test both spellings at once.
    ASSERT_EQ(Make({{u"Align", u"right"}, {u"SpinStyle", u"true"}, {u"SelDateList", u"\"0705\",0712"}}).GetLastCode(),
              0);
    EXPECT_EQ(Read(u"Align"), "RIGHT");
    EXPECT_TRUE(osl::GetWindowLong(Window(), osl::GWL_STYLE) & osl::DTS_RIGHTALIGN);
    EXPECT_TRUE(osl::GetWindowLong(Window(), osl::GWL_STYLE) & osl::DTS_UPDOWN);
    // "center" is not an error: it is taken as LEFT, and the right-align style set by Make has to
    // go from the window as well.
    EXPECT_EQ(Write(u"Align", u"center").GetLastCode(), 0);
    EXPECT_EQ(Read(u"Align"), "LEFT");
    EXPECT_FALSE(osl::GetWindowLong(Window(), osl::GWL_STYLE) & osl::DTS_RIGHTALIGN);
    EXPECT_EQ(Write(u"TextColor", u"red").GetLastCode(), 0);
    // A colour given by name reads back as its number in decimal, and a colour that was not given
    // reads -1.
    EXPECT_EQ(Read(u"TextColor"), std::to_string(osl::RGB(255, 0, 0)));
    EXPECT_EQ(Read(u"TitleBKColor"), "-1");
    EXPECT_EQ(Read(u"SpinStyle"), "1");
    EXPECT_EQ(Read(u"MonthOnly"), "0");
    EXPECT_EQ(Read(u"NullValue"), "TODAY");
    EXPECT_EQ(Read(u"Dateformat"), "SHORTDATE");
    EXPECT_EQ(Read(u"SelDateList"), "\"0705\",0712");
    // The property keeps the text as written, quotes included, while GetSelectedDates splits it at
    // the comma and strips the quotes.
    EXPECT_EQ(calendar->GetSelectedDates(), (std::vector<Ze_WString>{Ze_WString(u"0705"), Ze_WString(u"0712")}));
}

TEST_F(CalendarTest, DropDownWaitsForTheWindowAndMethodsCheckTheirArguments) {
    ASSERT_EQ(Make({}).GetLastCode(), 0);
    // With the init flag set, DropDown must still answer 0. The flag is cleared again before
    // MoveWindow, so that the refusal below comes from the arguments.
    calendar->SetInit(1);
    Ze_Variant ret;
    EXPECT_EQ(calendar->Action(u"DropDown", 3, nullptr, &ret).GetLastCode(), 0);
    calendar->SetInit(0);
    Ze_VariantList two;
    two.Add(Ze_Variant(1));
    two.Add(Ze_Variant(2));
    const Ze_Result moved = calendar->Action(u"MoveWindow", 3, &two, &ret);
    EXPECT_EQ(moved.GetLastCode(), static_cast<int>(0x83b01008));
}

TEST_F(CalendarTest, ABoundWriteIsAskedWrittenAndFiredOnce) {
    AddRow(u"20040101");
    ASSERT_EQ(Make({{u"BindDataset", u"ds"}, {u"Column", u"day"}}).GetLastCode(), 0);
    // Make clears the events but not the write-backs, so anything recorded during creation is
    // dropped here.
    context.writeBacks.clear();
    EXPECT_EQ(Write(u"Text", u"20040301").GetLastCode(), 0);
    EXPECT_EQ(Shown(), 20040301);
    EXPECT_EQ(context.writeBacks, (std::vector<std::string>{"cal:day=20040301"}));
    EXPECT_EQ(Fired(ZE_EVENT_ONCHANGED), (std::vector<std::string>{"20040301"}));
    EXPECT_EQ(Write(u"Text", u"20040301").GetLastCode(), 0);
    EXPECT_EQ(context.writeBacks.size(), 1u) << "the same text again does nothing";
    // Puts the accepted text in the row, so that the last Read expects 20040301 from the column
    // and the component alike.
    data.SetColumn(0, u"day", Ze_WString(u"20040301"));  // the write-back, as the binding does it
    // Differs from the unbound refusal by one more 0x83b01030 at the end.
    EXPECT_EQ(
        Codes(Write(u"Text", u"nodate")),
        (std::vector<int>{static_cast<int>(0x83b01029), static_cast<int>(0x83b01030), static_cast<int>(0x83b01030)}));
    EXPECT_EQ(context.writeBacks.size(), 1u) << "a text that is no date never reaches the column";
    EXPECT_EQ(Fired(ZE_EVENT_ONCHANGED).size(), 1u);
    EXPECT_EQ(Read(u"Text"), "20040301");
}

TEST_F(CalendarTest, MissingDatasetOrColumnOrRowsRefuseTheWrite) {
    struct Case {
        const char16_t* dataset;
        const char16_t* column;
        bool rows;
        int code;
    };
    // The dataset has no rows for the first case and one row after it.
    const Case cases[] = {
        {u"ds", u"day", false, static_cast<int>(0x83b01027)},
        {u"nods", u"day", true, static_cast<int>(0x83b01105)},
        {u"ds", u"nocol", true, static_cast<int>(0x83b01109)},
    };
    // The case without rows has to run first: a row added to the dataset stays there for the later
    // rounds.
    for (const Case& c : cases) {
        if (c.rows && data.GetRowCount() == 0)
            AddRow(u"20040101");
        // Creation succeeds even when the dataset or column does not exist, and the calendar then
        // shows its own Value. The trouble comes out at the first write.
        ASSERT_EQ(Make({{u"Value", u"20040505"}, {u"BindDataset", c.dataset}, {u"Column", c.column}}).GetLastCode(), 0);
        const Ze_Result result = Write(u"Text", u"20040606");
        const std::vector<int> codes = Codes(result);
        // Searches the list instead of fixing a position: the cause differs from case to case,
        // while 0x83b01017 must come with each of them.
        EXPECT_NE(std::find(codes.begin(), codes.end(), c.code), codes.end()) << Utf8(Ze_WString(c.column));
        EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<int>(0x83b01017)), codes.end());
        EXPECT_EQ(Read(u"Text"), "20040505");
        EXPECT_EQ(Shown(), 20040505);
        EXPECT_FALSE(osl::IsWindowEnabled(Window())) << "locked while the column refuses";
        (void)calendar->DestroyComponent();
        // TearDown destroys just the calendar it finds at the end, so each round takes down its
        // own before Make replaces the pointer.
        calendar.reset();
    }
}

}  // namespace
