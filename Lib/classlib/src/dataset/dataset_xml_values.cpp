// Constants, columns and cell values of the dataset XML form from the
// attributes and texts of its elements.
#include "dataset/dataset_xml_values.h"

#include "ze_text.h"

namespace ze_dataset_xml {

namespace {

// Turns the attributes and texts of dataset XML elements into typed values and hands them to a
// Ze_Dataset. AddConstant converts its text through ConstantValue, which picks the type by name,
// while CellValue picks it by column type number. AddColumn reads a column's type, size and
// summary kind, the last through SummaryKind. Nothing is kept between calls.
short SummaryKind(const Ze_WString& summ) {
    const struct {
        const char16_t* keyword;
        short kind;
    } kinds[] = {{u"count", ZE_SUMM_COUNT},
                 {u"sum", ZE_SUMM_SUM},
                 {u"max", ZE_SUMM_MAX},
                 {u"min", ZE_SUMM_MIN},
                 {u"avg", ZE_SUMM_AVG}};
    for (const auto& k : kinds)
        if (ze_stricmpW(summ, k.keyword) == 0)
            return k.kind;
    return ze_strnicmpW(summ, u"text", 4) == 0 ? ZE_SUMM_TEXT : ZE_SUMM_NONE;
}

}  // namespace

// Type names without a case of their own keep the text as it stands. Empty text is converted like
// any other here, unlike in CellValue.
Ze_Variant ConstantValue(const Ze_WString& typeName, const Ze_WString& text) {
    Ze_Variant value;
    switch (Ze_Variant::_ZeNullVariant.GetTypeNo(typeName)) {
    case ZE_VT_INTEGER: value = text.ToInteger(); break;
    case ZE_VT_DECIMAL: value = text.ToDouble(); break;
    case ZE_VT_CURRENCY: value.SetCurrency(static_cast<const char16_t*>(text)); break;
    default: value = text; break;
    }
    return value;
}

Ze_Variant CellValue(short columnType, const Ze_WString& text) {
    Ze_Variant value;
    // Must come before the switch: an empty cell of a number column stays an empty value instead
    // of becoming a converted number.
    if (text.IsEmpty())
        return value;
    switch (columnType) {
    case ZE_COL_INT: value = text.ToInteger(); break;
    case ZE_COL_DECIMAL: value = text.ToDouble(); break;
    case ZE_COL_CURRENCY: value.SetCurrency(static_cast<const char16_t*>(text)); break;
    // Base64 is decoded from 8-bit text, so the wide text is narrowed first, and the cell gets the
    // decoded bytes.
    case ZE_COL_BLOB: {
        const Ze_AString base64(static_cast<const char16_t*>(text), text.GetLength(), 0);
        Ze_Buffer bytes;
        bytes.DecodeBase64(base64, base64.GetLength());
        value.SetBinary(bytes);
        break;
    }
    default: value = text; break;
    }
    return value;
}

void AddConstant(Ze_Dataset& ds, const Ze_NamedStrList& attrs, const Ze_WString& text) {
    ds.AddConstColumn(attrs.Str(u"id"), ConstantValue(attrs.Str(u"type"), text));
}

void AddColumn(Ze_Dataset& ds, const Ze_NamedStrList& attrs) {
    const Ze_WString& summ = attrs.Str(u"summ");
    const short kind = SummaryKind(summ);
    const int col = ds.AddColumn(attrs.Str(u"id"), static_cast<short>(Ze_ColList::GetTypeNo(attrs.Str(u"type"))),
                                 static_cast<short>(attrs.Str(u"size").ToInteger()), kind);
    // The caption follows a five-character prefix: "text:Total" has 10 characters and gets one,
    // "text:" has 5 and gets none. A refused column (col below 0) has no info to fill.
    if (col >= 0 && kind == ZE_SUMM_TEXT && summ.GetLength() > 5)
        ds.GetSafeColInfo(col)->text = summ.Mid(5);
}

}  // namespace ze_dataset_xml
