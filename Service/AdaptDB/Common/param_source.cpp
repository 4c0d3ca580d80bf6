// Parameter values from variables and input rows. A found null or empty
// value of a STRING column stands as empty text, so that text columns bind
// as '' rather than as NULL.
#include "ze_paramsource.h"

#include "ze_provider.h"
#include "ze_text.h"

namespace {

// A name is looked up in the two variable sources, in the order chainFirst sets, and then in the
// input row; the first pointer that is not null ends the search. The row lookup tries the whole
// name as a column before it cuts the "_old" ending, so a column really called "x_old" wins over
// the earlier value of "x".
constexpr char16_t kOldSuffix[] = u"_old";
constexpr int kOldSuffixLength = 4;

bool IsStringColumn(const Ze_Dataset& data, int col) {
    // Columns at or past GetNormalCount are not looked up and count as not STRING, so their nulls
    // stay null.
    const Ze_ColInfo* info = col < data.GetNormalCount() ? data.GetColInfo(col) : nullptr;
    return info != nullptr && info->type == ZE_COL_STRING;
}

const Ze_Variant& CurrentValue(const Ze_Dataset& data, int row, int col, const Ze_ParamSources& s) {
    if (s.useOriginal == 1)
        return data.GetOrgBuffColumnNN(row, col);
    return s.physicalRows ? data.GetColumnNFNN(row, col) : data.GetColumnNN(row, col);
}

const Ze_Variant& OriginalValue(const Ze_Dataset& data, int row, int col, const Ze_ParamSources& s) {
    if (s.useOriginal == 1)
        return data.GetOrgBuffColumnNN(row, col);
    return s.physicalRows ? data.GetOrgColumnNFNN(row, col) : data.GetOrgColumnNN(row, col);
}

const Ze_Variant* FromDataset(const char16_t* name, const Ze_ParamSources& s) {
    const Ze_Dataset& data = *s.input;
    const int row = s.row < 0 ? 0 : s.row;
    const Ze_Variant* value = nullptr;
    int col = data.GetColIndex(name);
    if (col >= 0) {
        value = &CurrentValue(data, row, col, s);
    } else {
        const int length = ze_strlenW(name);
        // The length test demands a character before the suffix: "_old" has length 4 and finds
        // nothing, "r_old" has 5 and leaves "r".
        if (length <= kOldSuffixLength || ze_stricmpW(name + length - kOldSuffixLength, kOldSuffix) != 0)
            return nullptr;
        const Ze_WString base(name, length - kOldSuffixLength);
        col = data.GetColIndex(base);
        if (col < 0)
            return nullptr;
        value = &OriginalValue(data, row, col, s);
    }
    const bool missing = value->vt == ZE_VT_EMPTY || value->vt == ZE_VT_NULL;
    return missing && IsStringColumn(data, col) ? &ZeEmptyTextValue() : value;
}

}  // namespace

const Ze_Variant& ZeEmptyTextValue() {
    // A function static, so the pointer FromDataset hands out stays valid after the call.
    static const Ze_Variant empty(u"");
    return empty;
}

const Ze_Variant* ZeFindParamValue(const char16_t* name, const Ze_ParamSources& s) {
    const auto fromChain = [&]() {
        return s.chain ? s.chain->GetVar(name) : nullptr;
    };
    const auto fromProvider = [&]() {
        return s.provider ? s.provider->GetVar(name) : nullptr;
    };
    const Ze_Variant* value = s.chainFirst ? fromChain() : fromProvider();
    // Only a null pointer moves on to the other source; a variable that exists but holds an empty
    // value ends the search.
    if (value == nullptr)
        value = s.chainFirst ? fromProvider() : fromChain();
    if (value == nullptr && s.input != nullptr)
        value = FromDataset(name, s);
    return value;
}
