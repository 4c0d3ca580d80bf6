// The provider operations a wrapper forwards to its worker.
#include "ze_workwrapper.h"

// Passes the provider operations of a wrapper on to the worker it holds, so callers can use the
// wrapper in the worker's place. Each operation hands Forward a default result and a lambda that
// makes the matching call on the worker it is given. The default depends on the operation: -1 for
// storing, loading or saving variables and for adding or deleting datasets by number, 0 for
// loading or saving datasets, and null where a pointer is returned.
long Ze_WorkWrapper::StoreEnv(const char16_t* n, const Ze_Variant* v) {
    return Forward(-1L, [&](Ze_Worker& w) { return w.SetEnv(n, v); });
}
long Ze_WorkWrapper::StoreEnvText(const char16_t* n, const char16_t* v) {
    return Forward(-1L, [&](Ze_Worker& w) { return w.SetEnvStr(n, v); });
}
long Ze_WorkWrapper::LoadEnvs(const Ze_VariableList* envs) {
    return Forward(-1L, [&](Ze_Worker& w) { return w.LoadEnvs(envs); });
}
const Ze_Variant* Ze_WorkWrapper::GetEnv(const char16_t* n) const {
    // The result type is spelled out, as nullptr alone would not tell the template which pointer
    // type to return.
    return Forward<const Ze_Variant*>(nullptr, [&](Ze_Worker& w) { return w.GetEnv(n); });
}
Ze_Variant* Ze_WorkWrapper::GetSafeEnv(const char16_t* n) {
    return Forward<Ze_Variant*>(nullptr, [&](Ze_Worker& w) { return w.GetSafeEnv(n); });
}

long Ze_WorkWrapper::StoreVar(const char16_t* n, const Ze_Variant* v) {
    return Forward(-1L, [&](Ze_Worker& w) { return w.SetVar(n, v); });
}
long Ze_WorkWrapper::StoreVarText(const char16_t* n, const char16_t* v) {
    return Forward(-1L, [&](Ze_Worker& w) { return w.SetVarStr(n, v); });
}
long Ze_WorkWrapper::LoadVarList(const Ze_Buffer& b, long offset) {
    return Forward(-1L, [&](Ze_Worker& w) { return w.LoadVarList(b, offset); });
}
// The buffer and length are captured by reference, so whatever the worker writes to them reaches
// the caller.
long Ze_WorkWrapper::SaveVarList(Ze_Buffer& b, long& length, long offset) {
    return Forward(-1L, [&](Ze_Worker& w) { return w.SaveVarList(b, length, offset); });
}
const Ze_Variant* Ze_WorkWrapper::GetVar(const char16_t* n) const {
    return Forward<const Ze_Variant*>(nullptr, [&](Ze_Worker& w) { return w.GetVar(n); });
}
Ze_Variant* Ze_WorkWrapper::GetSafeVar(const char16_t* n) {
    return Forward<Ze_Variant*>(nullptr, [&](Ze_Worker& w) { return w.GetSafeVar(n); });
}

long Ze_WorkWrapper::LoadDataset(const Ze_Buffer& b, long offset) {
    // The default is 0 here and in both SaveDataset forms, so a test for -1 does not catch it.
    return Forward(0L, [&](Ze_Worker& w) { return w.LoadDataset(b, offset); });
}
long Ze_WorkWrapper::SaveDataset(const char16_t* n, Ze_Buffer& b, long& length, long offset) {
    return Forward(0L, [&](Ze_Worker& w) { return w.SaveDataset(n, b, length, offset); });
}
long Ze_WorkWrapper::SaveDataset(long index, Ze_Buffer& b, long& length, long offset) {
    return Forward(0L, [&](Ze_Worker& w) { return w.SaveDataset(index, b, length, offset); });
}
// The lambda gets a non-const worker even in this const method: the wrapper is const, not the
// worker it points to.
const Ze_DatasetList* Ze_WorkWrapper::GetDatasetList() const {
    return Forward<const Ze_DatasetList*>(nullptr, [&](Ze_Worker& w) { return w.GetDatasetList(); });
}
Ze_DatasetList* Ze_WorkWrapper::GetSafeDatasetList() {
    return Forward<Ze_DatasetList*>(nullptr, [&](Ze_Worker& w) { return w.GetSafeDatasetList(); });
}
const Ze_Dataset* Ze_WorkWrapper::GetDataset(long index) const {
    return Forward<const Ze_Dataset*>(nullptr, [&](Ze_Worker& w) { return w.GetDataset(index); });
}
const Ze_Dataset* Ze_WorkWrapper::GetDataset(const char16_t* n) const {
    return Forward<const Ze_Dataset*>(nullptr, [&](Ze_Worker& w) { return w.GetDataset(n); });
}
Ze_Dataset* Ze_WorkWrapper::GetSafeDataset(long index) {
    return Forward<Ze_Dataset*>(nullptr, [&](Ze_Worker& w) { return w.GetSafeDataset(index); });
}
Ze_Dataset* Ze_WorkWrapper::GetSafeDataset(const char16_t* n) {
    return Forward<Ze_Dataset*>(nullptr, [&](Ze_Worker& w) { return w.GetSafeDataset(n); });
}
long Ze_WorkWrapper::AddDataset(const Ze_WString& n, const Ze_Dataset* d) {
    return Forward(-1L, [&](Ze_Worker& w) { return w.AddDataset(n, d); });
}
long Ze_WorkWrapper::AddDataset(const char16_t* n, const Ze_Dataset* d) {
    return Forward(-1L, [&](Ze_Worker& w) { return w.AddDataset(n, d); });
}
long Ze_WorkWrapper::DeleteDataset(const char16_t* n) {
    return Forward(-1L, [&](Ze_Worker& w) { return w.DeleteDataset(n); });
}

Ze_Dataset* Ze_WorkWrapper::AddNewDataset(const char16_t* n, const Ze_Dataset* d) {
    // The result of AddDataset is not looked at; the lookup by name decides. A null return
    // therefore means that the lookup found nothing under the name, or that the default came back.
    return Forward<Ze_Dataset*>(nullptr, [&](Ze_Worker& w) {
        w.AddDataset(n, d);
        return w.GetSafeDataset(n);
    });
}
// Converts and uses the form above, unlike the string form of AddDataset, which hands the worker
// the string itself.
Ze_Dataset* Ze_WorkWrapper::AddNewDataset(const Ze_WString& n, const Ze_Dataset* d) {
    return AddNewDataset(static_cast<const char16_t*>(n), d);
}
