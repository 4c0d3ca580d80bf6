// Field types and sizes from declared column types, and field values from
// the engine's stored values by field type.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "field_value_internal.h"
#include "osl/data/field_type.h"

namespace {

using osl::StorageClass;

// Checks two steps in turn: DescribeField picks a field type and size from a column's declared
// type, or from a stored value's class when nothing is declared, and FieldValue turns a stored
// value into a VARIANT for that type. The tests are tables of inputs and expected results. Small
// helpers build the stored values the way the cases need them. The common rule in the value table
// is that data which does not fit its field type is kept in another type and not cut down.
TEST(FieldType, FollowsTheDeclaredType) {
    constexpr osl::LONG kUnbounded = osl::kUnboundedFieldSize;
    const struct {
        const char16_t* declared;
        osl::DataTypeEnum type;
        osl::LONG size;
    } cases[] = {
        {u"BOOLEAN", osl::adBoolean, 2},
        {u"bit", osl::adBoolean, 2},
        {u"TINYINT", osl::adUnsignedTinyInt, 1},
        {u"smallint", osl::adSmallInt, 2},
        {u"INTEGER", osl::adInteger, 4},
        {u"Int", osl::adInteger, 4},
        {u"BIGINT", osl::adBigInt, 8},
        {u"unsigned   big\tint", osl::adBigInt, 8},
        {u"REAL", osl::adDouble, 8},
        {u"double precision", osl::adDouble, 8},
        {u"DECIMAL(10,2)", osl::adDecimal, 10},
        {u"NUMERIC", osl::adNumeric, 19},
        {u"MONEY", osl::adCurrency, 8},
        {u"DATE", osl::adDBDate, 6},
        {u"TIME", osl::adDBTime, 6},
        {u"DATETIME", osl::adDBTimeStamp, 16},
        {u"timestamp", osl::adDBTimeStamp, 16},
        {u"CHAR(3)", osl::adWChar, 3},
        {u"NVARCHAR ( 40 )", osl::adVarWChar, 40},
        {u"VARCHAR", osl::adVarWChar, kUnbounded},
        {u"TEXT", osl::adLongVarWChar, kUnbounded},
        {u"BINARY(16)", osl::adBinary, 16},
        {u"VARBINARY(8)", osl::adVarBinary, 8},
        {u"BLOB", osl::adLongVarBinary, kUnbounded},
        // Other names by the engine's affinity rules.
        {u"UNSIGNED INTEGER", osl::adInteger, 4},
        {u"POINT", osl::adInteger, 4},  // "INT" inside the name wins, as in the engine
        {u"VARYING TEXT(12)", osl::adVarWChar, 12},
        {u"BLOBBY", osl::adLongVarBinary, kUnbounded},
        {u"FLOATING", osl::adDouble, 8},
        {u"WHATEVER", osl::adNumeric, 19},
        {u"DATE(99999999999)", osl::adDBDate, 6},  // a size that does not fit is ignored
        {u"VARCHAR(x)", osl::adVarWChar, kUnbounded},
        {u"İNTEGER", osl::adNumeric, 19},  // only ASCII letters match names
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.declared)));
        EXPECT_EQ(osl::DescribeField(c.declared, StorageClass::Text), (osl::FieldDescription{c.type, c.size}));
    }
}

TEST(FieldType, WithoutADeclaredTypeFollowsTheFirstValue) {
    // Nothing is known from a null, so it falls back to text.
    const struct {
        StorageClass storage;
        osl::DataTypeEnum type;
    } cases[] = {
        {StorageClass::Integer, osl::adInteger}, {StorageClass::Real, osl::adDouble},
        {StorageClass::Text, osl::adVarWChar},   {StorageClass::Blob, osl::adLongVarBinary},
        {StorageClass::Null, osl::adVarWChar},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(osl::DescribeField(u"", c.storage).type, c.type);
        // A declared type of blanks alone counts as none.
        EXPECT_EQ(osl::DescribeField(u"  ", c.storage).type, c.type);
    }
}

// Fills the number as integer, as double and as text, so a case can show which form FieldValue
// picks. Copying char by char is enough because digits and the minus sign are ASCII.
osl::StoredValue Integer(std::int64_t v) {
    std::u16string text;
    for (char c : std::to_string(v))
        text += static_cast<char16_t>(c);
    return {StorageClass::Integer, v, static_cast<double>(v), text, {}};
}
// The integer stays 0 and the text empty, so a result such as I4(42) from Real(42.0) can only come
// from the double.
osl::StoredValue Real(double v) {
    return {StorageClass::Real, 0, v, u"", {}};
}
// Both numbers stay 0, so a date or text result must have been read from the text.
osl::StoredValue Text(const char16_t* v) {
    return {StorageClass::Text, 0, 0.0, v, {}};
}

TEST(FieldValue, FollowsTheFieldType) {
    // 2 to the power of 40, too large for 32 bits, so an integer field has to answer with VT_I8.
    constexpr std::int64_t kBig = std::int64_t{1} << 40;
    const struct {
        const char* what;
        osl::DataTypeEnum type;
        // An empty initialiser stands for a stored null, as the first case relies on.
        osl::StoredValue stored;
        // Currency scales by 10000, so 12.3456 becomes 123456; the largest 64-bit integer cannot
        // be scaled and comes back as a double. The Julian day 2453065.9375 less 2415018.5 is
        // 38047.4375, which is 1 March 2004 at 10:30. The integer 20040301 is read as year, month
        // and day, giving 38047, while 99999999 has no such month and stays a number.
        osl::VARIANT expected;
    } cases[] = {
        {"null", osl::adInteger, {}, osl::VARIANT::Null()},
        {"blob in a text field",
         osl::adVarWChar,
         {StorageClass::Blob, 0, 0, u"", {1, 2}},
         osl::VARIANT::Binary({1, 2})},
        {"true", osl::adBoolean, Integer(1), osl::VARIANT::Bool(true)},
        {"other non-zero", osl::adBoolean, Integer(7), osl::VARIANT::Bool(true)},
        {"false", osl::adBoolean, Real(0.0), osl::VARIANT::Bool(false)},
        {"byte", osl::adUnsignedTinyInt, Integer(200), osl::VARIANT::UI1(200)},
        {"negative byte widens", osl::adUnsignedTinyInt, Integer(-1), osl::VARIANT::I4(-1)},
        {"small", osl::adSmallInt, Integer(-300), osl::VARIANT::I2(-300)},
        {"small overflow widens", osl::adSmallInt, Integer(70000), osl::VARIANT::I4(70000)},
        {"integer", osl::adInteger, Integer(123), osl::VARIANT::I4(123)},
        {"integer beyond 32 bits", osl::adInteger, Integer(kBig), osl::VARIANT::I8(kBig)},
        {"whole real in an integer field", osl::adInteger, Real(42.0), osl::VARIANT::I4(42)},
        {"fraction in an integer field", osl::adInteger, Real(2.5), osl::VARIANT::R8(2.5)},
        {"huge real in an integer field", osl::adInteger, Real(1e300), osl::VARIANT::R8(1e300)},
        {"big", osl::adBigInt, Integer(5), osl::VARIANT::I8(5)},
        {"double from integer", osl::adDouble, Integer(3), osl::VARIANT::R8(3.0)},
        {"decimal", osl::adDecimal, Real(1.25), osl::VARIANT::R8(1.25)},
        {"currency", osl::adCurrency, Real(12.3456), osl::VARIANT::Currency({123456})},
        {"currency from integer", osl::adCurrency, Integer(-7), osl::VARIANT::Currency({-70000})},
        {"currency out of range", osl::adCurrency, Integer(std::numeric_limits<std::int64_t>::max()),
         osl::VARIANT::R8(static_cast<double>(std::numeric_limits<std::int64_t>::max()))},
        {"date text", osl::adDBTimeStamp, Text(u"2004-03-01 10:30"), osl::VARIANT::Date(38047.4375)},
        {"compact date text", osl::adDBDate, Text(u"20040301"), osl::VARIANT::Date(38047.0)},
        {"text that is no date", osl::adDBDate, Text(u"soon"), osl::VARIANT::Text(u"soon")},
        {"julian day", osl::adDBTimeStamp, Real(2453065.9375), osl::VARIANT::Date(38047.4375)},
        {"compact date held as a number", osl::adDBDate, Integer(20040301), osl::VARIANT::Date(38047.0)},
        {"number outside the date range", osl::adDBDate, Integer(99999999), osl::VARIANT::R8(99999999.0)},
        {"text in an integer field", osl::adInteger, Text(u"abc"), osl::VARIANT::Text(u"abc")},
        {"number in a text field",
         osl::adVarWChar,
         {StorageClass::Integer, 5, 5.0, u"5", {}},
         osl::VARIANT::Text(u"5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const osl::VARIANT value = osl::FieldValue(c.type, c.stored);
        // Compared on its own so that a wrong type, such as VT_I4 where VT_I8 is due, shows
        // directly in the failure message.
        EXPECT_EQ(value.vt(), c.expected.vt());
        EXPECT_EQ(value, c.expected);
    }
}

}  // namespace
