// Ze_DatasetCompList: the owning list of a context's dataset components.
// Ids are not kept here: every lookup asks each component for its id.
#include <algorithm>
#include <iterator>

#include "ze_dataset_codes.h"
#include "ze_datasetcomp.h"
#include "ze_datasetcomplist.h"

// Keeps the components in a vector of unique pointers, so an index is simply the current position
// and shifts when an earlier component goes. Lookups by id or by object scan from the front and
// yield an index or -1, which the index form of GetItem turns into a pointer or null. The bulk
// calls visit the components in list order. Removal takes the pointers out of the vector before
// the components are destroyed, and Detach gives ownership back to the caller instead.
Ze_DatasetCompList::Ze_DatasetCompList() = default;

Ze_DatasetCompList::~Ze_DatasetCompList() {
    Clear();
}

void Ze_DatasetCompList::Clear() {
    // Moved out first, so that no component's destructor sees itself in
    // the list.
    std::vector<std::unique_ptr<Ze_DatasetComp>> items;
    items.swap(m_items);
    items.clear();
}

// Takes ownership and returns the new index. Null is refused with -1, so the loops can use
// GetItem(i) without a check. Ids are not compared here: with a duplicate id, FindId finds the
// component added first.
int Ze_DatasetCompList::Add(std::unique_ptr<Ze_DatasetComp> component) {
    if (component == nullptr)
        return -1;
    m_items.push_back(std::move(component));
    return Count() - 1;
}

Ze_DatasetComp* Ze_DatasetCompList::GetItem(int index) const noexcept {
    // Both bounds are checked, so callers may pass the -1 of a failed search straight in and get
    // null.
    return index >= 0 && index < Count() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

Ze_DatasetComp* Ze_DatasetCompList::GetItem(const Ze_WString& id) const {
    return GetItem(FindId(id.IsEmpty() ? u"" : static_cast<const char16_t*>(id)));
}

Ze_DatasetComp* Ze_DatasetCompList::GetItem(const char16_t* id) const {
    return GetItem(FindId(id));
}

int Ze_DatasetCompList::FindId(const char16_t* id) const {
    if (id == nullptr)
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetID().CompareNoCase(id) == 0)
            return i;
    return -1;
}

int Ze_DatasetCompList::FindDataset(const Ze_VarObjectBase* object) const {
    if (object == nullptr)
        return -1;
    for (int i = 0; i < Count(); ++i) {
        Ze_DatasetComp* component = GetItem(i);
        const Ze_VarObjectBase* asDataset = component->GetExprDataset();
        // A component can be known to a caller as its dataset object or as its Ze_Component, and
        // these may be different addresses. Casting to Ze_Component first selects which base
        // address is compared.
        const Ze_VarObjectBase* asComponent = static_cast<Ze_Component*>(component);
        if (asDataset == object || asComponent == object)
            return i;
    }
    return -1;
}

// Only a component with preload on can hold completion back; one that is not ready but has preload
// off is passed over. An empty list counts as completed.
int Ze_DatasetCompList::IsLoadCompleted() const {
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->IsReady() == 0 && GetItem(i)->IsPreLoad() == 1)
            return 0;
    return 1;
}

Ze_Result Ze_DatasetCompList::LoadAllData() {
    Ze_Result result;
    for (int i = 0; i < Count(); ++i)
        result.Set(GetItem(i)->LoadData());
    return result;
}

Ze_Result Ze_DatasetCompList::FireReservedEvent() {
    Ze_Result result;
    for (int i = 0; i < Count(); ++i)
        result.Set(GetItem(i)->FireReservedEvent());
    return result;
}

Ze_Result Ze_DatasetCompList::Delete(const Ze_WString& id, int count) {
    Ze_Result result;
    const int index = FindId(id.IsEmpty() ? u"" : static_cast<const char16_t*>(id));
    if (index < 0) {
        result.AddMsg(ze_ErrNoLocalDataset, id);
        result.AddMsg(ze_ErrDeleteDataset, id);
        return result;
    }
    if (count < 1) {
        result.AddMsg(ze_ErrDeleteDataset, id);
        return result;
    }
    const auto first = m_items.begin() + index;
    // The count is cut to what follows the found component: with 5 items, index 3 and count 10,
    // min(10, 2) removes the last two.
    const auto last = first + std::min(count, Count() - index);
    // Moved out of the list before they go, as in Clear.
    std::vector<std::unique_ptr<Ze_DatasetComp>> removed(std::make_move_iterator(first), std::make_move_iterator(last));
    // By now these slots hold only null pointers. The components themselves die with the local
    // vector on return, when the list is already consistent.
    m_items.erase(first, last);
    return result;
}

Ze_Result Ze_DatasetCompList::DeleteDataset(const char16_t* id) {
    return Delete(Ze_WString(id), 1);
}

std::unique_ptr<Ze_DatasetComp> Ze_DatasetCompList::Detach(const Ze_DatasetComp* component) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->get() == component) {
            std::unique_ptr<Ze_DatasetComp> detached = std::move(*it);
            // The erase invalidates the iterator, so the loop must end here.
            m_items.erase(it);
            return detached;
        }
    }
    return nullptr;
}
