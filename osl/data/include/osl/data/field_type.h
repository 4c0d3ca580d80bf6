// Type codes of result fields and how a field's type and size follow from
// the column's declared type in the database.
//
// The declared type is read as its name (letter case and repeated blanks do
// not matter) and an optional "(n)" or "(p,s)" whose first number is the
// size. Known names map as follows (size without a number in parentheses):
//
//   BOOLEAN BOOL BIT                        adBoolean            2
//   TINYINT                                 adUnsignedTinyInt    1
//   SMALLINT INT2                           adSmallInt           2
//   INT INTEGER MEDIUMINT INT4              adInteger            4
//   BIGINT INT8 "UNSIGNED BIG INT"          adBigInt             8
//   REAL FLOAT DOUBLE "DOUBLE PRECISION"    adDouble             8
//   DECIMAL                                 adDecimal            19
//   NUMERIC                                 adNumeric            19
//   MONEY SMALLMONEY CURRENCY               adCurrency           8
//   DATE                                    adDBDate             6
//   TIME                                    adDBTime             6
//   DATETIME TIMESTAMP SMALLDATETIME        adDBTimeStamp        16
//   CHAR NCHAR CHARACTER                    adWChar              kUnboundedFieldSize
//   VARCHAR NVARCHAR "VARYING CHARACTER"    adVarWChar           kUnboundedFieldSize
//   TEXT NTEXT CLOB                         adLongVarWChar       kUnboundedFieldSize
//   BINARY                                  adBinary             kUnboundedFieldSize
//   VARBINARY                               adVarBinary          kUnboundedFieldSize
//   BLOB IMAGE                              adLongVarBinary      kUnboundedFieldSize
//
// Any other name follows the engine's affinity rules: containing "INT"
// adInteger; "CHAR", "CLOB" or "TEXT" adVarWChar; "BLOB" adLongVarBinary;
// "REAL", "FLOA" or "DOUB" adDouble; anything else adNumeric. A column
// without a declared type (an expression) takes its type from the storage
// class of its value in the first row: integer adInteger, real adDouble,
// text adVarWChar, blob adLongVarBinary, null (or no row) adVarWChar.
#pragma once

#include <string_view>

#include "osl/types.h"

namespace osl {

enum DataTypeEnum : LONG {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adError = 10,
    adBoolean = 11,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adUnsignedSmallInt = 18,
    adUnsignedInt = 19,
    adBigInt = 20,
    adUnsignedBigInt = 21,
    adBinary = 128,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205,
};

// The size of a text or binary field whose declared type gives no length:
// the engine sets no limit.
inline constexpr LONG kUnboundedFieldSize = 1073741823;

// How the engine holds one value.
enum class StorageClass { Null, Integer, Real, Text, Blob };

struct FieldDescription {
    DataTypeEnum type = adEmpty;
    LONG definedSize = 0;
    friend bool operator==(const FieldDescription&, const FieldDescription&) = default;
};

// The type and size of a field from its declared type, and for a column
// without one from the storage class of its first value.
FieldDescription DescribeField(std::u16string_view declaredType, StorageClass firstValue);

// Whether values of the type are dates (adDate, adDBDate, adDBTime,
// adDBTimeStamp).
bool IsDateType(DataTypeEnum type);

}  // namespace osl
