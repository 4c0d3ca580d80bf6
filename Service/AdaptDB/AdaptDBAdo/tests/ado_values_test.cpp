// The ADO adaptor's tables: the column a field becomes, the cell a value
// becomes in each kind of column, and the value a parameter is bound as.
#include <gtest/gtest.h>

#include "ado_values.h"
#include "osl/data/variant_time.h"
#include "ze_colinfo.h"

namespace {

// An empty string may give a null pointer, which must not reach the std::u16string constructor.
std::u16string Text(const Ze_Variant& v) {
    const Ze_WString s = v.ToString();
    const char16_t* p = s;
    return p ? std::u16string(p, static_cast<std::size_t>(s.GetLength())) : std::u16string();
}

// Built with the same conversion ZeAdoParamValue uses, so a bound date can be compared with it
// directly. Its whole part is the day count 38047 and 10:30 is the fraction 0.4375.
osl::DATE March1st2004At1030() {
    osl::SYSTEMTIME st{};
    st.wYear = 2004;
    st.wMonth = 3;
    st.wDay = 1;
    st.wHour = 10;
    st.wMinute = 30;
    osl::DATE date = 0;
    EXPECT_TRUE(osl::SystemTimeToVariantTime(st, &date));
    return date;
}

TEST(AdoValues, FieldTypesBecomeColumns) {
    // Several sizes lie beyond a limit on purpose: 80 is cut to 32, a timestamp's 40 becomes 14,
    // unbounded text becomes 1024, and a binary field's 99 is dropped to 0.
    const struct {
        osl::DataTypeEnum type;
        osl::LONG size;
        short column;
        short columnSize;
    } cases[] = {
        {osl::adInteger, 4, ZE_COL_INT, 4},
        {osl::adBoolean, 2, ZE_COL_INT, 2},
        {osl::adBigInt, 80, ZE_COL_INT, 32},
        {osl::adDouble, 8, ZE_COL_DECIMAL, 8},
        {osl::adNumeric, 19, ZE_COL_DECIMAL, 19},
        {osl::adCurrency, 8, ZE_COL_CURRENCY, 8},
        {osl::adDBDate, 6, ZE_COL_DATE, 6},
        {osl::adDBTimeStamp, 40, ZE_COL_DATE, 14},
        {osl::adLongVarBinary, 99, ZE_COL_BLOB, 0},
        {osl::adVarWChar, 40, ZE_COL_STRING, 40},
        {osl::adVarWChar, osl::kUnboundedFieldSize, ZE_COL_STRING, 1024},
    };
    for (const auto& c : cases) {
        // The trace names a failing case by its field type alone; the two adVarWChar cases share
        // one and are told apart by their sizes.
        SCOPED_TRACE(static_cast<int>(c.type));
        const Ze_AdoColumnShape shape = ZeAdoColumnShape(c.type, c.size);
        EXPECT_EQ(shape.type, c.column);
        EXPECT_EQ(shape.size, c.columnSize);
    }
}

TEST(AdoValues, ValuesBecomeCellsByColumnType) {
    const osl::DATE date = March1st2004At1030();
    // Results are compared as text, so one table can cover number and text cells. It does not show
    // which type a cell has.
    const struct {
        osl::VARIANT value;
        short column;
        const char16_t* text;
    } cases[] = {
        {osl::VARIANT::Bool(true), ZE_COL_STRING, u"true"},
        {osl::VARIANT::Bool(false), ZE_COL_STRING, u"false"},
        {osl::VARIANT::Bool(true), ZE_COL_INT, u"-1"},
        {osl::VARIANT::Bool(false), ZE_COL_INT, u"0"},
        {osl::VARIANT::Date(date), ZE_COL_STRING, u"20040301"},
        {osl::VARIANT::Date(date), ZE_COL_INT, u"38047"},
        {osl::VARIANT::R8(-2.75), ZE_COL_INT, u"-2"},
        {osl::VARIANT::I8(9000000000LL), ZE_COL_STRING, u"9000000000"},
        {osl::VARIANT::Currency(osl::CY{123450000}), ZE_COL_INT, u"12345"},
        {osl::VARIANT::Currency(osl::CY{125000}), ZE_COL_DECIMAL, u"12.5"},
        {osl::VARIANT::Text(u"42"), ZE_COL_INT, u"42"},
        {osl::VARIANT::Text(u"Grüße"), ZE_COL_STRING, u"Grüße"},
        {osl::VARIANT::Null(), ZE_COL_STRING, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.text)));
        EXPECT_EQ(Text(ZeAdoCellValue(c.value, c.column)), c.text);
    }
    // Text alone could not tell an empty variant from an empty string, so the type is checked
    // here: a null in a number column is no value at all.
    EXPECT_EQ(ZeAdoCellValue(osl::VARIANT::Null(), ZE_COL_INT).vt, ZE_VT_EMPTY);
    // A currency column holds its value as text, so this goes from 125000 to 12.5 to text and back
    // to a double, hence the tolerance.
    EXPECT_NEAR(ZeAdoCellValue(osl::VARIANT::Currency(osl::CY{125000}), ZE_COL_CURRENCY).ToDouble(), 12.5, 1e-9);
}

TEST(AdoValues, ParametersBindByTypeAndObjectsAreRefused) {
    // One variant is used for all cases, so each check also shows that the value left by the case
    // before is replaced.
    osl::VARIANT out;
    ASSERT_TRUE(ZeAdoParamValue(Ze_Variant(u"O'Brien"), out));
    EXPECT_EQ(out, osl::VARIANT::Text(u"O'Brien"));
    ASSERT_TRUE(ZeAdoParamValue(Ze_Variant(7), out));
    EXPECT_EQ(out, osl::VARIANT::I4(7));
    ASSERT_TRUE(ZeAdoParamValue(Ze_Variant(), out));
    EXPECT_TRUE(out.IsNull());
    ASSERT_TRUE(ZeAdoParamValue(Ze_Variant(Ze_Currency(12.5)), out));
    EXPECT_EQ(out.vt(), osl::VT_CY);
    // The bound integer is 12.5 times 10000.
    EXPECT_EQ(out.cyVal().int64, 125000);
    ASSERT_TRUE(ZeAdoParamValue(Ze_Variant(Ze_DateTime(2004, 3, 1, 10, 30, 0)), out));
    EXPECT_DOUBLE_EQ(out.date(), March1st2004At1030());
    // A list has no bound form, so the refusal is all that is checked; the variant still holds the
    // date from above.
    EXPECT_FALSE(ZeAdoParamValue(Ze_Variant(Ze_VariantList()), out));
}

TEST(AdoValues, BindMethodSettings) {
    const Ze_Variant ordered(u"ordered"), replace(u"REPLACE"), other(u"other"), empty(u"");
    // Plain numbers are used instead of the named constants, so the test fails if a constant's
    // value changes.
    EXPECT_EQ(ZeAdoBindMethod(nullptr), 2);
    EXPECT_EQ(ZeAdoBindMethod(&empty), 2);
    EXPECT_EQ(ZeAdoBindMethod(&ordered), 2);
    EXPECT_EQ(ZeAdoBindMethod(&replace), 3);
    EXPECT_EQ(ZeAdoBindMethod(&other), 1);
}

}  // namespace
