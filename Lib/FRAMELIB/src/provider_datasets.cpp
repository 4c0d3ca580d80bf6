// The provider's own datasets; reads by name fall back along the chain.
#include "ze_provider.h"

namespace {

// Keeps named datasets in the provider's own list and moves them to and from byte buffers. A load
// goes into the one entry with this fixed name and replaces the rows of the load before it, while
// a save can pick any entry by name or index. Only the read-only lookup by name goes on to the
// parent; writable lookups, lookups by index, saves, additions and deletions stay with this
// provider.
constexpr char16_t kLoadedDatasetName[] = u"tempdata";
// All rows with their states, then the deleted rows.
constexpr int kSaveWithStates = 1;

}  // namespace

long Ze_Provider::LoadDataset(const Ze_Buffer& buffer, long offset) {
    Ze_Dataset* dataset = m_datasets.GetSafeItem(kLoadedDatasetName, 0);
    if (dataset == nullptr) {
        const Ze_Dataset empty;
        const int index = m_datasets.AddDataset(kLoadedDatasetName, &empty);
        if (index < 0)
            return index;
        // Looked up again because empty is a local object, and the rows must go into the list's
        // own entry.
        dataset = m_datasets.GetSafeItem(index, 0);
    }
    if (dataset == nullptr)
        return -1;
    // The entry may still hold the rows of an earlier load.
    dataset->ClearAll();
    const int end = dataset->Load(buffer, static_cast<int>(offset));
    // The stream carries an id of its own; the dataset keeps its name so
    // that the next load finds it again.
    dataset->SetId(Ze_WString(kLoadedDatasetName));
    return end;
}

long Ze_Provider::SaveDataset(const char16_t* name, Ze_Buffer& buffer, long& length, long offset) {
    const Ze_Dataset* dataset = m_datasets.GetItem(name);
    // For an unknown name the offset comes back unchanged, so a chain of saves goes on at the same
    // place. Neither buffer nor length is touched.
    if (dataset == nullptr)
        return offset;
    // Saved on its own first, because PlaceAt needs the finished size before it can make room at
    // the offset.
    Ze_Buffer bytes;
    dataset->Save(bytes, kSaveWithStates);
    return PlaceAt(buffer, bytes, length, offset);
}

long Ze_Provider::SaveDataset(long index, Ze_Buffer& buffer, long& length, long offset) {
    const Ze_Dataset* dataset = GetDataset(index);
    if (dataset == nullptr)
        return offset;
    Ze_Buffer bytes;
    dataset->Save(bytes, kSaveWithStates);
    return PlaceAt(buffer, bytes, length, offset);
}

const Ze_DatasetList* Ze_Provider::GetDatasetList() const {
    return &m_datasets;
}
Ze_DatasetList* Ze_Provider::GetSafeDatasetList() {
    return &m_datasets;
}

const Ze_Dataset* Ze_Provider::GetDataset(long index) const {
    return m_datasets.GetItem(static_cast<int>(index));
}

const Ze_Dataset* Ze_Provider::GetDataset(const char16_t* name) const {
    // An own dataset hides one of the same name further up. The search ends with null at the first
    // provider that has no parent.
    if (const Ze_Dataset* own = m_datasets.GetItem(name))
        return own;
    return m_parent != nullptr ? m_parent->GetDataset(name) : nullptr;
}

Ze_Dataset* Ze_Provider::GetSafeDataset(long index) {
    return m_datasets.GetSafeItem(static_cast<int>(index), 0);
}
// No step to the parent here, so a caller cannot change a parent's dataset by way of this
// provider.
Ze_Dataset* Ze_Provider::GetSafeDataset(const char16_t* name) {
    return m_datasets.GetSafeItem(name, 0);
}

long Ze_Provider::AddDataset(const Ze_WString& name, const Ze_Dataset* dataset) {
    return m_datasets.AddDataset(name, dataset);
}
long Ze_Provider::AddDataset(const char16_t* name, const Ze_Dataset* dataset) {
    return m_datasets.AddDataset(name, dataset);
}

long Ze_Provider::DeleteDataset(const char16_t* name) {
    return m_datasets.DeleteDataset(name);
}
