// Lists of datasets found by id.
#include "ze_datasetlist.h"
#include "ze_text.h"

// Keeps datasets in an object list whose elements are handled by the shared _ZeDatasetHandler, and
// finds them by id. FindId scans from the front, which works for sorted and unsorted lists alike,
// and the calls that take an id go through it. Adding under a known id overwrites that element
// instead of creating a second one.
Ze_DatasetList::Ze_DatasetList() : Ze_ObjList(&Ze_Dataset::_ZeDatasetHandler, 1) {}

Ze_DatasetList::Ze_DatasetList(int sorted) : Ze_ObjList(&Ze_Dataset::_ZeDatasetHandler, sorted) {}

Ze_DatasetList::Ze_DatasetList(const Ze_DatasetList& other) = default;

Ze_DatasetList& Ze_DatasetList::operator=(const Ze_DatasetList& other) {
    AssignList(other);
    return *this;
}

Ze_DatasetList::~Ze_DatasetList() = default;

int Ze_DatasetList::FindId(const char16_t* id) const {
    for (int i = 0; i < Count(); ++i) {
        const Ze_Dataset* ds = GetItem(i);
        if (ds != nullptr && ze_stricmpW(ds->GetId(), id) == 0)
            return i;
    }
    return -1;
}

int Ze_DatasetList::AddDataset(const char16_t* id, const Ze_Dataset* ds) {
    const int existing = FindId(id);
    if (existing >= 0) {
        if (ds != nullptr && ds != GetItem(existing)) {
            const Ze_Dataset source(*ds);  // ds may be held by this list
            GetSafeItem(existing, 0)->AssignNF(&source);
        }
        return existing;
    }
    // A null ds can't create an entry, though with a known id the call has already returned that
    // entry's index.
    if (ds == nullptr)
        return -1;
    // The copy takes its new id before it is placed, so that it lands under
    // id and never over a dataset that carries ds's own id.
    Ze_Dataset copy;
    copy.AssignNF(ds);
    copy.SetId(Ze_WString(id));
    return Ze_ObjList::Add(&copy);
}

int Ze_DatasetList::AddDataset(const Ze_WString& id, const Ze_Dataset* ds) {
    return AddDataset(static_cast<const char16_t*>(id), ds);
}

int Ze_DatasetList::DeleteDataset(const char16_t* id) {
    const int index = FindId(id);
    return index < 0 ? -1 : Delete(index, 1);
}

const Ze_Dataset* Ze_DatasetList::GetItem(int i) const {
    return static_cast<const Ze_Dataset*>(Ze_ObjList::GetItem(i));
}

const Ze_Dataset* Ze_DatasetList::GetItem(const char16_t* id) const {
    return GetItem(FindId(id));
}

const Ze_Dataset& Ze_DatasetList::GetItemNN(int i) const {
    const Ze_Dataset* ds = GetItem(i);
    // Callers get a valid reference even for a missing element; it is the shared null dataset,
    // hence const.
    return ds != nullptr ? *ds : Ze_Dataset::_ZeNullDataset;
}

Ze_Dataset* Ze_DatasetList::GetSafeItem(int index, int create) {
    if (index < 0)
        return nullptr;
    return static_cast<Ze_Dataset*>(Ze_ObjList::GetSafeItem(index, create));
}

// The create argument has no effect: an unknown id gives null and adds nothing.
Ze_Dataset* Ze_DatasetList::GetSafeItem(const char16_t* id, int /*create*/) {
    const int index = FindId(id);
    return index < 0 ? nullptr : GetSafeItem(index, 0);
}

int Ze_DatasetList::Append(const Ze_DatasetList* other) {
    // Without a list to append, the result is the present count.
    return other == nullptr ? Count() : AppendList(*other);
}
