// Defaults for a wrapper built without the dataset script members and view
// objects: no member is found and indexing hands out nothing. The script
// members and the view objects provide the real definitions, which take
// precedence over these.
#include "ze_exprdataset.h"

__attribute__((weak)) Ze_ExprDataset::DSetMethod Ze_ExprDataset::GetDSetMethodFunc(const char16_t* /*name*/) {
    return nullptr;
}

__attribute__((weak)) Ze_ExprDataset::DSetMethod Ze_ExprDataset::GetDSetGetPropFunc(const char16_t* /*name*/) {
    return nullptr;
}

__attribute__((weak)) Ze_ExprDataset::DSetSetter Ze_ExprDataset::GetDSetSetPropFunc(const char16_t* /*name*/) {
    return nullptr;
}

__attribute__((weak)) Ze_Result Ze_ExprDataset::GetItem(int /*row*/, Ze_Variant& /*out*/) { return Ze_Result(); }

__attribute__((weak)) Ze_Result Ze_ExprDataset::GetItem(const Ze_WString& /*colId*/, Ze_Variant& /*out*/) {
    return Ze_Result();
}

__attribute__((weak)) int Ze_ExprDataset::GroupColumnView(int /*row*/, int /*col*/, Ze_Variant& /*out*/) {
    return 1;
}
