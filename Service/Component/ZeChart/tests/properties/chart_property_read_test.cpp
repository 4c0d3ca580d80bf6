// What reads of the chart properties answer: the stored defaults, values
// as each kind of property keeps them, and the words of enumerated codes.
#include <algorithm>
#include <iterator>
#include <set>

#include "chart_property_test_support.h"

namespace chart_props_test {
namespace {

// A read answer: an integer, a number with fraction or a text.
struct Expected {
    // The variant type is part of the answer: -1 as an integer and -1 as a decimal are different
    // results.
    int type;
    double number;
    // Null unless the type is ZE_VT_STRING, the one case in which it is read.
    const char16_t* text;
};
Expected Int(int n) {
    return {ZE_VT_INTEGER, static_cast<double>(n), nullptr};
}
Expected Num(double n) {
    return {ZE_VT_DECIMAL, n, nullptr};
}
Expected Word(const char16_t* text) {
    return {ZE_VT_STRING, 0, text};
}

// The type is checked first, and a mismatch ends this helper but not the calling test, which goes
// on with its next case.
void ExpectAnswer(const Ze_Variant& out, const Expected& expected) {
    ASSERT_EQ(out.vt, expected.type);
    if (expected.type == ZE_VT_STRING)
        EXPECT_EQ(TextOf(out), std::u16string(expected.text));
    else
        EXPECT_EQ(out.ToDouble(), expected.number);
}

TEST_F(ChartPropertiesTest, DefaultsReadBackAsStored) {
    struct Case {
        int id;
        Expected expected;
    };
    // Limits differ in type: the first axis's minimum reads as a decimal, the second axis's
    // maximum as an integer, though both hold -1.
    const Case cases[] = {
        {ZE_CHART_PROP_BORDER, Int(1)},
        {ZE_CHART_PROP_BORDERCOLOR, Int(0)},
        {ZE_CHART_PROP_BOTTOMGAP, Int(-1)},
        {ZE_CHART_PROP_GALLERY, Word(u"Bar")},
        {ZE_CHART_PROP_GRID, Word(u"Nogrid")},
        {ZE_CHART_PROP_LINESTYLE, Word(u"Solid")},
        {ZE_CHART_PROP_MARKERSHAPE, Word(u"Rect")},
        {ZE_CHART_PROP_AXESSTYLE, Word(u"3DFrame")},
        {ZE_CHART_PROP_CONSTANTLINEAXIS, Word(u"Left")},
        // The table says "Bottom"; the stored 3 is Right.
        {ZE_CHART_PROP_SERLEGBOXPOS, Word(u"Right")},
        {ZE_CHART_PROP_GRIDLINESTYLE, Word(u"Solid")},
        {ZE_CHART_PROP_SHOWTIP, Int(1)},
        {ZE_CHART_PROP_WALLWIDTH, Int(4)},
        {ZE_CHART_PROP_TITLEPOSITION, Int(2)},
        {ZE_CHART_PROP_WALLCOLOR, Int(0xFFFFFF)},
        {ZE_CHART_PROP_BKCOLOR, Int(0xC0C0C0)},
        {ZE_CHART_PROP_GRIDLINECOLOR, Int(0xB4B4B4)},
        {ZE_CHART_PROP_TITLE, Word(u"")},
        {ZE_CHART_PROP_CONSTANTLINELABEL, Word(u"Constant Line")},
        {ZE_CHART_PROP_YAXISMIN, Num(-1)},
        {ZE_CHART_PROP_Y2AXISMAX, Int(-1)},
        {ZE_CHART_PROP_XAXISSTEP, Int(1)},
        {ZE_CHART_PROP_YAXISAUTOSCALE, Int(1)},
        {ZE_CHART_PROP_Y2AXISVISIBLE, Int(0)},
        {ZE_CHART_PROP_SCROLLMINNUM, Int(0)},
        {ZE_CHART_PROP_SCROLLMAXNUM, Int(0)},
    };
    // Three properties get other values first, so that SetDefaults has something to put back and
    // does not pass merely because the object is new.
    Store(ZE_CHART_PROP_BORDER, u"0");
    Store(ZE_CHART_PROP_GALLERY, u"Pie");
    Store(ZE_CHART_PROP_TITLE, u"x");
    props.SetDefaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id);
        ExpectAnswer(Read(c.id), c.expected);
    }
}

// The stored default is 30, which matches no word. The read still answers 0 but leaves the variant
// as it was, so a caller has to fill it beforehand if it needs a known value. Code 6 does have a
// word and reads as "Center".
TEST_F(ChartPropertiesTest, PointLabelAlignDefaultHasNoWord) {
    Ze_Variant out(u"as it was");
    EXPECT_EQ(props.Read(ZE_CHART_PROP_POINTLABELALIGN, out).GetLastCode(), 0);
    EXPECT_EQ(TextOf(out), u"as it was");
    Store(ZE_CHART_PROP_POINTLABELALIGN, u"6");
    ExpectAnswer(Read(ZE_CHART_PROP_POINTLABELALIGN), Word(u"Center"));
}

TEST_F(ChartPropertiesTest, WrittenValuesReadBackByTheirKind) {
    struct Case {
        int id;
        const char16_t* value;
        Expected expected;
    };
    // 16-bit values wrap: 70000 - 65536 = 4464, and -32769 + 65536 = 32767. Fractions are cut
    // towards zero, 2.9 to 2 and -3.9 to -3, while 1e300 is held at the largest int. "#102030"
    // keeps red in the lowest byte and becomes 0x302010; an unknown colour text is stored as -1
    // without an error. Gallery words need not come back as written: "spline" reads as "Curve",
    // and the word "Spline" belongs to code 21.
    const Case cases[] = {
        // Flags: "TRUE" or "1" in any case.
        {ZE_CHART_PROP_ZOOM, u"tRUE", Int(1)},
        {ZE_CHART_PROP_ZOOM, u"1", Int(1)},
        {ZE_CHART_PROP_ZOOM, u"2", Int(0)},
        {ZE_CHART_PROP_ZOOM, u"yes", Int(0)},
        // Point labels keep the integer form.
        {ZE_CHART_PROP_POINTLABELS, u"7", Int(7)},
        {ZE_CHART_PROP_POINTLABELS, u"true", Int(1)},
        // 16-bit integers.
        {ZE_CHART_PROP_LINEWIDTH, u"70000", Int(4464)},
        {ZE_CHART_PROP_YAXISDECIMAL, u"-32769", Int(32767)},
        {ZE_CHART_PROP_MARKERSIZE, u"2.9", Int(2)},
        // Colours.
        {ZE_CHART_PROP_TITLECOLOR, u"#102030", Int(0x302010)},
        {ZE_CHART_PROP_TITLECOLOR, u"no such colour", Int(-1)},
        {ZE_CHART_PROP_TITLECOLOR, u"65280", Int(0x00FF00)},
        // Numbers: some read back whole.
        {ZE_CHART_PROP_YAXISMAX, u"7.5", Num(7.5)},
        {ZE_CHART_PROP_Y2AXISMAX, u"7.5", Int(7)},
        {ZE_CHART_PROP_Y2AXISMIN, u"-7.5", Num(-7.5)},
        {ZE_CHART_PROP_YAXISSTEP, u"3.9", Int(3)},
        {ZE_CHART_PROP_Y2AXISSTEP, u"-3.9", Int(-3)},
        {ZE_CHART_PROP_XAXISSTEP, u"1e300", Int(2147483647)},
        {ZE_CHART_PROP_CONSTANTLINEVALUE, u"1.25", Num(1.25)},
        // Texts.
        {ZE_CHART_PROP_LABELTEXT, u"Units (kg)", Word(u"Units (kg)")},
        // Enumerated: the word of the stored code.
        {ZE_CHART_PROP_GALLERY, u"spline", Word(u"Curve")},
        {ZE_CHART_PROP_GALLERY, u"21", Word(u"Spline")},
        {ZE_CHART_PROP_GALLERY, u"POLAR", Word(u"Radar")},
        {ZE_CHART_PROP_GALLERY, u"17", Word(u"CandleStick")},
        {ZE_CHART_PROP_GRID, u"2", Word(u"Vertgrid")},
        {ZE_CHART_PROP_MARKERSHAPE, u"invertedTriangle", Word(u"Invertedtriangle")},
        {ZE_CHART_PROP_SERLEGBOXPOS, u"bottom", Word(u"Bottom")},
        {ZE_CHART_PROP_CONSTANTLINEAXIS, u"1", Word(u"Right")},
    };
    // The cases share one object, and each stores its value before reading, so an earlier case for
    // the same id does not matter.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " value " << Narrow(c.value));
        Store(c.id, c.value);
        ExpectAnswer(Read(c.id), c.expected);
    }
}

// The defaults of the table rows, written as attributes, give the stored
// defaults, but where the table and the stored default differ.
TEST_F(ChartPropertiesTest, TableDefaultsMatchStoredDefaults) {
    // A row whose table default is brought into line with the stored one should leave this list,
    // or it goes on being skipped.
    const int differing[] = {
        ZE_CHART_PROP_SERLEGBOXPOS,     // "Bottom", stored Right
        ZE_CHART_PROP_BKCOLOR,          // "0xC0C0C0" is no colour text
        ZE_CHART_PROP_GRIDLINECOLOR,    // "GRAY" is 0x808080, stored 0xB4B4B4
        ZE_CHART_PROP_POINTLABELALIGN,  // empty, stored 30
        ZE_CHART_PROP_SCROLLMINNUM,     // "1", stored 0
        ZE_CHART_PROP_SCROLLMAXNUM,
    };
    for (const tag_ZE_PROPINFO& row : ze_chart_rows::kRows) {
        if (std::find(std::begin(differing), std::end(differing), row.id) != std::end(differing))
            continue;
        SCOPED_TRACE(Narrow(row.name));
        // Starts each row from the defaults again, so a value stored for an earlier row cannot
        // influence this one.
        props.SetDefaults();
        // Both sides are compared as text read back, which puts numbers and words into one form.
        const std::u16string stored = TextOf(Read(row.id));
        Store(row.id, row.defaultValue);
        EXPECT_EQ(TextOf(Read(row.id)), stored);
    }
}

TEST_F(ChartPropertiesTest, DefaultsLeaveVolumeAsItIs) {
    // Expected once, so the write sends the volume at once and SetDefaults must not send it again.
    EXPECT_CALL(host.control, put_Volume(40));
    EXPECT_EQ(Write(ZE_CHART_PROP_VOLUME, u"40").GetLastCode(), 0);
    // Volume is the exception among the defaults: a value written before survives the reset.
    props.SetDefaults();
    EXPECT_EQ(Read(ZE_CHART_PROP_VOLUME).ToInteger(), 40);
}

TEST(ChartPropertyRows, EveryChartIdHasOneRowInTableOrder) {
    std::set<int> ids;
    for (const tag_ZE_PROPINFO& row : ze_chart_rows::kRows) {
        // insert reports false for an id that is already there, which catches duplicate rows.
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        // Compares addresses: the lookup has to return the row in the table itself, not a copy or
        // another row.
        EXPECT_EQ(&ze_chart_rows::Row(row.id), &row);
        EXPECT_EQ(row.bindFlag, -1);
    }
    // The ids from 0 to 61 are 62 numbers. With 61 different ids, 24 absent, the lowest 0 and the
    // highest 61, no other id can be missing.
    EXPECT_EQ(ids.size(), 61u);
    EXPECT_EQ(ids.count(24), 0u);
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), 61);
    // The constant is an index into the table, so adding or removing a row ahead of this one means
    // changing it too.
    EXPECT_EQ(ze_chart_rows::kRows[ze_chart_rows::kRowsBeforeContents].id, ZE_CHART_PROP_AXISLABELCOLOR);
}

}  // namespace
}  // namespace chart_props_test
