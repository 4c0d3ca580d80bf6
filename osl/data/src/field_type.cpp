// Field types from declared column types: a table of known names, then the
// engine's affinity rules for the rest.
#include "osl/data/field_type.h"

#include <cstddef>
#include <limits>
#include <string>

namespace osl {
namespace {

// One declared name with the type and defined size it gets when the declaration has no number in
// parentheses.
struct KnownType {
    std::string_view name;
    DataTypeEnum type;
    LONG size;
};

// Names are compared whole with the result of NormalizedName, so each must be in capitals with
// single blanks and no parentheses. An entry is needed wherever the affinity rules are too coarse:
// they would make BIGINT a 4-byte adInteger and DATETIME an adNumeric.
constexpr KnownType kKnownTypes[] = {
    {"BOOLEAN", adBoolean, 2},
    {"BOOL", adBoolean, 2},
    {"BIT", adBoolean, 2},
    {"TINYINT", adUnsignedTinyInt, 1},
    {"SMALLINT", adSmallInt, 2},
    {"INT2", adSmallInt, 2},
    {"INT", adInteger, 4},
    {"INTEGER", adInteger, 4},
    {"MEDIUMINT", adInteger, 4},
    {"INT4", adInteger, 4},
    {"BIGINT", adBigInt, 8},
    {"INT8", adBigInt, 8},
    {"UNSIGNED BIG INT", adBigInt, 8},
    {"REAL", adDouble, 8},
    {"FLOAT", adDouble, 8},
    {"DOUBLE", adDouble, 8},
    {"DOUBLE PRECISION", adDouble, 8},
    {"DECIMAL", adDecimal, 19},
    {"NUMERIC", adNumeric, 19},
    {"MONEY", adCurrency, 8},
    {"SMALLMONEY", adCurrency, 8},
    {"CURRENCY", adCurrency, 8},
    {"DATE", adDBDate, 6},
    {"TIME", adDBTime, 6},
    {"DATETIME", adDBTimeStamp, 16},
    {"TIMESTAMP", adDBTimeStamp, 16},
    {"SMALLDATETIME", adDBTimeStamp, 16},
    {"CHAR", adWChar, kUnboundedFieldSize},
    {"NCHAR", adWChar, kUnboundedFieldSize},
    {"CHARACTER", adWChar, kUnboundedFieldSize},
    {"VARCHAR", adVarWChar, kUnboundedFieldSize},
    {"NVARCHAR", adVarWChar, kUnboundedFieldSize},
    {"VARYING CHARACTER", adVarWChar, kUnboundedFieldSize},
    {"TEXT", adLongVarWChar, kUnboundedFieldSize},
    {"NTEXT", adLongVarWChar, kUnboundedFieldSize},
    {"CLOB", adLongVarWChar, kUnboundedFieldSize},
    {"BINARY", adBinary, kUnboundedFieldSize},
    {"VARBINARY", adVarBinary, kUnboundedFieldSize},
    {"BLOB", adLongVarBinary, kUnboundedFieldSize},
    {"IMAGE", adLongVarBinary, kUnboundedFieldSize},
};

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The declared type's name in capitals with single blanks; units outside
// ASCII become "?" so that they match no name.
std::string NormalizedName(std::u16string_view declared) {
    std::string name;
    // Reading stops at the first "(", and whatever follows the parentheses is ignored too: "
    // varchar  (20)" becomes "VARCHAR", and "int(10) unsigned" becomes "INT".
    for (char16_t c : declared.substr(0, declared.find(u'('))) {
        if (IsBlank(c)) {
            // Leading blanks are dropped and runs shortened to one; a single blank can remain at
            // the end, which is removed after the loop.
            if (!name.empty() && name.back() != ' ')
                name += ' ';
        } else if (c >= u'a' && c <= u'z') {
            name += static_cast<char>(c - u'a' + 'A');
        } else {
            name += c < 0x80 ? static_cast<char>(c) : '?';
        }
    }
    if (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// The first number inside the parentheses, if there is one that fits.
bool DeclaredSize(std::u16string_view declared, LONG& size) {
    std::size_t pos = declared.find(u'(');
    if (pos == std::u16string_view::npos)
        return false;
    ++pos;
    while (pos < declared.size() && IsBlank(declared[pos]))
        ++pos;
    std::int64_t value = 0;
    std::size_t digits = 0;
    for (; pos < declared.size() && declared[pos] >= u'0' && declared[pos] <= u'9'; ++pos, ++digits) {
        value = value * 10 + (declared[pos] - u'0');
        // Tested after each digit, so value is at most the LONG maximum before the next
        // multiplication and cannot overflow 64 bits.
        if (value > std::numeric_limits<LONG>::max())
            return false;
    }
    // Without a leading number, as in "VARCHAR(MAX)", there is no declared size. "DECIMAL(10,2)"
    // gives 10, because reading stops at the comma.
    if (digits == 0)
        return false;
    size = static_cast<LONG>(value);
    return true;
}

// The order of the tests decides when a name contains several parts, and it follows SQLite's own
// rules: "FLOATING POINT" contains INT and so becomes adInteger before FLOA is looked at. A name
// that matches nothing is numeric.
FieldDescription ByAffinity(const std::string& name) {
    const auto has = [&name](std::string_view part) {
        return name.find(part) != std::string::npos;
    };
    if (has("INT"))
        return {adInteger, 4};
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return {adVarWChar, kUnboundedFieldSize};
    if (has("BLOB"))
        return {adLongVarBinary, kUnboundedFieldSize};
    if (has("REAL") || has("FLOA") || has("DOUB"))
        return {adDouble, 8};
    return {adNumeric, 19};
}

// Used for columns without a declared type, such as expressions. A null says nothing about later
// rows, so it falls back to text, the same as a text value.
FieldDescription ByStorage(StorageClass storage) {
    switch (storage) {
    case StorageClass::Integer: return {adInteger, 4};
    case StorageClass::Real: return {adDouble, 8};
    case StorageClass::Blob: return {adLongVarBinary, kUnboundedFieldSize};
    case StorageClass::Text:
    case StorageClass::Null: break;
    }
    return {adVarWChar, kUnboundedFieldSize};
}

}  // namespace

FieldDescription DescribeField(std::u16string_view declaredType, StorageClass firstValue) {
    const std::string name = NormalizedName(declaredType);
    // With no type name there is nothing to look up, so the first row's value decides the type,
    // and any size in parentheses is not read.
    if (name.empty())
        return ByStorage(firstValue);
    // The affinity result is the starting point, and a known name replaces it entirely.
    FieldDescription field = ByAffinity(name);
    for (const KnownType& known : kKnownTypes) {
        if (known.name == name) {
            field = {known.type, known.size};
            break;
        }
    }
    // A declared number overrides the size from either source: NVARCHAR(50) keeps adVarWChar but
    // gets the defined size 50 instead of kUnboundedFieldSize.
    LONG size = 0;
    if (DeclaredSize(declaredType, size))
        field.definedSize = size;
    return field;
}

bool IsDateType(DataTypeEnum type) {
    return type == adDate || type == adDBDate || type == adDBTime || type == adDBTimeStamp;
}

}  // namespace osl
